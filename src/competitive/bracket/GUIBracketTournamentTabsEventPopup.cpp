/*
 * Runs the tournament popup with its duel tab and its bracket tab, and moves it from one
 * tournament state to the next. Setup prepares the context both tabs share, binds tabs and
 * buttons, shows the content and locks interaction until the opening tween ends. A timer updates
 * the countdown once a second; when the state's time is up, a routine waits for the overlay,
 * closes the popups above and then either closes this popup or refreshes the tournament and calls
 * ShowContent again. m_closing is set once the popup is on its way out, and from then on
 * ShowContent and tab presses do nothing.
 */
#include "competitive/bracket/GUIBracketTournamentTabsEventPopup.h"

#include <any>
#include <exception>
#include <tuple>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bracket/BracketTournamentEventPopupHelper.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/AnimationHelpers.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

using Tab = GUIBracketTournamentTabsEventPopup::Tab;

// Routines name their texts through constants: string literals in coroutine bodies trip the compiler.
const std::string kGUIBracketTournamentTabsEventPopupTag = "[GUIBracketTournamentTabsEventPopup] ";
const std::string kTabChange = GUIBracketTournamentTabsEventPopup::kTabChangeAnimation;
const std::string kPopupStuck =
    kGUIBracketTournamentTabsEventPopupTag + "A popup above the tournament did not close; the others stay open.";
const std::string kGUIBracketTournamentTabsEventPopupNoErrorPopup =
    kGUIBracketTournamentTabsEventPopupTag + "No error popup can show the server error: ";
const std::string kNoInfoPopup = kGUIBracketTournamentTabsEventPopupTag + "No more-info popup can be shown.";

// Skips a button the scene does not have.
void SetButtonEnabled(UI::GUI::AnimatedButton* button, bool enabled) {
    if (button) button->SetEnabled(enabled);
}

// Ends when the task is completed, whatever its outcome; the result is not looked at.
std::shared_ptr<Engine::WaitUntil> GUIBracketTournamentTabsEventPopupUntilDone(Runtime::Task<void> task) {
    return std::make_shared<Engine::WaitUntil>([task] { return task.IsCompleted(); });
}

// A null operation counts as finished, so a popup that gives nothing to wait for does not block
// CloseOtherPopupsOnTop.
std::shared_ptr<Engine::WaitUntil> UntilFinished(std::shared_ptr<UI::UIOperation> operation) {
    return std::make_shared<Engine::WaitUntil>([operation] { return !operation || operation->HasFinished(); });
}

// A tab on the holder itself wins over one on its children. The result is null without a holder or
// without a tab, so callers have to test it.
IBracketTournamentTab* TabOn(Engine::GameObject* holder) {
    if (!holder) return nullptr;
    if (auto* tab = holder->GetComponent<IBracketTournamentTab>()) return tab;
    return holder->GetComponentInChildren<IBracketTournamentTab>(true);
}

}  // namespace

