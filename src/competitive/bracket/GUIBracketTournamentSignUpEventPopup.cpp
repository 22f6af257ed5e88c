/*
 * Draws the sign-up screen of a bracket tournament from the state its view model reports, and
 * leaves that screen when the state's time is up. Init checks the context and hands over to Setup,
 * which resolves the services, binds the buttons and calls ShowContent. ShowContent picks a
 * ScreenState, lays out the widgets for it and starts a timer that runs UpdateState once a second.
 * When the time runs out, a signed-up player is moved on by a routine that runs outside the popup,
 * while other players get a refresh that rebuilds or closes this screen. Joining goes through an
 * optional login and then the sign-up, after which ShowContent reads the view model again.
 */
#include "competitive/bracket/GUIBracketTournamentSignUpEventPopup.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/engine/CoroutineHelper.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bracket/BracketTournamentEventPopupHelper.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "player/account/BackendPlayerController.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

// Routines name their texts through constants: string literals in coroutine bodies trip the compiler.
const std::string kGUIBracketTournamentSignUpEventPopupTag = "[GUIBracketTournamentSignUpEventPopup] ";
// Built from the tag above, so it has to stay below it: constants of one source file are
// initialised from top to bottom.
const std::string kNoAction = kGUIBracketTournamentSignUpEventPopupTag +
                              "The event has no start-screen action: the tournament is not opened again.";
const std::string kLoginFailed = kGUIBracketTournamentSignUpEventPopupTag + "The login failed: ";
const std::string kSignUpFailed = kGUIBracketTournamentSignUpEventPopupTag + "The sign-up failed.";
const std::string kNoPlayerProfile = "no_player_profile";

// The widgets are scene references that may be unset; these three helpers skip a null one, so a
// scene without that widget still shows the rest of the screen.
void GUIBracketTournamentSignUpEventPopupSetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetButtonShown(UI::GUI::AnimatedButton* button, bool shown) {
    if (button) button->GameObject()->SetActive(shown);
}

void GUIBracketTournamentSignUpEventPopupSetLabelShown(Engine::Widgets::Label* label, bool shown) {
    if (label) label->GameObject()->SetActive(shown);
}

// Finishes the operation however the routine that holds it ends, stopped with its popup included.
class FinishOnExit {
public:
    // The routine keeps this holder as a local, so its destructor runs when the coroutine frame is
    // destroyed, whether the routine ran to its end or was stopped at a co_yield.
    explicit FinishOnExit(std::shared_ptr<UI::AsyncOperation> operation) : m_operation(std::move(operation)) {}
    ~FinishOnExit() {
        if (m_operation) m_operation->MarkAsFinished();
    }
    // Not copyable, because the first copy to be destroyed would finish the operation while the
    // routine holding the other one may still be running.
    FinishOnExit(const FinishOnExit&) = delete;
    FinishOnExit& operator=(const FinishOnExit&) = delete;

private:
    std::shared_ptr<UI::AsyncOperation> m_operation;
};

// Waits for completion alone and does not look at the outcome: a task that failed ends the wait
// like one that succeeded. A caller that cares has to ask the task itself, as SignPlayer does with
// IsFaulted.
std::shared_ptr<Engine::WaitUntil> GUIBracketTournamentSignUpEventPopupUntilDone(Runtime::Task<void> task) {
    return std::make_shared<Engine::WaitUntil>([task] { return task.IsCompleted(); });
}

}  // namespace

