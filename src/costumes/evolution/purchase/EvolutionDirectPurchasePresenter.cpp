/*
 * Runs one purchase confirmation at a time, from filling the popup to completing the Task<bool>
 * that ShowConfirmation returns. ShowConfirmation stores the part, price and reward source in
 * members, and the press handlers read them later, so they hold for as long as the confirmation is
 * open. A buy creates the reward, spends the pearls, registers the reward, hands it out, sends
 * analytics, hides the popup and then completes the task. Closing goes straight to the last two
 * steps. The pending completion source tells whether a confirmation is open, and m_closing tells a
 * hide started here from a popup destroyed by something else.
 */
#include "costumes/evolution/purchase/EvolutionDirectPurchasePresenter.h"

#include <exception>

#include "bootstrap/commons/logging/KXDebug.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "costumes/CostumeController.h"
#include "costumes/evolution/EvolutionController.h"
#include "costumes/evolution/purchase/EvolutionDirectPurchaseView.h"
#include "costumes/tiers/CostumeTierProvider.h"
#include "player/account/Wallets.h"
#include "player/controller/InventoryChange.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/costumes/CostumeEvolutionLocalizationHelper.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/text/NumberFormatting.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Costumes::Evolution {

namespace {

using ::Brask::Tezra::Commons::Logging::KXDebug;
namespace Rewards = ::Brask::Tezra::Rewards;

// Finishes the click's operation when the handler ends, however it ends.
struct EvolutionDirectPurchasePresenterFinish {
    std::shared_ptr<UI::AsyncOperation> operation;
    // As a local of a coroutine this runs on a normal end, an early co_return and an exception
    // alike. A click without an operation is tolerated.
    ~EvolutionDirectPurchasePresenterFinish() {
        if (operation) operation->MarkAsFinished();
    }
};

}  // namespace

// The presenter must already be owned by a shared_ptr when its handlers run, because they call
// shared_from_this. Hence it is made here first and only then wired to the view, which shares
// ownership with the caller.
std::shared_ptr<EvolutionDirectPurchasePresenter> EvolutionDirectPurchasePresenter::Create(
    EvolutionDirectPurchaseView& view, EvolutionDirectPurchaseServices services) {
    auto presenter = std::make_shared<EvolutionDirectPurchasePresenter>(view, std::move(services));
    view.SetPresenter(presenter);
    return presenter;
}

// Rejects a missing service at construction rather than in the middle of a purchase. PlayerInfo is
// left unchecked because both of its users test it before calling it.
EvolutionDirectPurchasePresenter::EvolutionDirectPurchasePresenter(EvolutionDirectPurchaseView& view,
                                                                   EvolutionDirectPurchaseServices services)
    : m_view(&view), m_services(std::move(services)) {
    // Reads the member, since the services parameter has already been moved from.
    const auto& s = m_services;
    if (!s.EvolutionTexts) throw Runtime::ArgumentNullException("EvolutionTexts");
    if (!s.Locale) throw Runtime::ArgumentNullException("Locale");
    if (!s.BlackPearls) throw Runtime::ArgumentNullException("BlackPearls");
    if (!s.AdvisoryBird) throw Runtime::ArgumentNullException("AdvisoryBird");
    if (!s.EventManager) throw Runtime::ArgumentNullException("EventManager");
    if (!s.RewardFactory) throw Runtime::ArgumentNullException("RewardFactory");
    if (!s.RewardSystem) throw Runtime::ArgumentNullException("RewardSystem");
    if (!s.Evolutions) throw Runtime::ArgumentNullException("Evolutions");
    if (!s.Costumes) throw Runtime::ArgumentNullException("Costumes");
}