// Runs once, at the first Setup, and leaves members that were already set as they are. Services
// therefore have to be supplied before Setup.
void GUIBracketTournamentTabsEventPopup::ResolveServices() {
    if (m_resolved) return;
    m_resolved = true;
    if (!m_services.Text) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        m_services.Text = [localization](const std::string& key) {
            return localization ? localization->Get(key) : key;
        };
    }
    if (!m_services.PostSound) {
        m_services.PostSound = [](const std::string& name) { Audio::AudioManagerPort::PostEvent(name); };
    }
    if (!m_services.ConnectingPopups)
        m_services.ConnectingPopups = ::ServiceLocator<UI::IConnectingPopupStack>::Service();
    if (!m_services.ShowError) {
        m_services.ShowError = [](Online::DetailedErrorResponse error) -> Runtime::Task<void> {
            auto handler = ::ServiceLocator<Online::IDetailedErrorResponseHandler>::Service();
            if (!handler) {
                Engine::Debug::LogError(kGUIBracketTournamentTabsEventPopupNoErrorPopup + error.message);
                // An already completed task lets the state-end routine, which waits for the error
                // popup, go on and hide this one.
                return Runtime::CompletedTask();
            }
            return handler->ShowErrorAsync(std::move(error), true);
        };
    }
    if (!m_services.ShowInfoPopup) {
        m_services.ShowInfoPopup = [](Social::MoreInfoPopupRequest request) -> Runtime::Task<void> {
            auto popups = ::ServiceLocator<Social::IMoreInfoPopups>::Service();
            if (!popups) {
                Engine::Debug::LogError(kNoInfoPopup);
                return Runtime::CompletedTask();
            }
            return popups->ShowAsync(std::move(request));
        };
    }
    if (!m_services.CreateBadgePresenter) {
        m_services.CreateBadgePresenter = [](UI::INotificationBadgeView* view,
                                             const GameServer::Common::Models::Events::Event& event)
            -> std::shared_ptr<UI::INotificationBadgePresenter> {
            auto factory = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service();
            // A null presenter is a valid answer; its uses in ShowContent and SelectTab test for
            // it.
            if (!factory) return nullptr;
            // The type is spelled out because std::any gives its content back only under the exact
            // type stored: a reader has to cast to shared_ptr of const Event, and a pointer to
            // non-const would not match. The event is copied, so the presenter does not depend on
            // the lifetime of the reference passed in.
            std::any data = std::shared_ptr<const GameServer::Common::Models::Events::Event>(
                std::make_shared<const GameServer::Common::Models::Events::Event>(event));
            return factory->CreatePresenter(UI::NotificationBadgeType::SpecialEvents, view, std::move(data));
        };
    }
    const Engine::Ref<GUIBracketTournamentTabsEventPopup> self(this);
    if (!m_services.TopPopup) {
        m_services.TopPopup = [self]() -> UI::GUIFullscreenPopup* {
            std::shared_ptr<UI::FullScreenPopupStack> stack = self ? self->PopupStack() : nullptr;
            // The stack is tested for being empty before Peek; null tells CloseOtherPopupsOnTop
            // that nothing is left to close.
            if (!stack || stack->IsEmpty()) return nullptr;
            return stack->Peek();
        };
    }
    if (!m_services.Close) {
        m_services.Close = [self] {
            if (self) self->BackAfterTween();
        };
    }
    if (!m_services.HideWithoutCallback) {
        m_services.HideWithoutCallback = [self] {
            if (self) self->HideAfterTween();
        };
    }
}

std::string GUIBracketTournamentTabsEventPopup::Text(const std::string& key) {
    return m_services.Text ? m_services.Text(key) : key;
}

IBracketTournamentTab* GUIBracketTournamentTabsEventPopup::DuelTab() const { return TabOn(m_duelTab.Get()); }

IBracketTournamentTab* GUIBracketTournamentTabsEventPopup::BracketTab() const { return TabOn(m_bracketTab.Get()); }

void GUIBracketTournamentTabsEventPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                              UI::FullScreenPopupStack& popupStack,
                                              std::shared_ptr<UI::UICoordinator> coordinator) {
    // Null for a missing context and for one of another type alike. The cast comes before the
    // move, so `own` keeps the context alive for Setup.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own || !own->viewModel) throw Runtime::ArgumentNullException("context");
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    // Without a tween of its own the content opens with the popup's opening tween.
    if (!m_openContentTween.Get()) m_openContentTween = TweenController().OpenTween();
    Setup(std::move(own), GetInteractionLayer(), GetUICoordinator());
}