// Fills just the members that SetServices left empty, and does so once. SetServices therefore has
// to come before Setup: services set later replace the whole struct, and their empty members are
// not filled again.
void GUIBracketTournamentSignUpEventPopup::ResolveServices() {
    if (m_resolved) return;
    m_resolved = true;
    if (!m_services.Text) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        // The adapter is looked up once and kept in the lambda. Without one the key itself is the
        // text, so a label reads for example "Brackets-SignUp-Brief".
        m_services.Text = [localization](const std::string& key) {
            return localization ? localization->Get(key) : key;
        };
    }
    if (!m_services.HasLoggedInPlayer) {
        m_services.HasLoggedInPlayer = [] {
            // Looked up at each call, because the answer changes during ShowPlayerLogin, which
            // asks both before and after the sign-up.
            auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
            return backend && backend->Player().has_value();
        };
    }
    if (!m_services.Login) {
        m_services.Login = [](std::shared_ptr<UI::AsyncOperation> operation,
                              Engine::Transform* origin) -> Runtime::Task<PlayerProfile::PlayerLoginResult> {
            auto login = ::ServiceLocator<PlayerProfile::PlayerProfileLoginHandler>::Service();
            if (!login) {
                Engine::Debug::LogError(kGUIBracketTournamentSignUpEventPopupTag +
                                        "No login handler: the player cannot log in.");
                // Gives the operation back with no connecting popup and no login, so
                // ShowPlayerLogin skips the sign-up and ends as it does for a player who did not
                // log in.
                return Runtime::FromResult(PlayerProfile::PlayerLoginResult{std::move(operation), nullptr, false});
            }
            return login->HandlePlayerLoginAndBanAsync(std::move(operation), origin, nullptr);
        };
    }
    // May still be null afterwards; SignPlayer checks for that before it shows a popup.
    if (!m_services.ConnectingPopups)
        m_services.ConnectingPopups = ::ServiceLocator<UI::IConnectingPopupStack>::Service();
    if (!m_services.EventAction) {
        m_services.EventAction = [](const GameServer::Common::Models::Events::Event& event)
            -> std::shared_ptr<StartScreen::IEventButtonAction> {
            auto factory = ::ServiceLocator<StartScreen::IActionHandleEventFactory>::Service();
            // Without a factory there is no action, which TransitionToBracketPopup logs before it
            // ends.
            return factory ? factory->GetActionHandleEvent(event) : nullptr;
        };
    }
    if (!m_services.PostSound) {
        m_services.PostSound = [](const std::string& name) { Audio::AudioManagerPort::PostEvent(name); };
    }
    // The lambdas below hold a Ref and not the bare pointer, because TransitionToBracketPopup
    // keeps a copy of the services that can outlive the popup. Each of them tests the Ref first
    // and does nothing, or answers false, once the popup is gone.
    const Engine::Ref<GUIBracketTournamentSignUpEventPopup> self(this);
    if (!m_services.IsOnTop) {
        m_services.IsOnTop = [self] {
            if (!self) return false;
            auto stack = self->PopupStack();
            return stack && stack->IsOnTop(self.Get());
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
    if (!m_services.RunShared) {
        m_services.RunShared = [](Engine::Routine routine) {
            return Commons::CoroutineHelper::RunCoroutine(std::move(routine));
        };
    }
}

// Before ResolveServices has run there may be no Text service; the key is then returned unchanged.
std::string GUIBracketTournamentSignUpEventPopup::Text(const std::string& key) {
    return m_services.Text ? m_services.Text(key) : key;
}

void GUIBracketTournamentSignUpEventPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                                UI::FullScreenPopupStack& popupStack,
                                                std::shared_ptr<UI::UICoordinator> coordinator) {
    // The cast gives null for a missing context as well as for one of another type, so both end in
    // the same exception. It is made before `context` is moved into the base class.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own || !own->ViewModel) throw Runtime::ArgumentNullException("context");
    // The base class goes first, as the layer and the coordinator passed to Setup are then asked
    // of it.
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own), GetInteractionLayer(), GetUICoordinator());
}

void GUIBracketTournamentSignUpEventPopup::Setup(std::shared_ptr<InitContext> context,
                                                 std::shared_ptr<UI::UIInteractionLayer> layer,
                                                 std::shared_ptr<UI::UICoordinator> coordinator) {
    // Checked again because Setup is public and can be called without Init.
    if (!context || !context->ViewModel) throw Runtime::ArgumentNullException("context");
    // Has to precede the calls below: PostSound and the close functions are called without a test
    // for empty.
    ResolveServices();
    m_context = std::move(context);
    const Engine::Ref<GUIBracketTournamentSignUpEventPopup> self(this);
    if (UI::GUI::AnimatedButton* join = m_joinButton.Get()) {
        // The delegate can be called after the popup is gone, so it tests the Ref and then answers
        // with an operation that is already finished, which leaves the button nothing to wait for.
        join->SetClickDelegate(
            layer,
            [self]() -> std::shared_ptr<UI::UIOperation> {
                if (!self) return std::make_shared<UI::FinishedOperation>();
                return self->OnJoinPressed();
            },
            coordinator);
    }
    if (UI::GUI::AnimatedButton* info = m_infoButton.Get()) {
        info->SetClickDelegate(
            layer,
            [self]() -> std::shared_ptr<UI::UIOperation> {
                if (!self) return std::make_shared<UI::FinishedOperation>();
                return self->OpenInfoPopup();
            },
            coordinator);
    }
    m_services.PostSound("Interface/Popup/BracketTournament/Popup");
    ShowContent();
}