// The task stays incomplete until a press or the popup's destruction completes it. Misuse and
// failures while filling the popup are thrown directly to the caller instead of through the task.
Runtime::Task<bool> EvolutionDirectPurchasePresenter::ShowConfirmation(CostumePartId part, int32_t price,
                                                                       RewardSource rewardSource) {
    // Checked before any member changes, so a refused second call leaves the open confirmation's
    // part and price untouched.
    if (m_pendingConfirmation) throw Runtime::InvalidOperationException("Last show operation is still in progress");
    EvolutionDirectPurchaseView* view = m_view.Get();
    if (view == nullptr) throw Runtime::InvalidOperationException("The evolution purchase popup is gone");
    m_pendingConfirmation.emplace();
    Runtime::Task<bool> result = m_pendingConfirmation->Task();
    // Stored before the popup is filled: CanAfford and SetEvolutionMannequins take the price and
    // part from these members, not from arguments.
    m_costumePartId = std::move(part);
    m_price = price;
    m_rewardSource = rewardSource;
    try {
        IEvolutionDirectPurchaseView& shown = *view;
        shown.SetTitle(m_services.EvolutionTexts->GetEvolutionName(m_costumePartId));
        shown.SetPriceText(m_services.Locale->ConvertNumberToString(m_price));
        shown.SetPriceColor(CanAfford());
        shown.Show();
        SetEvolutionMannequins();
        SetBlackPearlBarOnTop();
    } catch (...) {
        // Nobody holds the task yet: the popup goes and the error reaches the caller.
        m_pendingConfirmation.reset();
        ResetBlackPearlBarOnTop();
        // Set before Back, so that a destruction it brings about is not handled as an unexpected
        // one.
        m_closing = true;
        // The handle is read again because the popup may have gone during the calls above.
        if (EvolutionDirectPurchaseView* alive = m_view.Get()) alive->Back();
        throw;
    }
    return result;
}

// Asked for the price colour and again on each buy press, so a balance that changed while the
// popup was open counts at the press.
bool EvolutionDirectPurchasePresenter::CanAfford() const { return m_services.BlackPearls->CanAfford(m_price); }

// Shows every tier from 0 to the highest and offers the one right after the owned tier. With tier
// 1 owned and 3 the highest, the target is 2, mannequins 0 to 3 are activated, and 0, 1 and 3 have
// their flockpower hidden.
void EvolutionDirectPurchasePresenter::SetEvolutionMannequins() {
    const CostumeEvolutionTier highest = m_services.Evolutions->GetMaxEvolutionTier(m_costumePartId);
    CostumeEvolutionTier owned = CostumeEvolutionTier::Basic;
    // A part without an owned evolution counts as Basic. It is assigned again so that nothing a
    // failed lookup may have written is used.
    if (!m_services.Evolutions->TryGetOwnedEvolution(m_costumePartId, owned)) owned = CostumeEvolutionTier::Basic;
    // This also guarantees that owned + 1 is no greater than highest, so the target is always
    // among the mannequins of the loop. When thrown inside ShowConfirmation, it closes the popup
    // again.
    if (owned >= highest) {
        throw Runtime::InvalidOperationException("Can't set target evolution, max evolution is already owned for set " +
                                                 m_costumePartId.SetId);
    }
    const auto target = static_cast<CostumeEvolutionTier>(static_cast<int32_t>(owned) + 1);
    const auto tier = m_services.Costumes->GetTierIdByCostumeName(m_costumePartId.SetId);
    // The multiplier belongs to the costume set's tier, not to an evolution tier, so all
    // mannequins get the same text. It is formatted culture-independently, unlike the price, which
    // goes through the locale.
    const std::string multiplier =
        Runtime::ToStringInvariant(m_services.Costumes->TierProvider()->GetCostumeTier(tier).Multiplier);
    EvolutionDirectPurchaseView* view = m_view.Get();
    if (view == nullptr) return;
    IEvolutionDirectPurchaseView& mannequins = *view;
    for (int32_t each = 0; each <= static_cast<int32_t>(highest); ++each) {
        const auto mannequinTier = static_cast<CostumeEvolutionTier>(each);
        mannequins.ActivateMannequinComponent(m_costumePartId, mannequinTier, target, multiplier);
        if (mannequinTier != target) mannequins.HideMannequinFlockpower(mannequinTier);
    }
}

