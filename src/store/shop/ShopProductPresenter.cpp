/*
 * Keeps one shop card in step with its item and turns a click on it into a purchase.
 * UpdateProductState() evaluates the item again when the card is shown, when the shop lays out its
 * pages and when ConsumeProduct() counts a purchase. A click passes the availability test, the
 * confirmation popup and a last affordability check before the processor runs; where availability
 * or that last check fails, the advisory bird gives the reason. Code that needs the presenter
 * after a wait reads its copy of m_alive first.
 */
#include "store/shop/ShopProductPresenter.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Exception.h"
#include "store/shop/IShopPurchaseAdapter.h"
#include "store/shop/ShopAnalytics.h"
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
    // Gives UpdateProductState a first value to compare with, so its answer is about a change
    // since construction and not about a default.
    m_availability = m_args.AvailabilityEvaluator->Evaluate(m_args.Item);
}

ShopProductPresenter::~ShopProductPresenter() {
    *m_alive = false;
    // The click handler holds a bare pointer to this presenter and the shared view can outlive it,
    // so the handler has to be taken off here.
    m_args.View->SetPurchaseClickHandler(nullptr, nullptr, nullptr);
}

std::string ShopProductPresenter::StockLabelText(int32_t cap, int32_t purchaseCount) {
    // A cap of 5 with 2 bought reads 3/5. The subtraction is done in 64 bits so that extreme
    // counts cannot overflow.
    return std::to_string(static_cast<int64_t>(cap) - purchaseCount) + "/" + std::to_string(cap);
}

std::string ShopProductPresenter::DiscountLabelText(const std::optional<std::string>& discount) {
    if (!discount || discount->empty()) return {};
    return "-" + *discount + "%";
}

Runtime::Task<void> ShopProductPresenter::Show() {
    std::shared_ptr<bool> alive = m_alive;
    auto view = m_args.View;
    view->SetDiscountLabel(m_args.Item.DiscountLabel);
    view->SetPrice(m_args.Item.PriceResourceQuantity ? m_args.Item.PriceResourceQuantity->Quantity : 0);
    std::shared_ptr<Rewards::UI::IRewardContainer> container = CreateRewardContainer();
    view->SetRewardContainer(container);
    // Avatar art sits lower in its frame than other rewards; lift it into the slot.
    if (Engine::Transform* art = container ? container->Transform() : nullptr; art != nullptr && IsAvatarReward())
        art->SetLocalPosition(art->LocalPosition() + Engine::Vector3{0.0f, AvatarArtLift, 0.0f});
    // The click is connected only after this wait, so the card cannot start a purchase before its
    // state and price colour have been set.
    Runtime::Task<bool> updating = UpdateProductState();
    (void)co_await updating;
    if (!*alive) co_return;
    std::shared_ptr<UI::UIInteractionLayer> layer;
    std::shared_ptr<UI::UICoordinator> coordinator;
    if (m_args.ParentView != nullptr) {
        layer = m_args.ParentView->GetUIInteractionLayer();
        coordinator = m_args.ParentView->GetUICoordinator();
    }
    view->SetPurchaseClickHandler(std::move(layer), std::move(coordinator), [this] { return OnPurchaseClicked(); });
}

void ShopProductPresenter::SetParent(Engine::Transform* parent) { m_args.View->SetParent(parent); }

// Answers whether availability differs from the last evaluation. ShopPageFactory::CreatePages
// starts this without waiting and reads Availability() straight after, so m_availability must be
// set ahead of the first co_await; moved below it, pages would be built from the old state.
Runtime::Task<bool> ShopProductPresenter::UpdateProductState() {
    std::shared_ptr<bool> alive = m_alive;
    const ShopProductAvailability availability = m_args.AvailabilityEvaluator->Evaluate(m_args.Item);
    const bool changed = availability != m_availability;
    m_availability = availability;
    auto view = m_args.View;
    view->SetAvailability(availability);
    // Any other state leaves the stock label and the price colour as they were and skips the
    // affordability question.
    if (availability != ShopProductAvailability::Available) co_return changed;
    if (m_args.Item.Cap) {
        view->SetStockLabelActive(true);
        view->SetStockLabel(StockLabelText(*m_args.Item.Cap, m_args.Item.PurchaseCount));
    } else {
        view->SetStockLabelActive(false);
    }
    Runtime::Task<bool> affordable = m_args.PurchaseAdapter->CanAffordAsync(m_args.Item);
    const bool canAfford = co_await affordable;
    if (*alive) view->SetPriceLabelColorBasedOnAffordability(canAfford);
    co_return changed;
}

Runtime::Task<void> ShopProductPresenter::ConsumeProduct() {
    // Must come before the update, which evaluates and labels from this count: with a cap of 3, a
    // purchase at count 1 turns 2/3 into 1/3 while the item stays available. Only this product's
    // copy changes; ShopPresenter::Items() keeps the old count.
    ++m_args.Item.PurchaseCount;
    Runtime::Task<bool> updating = UpdateProductState();
    (void)co_await updating;
}

std::shared_ptr<Rewards::UI::IRewardContainer> ShopProductPresenter::CreateRewardContainer() { return nullptr; }

bool ShopProductPresenter::IsAvatarReward() const {
    if (!m_args.RewardMapper || !m_args.Item.HasReward()) return false;
    // The answer only decides where the art sits, so a reward that cannot be mapped gives false
    // instead of failing Show().
    try {
        Rewards::RewardPtr reward = m_args.RewardMapper->Map(m_args.Item.ExchangeRewardQuantity, ShopRewardSource());
        return reward && reward->RewardType() == Rewards::RewardModels::RewardType::Avatar;
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogWarning("[ShopProductPresenter] The shop item " + m_args.Item.Id.ToString() +
                                  " maps to no reward (" + error.Message() + "); its art stays where it is.");
        return false;
    }
}

std::string ShopProductPresenter::OnPurchaseButtonClickedAnalyticsString() const {
    return std::to_string(m_args.Item.SortRank) + "_" + m_args.Item.Id.ToString() + "_" +
           Runtime::EnumToString(m_availability);
}

Runtime::Task<void> ShopProductPresenter::OnPurchaseClicked() {
    std::shared_ptr<bool> alive = m_alive;
    ShopItem item = m_args.Item;
    // Sent before any check, so clicks that end in no purchase are reported too.
    if (m_args.Analytics)
        m_args.Analytics->SendShopItemStatus(OnPurchaseButtonClickedAnalyticsString(),
                                             item.PriceResourceQuantity ? item.PriceResourceQuantity->Quantity : 0);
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
    // This answer does not stop the click; it is handed to the confirmation, which is asked for an
    // unaffordable item as well.
    Runtime::Task<bool> affordable = adapter->CanAffordAsync(item);
    const bool canAfford = co_await affordable;
    if (!*alive) co_return;
    Runtime::Task<bool> confirming = confirmation->ConfirmAsync(item, canAfford);
    const bool confirmed = co_await confirming;
    if (!*alive || !confirmed) co_return;
    // The balance may have changed while the confirmation was open, and a page layout may have
    // updated m_availability, so both are looked at again and the first answer is not reused.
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
        // Being available does not explain a refusal, so affordability is asked once more: too
        // little currency gives CannotAffordKey, enough gives the generic message.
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
    // The task ends only when the bird has hidden, so a refused click stays pending until then.
    Runtime::Task<void> hidden = advisor->WaitUntilBirdHides();
    co_await hidden;
}

}  // namespace Brask::Tezra::Shop