// The order matters here. Services come first, then the shared context, the badge presenter and
// the tabs' callbacks, because ShowContent uses all of them. Interaction is locked after
// ShowContent, which may already have decided to close the popup.
void GUIBracketTournamentTabsEventPopup::Setup(std::shared_ptr<InitContext> context,
                                               std::shared_ptr<UI::UIInteractionLayer> layer,
                                               std::shared_ptr<UI::UICoordinator> coordinator) {
    if (!context || !context->viewModel) throw Runtime::ArgumentNullException("context");
    ResolveServices();
    const Engine::Ref<GUIBracketTournamentTabsEventPopup> self(this);
    m_layer = std::move(layer);
    m_coordinator = std::move(coordinator);

    Engine::PlayTween* openTween = m_openContentTween.Get();
    if (openTween) {
        // The handle is kept so that OnDestroy can remove the callback if the popup goes before
        // the tween has finished; the Ref in the lambda covers a call that still arrives after
        // that.
        m_openTweenCallback = openTween->AddOnFinished(
            [self] {
                if (self) self->OnStartAnimationOver();
            },
            true);
    }

    m_context = std::move(context);
    // Set before ShowContent, since the tabs receive this very context object in Show.
    // isPopupOpening stays true until OnStartAnimationOver clears it.
    m_context->overlay = m_bracketOverlay;
    m_context->isPopupOpening = true;

    // Created before ShowContent, which updates its visibility and may hide it again.
    if (UI::NotificationBadgeView* badge = m_duelTabNotificationBadge.Get())
        m_duelTabBadgePresenter = m_services.CreateBadgePresenter(badge, m_context->viewModel->Event());

    // Bound before the content is shown: a tab whose opening flow ends while it is first shown
    // still reveals the auxiliary buttons.
    IBracketTournamentTab* duel = DuelTab();
    IBracketTournamentTab* bracket = BracketTab();
    if (!duel) Engine::Debug::LogError(kGUIBracketTournamentTabsEventPopupTag + "The popup has no duel tab.");
    if (!bracket) Engine::Debug::LogError(kGUIBracketTournamentTabsEventPopupTag + "The popup has no bracket tab.");
    // A missing tab has been logged above and is skipped, so the popup still works with the other
    // one.
    for (IBracketTournamentTab* tab : {duel, bracket}) {
        if (tab) {
            tab->SetTabStartUpEndedAction([self] {
                if (self) self->OnTabStartUpEnded();
            });
        }
    }

    ShowContent();

    // Both buttons are bound the same way, each with the tab it selects.
    const std::pair<UI::GUI::AnimatedButton*, Tab> tabButtons[] = {{m_duelTabButton.Get(), Tab::DuelTab},
                                                                   {m_bracketTabButton.Get(), Tab::BracketTab}};
    for (const auto& [button, tab] : tabButtons) {
        if (!button) continue;
        // `tab = tab` makes a copy of its own for the lambda: before C++20 a structured binding
        // cannot be captured by name, and the delegate outlives the loop.
        button->SetClickDelegate(
            m_layer,
            [self, tab = tab]() -> std::shared_ptr<UI::UIOperation> {
                if (!self) return std::make_shared<UI::FinishedOperation>();
                return self->OnTabSelected(tab, true);
            },
            m_coordinator);
    }
    if (UI::GUI::AnimatedButton* info = m_infoButton.Get()) {
        info->SetClickDelegate(
            m_layer,
            [self]() -> std::shared_ptr<UI::UIOperation> {
                if (!self) return std::make_shared<UI::FinishedOperation>();
                return self->OpenInfoPopup();
            },
            m_coordinator);
    }

    // Skipped when ShowContent has failed and the popup is already closing. The flag remembers
    // that the lock is this popup's own, so ReleaseInteraction does not reset a filter that it did
    // not set.
    if (m_coordinator && !m_closing) {
        m_coordinator->LockInteraction();
        m_interactionLocked = true;
    }
    m_services.PostSound("Interface/Popup/BracketTournament/Popup");

    // Without an opening tween nothing would ever end the opening.
    if (!openTween) OnStartAnimationOver();
}

void GUIBracketTournamentTabsEventPopup::TearDown() {
    if (m_context) m_context->viewModel->UpdateNotificationBadges();
    // The tabs are hidden with true here and with false in ShowTab, which lets a tab tell the end
    // of the popup from a mere change of tabs.
    if (IBracketTournamentTab* duel = DuelTab()) duel->Hide(true);
    if (IBracketTournamentTab* bracket = BracketTab()) bracket->Hide(true);
    UI::GUIPopup::TearDown();
}