// The bar's queue is relative to the popup's: a popup at 3000 puts the bar at 3100, while the
// reward handout uses 3050 and so lies between the two. Nothing happens when the popup or the bar
// is missing.
void EvolutionDirectPurchasePresenter::SetBlackPearlBarOnTop() {
    EvolutionDirectPurchaseView* view = m_view.Get();
    Profile::IGUIPlayerInfo* bar = m_services.PlayerInfo ? m_services.PlayerInfo() : nullptr;
    if (view != nullptr && bar != nullptr) bar->SetRenderQueue(view->GetRenderQueue() + BlackPearlBarRenderQueueOffset);
}

// Needs no view, so it also works once the popup is destroyed. The bar is looked up anew each time
// because it can come and go.
void EvolutionDirectPurchasePresenter::ResetBlackPearlBarOnTop() {
    Profile::IGUIPlayerInfo* bar = m_services.PlayerInfo ? m_services.PlayerInfo() : nullptr;
    if (bar != nullptr) bar->ResetToDefaultRenderQueue();
}

// Hides the popup and restores the bar, but leaves the confirmation open: callers complete it
// afterwards with their own result. Errors from the hide are caught, so a broken tween does not
// keep them from getting there.
Runtime::Task<void> EvolutionDirectPurchasePresenter::HideView() {
    auto self = shared_from_this();
    // Must be set before the wait. The popup may be destroyed while it leaves, and OnViewDestroyed
    // would otherwise complete the confirmation with false, even after a successful purchase.
    m_closing = true;
    EvolutionDirectPurchaseView* view = m_view.Get();
    if (view != nullptr) {
        try {
            IEvolutionDirectPurchaseView& hidden = *view;
            Runtime::Task<void> hide = hidden.HideAsync();
            co_await hide;
        } catch (const Runtime::OperationCanceledException&) {
            // Destroyed before the tween ended: it is gone all the same.
        } catch (...) {
            KXDebug::LogError("[EvolutionDirectPurchase] Hiding the popup failed: " +
                              Runtime::MessageOf(std::current_exception()));
        }
    }
    ResetBlackPearlBarOnTop();
}

// Copies of the completion source share one task, so completing the copy completes the task the
// caller holds. The member is cleared first: a waiter resumed from within TrySetResult then finds
// no confirmation open and may start the next one.
void EvolutionDirectPurchasePresenter::CompleteConfirmation(bool result) {
    if (!m_pendingConfirmation) return;
    Runtime::TaskCompletionSource<bool> pending = *m_pendingConfirmation;
    m_pendingConfirmation.reset();
    pending.TrySetResult(result);
}

void EvolutionDirectPurchasePresenter::OnViewDestroyed() {
    // A handler or a failed show is already closing the popup and deals with the bar and the
    // result itself.
    if (m_closing) return;
    ResetBlackPearlBarOnTop();
    CompleteConfirmation(false);
}

// The popup may drop its reference while the purchase is still running, so self keeps the
// presenter alive. Locals are destroyed in reverse order, which finishes the operation before self
// is released. An exception from BuyAsync still finishes it and ends up in the returned task.
Runtime::Task<void> EvolutionDirectPurchasePresenter::OnBuyPressed(std::shared_ptr<UI::AsyncOperation> operation) {
    auto self = shared_from_this();
    EvolutionDirectPurchasePresenterFinish finish{std::move(operation)};
    Runtime::Task<void> buy = BuyAsync();
    co_await buy;
}

Runtime::Task<void> EvolutionDirectPurchasePresenter::OnClosePressed(std::shared_ptr<UI::AsyncOperation> operation) {
    auto self = shared_from_this();
    EvolutionDirectPurchasePresenterFinish finish{std::move(operation)};
    Runtime::Task<void> close = CloseAsync();
    co_await close;
}