void GUIBracketTournamentSignUpEventPopup::TearDown() {
    // The context is null when Setup was not reached, for example because Init threw.
    if (m_context) m_context->ViewModel->UpdateNotificationBadges();
    UI::GUIPopup::TearDown();
}

void GUIBracketTournamentSignUpEventPopup::OnDestroy() {
    // Stops the two routines whose handles the popup keeps. The transition to the bracket popup is
    // not among them: it was given to RunShared and goes on after the popup is destroyed.
    if (m_timer) StopCoroutine(m_timer);
    if (m_refresh) StopCoroutine(m_refresh);
    m_timer = {};
    m_refresh = {};
    UI::GUIPopup::OnDestroy();
}

void GUIBracketTournamentSignUpEventPopup::CloseAfterFailure(const std::exception& error) {
    Engine::Debug::LogError(kGUIBracketTournamentSignUpEventPopupTag +
                            "The tournament cannot be shown: " + error.what());
    // Without this the timer would go on updating a screen that is being closed.
    if (m_timer) StopCoroutine(m_timer);
    m_timer = {};
    m_services.Close();
}

// Builds the whole screen from the view model and can be called repeatedly: first by Setup, then
// after a sign-up attempt and after a successful refresh. The old timer is stopped before a new
// one starts, so that two do not write to the same label. The state is marked as last seen at the
// very end, so a screen that failed to build does not count as seen.
void GUIBracketTournamentSignUpEventPopup::ShowContent() {
    try {
        SetScreenState();
        if (m_timer) StopCoroutine(m_timer);
        InitScreenState();
        m_timer = StartCoroutine(Timer());
        m_context->ViewModel->SetCurrentTournamentStateAsLastSeen();
    } catch (const std::exception& error) {
        CloseAfterFailure(error);
    }
}

// Maps sign-up and tournament state to a screen. A player who has not signed up gets
// PlayerNotSignedUp or PlayerCantSignUp during SignUp, PlayerCantClaim in GracePeriod and
// SignUpOver in between, for example in Round1. A signed-up player belongs here during SignUp
// alone; any other state throws, which ShowContent turns into closing the popup.
void GUIBracketTournamentSignUpEventPopup::SetScreenState() {
    const BracketTournamentEventViewModel& model = *m_context->ViewModel;
    const BracketTournamentState state = model.CurrentTournamentState();
    if (model.HasSignedUp()) {
        if (state != BracketTournamentState::SignUp) {
            throw Runtime::InvalidOperationException(
                "Inconsistent state: Event signup popup launched but the event has already started");
        }
        m_screenState = ScreenState::PlayerSignedUp;
    } else if (state == BracketTournamentState::SignUp) {
        m_screenState = model.CanPlayerSignUp() ? ScreenState::PlayerNotSignedUp : ScreenState::PlayerCantSignUp;
    } else if (state == BracketTournamentState::GracePeriod) {
        m_screenState = ScreenState::PlayerCantClaim;
    } else {
        m_screenState = ScreenState::SignUpOver;
    }
}

