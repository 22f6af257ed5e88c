/*
 * Asks one yes/no question through a popup view and hands the answer back as a task. Show checks
 * the item, its reward and its currency sprite, then fills the view, subscribes to its two button
 * events and returns the task of a fresh completion source. A button event runs Answer, which
 * closes the view and then completes that source. The shared state is m_answer: a second Show, or
 * the destructor, completes a pending one with false, so its caller is not left waiting.
 */
#include "store/shop/ShopConfirmationPopupPresenter.h"

#include <utility>

#include "bootstrap/localization/Locale.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::Shop {

namespace {

Rewards::RewardDisplayContext DefaultDisplayContext() {
    return Rewards::RewardDisplayContext(std::nullopt, false, false, "", Rewards::RewardModels::RewardSource::Empty);
}

}  // namespace

std::string CurrencySpriteNameProvider::GetCurrencySpriteName(const std::string& resourceId) {
    if (resourceId == "ArenaCoins") return "button_values_arena";
    if (resourceId == "DuplicateCostumeCoins") return "button_values_seasonalgacha";
    // A new currency needs its own line above before an item priced in it can be shown, since Show
    // lets this exception through to its caller.
    throw Runtime::ArgumentOutOfRangeException("resourceId", "No sprite name found for the given resource_id.");
}

ShopConfirmationPopupPresenter::ShopConfirmationPopupPresenter(
    std::shared_ptr<IShopConfirmationPopupView> view,
    std::shared_ptr<ICurrencySpriteNameProvider> currencySpriteNameProvider,
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper)
    : m_view(std::move(view)),
      m_currencySpriteNameProvider(std::move(currencySpriteNameProvider)),
      m_rewardContainerFactory(std::move(rewardContainerFactory)),
      m_rewardMapper(std::move(rewardMapper)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_currencySpriteNameProvider) throw Runtime::ArgumentNullException("currencySpriteNameProvider");
    // The reward container factory is the one dependency left unchecked, because Show just leaves
    // out the art when it is null.
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
}

ShopConfirmationPopupPresenter::~ShopConfirmationPopupPresenter() {
    *m_alive = false;
    // Dropped before an answer: whoever waits hears "not bought".
    if (m_answer) m_answer->TrySetResult(false);
}

Runtime::Task<bool> ShopConfirmationPopupPresenter::Show(ShopItem shopItem,
                                                         Rewards::RewardModels::RewardSource rewardSource,
                                                         bool canAfford) {
    // The checks down to the sprite lookup run before any member changes, so a refused item leaves
    // an earlier pending question as it was.
    if (!shopItem.PriceResourceQuantity)
        throw Runtime::InvalidOperationException("The shop item " + shopItem.Id.ToString() + " has no price.");
    Rewards::RewardPtr reward = m_rewardMapper->Map(shopItem.ExchangeRewardQuantity, rewardSource);
    if (!reward)
        throw Runtime::InvalidOperationException("The shop item " + shopItem.Id.ToString() + " maps to no reward.");
    // Copied out here because shopItem is moved into the member before the price label is filled.
    const ResourceQuantity price = *shopItem.PriceResourceQuantity;
    const std::string sprite = m_currencySpriteNameProvider->GetCurrencySpriteName(price.ResourceId);

    m_shopItem = std::move(shopItem);
    m_reward = reward;
    if (m_answer) m_answer->TrySetResult(false);
    m_answer = std::make_shared<Runtime::TaskCompletionSource<bool>>();

    m_view->SetHeaderLabel(reward->RewardName());
    m_view->SetDescriptionLabel(reward->RewardDescription());
    m_view->SetPrice(std::to_string(price.Quantity), sprite, canAfford);
    if (m_rewardContainerFactory) {
        static Frameworks::Localization::Locale locale;
        // An amount of 1 shows the art alone, while 5 takes the container type with a number
        // beside it.
        const auto type = reward->Amount() <= 1 ? Rewards::RewardContainerType::WithArt
                                                : Rewards::RewardContainerType::WithArtAndSideNumberFurtherAway;
        m_view->ParentRewardContainer(m_rewardContainerFactory->Create(reward, Rewards::Size::Medium, type, false, 0,
                                                                       locale, DefaultDisplayContext(), ""));
    }
    // Both subscriptions are made before the view is shown, so a press during the opening is
    // already heard.
    m_closeConnection = m_view->CloseButtonClicked().Subscribe([this] { Runtime::Forget(Answer(false)); });
    m_purchaseConnection = m_view->PurchaseButtonClicked().Subscribe([this] { Runtime::Forget(Answer(true)); });
    // Not awaited, because the caller's task follows the answer and not the opening.
    Runtime::Forget(m_view->Show());
    return m_answer->Task();
}

Runtime::Task<void> ShopConfirmationPopupPresenter::Answer(bool purchase) {
    // The local copy keeps the completion source alive across the await, and no member is touched
    // after it. If the presenter is destroyed during the closing tween, its destructor has already
    // answered false and the later TrySetResult changes nothing.
    auto answer = m_answer;
    if (!answer || answer->Task().IsCompleted()) co_return;
    Runtime::Task<void> closing = m_view->BackAfterTween();
    std::exception_ptr failure;
    try {
        co_await closing;
    } catch (...) {
        // Held back so that the answer can be given first; the rethrow below then faults only
        // Answer's own task.
        failure = std::current_exception();
    }
    // The answer is given on every path, so the product never waits for a popup that is gone.
    answer->TrySetResult(purchase);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace Brask::Tezra::Shop
