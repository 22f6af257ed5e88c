/*
 * Runs the shared life of an event popup: set-up, countdown, go-to and close reports. Init ends in
 * SetupEventPopup, which resolves the services, stores the context, spawns the content and only
 * then starts the countdown and the shown report. Update afterwards rewrites the labels when their
 * visible part changes, until the time is up. Closing goes through CloseWithAnalytics or the go-to
 * button, which share the data provider made at set-up. Without an event there is no countdown, no
 * provider and therefore no report.
 */
#include "events/content/popups/GUIEventPopupBase.h"

#include <exception>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "events/core/analytics/LiveEventPopupDataProvider.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Events::Content {

namespace {

namespace EventPopupModels = ::Brask::Tezra::GameServer::Common::Models::Events;

constexpr const char* kEventPopupTowerTitleKey = "Tower-Of-Fortune-Title";
constexpr const char* kEventPopupAdvisorName = "DarEzid";
// Entry point reported when neither the game state nor a start-screen context tells where the
// popup was opened from.
constexpr const char* kEventPopupNotDefined = "Not Defined";

// The names go into the analytics reports as entry points, so changing one changes the reported
// data. The switch has no default, which lets a compiler warn about an enumerator without a case;
// a value that matches no case is reported as its decimal number.
std::string EventPopupEntryActionName(StartScreen::StartScreenEntryAction action) {
    using A = StartScreen::StartScreenEntryAction;
    switch (action) {
        case A::None:
            return "None";
        case A::ConnectedToThirdParty:
            return "ConnectedToThirdParty";
        case A::ArenaConnectionLostPopup:
            return "ArenaConnectionLostPopup";
        case A::ReturnFromBonusRun:
            return "ReturnFromBonusRun";
        case A::ReturnFromEventRun:
            return "ReturnFromEventRun";
        case A::ReturnFromDailyRun:
            return "ReturnFromDailyRun";
        case A::ReturnFromDailyProRun:
            return "ReturnFromDailyProRun";
        case A::ReturnFromLastDailyProRun:
            return "ReturnFromLastDailyProRun";
        case A::ReturnFromLastDailyRun:
            return "ReturnFromLastDailyRun";
        case A::ReturnFromBirdTutorial:
            return "ReturnFromBirdTutorial";
        case A::ReturnFromLevel:
            return "ReturnFromLevel";
        case A::OpenRezidEdUrereru:
            return "OpenRezidEdUrereru";
        case A::OpenClans:
            return "OpenClans";
        case A::OpenHatAdventure:
            return "OpenHatAdventure";
        case A::OpenHatShop:
            return "OpenHatShop";
    }
    return std::to_string(static_cast<int32_t>(action));
}

// Finishes the operation when it goes out of scope, however the scope was left.
class EventPopupOperationGuard {
public:
    explicit EventPopupOperationGuard(std::shared_ptr<UI::AsyncOperation> operation)
        : m_operation(std::move(operation)) {}
    ~EventPopupOperationGuard() {
        if (m_operation) m_operation->MarkAsFinished();
    }
    // Hands the duty to finish the operation to someone else; the destructor then finds null and
    // does nothing.
    void Release() { m_operation.reset(); }
    // A copy would finish the same operation a second time.
    EventPopupOperationGuard(const EventPopupOperationGuard&) = delete;
    EventPopupOperationGuard& operator=(const EventPopupOperationGuard&) = delete;

private:
    std::shared_ptr<UI::AsyncOperation> m_operation;
};

}  // namespace

GUIEventPopupBase::GUIEventPopupBase() = default;
GUIEventPopupBase::~GUIEventPopupBase() = default;

void GUIEventPopupBase::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                             std::shared_ptr<UI::UICoordinator> coordinator) {
    UI::GUIPopup::Init(context, popupStack, std::move(coordinator));
    // A context of another type casts to null, which SetupEventPopup rejects with an exception.
    SetupEventPopup(std::dynamic_pointer_cast<GUIEventPopupBaseInitContext>(context));
}