void GUIBracketTournamentSignUpEventPopup::InitScreenState() {
    const BracketTournamentEventViewModel& model = *m_context->ViewModel;
    SetAnalyticsPopupId("BTE_signup");
    // Joins the two ids with an underscore: ids that print as 12 and 7 give "12_7".
    SetAnalyticsLastEventId(Runtime::Format("{0}_{1}", model.Event().Id().ToString(), model.TournamentId().ToString()));
    struct Layout {
        const char* analytics;
        bool join;
        bool requiredPower;
        // Empty means that the bottom label keeps the visibility it has, which is different from
        // false, which hides it.
        std::optional<bool> bottom;
        bool signedUp;
        const char* top;
    };
    Layout layout{};
    switch (m_screenState) {
        case ScreenState::PlayerSignedUp:
            // The first screen of this popup reports "already_signed_up". If an earlier screen was
            // shown, the player signed up from here and the state is "sign_up". This is why
            // m_hasScreenState is set below the switch and not above it.
            layout = {
                m_hasScreenState ? "sign_up" : "already_signed_up", false, false, true, true, "Brackets-SignUp-Brief"};
            break;
        case ScreenState::PlayerNotSignedUp:
            layout = {"no_sign_up", true, false, std::nullopt, false, "Brackets-SignUp-Brief"};
            break;
        case ScreenState::PlayerCantSignUp:
            layout = {"not_enough_FP", false, true, true, false, "Brackets-SignUp-Brief"};
            break;
        case ScreenState::SignUpOver:
            layout = {"event_already_started", false, false, true, false, "Brackets-SignUp-Missed"};
            break;
        // The bottom label is hidden here because UpdateState writes no countdown for this screen.
        case ScreenState::PlayerCantClaim:
            layout = {"event_already_started", false, false, false, false, "Brackets-Tournament-IsOver"};
            break;
        default:
            throw Runtime::InvalidOperationException(Runtime::Format(
                "Init of signup screen state isn't implemented for state {0}", static_cast<int32_t>(m_screenState)));
    }
    m_hasScreenState = true;
    SetAnalyticsPopupState(layout.analytics);
    SetButtonShown(m_joinButton.Get(), layout.join);
    GUIBracketTournamentSignUpEventPopupSetActive(m_requiredPowerMessage.Get(), layout.requiredPower);
    if (layout.requiredPower) {
        if (Engine::Widgets::Label* power = m_requiredPowerText.Get())
            power->SetText(std::to_string(model.RequiredFlockPower()));
    }
    if (layout.bottom) GUIBracketTournamentSignUpEventPopupSetLabelShown(m_bottomMessage.Get(), *layout.bottom);
    GUIBracketTournamentSignUpEventPopupSetActive(m_playerSignedUpMessage.Get(), layout.signedUp);
    if (Engine::Widgets::Label* top = m_topMessage.Get()) top->SetText(Text(layout.top));
}

// Updates before it waits, so the countdown is filled in at once and not a second later. The loop
// has no exit of its own; it runs until StopCoroutine is called on m_timer.
Engine::Routine GUIBracketTournamentSignUpEventPopup::Timer() {
    while (true) {
        UpdateState();
        co_yield Engine::WaitForSeconds(1.0F);
    }
}

// The localized text is itself the format, and the remaining time is its first argument.
void GUIBracketTournamentSignUpEventPopup::SetBottomTimer(const std::string& key, Runtime::TimeSpan left) {
    if (Engine::Widgets::Label* bottom = m_bottomMessage.Get())
        bottom->SetText(Runtime::Format(Text(key), UI::GUIHelper::GetDesignedStringForOffer(left)));
}

