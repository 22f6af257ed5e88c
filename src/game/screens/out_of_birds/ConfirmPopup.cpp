/*
 * Runs one showing of the confirmation popup from set-up to its single answer. `Show` fills the
 * view, opens it and returns the task of a completion source, which `SetResult` later completes.
 * The button handlers, the countdown and the view's destruction all end in `SetResult`, and
 * `m_resultSet` lets the first of them win. `m_pressInProgress` keeps the handlers from
 * overlapping while one awaits a dialog, a payment or the closing tween, and `m_pendingAnswer`
 * records what a popup destroyed during that wait answers. View callbacks and the shop bundle load
 * hold the presenter weakly, so it must be owned by a `shared_ptr` before `Show` is called.
 */
#include "game/screens/out_of_birds/ConfirmPopup.h"

#include <exception>
#include <utility>

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "commons/system/ServiceLocator.h"
#include "game/screens/out_of_birds/PurchaseHandler.h"
#include "game/screens/run_end/SelectBirds.h"
#include "rewards/ui/RewardArtFactories.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::RunScreens {

namespace {

constexpr const char* kLogTag = "[ConfirmPopup] ";
// The pay text goes on the select-birds button and the random text on the continue button beside
// it. The 3 is only part of the key; the count shown is the argument given to `LocalizeFormat`.
constexpr const char* kSelectBirdsPayKey = "OOB-Pay-For-Plus-3-Birds-Pay-Button";
constexpr const char* kSelectBirdsRandomKey = "OOB-Pay-For-Plus-3-Birds-Random-Button";

void LogFailure(const std::string& step, const std::exception& error) {
    Engine::Debug::LogError(std::string(kLogTag) + step + " failed: " + error.what());
}

// No cost means nothing was paid, as for a give-up or a watched video, and maps to `Free`.
// Everything that is not a token counts as gems, which holds because the button set-up throws for
// other currencies.
OutOfBirdsCurrencyType CurrencyUsed(const std::optional<ContinueCost>& cost) {
    if (!cost) return OutOfBirdsCurrencyType::Free;
    return cost->CurrencyType == CurrencyType::FreeBirdToken ? OutOfBirdsCurrencyType::FreeBirdToken
                                                             : OutOfBirdsCurrencyType::Gems;
}

// Runs a handler of the presenter with the presenter kept alive for the whole press; a presenter
// already gone does nothing.
template <Runtime::Task<void> (ConfirmPopupPresenter::*Member)()>
Runtime::Task<void> RunHeld(std::shared_ptr<ConfirmPopupPresenter> self) {
    // `self` is a by-value coroutine parameter, so it lives in the coroutine frame and owns the
    // presenter until the awaited handler has finished.
    if (!self) co_return;
    Runtime::Task<void> running = (self.get()->*Member)();
    co_await running;
}

// The factory is taken by value and the presenter is a local, so both stay alive in the frame
// while the player chooses. The cards are read only after `ShowAsync` has completed.
Runtime::Task<CardList> ChooseBirds(std::shared_ptr<SelectBirdsFactory> factory, int32_t birdCount) {
    std::shared_ptr<SelectBirdsPresenter> presenter = factory->Create(birdCount);
    Runtime::Task<void> showing = presenter->ShowAsync();
    co_await showing;
    co_return presenter->GetSelectedCards();
}

template <Runtime::Task<void> (ConfirmPopupPresenter::*Member)()>
IConfirmPopupView::ClickAsync Bind(const std::weak_ptr<ConfirmPopupPresenter>& presenter) {
    // The callback stores a weak pointer, so a view that keeps it does not keep the presenter
    // alive. The lock happens at each click, and the lambda is no coroutine itself: `RunHeld`
    // receives its own copy and needs no capture afterwards.
    return [presenter]() { return RunHeld<Member>(presenter.lock()); };
}

}  // namespace

ConfirmPopupPresenter::SelectBirdsFlow SelectBirdsFlowOver(std::shared_ptr<SelectBirdsFactory> factory) {
    // An empty function, not one that fails when called: `SelectBirds` tests the flow before using
    // it.
    if (!factory) return {};
    return [factory](int32_t birdCount) { return ChooseBirds(factory, birdCount); };
}