// The result is set only after the hide, so whoever awaits the confirmation continues when the
// popup has left.
Runtime::Task<void> EvolutionDirectPurchasePresenter::CloseAsync() {
    if (!m_pendingConfirmation) {
        throw Runtime::InvalidOperationException("Can't call OnClosePressed if no Show operation is in progress");
    }
    Runtime::Task<void> hide = HideView();
    co_await hide;
    CompleteConfirmation(false);
}

// Waits for the bird to leave, which keeps the click's operation unfinished for that long. The
// confirmation is not touched.
Runtime::Task<void> EvolutionDirectPurchasePresenter::ShowCantAfford() {
    m_services.AdvisoryBird->Show(CantAffordKey, CantAffordSeconds, StartScreen::AdvisorSide::Right, AdvisorCharacter,
                                  std::nullopt);
    Runtime::Task<void> hidden = m_services.AdvisoryBird->WaitUntilBirdHides();
    co_await hidden;
}

// Describes a single evolution of the stored part as reward data and lets the factory build it.
// The reward source goes in twice, as text in the data and as an enum argument. A null reward
// becomes an exception, so BuyAsync has just one kind of failure to handle.
Rewards::RewardPtr EvolutionDirectPurchasePresenter::CreateEvolutionReward() const {
    Rewards::RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box("CostumeEvolution"));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(int32_t{1}));
    data.insert_or_assign(Rewards::RewardDataKeys::RewardSource, Rewards::Box(Runtime::EnumToString(m_rewardSource)));
    data.insert_or_assign(Rewards::RewardDataKeys::CostumePartId,
                          Rewards::Box(Flock::CostumePartIdDictionary::ToDictionary(m_costumePartId)));
    Rewards::RewardPtr reward = m_services.RewardFactory->CreateReward(data, m_rewardSource);
    if (!reward) {
        throw Runtime::InvalidOperationException("No evolution reward could be made for " + m_costumePartId.ToString());
    }
    return reward;
}

// Without a popup there is no queue to build on, and -1 is passed instead.
Runtime::Task<void> EvolutionDirectPurchasePresenter::GiveEvolutionReward(Rewards::RewardPtr reward) {
    EvolutionDirectPurchaseView* view = m_view.Get();
    const int32_t renderQueue = view != nullptr ? view->GetRenderQueue() + HandoutRenderQueueOffset : -1;
    Runtime::Task<void> handout =
        m_services.RewardSystem->GiveRewardsAsync(Rewards::RewardList{std::move(reward)}, m_rewardSource,
                                                  Rewards::RewardCallbackData{}, renderQueue, nullptr, false);
    co_await handout;
}

// Spending is reported as a negative change: a price of 250 gives a delta of -250. The tier is
// passed in because it is only settled after the handout.
void EvolutionDirectPurchasePresenter::SendPurchaseAnalyticsEvent(CostumeEvolutionTier purchasedTier) {
    Player::InventoryChangeEventArgs change;
    change.HardCurrencyDelta = -m_price;
    change.Type = Player::InventoryChangeType::UpgradeHatTier;
    change.CurrencyType = Player::InventoryChangeCurrencyType::Pearls;
    change.Details = EvolutionAnalyticsHelper::GetAnalyticsDetailsForPurchasedEvolution(m_costumePartId, purchasedTier);
    change.OriginalSource = "";
    m_services.EventManager->Send(change);
}

