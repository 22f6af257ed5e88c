#include "store/shop/ShopProductPresenter.h"

#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "store/shop/IShopPurchaseAdapter.h"
#include "store/shop/ShopConfirmationPopupFactory.h"
#include "store/shop/ShopProductPurchaseMediator.h"
#include "store/shop/ShopView.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Shop {

namespace {

constexpr float kShopProductAdvisorSeconds = 3.0f;

}  // namespace

ShopProductPresenter::ShopProductPresenter(ShopProductPresenterArgs args) : m_args(std::move(args)) {
    if (!m_args.View) throw Runtime::ArgumentNullException("view");
    if (!m_args.AvailabilityEvaluator) throw Runtime::ArgumentNullException("availabilityEvaluator");
    if (!m_args.PurchaseAdapter) throw Runtime::ArgumentNullException("purchaseAdapter");
    m_availability = m_args.AvailabilityEvaluator->Evaluate(m_args.Item);
}

ShopProductPresenter::~ShopProductPresenter() {
    *m_alive = false;
    m_args.View->SetPurchaseClickHandler(nullptr, nullptr, nullptr);
}

Runtime::Task<void> ShopProductPresenter::Show() {
    IShopProductView& view = *m_args.View;
    view.SetPrice(m_args.Item.PriceResourceQuantity ? m_args.Item.PriceResourceQuantity->Quantity : 0);
    view.SetRewardContainer(CreateRewardContainer());
    view.SetAvailability(m_availability);
    std::shared_ptr<UI::UIInteractionLayer> layer;
    std::shared_ptr<UI::UICoordinator> coordinator;
    if (m_args.ParentView != nullptr) {
        layer = m_args.ParentView->GetUIInteractionLayer();
        coordinator = m_args.ParentView->GetUICoordinator();
    }
    view.SetPurchaseClickHandler(std::move(layer), std::move(coordinator), [this] { return OnPurchaseClicked(); });
    return Runtime::CompletedTask();
}

void ShopProductPresenter::SetParent(Engine::Transform* parent) { m_args.View->SetParent(parent); }

Runtime::Task<bool> ShopProductPresenter::UpdateProductState() {
    const ShopProductAvailability availability = m_args.AvailabilityEvaluator->Evaluate(m_args.Item);
    const bool changed = availability != m_availability;
    m_availability = availability;
    m_args.View->SetAvailability(availability);
    return Runtime::FromResult(changed);
}

void ShopProductPresenter::ConsumeProduct() {
    ++m_args.Item.PurchaseCount;
    m_availability = m_args.AvailabilityEvaluator->Evaluate(m_args.Item);
    m_args.View->SetAvailability(m_availability);
}

std::shared_ptr<Rewards::UI::IRewardContainer> ShopProductPresenter::CreateRewardContainer() { return nullptr; }

Runtime::Task<void> ShopProductPresenter::OnPurchaseClicked() {
    std::shared_ptr<bool> alive = m_alive;
    ShopItem item = m_args.Item;
    auto adapter = m_args.PurchaseAdapter;
    auto confirmation = m_args.ConfirmationPopupFactory;
    auto processor = m_args.PurchaseProcessor;
    auto advisor = m_args.AdvisoryBird;
    if (!confirmation || !processor) {
        Engine::Debug::LogError(
            "[ShopProductPresenter] The product has no confirmation popup or purchase processor; "
            "nothing is bought.");
        co_return;
    }
    bool canAfford = false;
    if (m_availability == ShopProductAvailability::Available) {
        Runtime::Task<bool> affordable = adapter->CanAffordAsync(item);
        canAfford = co_await affordable;
        if (!*alive) co_return;
        Runtime::Task<bool> confirming = confirmation->ConfirmAsync(item, canAfford);
        const bool confirmed = co_await confirming;
        if (!*alive || !confirmed) co_return;
        Runtime::Task<bool> affordableAgain = adapter->CanAffordAsync(item);
        canAfford = co_await affordableAgain;
        if (!*alive) co_return;
    }
    if (canAfford && m_availability == ShopProductAvailability::Available) {
        Runtime::Task<void> purchase = processor->ProcessPurchase(std::move(item));
        co_await purchase;
        co_return;
    }
    if (advisor) {
        advisor->Show(NotEnoughCurrencyKey, kShopProductAdvisorSeconds, StartScreen::AdvisorSide::Right, {},
                      std::nullopt);
    }
}

}  // namespace Brask::Tezra::Shop