ConfirmPopupPresenter::SelectBirdsFlow DefaultSelectBirdsFlow() {
    return SelectBirdsFlowOver(::ServiceLocator<SelectBirdsFactory>::Service());
}

void GiveUpState::SetActive(bool active) {
    if (Engine::GameObject* icon = Icon.Get()) icon->SetActive(active);
}

ConfirmRewardDisplayPresenter::ConfirmRewardDisplayPresenter(
    IConfirmRewardDisplayView& view, std::shared_ptr<Rewards::UI::IRewardArtFactory> rewardArtFactory,
    std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_view(view), m_rewardArtFactory(std::move(rewardArtFactory)), m_locale(std::move(locale)) {}

// The character is shown before the empty check, so it stays when the list is hidden.
void ConfirmRewardDisplayPresenter::Show(const Rewards::RewardList& rewards) {
    m_view.ShowCharacter();
    if (rewards.empty()) {
        m_view.Hide();
        return;
    }
    m_view.Show();
    m_view.ReparentCharacter();
    m_view.SetRewardScale(rewards.size() == 1 ? m_view.SingleRewardScale() : m_view.MultipleRewardsScale());
    for (const Rewards::RewardPtr& reward : rewards) {
        // Without the factory or the locale no reward can be drawn, so the loop ends here, whereas
        // a single reward without art is just skipped below.
        if (!m_rewardArtFactory || !m_locale) {
            Engine::Debug::LogError(std::string(kLogTag) + "No reward art to show a reward to lose.");
            return;
        }
        std::shared_ptr<Rewards::UI::IRewardContainer> art = m_rewardArtFactory->Create(
            reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndLowerHeaderNumber, *m_locale);
        if (!art || art->Transform() == nullptr) {
            Engine::Debug::LogError(std::string(kLogTag) + "A reward to lose has no art; it is left out.");
            continue;
        }
        m_view.AddReward(art->Transform());
        // Counts only rewards that reached the view, so that a later `AddEntry` scales for the
        // real total: one reward plus one entry makes 2 and switches to the multiple-rewards
        // scale.
        ++m_objectCount;
    }
}

// Shows the display again first, because `Show` with an empty list has hidden it. The count is
// raised before `ApplyScale` so that the new entry is included: the first entry on an empty
// display gives 1 and the single scale.
void ConfirmRewardDisplayPresenter::AddEntry(Engine::GameObject* entry) {
    m_view.Show();
    m_view.ReparentCharacter();
    ++m_objectCount;
    ApplyScale();
    m_view.AddReward(entry ? entry->Transform() : nullptr);
}

void ConfirmRewardDisplayPresenter::ApplyScale() {
    m_view.SetRewardScale(m_objectCount == 1 ? m_view.SingleRewardScale() : m_view.MultipleRewardsScale());
}

// The completion source is made here, so every path that answers has something to complete,
// whether or not the caller is awaiting yet.
ConfirmPopupPresenter::ConfirmPopupPresenter(IConfirmPopupView& view, Offer offer, Services services,
                                             Events::DailyChallengeConfiguration dailyChallengeConfiguration,
                                             Run::RunConfiguration runConfiguration,
                                             Player::InventoryChangeType inventoryChangeType,
                                             OutOfBirdsConfiguration outOfBirdsConfiguration)
    : m_view(view),
      m_offer(std::move(offer)),
      m_services(std::move(services)),
      m_dailyChallengeConfiguration(std::move(dailyChallengeConfiguration)),
      m_runConfiguration(std::move(runConfiguration)),
      m_inventoryChangeType(inventoryChangeType),
      m_outOfBirdsConfiguration(std::move(outOfBirdsConfiguration)),
      m_result(std::make_shared<Runtime::TaskCompletionSource<ConfirmResult>>()) {}

// This is a plain function, not a coroutine: a second showing or a failed set-up throws at the
// call itself, not when the returned task is awaited.
Runtime::Task<ConfirmResult> ConfirmPopupPresenter::Show(ConfirmPopupData data) {
    if (m_shown) throw Runtime::InvalidOperationException("The confirmation popup was shown already.");
    m_shown = true;
    // Each active event is matched by one inactive event, sent either by the failure branch below
    // or by `SetResult`.
    if (m_services.Events) m_services.Events->Send(GameStates::OutOfBirdsScreenActiveEventArgs{true});
    try {
        SetUp(data);
    } catch (...) {
        // Nothing may answer a popup that never opened; the screen is inactive again and the
        // half-built popup goes.
        m_resultSet = true;
        if (m_services.Events) m_services.Events->Send(GameStates::OutOfBirdsScreenActiveEventArgs{false});
        // With `m_resultSet` already true, a destruction reported from inside this call makes
        // `OnViewDestroyed` return at once, and the inactive event is not sent twice.
        m_view.Dismiss();
        throw;
    }
    m_view.Show();
    // The bundle load runs detached beside the popup, so a slow purchase history does not delay
    // opening. `SetResult` cancels this source.
    m_bundleLoad = std::make_shared<Runtime::CancellationTokenSource>();
    Runtime::Forget(LoadShopBundle(weak_from_this(), m_bundleLoad->Token()));
    return m_result->Task();
}

// The order matters in places: the layout is chosen before the reward display is filled, and the
// continue button is made before the select-birds button, which relabels it.
void ConfirmPopupPresenter::SetUp(const ConfirmPopupData& data) {
    m_view.SetLayout(m_outOfBirdsConfiguration.PopupVersion);
    const auto& custom = data.CustomContentProvider;
    const bool showDefaultContent = !custom || custom->ShouldShowDefaultContent();
    if (auto& display = m_services.RewardDisplay) {
        if (!showDefaultContent) {
            display->Hide();
        } else {
            // An empty list is passed on purpose when the rewards are not to be shown: `Show`
            // still brings up the character and hides the list.
            display->Show(data.ShowRewardsToLose ? data.RewardsToLose : Rewards::RewardList{});
            // Must follow `Show`. With no rewards and a recorded stat,
            // `ConfirmRewardDisplayPresenter` first hides the list, then `AddEntry` shows it again
            // with a count of 1 at the single scale.
            if (Engine::GameObject* stat = custom ? custom->GetRecordedStatObject() : nullptr) display->AddEntry(stat);
        }
    }
    m_view.SetSubtitle(data.Subtitle);
    m_view.ShowCharacter(showDefaultContent);
    if (data.Difficulty == PopupVisualDifficulty::Boss) m_view.SetBossLevel();
    if (data.Difficulty == PopupVisualDifficulty::Hard) m_view.SetHardLevel();

    ShowContinueButton(data);
    // Both are needed: a priced alternative in the offer and the option switched on in the run
    // configuration.
    if (m_offer.SelectBirdsCost && m_runConfiguration.EnableSelectBirdsOption) ShowSelectBirdsButton();

    m_view.AddCloseButtonsClickDelegate(Bind<&ConfirmPopupPresenter::GaveUp>(weak_from_this()));
    ShowGiveUpState(data, showDefaultContent);

    m_view.SetLabel(data.Label);
    if (custom) m_view.ShowCustomContent(custom->GetContent());

    std::weak_ptr<ConfirmPopupPresenter> weak = weak_from_this();
    // The time-out is a plain callback with nobody to await it, so the give-up is started
    // detached. It takes the same path as the close buttons, and the guards in `GaveUp` ignore it
    // while a press is running.
    m_view.SetupCountDown(data.UseCountdown, data.CountdownTotalSeconds, data.CountdownRedFromSecond,
                          data.CountdownCurrentSecond,
                          [weak] { Runtime::Forget(RunHeld<&ConfirmPopupPresenter::GaveUp>(weak.lock())); });
}

void ConfirmPopupPresenter::ShowContinueButton(const ConfirmPopupData& data) {
    const ContinueCost& cost = m_offer.Cost;
    // Checked before a button is created, so an unsupported currency fails the whole set-up
    // through the catch in `Show`.
    if (cost.CurrencyType != CurrencyType::FreeBirdToken && cost.CurrencyType != CurrencyType::Gems) {
        throw Runtime::NotSupportedException("ShowContinueButton: unsupported currency type: " +
                                             ToString(cost.CurrencyType));
    }
    m_continueButton = m_view.InstantiateContinueButton(
        Bind<&ConfirmPopupPresenter::OnContinuePressed>(weak_from_this()), m_inventoryChangeType);
    // A missing button is logged but does not fail the set-up; the popup can still be closed or
    // answered in another way.
    if (m_continueButton == nullptr) {
        Engine::Debug::LogError(std::string(kLogTag) + "The confirmation has no continue button.");
        return;
    }
    if (cost.CurrencyType == CurrencyType::FreeBirdToken) {
        m_continueButton->ShowWithToken(m_offer.NumberOfCardsReceived, m_offer.BirdId);
    } else {
        m_continueButton->ShowWithGemCost(m_offer.NumberOfCardsReceived, data.IncludeAdditionalChili,
                                          cost.CurrencyAmount, m_offer.BirdId, m_offer.PurchaseCount);
    }
}

void ConfirmPopupPresenter::ShowSelectBirdsButton() {
    // The caller has checked that the cost is present; without that check this dereference would
    // be undefined.
    const ContinueCost& cost = *m_offer.SelectBirdsCost;
    if (cost.CurrencyType != CurrencyType::Gems) {
        throw Runtime::NotSupportedException("ShowSelectBirdsButton: unsupported currency type: " +
                                             ToString(cost.CurrencyType));
    }
    m_selectBirdsButton = m_view.InstantiateSelectBirdsButton(
        Bind<&ConfirmPopupPresenter::OnSelectBirdsPressed>(weak_from_this()), m_inventoryChangeType);
    if (m_selectBirdsButton == nullptr) {
        Engine::Debug::LogError(std::string(kLogTag) + "The confirmation has no select-birds button.");
        return;
    }
    // The number of birds comes from the run configuration, the same value `SelectBirds` later
    // passes to the choosing popup. The `false` stands where the continue button passes
    // `IncludeAdditionalChili`.
    m_selectBirdsButton->ShowWithSelectBirds(m_runConfiguration.SelectBirdsCardAmount, false, cost.CurrencyAmount,
                                             m_offer.BirdId, m_offer.SelectBirdsPurchaseCount);
    m_selectBirdsButton->SetLabel(LocalizeFormat(kSelectBirdsPayKey, m_selectBirdsButton->NumberOfCardsReceived()));
    // Only when both buttons exist does the continue button need a text that tells its random
    // birds from the chosen ones. Without the alternative its label is left alone.
    if (m_continueButton) {
        m_continueButton->SetLabel(LocalizeFormat(kSelectBirdsRandomKey, m_continueButton->NumberOfCardsReceived()));
    }
}

void ConfirmPopupPresenter::ShowGiveUpState(const ConfirmPopupData& data, bool showDefaultContent) {
    // Everything is cleared first, so only the state and bubbles chosen below can be visible.
    m_view.HideAllGiveUpStates();
    m_view.SetGiveUpButtonVisibility(data.WithGiveUpButton);
    GiveUpState* state = m_view.GetGiveUpState(data.GiveUpType);
    // Required even when the give-up button is hidden, because the state also decides whether a
    // speech bubble is shown and with which text.
    if (state == nullptr) {
        throw Runtime::InvalidOperationException("The confirmation popup has no give-up state " +
                                                 ToString(data.GiveUpType));
    }
    if (data.WithGiveUpButton) state->SetActive(true);
    if (!state->ShowSpeechBubble || !showDefaultContent) return;
    const std::string text = Localize(state->SpeechBubbleLocalizationKey);
    // With the give-up button the bubble belongs to the popup's view; without it the separate
    // speech bubble presenter shows the same text, if there is one.
    if (data.WithGiveUpButton) {
        m_view.ShowGiveUpSpeechBubble(text);
    } else if (m_services.SpeechBubble) {
        m_services.SpeechBubble->Show(text);
    }
    const bool dailyVariant =
        data.PopupVariant == ConfirmPopupVariant::DC || data.PopupVariant == ConfirmPopupVariant::GRX;
    // Reached only when the state has a speech bubble and the default content is shown, since the
    // return above also skips this one.
    if (dailyVariant && m_dailyChallengeConfiguration.UseDailyChallengeEnergy) m_view.ShowLoseEnergySpeechBubble();
}

Runtime::Task<bool> ConfirmPopupPresenter::ConfirmSpending(int32_t cost, bool selectBirds) {
    // The local copy keeps the handler alive while the question is open. Without a handler the
    // spending counts as accepted.
    auto handler = m_services.SpendingConfirmation;
    if (!handler) co_return true;
    Runtime::Task<bool> asking = handler->ShowConfirmationAsync(CreateOutOfBirdsStrategy(selectBirds), cost, 0);
    const bool accepted = co_await asking;
    co_return accepted;
}

Runtime::Task<void> ConfirmPopupPresenter::OnContinuePressed() {
    // There is no await between this test and setting the flag, so on the main thread a second
    // press cannot slip in between.
    if (m_resultSet || m_pressInProgress) co_return;
    m_pressInProgress = true;
    // The countdown must not give the run up while the player is deciding.
    m_view.StopCountdown();
    try {
        // Free bird tokens are no paid currency: only a gem spend is confirmed.
        bool mayBuy = true;
        if (m_offer.Cost.CurrencyType == CurrencyType::Gems) {
            Runtime::Task<bool> confirming = ConfirmSpending(m_offer.Cost.CurrencyAmount, false);
            mayBuy = co_await confirming;
        }
        // The answer is tested again because the popup may have been destroyed while the
        // confirmation was open. That has already answered as a give-up, so nothing may be charged
        // now.
        if (mayBuy && !m_resultSet) {
            Runtime::Task<void> buying = BuyAsync();
            co_await buying;
        }
    } catch (const std::exception& error) {
        LogFailure("The continue", error);
    }
    // Released after a refusal, a failed payment or an error, so the player can press again. After
    // a purchase `m_resultSet` keeps the handlers shut.
    m_pressInProgress = false;
}

Runtime::Task<void> ConfirmPopupPresenter::BuyAsync() {
    if (!m_services.Purchase) {
        Engine::Debug::LogError(std::string(kLogTag) + "No purchase handler: the continue cannot be bought.");
        co_return;
    }
    Runtime::Task<bool> buying = m_services.Purchase->Buy(m_offer.Cost, m_offer.PurchaseCount, false);
    const bool paid = co_await buying;
    // An unpaid purchase sets no answer: the popup stays open and the caller releases the press.
    if (!paid) co_return;
    // Recorded as soon as the payment is through and before anything else can fail or wait. If the
    // popup is destroyed during the closing tween, `OnViewDestroyed` answers with this purchase,
    // and the `SetResult` below then does nothing.
    m_pendingAnswer = PendingAnswer{ConfirmChoice::Purchased, m_offer.Cost, std::nullopt};
    try {
        if (m_services.Analytics) m_services.Analytics->PurchasedContinue();
        Runtime::Task<void> closing = m_view.BackAfterTweenAsync();
        co_await closing;
    } catch (const std::exception& error) {
        LogFailure("Closing after the continue was paid", error);
    }
    SetResult(ConfirmChoice::Purchased, m_offer.Cost, std::nullopt);
}

Runtime::Task<void> ConfirmPopupPresenter::OnSelectBirdsPressed() {
    if (m_resultSet || m_pressInProgress || !m_offer.SelectBirdsCost) co_return;
    m_pressInProgress = true;
    m_view.StopCountdown();
    try {
        // No currency test is needed as in `OnContinuePressed`, because `ShowSelectBirdsButton`
        // accepts gems only.
        Runtime::Task<bool> confirming = ConfirmSpending(m_offer.SelectBirdsCost->CurrencyAmount, true);
        const bool mayBuy = co_await confirming;
        if (mayBuy && !m_resultSet) {
            Runtime::Task<void> buying = SelectBirds();
            co_await buying;
        }
    } catch (const std::exception& error) {
        LogFailure("The select-birds continue", error);
    }
    m_pressInProgress = false;
}

Runtime::Task<void> ConfirmPopupPresenter::SelectBirds() {
    if (!m_services.Purchase) {
        Engine::Debug::LogError(std::string(kLogTag) + "No purchase handler: select birds cannot be bought.");
        co_return;
    }
    // Copied into the coroutine frame, so payment, pending answer and result all use the same cost
    // across the awaits.
    const ContinueCost cost = *m_offer.SelectBirdsCost;
    Runtime::Task<bool> buying = m_services.Purchase->Buy(cost, m_offer.SelectBirdsPurchaseCount, true);
    const bool paid = co_await buying;
    if (!paid) co_return;
    // Paid: from here on the answer is the purchase, with the chosen birds when the choice works.
    m_pendingAnswer = PendingAnswer{ConfirmChoice::Purchased, cost, std::nullopt};
    std::optional<CardList> selected;
    try {
        if (m_services.Analytics) m_services.Analytics->PurchasedContinue();
        Runtime::Task<void> closing = m_view.BackAfterTweenAsync();
        co_await closing;
        // The confirmation has finished closing before the choosing popup is opened.
        if (m_services.SelectBirds) {
            Runtime::Task<CardList> choosing = m_services.SelectBirds(m_runConfiguration.SelectBirdsCardAmount);
            selected = co_await choosing;
        } else {
            Engine::Debug::LogError(std::string(kLogTag) + "No select-birds popup: the birds are dealt at random.");
        }
    } catch (const std::exception& error) {
        LogFailure("Choosing the birds after select birds was paid", error);
        selected.reset();
    }
    SetResult(ConfirmChoice::Purchased, cost, std::move(selected));
}

Runtime::Task<void> ConfirmPopupPresenter::GaveUp() {
    if (m_resultSet || m_pressInProgress) co_return;
    m_pressInProgress = true;
    // Recorded before the tween, so a popup destroyed while closing gives the same answer. The
    // press is not released in this handler, because `SetResult` ends the showing.
    m_pendingAnswer = PendingAnswer{ConfirmChoice::GaveUp, std::nullopt, std::nullopt};
    try {
        if (m_services.Analytics) m_services.Analytics->PopupClosed();
        Runtime::Task<void> closing = m_view.BackAfterTweenAsync();
        co_await closing;
    } catch (const std::exception& error) {
        LogFailure("Closing on the give-up", error);
    }
    SetResult(ConfirmChoice::GaveUp, std::nullopt, std::nullopt);
}

void ConfirmPopupPresenter::OnVideoWatched(bool watchedFullVideo) {
    // A video broken off early changes nothing: the popup stays open and its buttons still work.
    if (!watchedFullVideo) return;
    Runtime::Forget(RunHeld<&ConfirmPopupPresenter::WatchedVideo>(shared_from_this()));
}

Runtime::Task<void> ConfirmPopupPresenter::WatchedVideo() {
    if (m_resultSet || m_pressInProgress) co_return;
    m_pressInProgress = true;
    // Without this, a popup destroyed during the closing tween would answer `GaveUp` although the
    // video was watched to the end.
    m_pendingAnswer = PendingAnswer{ConfirmChoice::WatchedVideo, std::nullopt, std::nullopt};
    try {
        if (m_services.Analytics) m_services.Analytics->WatchedVideo();
        Runtime::Task<void> closing = m_view.BackAfterTweenAsync();
        co_await closing;
    } catch (const std::exception& error) {
        LogFailure("Closing after the video", error);
    }
    SetResult(ConfirmChoice::WatchedVideo, std::nullopt, std::nullopt);
}

void ConfirmPopupPresenter::OnViewDestroyed() {
    // Before `Show` nobody is waiting for an answer, and after `SetResult` it has been given.
    if (!m_shown || m_resultSet) return;
    // A pending answer means the outcome was already decided, for example paid and closing.
    // Otherwise the destruction itself counts as a give-up, also while a spending confirmation is
    // still open.
    if (m_pendingAnswer) {
        PendingAnswer answer = std::move(*m_pendingAnswer);
        SetResult(answer.Choice, answer.Cost, std::move(answer.Selected));
        return;
    }
    SetResult(ConfirmChoice::GaveUp, std::nullopt, std::nullopt);
}

// Call it after `Show`: the set-up hides the reward display when there are no rewards, and
// `AddEntry` brings it back.
void ConfirmPopupPresenter::ShowArenaPoints() {
    if (!m_services.ArenaContent || !m_services.RewardDisplay) return;
    if (Engine::GameObject* points = m_services.ArenaContent->GetArenaEntryObject()) {
        m_services.RewardDisplay->AddEntry(points);
    }
}

void ConfirmPopupPresenter::SetResult(ConfirmChoice choice, std::optional<ContinueCost> cost,
                                      std::optional<CardList> selected) {
    if (m_resultSet) return;
    // Set before the event is sent, so a listener that leads back into this presenter finds the
    // answer taken.
    m_resultSet = true;
    if (m_bundleLoad) m_bundleLoad->Cancel();
    try {
        // A throwing listener is only logged, since the caller would otherwise wait forever. The
        // event goes out before the result, so the screen is reported inactive by the time the
        // awaiting code continues.
        if (m_services.Events) m_services.Events->Send(GameStates::OutOfBirdsScreenActiveEventArgs{false});
    } catch (const std::exception& error) {
        LogFailure("Reporting the confirmation closed", error);
    }
    ConfirmResult result;
    result.Choice = choice;
    result.OutOfBirdsCurrencyType = CurrencyUsed(cost);
    // A gem purchase with a `RefillBirdsAmount` of 3 answers `Purchased`, `Gems` and 3; a give-up
    // has no cost and answers `Free` and 0.
    result.CardsBought = cost ? cost->RefillBirdsAmount : 0;
    result.SelectedCustomCards = std::move(selected);
    // Comes last, as the awaiting code may go on from here and no member is touched afterwards.
    m_result->TrySetResult(std::move(result));
}

// Static and given a weak pointer, so this detached load does not keep the presenter alive.
Runtime::Task<void> ConfirmPopupPresenter::LoadShopBundle(std::weak_ptr<ConfirmPopupPresenter> presenter,
                                                          Runtime::CancellationToken token) {
    try {
        std::shared_ptr<Shop::IPurchaseHistoryService> history;
        {
            // The lock is confined to this block. Only the history service is held during the
            // fetch, so the presenter can go meanwhile.
            auto self = presenter.lock();
            if (!self) co_return;
            auto serverTime = self->m_services.ServerTime;
            // Without a server time that is synced, no bundle is shown at all.
            if (!serverTime || !serverTime->IsSyncedWithServer()) co_return;
            history = self->m_services.PurchaseHistory;
        }
        if (history) {
            // A failed refresh leaves the history empty; the bundle is still shown, as for a player
            // without purchases.
            try {
                auto fetching = history->FetchBillingPurchasesAsync();
                co_await fetching;
            } catch (const std::exception& error) {
                LogFailure("Refreshing the purchase history", error);
            }
        }
        // Everything may have changed during the fetch: the presenter may be gone or the answer
        // given. The view is touched only when the popup is still waiting for an answer.
        auto self = presenter.lock();
        if (!self || token.IsCancellationRequested() || self->m_resultSet) co_return;
        self->m_view.InitShopBundleHandler();
    } catch (const std::exception& error) {
        LogFailure("Loading the shop bundle", error);
    }
}

std::string ConfirmPopupPresenter::Localize(const std::string& key) {
    // Without a localization service the key itself is shown, so a missing service is visible but
    // does no harm.
    return m_services.Localization ? m_services.Localization->Get(key) : key;
}

std::string ConfirmPopupPresenter::LocalizeFormat(const std::string& key, int32_t argument) {
    // The fallback drops the argument: with a count of 3 and no service, the label is just the
    // bare key.
    return m_services.Localization ? m_services.Localization->Format(key, {Runtime::FormatArg(argument)}) : key;
}

}  // namespace Brask::Tezra::RunScreens