void GUIBracketTournamentTabsEventPopup::OnDestroy() {
    StopTimer();
    // The state-end routine waits on overlays, other popups and the refresh, so it may well be in
    // progress when the popup is destroyed.
    if (m_stateEnd) StopCoroutine(m_stateEnd);
    m_stateEnd = {};
    // Handles from 0 upwards are registered callbacks and -1 means none. The tween may be the
    // popup's general opening tween, chosen in Init, so just this one callback is taken off.
    if (Engine::PlayTween* tween = m_openContentTween.Get(); tween && m_openTweenCallback >= 0)
        tween->RemoveOnFinished(m_openTweenCallback);
    m_openTweenCallback = -1;
    // A popup gone before its opening ended leaves no button of any layer locked.
    ReleaseInteraction();
    UI::GUIPopup::OnDestroy();
}

// Resets the filter if this popup still holds the lock. A second call does nothing, because the
// flag is cleared.
void GUIBracketTournamentTabsEventPopup::ReleaseInteraction() {
    if (m_interactionLocked && m_coordinator) m_coordinator->ResetInteractionFilter();
    m_interactionLocked = false;
}

// Reached from the opening tween or, if there is none, directly from Setup. Interaction is
// released before m_closing is tested, so a popup that closes during its opening does not keep the
// buttons locked.
void GUIBracketTournamentTabsEventPopup::OnStartAnimationOver() {
    m_openTweenCallback = -1;
    if (m_coordinator) m_coordinator->ResetInteractionFilter();
    m_interactionLocked = false;
    if (m_closing) return;
    if (m_currentTab == Tab::DuelTab) {
        if (IBracketTournamentTab* duel = DuelTab()) {
            // The opening flow is a separate interface that the duel tab may or may not implement,
            // hence the cast from one interface to the other.
            if (auto* opening = dynamic_cast<IBracketTournamentDuelTabOpening*>(duel)) {
                opening->TriggerOpeningFlow();
            } else {
                Engine::Debug::LogError(kGUIBracketTournamentTabsEventPopupTag +
                                        "The duel tab has no opening flow to start.");
            }
        }
    }
    // Cleared after TriggerOpeningFlow, so the duel tab still sees the popup as opening while its
    // flow starts.
    if (m_context) m_context->isPopupOpening = false;
}

// Both tabs report here, and a tab may report more than once; the flag lets the auxiliary buttons
// play their tween for the first report alone.
void GUIBracketTournamentTabsEventPopup::OnTabStartUpEnded() {
    if (m_auxButtonsPlayed) return;
    m_auxButtonsPlayed = true;
    if (Engine::PlayTween* tween = m_auxButtonsPlayTween.Get()) {
        tween->SetEnabled(true);
        tween->Play(true);
    }
}

void GUIBracketTournamentTabsEventPopup::CloseAfterFailure(const std::exception& error) {
    Engine::Debug::LogError(kGUIBracketTournamentTabsEventPopupTag + "The tournament cannot be shown: " + error.what());
    StopTimer();
    // The error is logged in any case, but a popup already on its way out is not closed a second
    // time.
    if (m_closing) return;
    m_closing = true;
    m_services.Close();
}

// Called by Setup and again after each successful refresh. The tab is chosen anew each time: a
// completed match the player has not seen yet opens the bracket tab, otherwise the duel tab is
// shown, whichever one was open before.
void GUIBracketTournamentTabsEventPopup::ShowContent() {
    if (m_closing) return;
    try {
        m_context->interactionLayer = m_layer;
        // Throws for a round it has no title for. Being ahead of StartTimer, it then leaves no new
        // timer behind.
        SetDuelTabLabel();
        StartTimer();
        // Has to come before SelectTab, which hides the badge again when the duel tab is the one
        // that opens.
        if (m_duelTabBadgePresenter) m_duelTabBadgePresenter->UpdateVisibility(true);
        m_currentTab = m_context->viewModel->HasUnseenCompletedMatch() ? Tab::BracketTab : Tab::DuelTab;
        SelectTab(m_currentTab);
    } catch (const std::exception& error) {
        CloseAfterFailure(error);
    }
}

