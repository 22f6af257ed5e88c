#include "store/shop/ShopProductPresenter.h"

#include <exception>
#include <string>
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

constexpr float kShopProductAdvisorSeconds = 2.0f;
constexpr const char* kShopProductAdvisorCharacter = "DarEzid";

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
    if (!confirmation || !processor) {
        Engine::Debug::LogError(
            "[ShopProductPresenter] The product has no confirmation popup or purchase processor; "
            "nothing is bought.");
        co_return;
    }
    if (m_availability != ShopProductAvailability::Available) {
        Runtime::Task<void> advised = TriggerAdvisoryBird();
        co_await advised;
        co_return;
    }
    Runtime::Task<bool> affordable = adapter->CanAffordAsync(item);
    const bool canAfford = co_await affordable;
    if (!*alive) co_return;
    Runtime::Task<bool> confirming = confirmation->ConfirmAsync(item, canAfford);
    const bool confirmed = co_await confirming;
    if (!*alive || !confirmed) co_return;
    Runtime::Task<bool> affordableAgain = adapter->CanAffordAsync(item);
    const bool canAffordNow = co_await affordableAgain;
    if (!*alive) co_return;
    if (canAffordNow && m_availability == ShopProductAvailability::Available) {
        Runtime::Task<void> purchase = processor->ProcessPurchase(std::move(item));
        co_await purchase;
        co_return;
    }
    Runtime::Task<void> advised = TriggerAdvisoryBird();
    co_await advised;
}

Runtime::Task<void> ShopProductPresenter::TriggerAdvisoryBird() {
    std::shared_ptr<bool> alive = m_alive;
    auto advisor = m_args.AdvisoryBird;
    auto adapter = m_args.PurchaseAdapter;
    ShopItem item = m_args.Item;
    const char* key = GenericErrorKey;
    switch (m_availability) {
        case ShopProductAvailability::Unavailable:
            key = UnavailableKey;
            break;
        case ShopProductAvailability::Available: {
            Runtime::Task<bool> affordable = adapter->CanAffordAsync(item);
            const bool canAfford = co_await affordable;
            if (!*alive) co_return;
            key = canAfford ? GenericErrorKey : CannotAffordKey;
            break;
        }
        case ShopProductAvailability::OutOfStock:
            key = SoldOutKey;
            break;
        case ShopProductAvailability::Hidden:
            key = GenericErrorKey;
            break;
    }
    if (!advisor) {
        Engine::Debug::LogWarning(std::string("[ShopProductPresenter] No advisory bird to say ") + key);
        co_return;
    }
    advisor->Show(key, kShopProductAdvisorSeconds, StartScreen::AdvisorSide::Right, kShopProductAdvisorCharacter,
                  Engine::Vector3{0.0f, 0.0f, 0.0f});
    Runtime::Task<void> hidden = advisor->WaitUntilBirdHides();
    co_await hidden;
}

}  // namespace Brask::Tezra::Shop