// One tick of the countdown. Screens with time left write it to the bottom label; at zero or
// below, a signed-up player goes to the transition and the others to StartStateRefresh. With five
// seconds left a player who has not signed up sees the sign-up timer, and at zero the refresh
// starts.
void GUIBracketTournamentSignUpEventPopup::UpdateState() {
    const BracketTournamentEventViewModel& model = *m_context->ViewModel;
    const char* key = nullptr;
    Runtime::TimeSpan left;
    switch (m_screenState) {
        case ScreenState::PlayerSignedUp:
            left = model.GetTimeLeftForCurrentTournamentState();
            if (left > Runtime::TimeSpan()) {
                SetBottomTimer("Brackets-Tournament-Start", left);
                return;
            }
            // Stopped before the transition starts, since nothing is left to count down. The flag
            // below keeps a later ShowContent, which starts a new timer, from launching a second
            // transition.
            if (m_timer) StopCoroutine(m_timer);
            m_timer = {};
            if (!m_bracketPopupTransitionStarted) {
                m_bracketPopupTransitionStarted = true;
                // Runs outside the popup, because the routine closes the popup halfway and still
                // has to open the tournament afterwards. A routine owned by the popup would end
                // with it.
                m_services.RunShared(TransitionToBracketPopup(Engine::Ref<GUIBracketTournamentSignUpEventPopup>(this),
                                                              m_context->ViewModel, m_services));
            }
            return;
        case ScreenState::PlayerNotSignedUp:
            key = "Bracket-Tournament-SignUpTimer";
            left = model.GetTimeLeftForCurrentTournamentState();
            break;
        case ScreenState::PlayerCantSignUp:
            key = "Brackets-SignUp-TimeLeft";
            left = model.GetTimeLeftForCurrentTournamentState();
            break;
        case ScreenState::SignUpOver:
            key = "Brackets-Tournament-End";
            // Sign-up is over, so the current state's end means little to this player; the
            // countdown runs to the last match instead.
            left = model.GetTimeLeftForTheLastMatch();
            break;
        case ScreenState::PlayerCantClaim:
            return;
        default:
            throw Runtime::InvalidOperationException(Runtime::Format(
                "Update of signup screen state isn't implemented for state {0}", static_cast<int32_t>(m_screenState)));
    }
    if (left > Runtime::TimeSpan()) {
        SetBottomTimer(key, left);
    } else {
        StartStateRefresh();
    }
}

void GUIBracketTournamentSignUpEventPopup::StartStateRefresh() {
    // The timer keeps ticking while the refresh is waiting, so without the flag each further
    // second at zero would start another one.
    if (m_refreshStarted) return;
    m_refreshStarted = true;
    m_refresh = StartCoroutine(RefreshScreenForNewTournamentState());
}

Engine::Routine GUIBracketTournamentSignUpEventPopup::RefreshScreenForNewTournamentState() {
    std::shared_ptr<BracketTournamentEventViewModel> model = m_context->ViewModel;
    const BracketTournamentState state = model->CurrentTournamentState();
    // GracePeriod has no state to move on to, so the popup closes instead of waiting for the next
    // one.
    if (state == BracketTournamentState::GracePeriod) {
        m_services.Close();
        co_return;
    }
    // Shared with the callback, which can then still write to it if this routine has been stopped.
    // It starts as false, so a refresh that ends without reporting counts as failed.
    auto outcome = std::make_shared<bool>(false);
    GUIBracketTournamentEventPopupHelper::RefreshCallback record =
        [outcome](bool success, std::optional<Online::DetailedErrorResponse>) { *outcome = success; };
    // The next state is the next number, for example 3 after 2, so the values of
    // BracketTournamentState have to stay consecutive and in the order of play.
    co_yield GUIBracketTournamentEventPopupHelper::RefreshAndWaitForNewTournamentState(
        model, static_cast<BracketTournamentState>(static_cast<int32_t>(state) + 1), std::move(record),
        m_services.ConnectingPopups);
    if (*outcome) {
        ShowContent();
    } else {
        m_services.HideWithoutCallback();
    }
}

// Static, with all it needs passed by value: the coroutine frame then owns the view model and the
// services, and the popup is reached through the Ref alone.
Engine::Routine GUIBracketTournamentSignUpEventPopup::TransitionToBracketPopup(
    Engine::Ref<GUIBracketTournamentSignUpEventPopup> self, std::shared_ptr<BracketTournamentEventViewModel> viewModel,
    Services services) {
    // No callback is passed, so the routine goes on however the refresh ended.
    co_yield GUIBracketTournamentEventPopupHelper::RefreshAndWaitForNewTournamentState(
        viewModel, BracketTournamentState::Round1, nullptr, services.ConnectingPopups);
    // The wait may have taken long: the player can have closed the popup or opened another above
    // it, and is then not pulled into the tournament.
    if (!self || !services.IsOnTop()) co_return;
    // Closed before the action runs, so the event's popup does not open on top of this one.
    services.Close();
    std::shared_ptr<StartScreen::IEventButtonAction> action =
        services.EventAction ? services.EventAction(viewModel->Event()) : nullptr;
    if (!action) {
        Engine::Debug::LogError(kNoAction);
        co_return;
    }
    co_yield GUIBracketTournamentSignUpEventPopupUntilDone(action->OnButtonClickedAsync(nullptr));
}