// The button of the open tab is disabled and the other enabled, so the open tab cannot be chosen
// again by a press. A value outside the two tabs throws, and both callers turn that into closing
// the popup.
void GUIBracketTournamentTabsEventPopup::SelectTab(Tab tab) {
    switch (tab) {
        case Tab::DuelTab:
            SetButtonEnabled(m_duelTabButton.Get(), false);
            SetButtonEnabled(m_bracketTabButton.Get(), true);
            ShowTab(DuelTab(), BracketTab());
            // The player is now looking at what the badge pointed to.
            if (m_duelTabBadgePresenter) m_duelTabBadgePresenter->HideNotification();
            return;
        case Tab::BracketTab:
            SetButtonEnabled(m_bracketTabButton.Get(), false);
            SetButtonEnabled(m_duelTabButton.Get(), true);
            ShowTab(BracketTab(), DuelTab());
            return;
    }
    throw Runtime::InvalidOperationException(
        Runtime::Format("Activation of tab {0} isn't implemented", static_cast<int32_t>(tab)));
}

void GUIBracketTournamentTabsEventPopup::ShowTab(IBracketTournamentTab* shown, IBracketTournamentTab* hidden) {
    // The old tab is hidden before the new one is shown, so the two are not visible together.
    // Either may be null when the scene lacks it.
    if (hidden) hidden->Hide(false);
    if (shown) shown->Show(m_context);
}

// The returned operation is already finished, so the press does not wait for the decoration
// animation, which runs on beside the new tab.
std::shared_ptr<UI::UIOperation> GUIBracketTournamentTabsEventPopup::OnTabSelected(Tab tab, bool animate) {
    if (m_closing || !m_context) return std::make_shared<UI::FinishedOperation>();
    // A quick second press changes the tab but does not start the animation again while it is
    // still running.
    if (animate && !m_tabChangeRunning) StartCoroutine(TabChangeAnimation());
    try {
        SelectTab(tab);
    } catch (const std::exception& error) {
        CloseAfterFailure(error);
    }
    return std::make_shared<UI::FinishedOperation>();
}

Engine::Routine GUIBracketTournamentTabsEventPopup::TabChangeAnimation() {
    m_tabChangeRunning = true;
    if (Engine::Animator* animator = m_decorationsAnimator.Get()) {
        animator->SetEnabled(true);
        co_yield UI::AnimatorHelper::PlayAnimation(animator, kTabChange, true);
    }
    // Read from the Ref again, because the animator may have been destroyed during the yield
    // above. It is enabled just for the length of the animation.
    if (Engine::Animator* animator = m_decorationsAnimator.Get()) animator->SetEnabled(false);
    m_tabChangeRunning = false;
}

// Titles the duel tab after the current state's number, or after the round of the player's latest
// match once the player is out. In state 3, a player whose latest match was in round 2 gets the
// second-round title; without localization that reads "Brackets-Duel-Header - Brackets-Second
// Brackets-Round".
void GUIBracketTournamentTabsEventPopup::SetDuelTabLabel() {
    const BracketTournamentEventViewModel& model = *m_context->viewModel;
    int32_t round = static_cast<int32_t>(model.CurrentTournamentState());
    if (model.IsPlayerOutOfTournament() && model.LatestPlayerMatch) round = std::get<0>(*model.LatestPlayerMatch);
    const std::string header = Text("Brackets-Duel-Header");
    std::string title;
    switch (round) {
        case 0:
            title = header;
            break;
        case 1:
            title = header + " - " + Text("Brackets-First") + " " + Text("Brackets-Round");
            break;
        case 2:
            title = header + " - " + Text("Brackets-Second") + " " + Text("Brackets-Round");
            break;
        case 3:
            title = header + " - " + Text("Brackets-Third") + " " + Text("Brackets-Round");
            break;
        // The last two states share one title.
        case 4:
        case 5:
            title = header + " - " + Text("Brackets-Final");
            break;
        default:
            throw Runtime::InvalidOperationException(
                Runtime::Format("Setup of duel-tab label isn't implemented for state {0}", round));
    }
    if (Engine::Widgets::Label* label = m_duelTabLabel.Get()) label->SetText(title);
}