void GUIEventPopupBase::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                             std::shared_ptr<UI::UICoordinator> coordinator, const std::string& overrideBackground,
                             const std::string& overrideButtonLayout) {
    UI::GUIPopup::Init(context, popupStack, std::move(coordinator), overrideBackground, overrideButtonLayout);
    SetupEventPopup(std::dynamic_pointer_cast<GUIEventPopupBaseInitContext>(context));
}

// Fills only the services still null, so those given through SetServices before Init stay in
// place. Localization is non-null afterwards; the others may remain null and are checked where
// they are used.
void GUIEventPopupBase::ResolveServices() {
    Services& s = m_services;
    if (!s.ServerTime) s.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!s.Localization) s.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    if (!s.PopupAnalytics) {
        // The factory's reports dereference these three; without them the popup reports nothing.
        if (::ServiceLocator<Analytics::IAnalyticsLogger>::Service() &&
            ::ServiceLocator<Analytics::IPlayerStateAnalytics>::Service() &&
            ::ServiceLocator<Analytics::ISessionAnalytics>::Service()) {
            s.PopupAnalytics = Analytics::PopupAnalyticsFactory::Create();
        } else {
            Engine::Debug::LogWarning("[GUIEventPopupBase] No analytics services: the popup's reports are not sent.");
        }
    }
    if (!s.CurrentGameState) {
        // The state machine is looked up at each call, not once at set-up, so the answer is the
        // state at the time of asking.
        s.CurrentGameState = []() -> std::optional<::Code::System::GameState> {
            auto machine = ::ServiceLocator<GameStates::IGameStateMachine>::Service();
            if (machine == nullptr || !machine->HasCurrentState()) return std::nullopt;
            return machine->CurrentState();
        };
    }
    if (!s.TowerOfFortune) s.TowerOfFortune = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruController>::Service();
    if (!s.TowerOfFortuneLauncher)
        s.TowerOfFortuneLauncher = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruLauncher>::Service();
    if (!s.Advisor) s.Advisor = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service();
}

void GUIEventPopupBase::SetupEventPopup(std::shared_ptr<GUIEventPopupBaseInitContext> context) {
    // Checked before anything of the popup's own state is changed.
    if (!context) throw Runtime::ArgumentNullException("context");
    ResolveServices();
    m_context = std::move(context);
    // Replaces a callback set earlier with the context's. It is done before the content is
    // spawned, so a callback the content sets through SetOnSwitchStates is kept.
    m_onSwitchStates = m_context->OnSwitchState;

    // Virtual, and needs the services and m_context from above: it localises texts and chooses the
    // layout by event.
    SpawnEventContent();

    if (m_context->Event) {
        // The countdown ends when play ends, not when the event does: an EndDate of 12:00 with a
        // GracePeriod of two hours counts down to 10:00.
        m_endDate = m_context->Event->EndDate - m_context->Event->GracePeriod;
        m_timeLeft = m_services.ServerTime ? m_endDate - m_services.ServerTime->Now() : Runtime::TimeSpan();
    }
    // Update dereferences ServerTime without a check and relies on this flag being false when
    // there is none.
    m_counting = m_context->Event != nullptr && m_services.ServerTime != nullptr;
    // Labels registered while the content was spawned were written before m_timeLeft was known;
    // this gives them the real time.
    RefreshCountdownLabels();

    if (UI::GUI::Button* go = m_goToButton.Get())
        go->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnGoButtonClicked(); }, GetUICoordinator());

    // Comes after the spawn because the shown report asks for metadata that a derived popup may
    // take from its content.
    if (m_context->Event) StartAnalytics();
}

// Before the services are resolved there may be no localisation, and the key itself is returned.
std::string GUIEventPopupBase::Localize(const std::string& key) const {
    return m_services.Localization ? m_services.Localization->Get(key) : key;
}