// Each early exit either leaves the popup open for another try (not enough pearls) or hides it and
// completes with false (an error). The order of creating, paying, registering and handing out
// decides what has to be undone at each point.
Runtime::Task<void> EvolutionDirectPurchasePresenter::BuyAsync() {
    if (!m_pendingConfirmation) {
        throw Runtime::InvalidOperationException("Can't call OnBuyPressed if no Show operation is in progress");
    }
    if (!CanAfford()) {
        Runtime::Task<void> advised = ShowCantAfford();
        co_await advised;
        co_return;
    }

    Rewards::RewardPtr reward;
    // Errors are carried out of the catch blocks in this variable because C++ does not allow
    // co_await inside a handler, and the error paths must await the hide.
    std::exception_ptr failure;
    try {
        reward = CreateEvolutionReward();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        KXDebug::LogError("[EvolutionDirectPurchase] The evolution of " + m_costumePartId.ToString() +
                          " can't be bought, no black pearls were spent: " + Runtime::MessageOf(failure));
        Runtime::Task<void> hide = HideView();
        co_await hide;
        CompleteConfirmation(false);
        co_return;
    }

    auto status = ::Core::Player::Wallets::WalletPurchaseStatus::Failure;
    try {
        status = co_await m_services.BlackPearls->PurchaseAsync(m_price, std::nullopt);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The wallet only fails after taking the pearls (telling the bar or saving): they go back.
        try {
            m_services.BlackPearls->Refund(m_price);
        } catch (...) {
            KXDebug::LogError("[EvolutionDirectPurchase] Giving the black pearls back failed: " +
                              Runtime::MessageOf(std::current_exception()));
        }
        KXDebug::LogError("[EvolutionDirectPurchase] The black pearls for the evolution of " +
                          m_costumePartId.ToString() + " could not be spent: " + Runtime::MessageOf(failure));
        Runtime::Task<void> hide = HideView();
        co_await hide;
        CompleteConfirmation(false);
        co_return;
    }
    // The wallet can still refuse after the CanAfford check above. This is a returned status, not
    // an exception, so no refund is made and the popup stays open.
    if (status == ::Core::Player::Wallets::WalletPurchaseStatus::Failure) {
        Runtime::Task<void> advised = ShowCantAfford();
        co_await advised;
        co_return;
    }

    // The pearls are spent: once the reward is registered it is persisted and reaches the player
    // even when the handout below fails; before that, the pearls go back.
    try {
        m_services.RewardSystem->RegisterReward(reward, std::make_shared<Rewards::DefaultRewardSource>(m_rewardSource),
                                                false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        m_services.BlackPearls->Refund(m_price);
        KXDebug::LogError("[EvolutionDirectPurchase] The evolution reward of " + m_costumePartId.ToString() +
                          " could not be registered, the black pearls were given back: " + Runtime::MessageOf(failure));
        Runtime::Task<void> hide = HideView();
        co_await hide;
        CompleteConfirmation(false);
        co_return;
    }

    // Serves as the confirmation's result and also decides where the analytics tier comes from.
    bool handedOut = true;
    try {
        // The reward is copied, not moved, because its target tier may be read below.
        Runtime::Task<void> handout = GiveEvolutionReward(reward);
        co_await handout;
    } catch (...) {
        handedOut = false;
        KXDebug::LogError(
            "[EvolutionDirectPurchase] The handout of the evolution of " + m_costumePartId.ToString() +
            " failed; it stays with the unclaimed rewards: " + Runtime::MessageOf(std::current_exception()));
    }
    CostumeEvolutionTier purchased = CostumeEvolutionTier::Basic;
    m_services.Evolutions->TryGetOwnedEvolution(m_costumePartId, purchased);
    // After a failed handout the owned tier may still be the old one. With tier 1 owned and 2
    // bought, the lookup can still say 1 while the reward itself names 2. If the reward lacks that
    // interface, the looked-up tier stands.
    if (!handedOut) {
        if (const auto* evolution = dynamic_cast<const Rewards::ICostumeEvolutionReward*>(reward.get()))
            purchased = evolution->TargetEvolutionTier();
    }
    // The purchase is already settled, so an analytics error must not stop the popup from closing.
    try {
        SendPurchaseAnalyticsEvent(purchased);
    } catch (...) {
        KXDebug::LogError("[EvolutionDirectPurchase] The purchase's analytics failed: " +
                          Runtime::MessageOf(std::current_exception()));
    }

    Runtime::Task<void> hide = HideView();
    co_await hide;
    // A registered reward whose handout failed completes with false, although the pearls stay
    // spent.
    CompleteConfirmation(handedOut);
}

}  // namespace Brask::Tezra::Costumes::Evolution