// The operation is returned unfinished; the routine started here finishes it through its
// FinishOnExit, also when it is stopped early.
std::shared_ptr<UI::UIOperation> GUIBracketTournamentSignUpEventPopup::OnJoinPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (m_services.HasLoggedInPlayer()) {
        StartCoroutine(SignPlayer(operation, nullptr));
    } else {
        StartCoroutine(ShowPlayerLogin(operation));
    }
    return operation;
}

std::shared_ptr<UI::UIOperation> GUIBracketTournamentSignUpEventPopup::OpenInfoPopup() {
    return std::make_shared<UI::FinishedOperation>();
}

// Logs the player in and, if that worked, signs the player up under the same operation. The
// connecting popup that the login may leave open is passed to SignPlayer, which then closes it and
// shows none of its own.
Engine::Routine GUIBracketTournamentSignUpEventPopup::ShowPlayerLogin(std::shared_ptr<UI::AsyncOperation> operation) {
    FinishOnExit finish(operation);
    Runtime::Task<PlayerProfile::PlayerLoginResult> login = m_services.Login(operation, Transform());
    auto done = std::make_shared<Engine::WaitUntil>([login] { return login.IsCompleted(); });
    co_yield done;
    PlayerProfile::PlayerLoginResult result;
    try {
        // Reading the result of a failed login throws. The exception is caught so that the code
        // below still runs, with the default result.
        result = login.Result();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(kLoginFailed + error.what());
    }
    // Both have to agree, the login flow and the backend, before the sign-up is sent.
    if (result.LoggedIn && m_services.HasLoggedInPlayer()) co_yield SignPlayer(operation, result.ConnectingPopup);
    // Asked again after the sign-up, since the player may be missing by now or may not have logged
    // in at all.
    if (!m_services.HasLoggedInPlayer()) {
        if (result.ConnectingPopup)
            co_yield GUIBracketTournamentSignUpEventPopupUntilDone(result.ConnectingPopup->CloseAsync());
        SetAnalyticsPopupState(kNoPlayerProfile);
    }
}

Engine::Routine GUIBracketTournamentSignUpEventPopup::SignPlayer(
    std::shared_ptr<UI::AsyncOperation> operation, std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup) {
    FinishOnExit finish(operation);
    std::shared_ptr<UI::IConnectingPopup> ownPopup;
    // Shown just when the login handed over no popup, so the player does not see two at once.
    if (!connectingPopup && m_services.ConnectingPopups) {
        ownPopup = m_services.ConnectingPopups->ShowConnectingPopup(
            UI::GUIConnectingPopupInitContext{UI::ConnectionType::InternetConnection});
    }
    Runtime::Task<BracketResult<bool>> signUp = m_context->ViewModel->SignUpPlayerAsync();
    auto done = std::make_shared<Engine::WaitUntil>([signUp] { return signUp.IsCompleted(); });
    co_yield done;
    // A failure is logged and nothing more: the result is not read here, and ShowContent below
    // shows whatever the view model then says about the sign-up.
    if (signUp.IsFaulted()) Engine::Debug::LogError(kSignUpFailed);
    if (connectingPopup) co_yield GUIBracketTournamentSignUpEventPopupUntilDone(connectingPopup->CloseAsync());
    if (ownPopup) {
        // The closing may give nothing to wait for, hence the test before the yield.
        std::shared_ptr<Engine::CustomYieldInstruction> closed = ownPopup->BackAfterTween();
        if (closed) co_yield closed;
    }
    // Finished here and not left to the destructor, so the button press is over before ShowContent
    // rebuilds the screen or closes the popup.
    operation->MarkAsFinished();
    ShowContent();
}

void RegisterBracketSignUpSceneComponents() {
    Engine::ComponentRegistry::Register<GUIBracketTournamentSignUpEventPopup>("GUIBracketTournamentSignUpEventPopup");
}

}  // namespace Brask::Tezra::Competitive::Bracket