// Adapts the scene's buttons, background and timer labels to the kind of event. The first matching
// branch wins, and an event that matches none keeps the scene's layout.
void GUIEventPopupBase::SpawnEventContent() {
    if (Engine::Widgets::Label* label = m_goToButtonLabel.Get()) label->SetText(Localize(kGoButtonKey));
    const auto& event = m_context ? m_context->Event : nullptr;
    if (!event) return;
    auto deactivate = [](auto* component) {
        if (component != nullptr) component->GameObject()->SetActive(false);
    };
    // Clearing the list also takes these labels out of the countdown; labels registered later are
    // still counted down.
    auto dropTimerLabels = [this, &deactivate] {
        for (const auto& label : m_timerLabels) deactivate(label.Get());
        m_timerLabels.clear();
    };
    if (event->Is<EventPopupModels::FeatherFrenzyEventConfiguration>() ||
        event->Is<EventPopupModels::BlackPearlPartyEventConfiguration>() ||
        event->Is<EventPopupModels::BirdFeverEventConfiguration>() ||
        event->Is<EventPopupModels::FeatherSwapEventConfiguration>()) {
        // These events keep their timer labels, and the context decides whether the go-to button
        // shows. The back button is rebound so that leaving through it is reported.
        if (UI::GUI::Button* go = m_goToButton.Get()) go->GameObject()->SetActive(m_context->IsGoToEnabled);
        if (UI::GUI::Button* back = BackButton())
            back->SetClickDelegate(
                GetInteractionLayer(), [this] { return CloseWithAnalytics(); }, GetUICoordinator());
    } else if (event->Is<EventPopupModels::GameplayEventConfiguration>() ||
               event->Is<EventPopupModels::CostumeChestEventConfiguration>()) {
        deactivate(m_goToButton.Get());
        deactivate(PopupBackground());
        dropTimerLabels();
    } else if (event->Is<EventPopupModels::JetpackRunEventConfiguration>()) {
        deactivate(m_goToButton.Get());
        dropTimerLabels();
    } else if (event->Is<EventPopupModels::EvolutionCostumeMultiplierEventConfiguration>()) {
        // Only the button goes; the timer labels stay and keep counting.
        deactivate(m_goToButton.Get());
    }
}

// A label registered before set-up is merely stored, and gets its text from the refresh during
// set-up. Later ones are written at once, since the next refresh waits for a visible change. Null
// is ignored.
void GUIEventPopupBase::RegisterCountdownLabel(Engine::Widgets::Label* label) {
    if (label == nullptr) return;
    m_timerLabels.emplace_back(label);
    if (m_context) {
        const Runtime::TimeSpan shown = m_timeLeft > Runtime::TimeSpan() ? m_timeLeft : Runtime::TimeSpan();
        label->SetText(Localize(TimeLeftLocaKey) + " " +
                       UI::GUIHelper::GetPrettyPrintedTime(shown, *m_services.Localization));
    }
}

void GUIEventPopupBase::DisableBackButton() {
    if (UI::GUI::Button* back = BackButton()) back->GameObject()->SetActive(false);
}

void GUIEventPopupBase::RefreshCountdownLabels() {
    if (!m_services.Localization) return;
    // A negative time is shown as zero: five seconds past the end prints as no time left until
    // Update puts up the time's-up text.
    const Runtime::TimeSpan shown = m_timeLeft > Runtime::TimeSpan() ? m_timeLeft : Runtime::TimeSpan();
    const std::string text =
        Localize(TimeLeftLocaKey) + " " + UI::GUIHelper::GetPrettyPrintedTime(shown, *m_services.Localization);
    for (const auto& label : m_timerLabels)
        if (Engine::Widgets::Label* l = label.Get()) l->SetText(text);
}

// From 1 day 5 h to 1 day 4 h nothing changes, but from 1 day to 23:59:59 the days go from 1 to 0.
// In the same way 2:00:00 to 1:59:59 counts and 1:30:10 to 1:30:09 does not. Below an hour the
// minutes are compared too, because a stall from 5:00 to 4:00 leaves the seconds equal.
bool GUIEventPopupBase::IsVisibleUnitChanged(Runtime::TimeSpan previous, Runtime::TimeSpan current) {
    if (previous >= Runtime::TimeSpan::FromDays(1)) return previous.Days() != current.Days();
    if (previous >= Runtime::TimeSpan::FromHours(1)) return previous.Hours() != current.Hours();
    if (previous >= Runtime::TimeSpan::FromMinutes(1))
        return previous.Minutes() != current.Minutes() || previous.Seconds() != current.Seconds();
    if (previous.Seconds() < 1) return false;
    return previous.Seconds() != current.Seconds();
}