// The three formats are fetched here and kept, so the tick in UpdateTimer does not look them up
// each second.
void GUIBracketTournamentTabsEventPopup::StartTimer() {
    m_localizedTimerText = Text("Brackets-Round-Duration");
    m_localizedGraceTimeText = Text("Brackets-Completed");
    m_localizedWaitUntilTournamentEndText = Text("Brackets-Tournament-End");
    // ShowContent comes through here after every refresh; stopping the old timer first leaves a
    // single one running.
    StopTimer();
    m_timer = StartCoroutine(Timer());
}

void GUIBracketTournamentTabsEventPopup::StopTimer() {
    if (m_timer) StopCoroutine(m_timer);
    // The handle is emptied too, so a repeated call has nothing to stop.
    m_timer = {};
}

// Ends by itself when UpdateTimer answers false, which means that the state-end routine has taken
// over; ShowContent starts a new timer after a successful refresh.
Engine::Routine GUIBracketTournamentTabsEventPopup::Timer() {
    while (UpdateTimer()) co_yield Engine::WaitForSeconds(1.0F);
}

// Writes the countdown and answers whether the timer should go on.
bool GUIBracketTournamentTabsEventPopup::UpdateTimer() {
    const BracketTournamentEventViewModel& model = *m_context->viewModel;
    const BracketTournamentState state = model.CurrentTournamentState();
    const Runtime::TimeSpan left = model.GetTimeLeftForCurrentTournamentState();
    // Tested before the label, so a scene without the label still notices the end of a state.
    if (left <= Runtime::TimeSpan()) {
        // Stops an earlier state-end routine, so that two do not close popups or refresh side by
        // side.
        if (m_stateEnd) StopCoroutine(m_stateEnd);
        m_stateEnd = StartCoroutine(
            state == BracketTournamentState::GracePeriod ? ClosePopup() : RefreshViewAndUiForNewTournamentState());
        return false;
    }
    Engine::Widgets::Label* label = m_eventEndsInLabel.Get();
    if (!label) return true;
    // A player who is out has no further round to wait for and sees the time to the end of the
    // tournament. With 2 hours left in the round and 26 in the tournament, that player reads 26
    // and the others 2. The refresh still follows the round's own time, tested above.
    if (state != BracketTournamentState::GracePeriod && model.IsPlayerOutOfTournament()) {
        label->SetText(
            Runtime::Format(m_localizedWaitUntilTournamentEndText,
                            UI::GUIHelper::GetDesignedStringForOffer(model.GetTimeLeftForEndOfTheTournament())));
    } else {
        const std::string& format =
            state == BracketTournamentState::GracePeriod ? m_localizedGraceTimeText : m_localizedTimerText;
        label->SetText(Runtime::Format(format, UI::GUIHelper::GetDesignedStringForOffer(left)));
    }
    return true;
}

Engine::Routine GUIBracketTournamentTabsEventPopup::WaitForCurrentOverlay() {
    // Nothing is waited for when the scene has no overlay.
    if (GUIBracketTournamentOverlay* overlay = m_bracketOverlay.Get()) co_yield overlay->WaitForCurrentOverlay();
}