void GUIEventPopupBase::Update() {
    UI::GUIPopup::Update();
    if (!m_counting) return;
    // The clock is read only while time was left at the last look; an event already over at set-up
    // goes straight to the time's-up text on the first update.
    const Runtime::TimeSpan current =
        m_timeLeft > Runtime::TimeSpan() ? m_endDate - m_services.ServerTime->Now() : m_timeLeft;
    if (current <= Runtime::TimeSpan()) {
        // Stops the countdown for good, so the time's-up text is written once and not overwritten
        // by a later refresh from here.
        m_counting = false;
        m_timeLeft = current;
        const std::string timesUp = Localize(kTimesUpKey);
        for (const auto& label : m_timerLabels)
            if (Engine::Widgets::Label* l = label.Get()) l->SetText(timesUp);
        return;
    }
    const bool changed = IsVisibleUnitChanged(m_timeLeft, current);
    // Stored each frame, even without a refresh, so the comparison is between neighbouring frames:
    // 10.2 s to 9.9 s changes the seconds from 10 to 9 and rewrites the labels.
    m_timeLeft = current;
    if (changed) RefreshCountdownLabels();
}

void GUIEventPopupBase::StartAnalytics() {
    std::string entryPoint = kEventPopupNotDefined;
    const std::optional<::Code::System::GameState> state =
        m_services.CurrentGameState ? m_services.CurrentGameState() : std::nullopt;
    // The start screen state outranks the context: with the entry action ReturnFromLevel the
    // report says "start_screen" on the start screen and "ReturnFromLevel" in any other state. An
    // unknown state compares unequal and falls through to the context.
    if (state == ::Code::System::GameState::StartScreen) entryPoint = kStartScreenEntryPoint;
    else if (m_context->StartScreenContext)
        entryPoint = EventPopupEntryActionName(m_context->StartScreenContext->EntryAction);
    // Kept as a member because the closed report is built from the same provider.
    m_popupDataProvider = std::make_shared<LiveEventPopupDataProvider>(
        m_context->Event, entryPoint,
        m_context->HasShownOnStartup ? Analytics::PopupSource::Auto : Analytics::PopupSource::Manual);
    if (m_services.PopupAnalytics)
        m_services.PopupAnalytics->LogPopupShown(m_popupDataProvider->GetPopupShownData(OpenPopupAnalyticsMetaData()));
}

void GUIEventPopupBase::InvokeOnClose() const {
    if (m_onClose) m_onClose();
}

// Raises OnClose before the dismissal starts, so callers that skip the close report still notify
// the listener.
std::shared_ptr<UI::UIOperation> GUIEventPopupBase::BackAfterTween() {
    InvokeOnClose();
    return UI::GUIPopup::BackAfterTween();
}

std::shared_ptr<UI::UIOperation> GUIEventPopupBase::CloseWithAnalytics() {
    // The report is built before the dismissal begins, while the popup still has the content that
    // may supply the metadata. A popup without provider or analytics closes unreported.
    if (m_popupDataProvider && m_services.PopupAnalytics)
        m_services.PopupAnalytics->LogPopupClosed(
            m_popupDataProvider->GetPopupClosedData(PopupInteraction::Close, ClosePopupAnalyticsMetaData()));
    return BackAfterTween();
}