// Closes the popups above one at a time and waits for each, until a tournament tabs popup is on
// top or the stack is empty.
Engine::Routine GUIBracketTournamentTabsEventPopup::CloseOtherPopupsOnTop() {
    while (true) {
        UI::GUIFullscreenPopup* top = m_services.TopPopup();
        if (!top || dynamic_cast<GUIBracketTournamentTabsEventPopup*>(top)) co_return;
        // The popup can be destroyed while it closes; the Ref then turns null, where the bare
        // pointer would dangle.
        const Engine::Ref<UI::GUIFullscreenPopup> closing(top);
        co_yield UntilFinished(top->BackAfterTween());
        // A popup that stays on top would hold this loop for ever.
        if (closing && m_services.TopPopup() == closing.Get()) {
            Engine::Debug::LogError(kPopupStuck);
            // Gives up on the rest but not on the caller, which goes on with its own closing or
            // refresh.
            co_return;
        }
    }
}

Engine::Routine GUIBracketTournamentTabsEventPopup::ClosePopup() {
    co_yield WaitForCurrentOverlay();
    co_yield CloseOtherPopupsOnTop();
    // Set before Close, so that a tab press during the closing tween no longer changes the
    // content.
    m_closing = true;
    m_services.Close();
}

// Brings the popup to the next state. On success the tabs are refreshed and the content is shown
// again; otherwise the server's error is shown, if there is one, and the popup hides without its
// close callback.
Engine::Routine GUIBracketTournamentTabsEventPopup::RefreshViewAndUiForNewTournamentState() {
    co_yield WaitForCurrentOverlay();
    co_yield CloseOtherPopupsOnTop();
    std::shared_ptr<BracketTournamentEventViewModel> model = m_context->viewModel;
    // Read after the two waits, not before: an overlay or a slow popup can hold the routine long
    // enough for the state to have changed.
    const BracketTournamentState state = model->CurrentTournamentState();
    if (state == BracketTournamentState::GracePeriod) {
        m_closing = true;
        m_services.Close();
        co_return;
    }
    using Outcome = std::pair<bool, std::optional<Online::DetailedErrorResponse>>;
    // Starts as failed and without an error, so a refresh that does not report leads to hiding the
    // popup at once. It is shared, so the callback can still write to it if this routine is
    // stopped.
    auto outcome = std::make_shared<Outcome>(false, std::nullopt);
    GUIBracketTournamentEventPopupHelper::RefreshCallback record =
        [outcome](bool success, std::optional<Online::DetailedErrorResponse> error) {
            *outcome = Outcome(success, std::move(error));
        };
    // Waits for the state with the next number, for example 3 after 2. GracePeriod was dealt with
    // above, as no later state is expected after it.
    co_yield GUIBracketTournamentEventPopupHelper::RefreshAndWaitForNewTournamentState(
        model, static_cast<BracketTournamentState>(static_cast<int32_t>(state) + 1), std::move(record),
        m_services.ConnectingPopups);
    if (outcome->first) {
        // Both tabs are refreshed, the hidden one included, before ShowContent decides which of
        // them to show.
        if (IBracketTournamentTab* duel = DuelTab()) duel->Refresh();
        if (IBracketTournamentTab* bracket = BracketTab()) bracket->Refresh();
        ShowContent();
        co_return;
    }
    // Waits until the error popup has closed, so the player can read the message before the
    // tournament disappears beneath it.
    if (outcome->second) co_yield GUIBracketTournamentTabsEventPopupUntilDone(m_services.ShowError(*outcome->second));
    m_closing = true;
    m_services.HideWithoutCallback();
}

std::shared_ptr<UI::UIOperation> GUIBracketTournamentTabsEventPopup::OpenInfoPopup() {
    Social::MoreInfoPopupRequest request;
    request.Type = Social::InfoPopupType::BracketTournament;
    request.HeaderKey = "Bracket-Tournament-Feature";
    // The task is kept in a member and not waited for: the operation returned below is already
    // finished, so the button is free while the info popup is open.
    m_infoPopup = m_services.ShowInfoPopup(std::move(request));
    return std::make_shared<UI::FinishedOperation>();
}

void RegisterBracketTabsSceneComponents() {
    Engine::ComponentRegistry::Register<GUIBracketTournamentTabsEventPopup>("GUIBracketTournamentTabsEventPopup");
}

}  // namespace Brask::Tezra::Competitive::Bracket