std::shared_ptr<UI::UIOperation> GUIEventPopupBase::OnGoButtonClicked() {
    auto goToOperation = std::make_shared<UI::AsyncOperation>();
    // One-shot: raised at once below, so the exit at the end of the dismissal does not run it again.
    Exited.Add([this, goToOperation] { GoTo(goToOperation); }, true);
    InvokeOnClose();
    // Runs GoTo right here, so the player's navigation has been started before the closed report
    // is made and the tween begins.
    Exited.Raise();
    if (m_popupDataProvider && m_services.PopupAnalytics)
        m_services.PopupAnalytics->LogPopupClosed(
            m_popupDataProvider->GetPopupClosedData(PopupInteraction::Success, ClosePopupAnalyticsMetaData()));
    // Calls the GUIPopup versions directly, because this class's BackAfterTween would raise
    // OnClose again.
    return m_context && m_context->IsGoToEnabled ? UI::GUIPopup::BackAfterTween() : UI::GUIPopup::HideAfterTween();
}

void GUIEventPopupBase::GoTo(const std::shared_ptr<UI::AsyncOperation>& goToOperation) {
    if (!m_context || !m_context->Event) {
        // The guard does not exist yet on this path, so the operation is finished by hand.
        goToOperation->MarkAsFinished();
        return;
    }
    const EventPopupModels::EventType type = m_context->Event->Type;
    // Finishes the operation when the function is left, which is after OnGoToPressed at the end,
    // or earlier if a step throws.
    EventPopupOperationGuard guard(goToOperation);
    // Local copies, so a callback that replaces the popup's own through SetOnClose or
    // SetOnSwitchStates does not destroy the function being run.
    const std::function<void()> onClose = m_onClose;
    const std::function<void()> onSwitchStates = m_onSwitchStates;
    switch (type) {
        case EventPopupModels::EventType::FeatherFrenzyEvent:
        case EventPopupModels::EventType::GameplayTOFCostumeEvent:
        case EventPopupModels::EventType::JetpackRun:
        case EventPopupModels::EventType::BracketTournament:
        case EventPopupModels::EventType::BirdFever:
            // There is no launch or state switch to wait for, so the callback runs at once.
            if (onClose) onClose();
            break;
        case EventPopupModels::EventType::SuperStreakEvent:
        case EventPopupModels::EventType::BigDayEvent:
            // Attached before the switch is requested, so the listener is in place whatever the
            // switch does to the operation.
            if (onClose) goToOperation->AddListener(onClose);
            // The guard finishes the operation once the switch was asked for, which runs OnClose.
            if (onSwitchStates) onSwitchStates();
            break;
        case EventPopupModels::EventType::TOFCostumeEvent: {
            std::string reason;
            const auto& tower = m_services.TowerOfFortune;
            const auto& launcher = m_services.TowerOfFortuneLauncher;
            // The null checks come first and short-circuit; with no controller, reason stays empty
            // in the advisor's message below.
            if (tower && launcher && tower->IsFeaturePlayable(reason)) {
                if (onClose) goToOperation->AddListener(onClose);
                auto launch = launcher->LaunchAsync(goToOperation, m_context->GoToPopupOrigin);
                // Released only after LaunchAsync has returned: if that call throws, the guard
                // still finishes the operation. From here on the bound launch task finishes it,
                // and finishing it now would run OnClose before the launch has ended.
                guard.Release();
                Runtime::Forget(UI::BindToAsyncOperation(std::move(launch), goToOperation));
            } else {
                if (!tower || !launcher)
                    Engine::Debug::LogError(
                        "The Tower of Fortune cannot be opened from an event popup: it is not there.");
                if (m_services.Advisor) {
                    if (auto advisor = m_services.Advisor->Create())
                        advisor->ShowLocalized(Localize(kEventPopupTowerTitleKey) + " " + reason, 2.0f,
                                               StartScreen::AdvisorSide::Left, kEventPopupAdvisorName, std::nullopt);
                }
                goToOperation->MarkAsFinished();
                if (onClose) onClose();
            }
            break;
        }
        default:
            // Other event types navigate nowhere themselves; the guard finishes their operation
            // and OnGoToPressed below is their only reaction.
            break;
    }
    if (m_context->OnGoToPressed) m_context->OnGoToPressed(type);
}

}  // namespace Brask::Tezra::Events::Content
