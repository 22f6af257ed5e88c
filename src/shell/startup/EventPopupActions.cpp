/*
 * Finds the running event of an action's type, opens its popup and turns the popup's life into a
 * routine that the caller steps until the popup is gone. From the start-up queue, ReadyToTrigger
 * picks the event, ConditionPassed checks it and Execute shows it; a button press goes straight to
 * TriggerEvent and relies on an event already set. Both paths meet in the virtual ShowEvent, where
 * subclasses add their announcement or go-to. The popup's callback and the routine share
 * m_goToEvent, which is cleared before each showing and read after the popup has closed.
 */
#include "shell/startup/EventPopupActions.h"

#include <exception>
#include <optional>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "events/content/arena/ArenaCoinRush.h"
#include "events/content/arena/ArenaPickYourFlock.h"
#include "events/content/arena/ArenaPickYourFlockPopup.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/content/popups/EventPopupOpener.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "game/orchestration/directors/Director.h"
#include "game/ports/shell/StateServices.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/costumes/config/CallToActionConfiguration.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/EventConfigurations.h"
#include "shell/startup/HatchlingActionHelper.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::StartScreen {

namespace Models = GameServer::Common::Models::Events;

namespace {

// Ends once the popup has exited, or at once when it is destroyed without exiting.
Engine::Routine WaitUntilExited(Engine::Ref<UI::GUIFullscreenPopup> popup, std::shared_ptr<bool> exited) {
    while (!*exited && popup) co_yield nullptr;
}

// A routine that ends without waiting, for functions that must return a routine but have nothing
// to wait for.
Engine::Routine Nothing() { co_return; }

}  // namespace

// ---- the event queries over the event controller ----

EventControllerQueries::EventControllerQueries(std::shared_ptr<Events::EventController> controller,
                                               std::shared_ptr<Events::IFeatherMeterEventController> featherMeter)
    : m_controller(std::move(controller)), m_featherMeter(std::move(featherMeter)) {
    // The other methods use the controller unchecked and rely on this.
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
}

// An empty optional becomes a null pointer, so callers have a single test for no event.
EventPtr EventControllerQueries::FirstRunningEventWithPopup(EventType type) {
    std::optional<Events::SourceEventPtr> event = m_controller->GetFirstOrDefaultRunningEventWithPopup(type);
    return event ? *event : nullptr;
}

std::vector<EventPtr> EventControllerQueries::RunningEvents() { return m_controller->GetRunningEvents(); }

std::optional<std::string> EventControllerQueries::PopupContent(const Models::Event& event) {
    return m_controller->GetEventPopupContent(event);
}

bool EventControllerQueries::HasRunningFeatherMeterEvent(const std::string& birdIdentifier) {
    return m_featherMeter && m_featherMeter->HasRunningEvent(birdIdentifier);
}

// Each service is looked up on its own, and one that is missing stays empty without stopping the
// rest. ShowHatchlingCrib is not filled here, so the hatchling action falls back to its helper.
EventActionServices EventActionServices::FromServiceLocator() {
    EventActionServices services;
    // The queries object is made only with a controller, because its constructor throws on null.
    if (auto controller = ::ServiceLocator<Tezra::Events::EventController>::Service())
        services.Events = std::make_shared<EventControllerQueries>(
            controller, ::ServiceLocator<Tezra::Events::IFeatherMeterEventController>::Service());
    services.Popups = ::ServiceLocator<Tezra::Events::IEventPopupOpener>::Service();
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        // The switch is read from the master data at each call and not copied now, so data that
        // arrives later counts. Missing data at either step reads as off.
        services.IsGoToEnabled = [gameData] {
            std::shared_ptr<Player::GameMasterData> master = gameData->GameMasterData();
            return master && master->CallToActionConfiguration && master->CallToActionConfiguration->IsEnabled;
        };
    }
    services.Flags = ::ServiceLocator<GameStates::Director>::Service();
    services.TowerOfFortune = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruController>::Service();
    services.TowerOfFortuneLauncher = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruLauncher>::Service();
    services.Advisor = ::ServiceLocator<IAdvisoryBirdPresenterFactory>::Service();
    if (auto guard = ::ServiceLocator<UI::OfflineAccessBlock>::Service()) {
        services.TryBlockOffline = [guard] { return guard->TryBlock(); };
    }
    return services;
}

// ---- the base ----

const EventActionServices& ActionHandleEventPopup::Services() {
    // The services are gathered once, on first use, and kept. A service registered after that is
    // not seen by this action unless SetServices replaces the set; setting null makes the next
    // call gather them again.
    if (!m_services)
        m_services = std::make_shared<const EventActionServices>(EventActionServices::FromServiceLocator());
    return *m_services;
}

// The event comes from ReadyToTrigger or SetEvent, so one of them has to run first.
bool ActionHandleEventPopup::ConditionPassed() { return m_event != nullptr; }

bool ActionHandleEventPopup::ReadyToTrigger(
    Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
    Commons::ServerTime::IServerTime& time) {
    const auto& events = Services().Events;
    if (!events) return false;
    // The event stays in a local until it is allowed. An early false therefore leaves m_event as
    // it was, and a caller must go by the return value and not by whether an event is set.
    EventPtr event = events->FirstRunningEventWithPopup(m_type);
    if (!event || !IsAllowedToShowPopup(*event)) return false;
    m_event = std::move(event);
    // The event is already stored when the general start-up check runs, so it remains set even if
    // that check answers false.
    return StartupAction::ReadyToTrigger(playerData, time);
}

Engine::Routine ActionHandleEventPopup::Execute(std::shared_ptr<StartupActionContext> context) {
    return TriggerEvent(true, std::move(context));
}

Engine::Routine ActionHandleEventPopup::TriggerEvent(bool autoTrigger, std::shared_ptr<StartupActionContext> context) {
    // Set before ShowEvent, because the popup context and the costume chest screen read it while
    // they are being opened.
    m_hasShownOnStartup = autoTrigger;
    return ShowEvent(std::move(context));
}

// Not a coroutine itself: the popup opens during this call, and the returned routine only waits
// for it. The opener may give null, in which case the wait is skipped.
Engine::Routine ActionHandleEventPopup::ShowEvent(std::shared_ptr<StartupActionContext>) {
    // An action can be shown more than once, for example by repeated button presses. Without this
    // reset a go-to chosen in an earlier showing would run again.
    m_goToEvent = false;
    std::shared_ptr<Tezra::Events::GUIEventPopupInitContext> popupContext = CreateContext();
    std::shared_ptr<Tezra::Events::IEventPopupOpener> popups = Services().Popups;
    UI::GUIFullscreenPopup* popup = nullptr;
    if (!popups) {
        Engine::Debug::LogError("[ActionHandleEventPopup] No event popup can be shown for the event of type " +
                                Runtime::EnumToString(m_type) + ".");
    } else {
        popup = popups->ShowEventPopup(popupContext);
    }
    if (popup == nullptr) return Nothing();
    // The popup closes (its operation finishes) when its exit starts; the wait ends once it exited.
    auto operation = std::make_shared<UI::AsyncOperation>();
    // Shared by the popup's handler and the waiting routine, so the flag stays valid whichever of
    // the two goes first.
    auto exited = std::make_shared<bool>(false);
    popup->ExitStarted.Add([operation] { operation->MarkAsFinished(); });
    popup->Exited.Add([operation, exited] {
        operation->MarkAsFinished();
        *exited = true;
    });
    return WaitUntilExited(Engine::Ref<UI::GUIFullscreenPopup>(popup), exited);
}

std::shared_ptr<Tezra::Events::GUIEventPopupInitContext> ActionHandleEventPopup::CreateContext() {
    auto context = std::make_shared<Tezra::Events::GUIEventPopupInitContext>();
    InitializeContext(*context);
    // Without an event or the event queries the content template keeps its default.
    if (m_event && Services().Events) context->ContentTemplate = Services().Events->PopupContent(*m_event);
    return context;
}

// Fills the part of the context that all event popups have in common. The values are taken now: a
// later change of the event, the start-up flag or the go-to switch does not reach a popup that is
// already open.
void ActionHandleEventPopup::InitializeContext(Tezra::Events::GUIEventPopupBaseInitContext& context) {
    context.Event = m_event;
    context.PopupOrigin = nullptr;
    context.GoToPopupOrigin = nullptr;
    if (StartupParams) {
        // Held weakly, so the popup does not keep the start-up parameters alive; once they are
        // gone a state switch raises nothing. Without parameters the callback is not set at all.
        std::weak_ptr<StartScreen::StartupParams> params = StartupParams;
        context.OnSwitchState = [params] {
            if (auto held = params.lock()) held->OnSwitchState.Raise();
        };
    }
    // The popup may outlive a factory-built action only as long as its button holds the adapter.
    std::weak_ptr<bool> alive = m_alive;
    // The raw this is used only after the token shows that the action still exists. The token is
    // destroyed with the action, so a later press does nothing.
    context.OnGoToPressed = [this, alive](EventType type) {
        if (!alive.expired()) EnableGoToEvent(type);
    };
    context.HasShownOnStartup = m_hasShownOnStartup;
    context.IsGoToEnabled = Services().IsGoToEnabled && Services().IsGoToEnabled();
}

bool ActionHandleEventPopup::IsAllowedToShowPopup(const Models::Event&) { return true; }

// True only if the start screen was entered by returning from an event run and that run's event id
// equals this action's event. Returning from a run of event A while the action holds event B gives
// false.
bool ActionHandleEventPopup::IsReturningFromRun() const {
    if (!StartupParams || !StartupParams->StartScreenStateInfo || !m_event) return false;
    const StartScreenStateInfo& info = *StartupParams->StartScreenStateInfo;
    return info.EntryAction == StartScreenEntryAction::ReturnFromEventRun && info.EventId == m_event->Id();
}

// Only records the choice. ShowEventThenGoTo acts on it after the popup has closed, so the target
// does not open on top of the popup.
void ActionHandleEventPopup::EnableGoToEvent(EventType) { m_goToEvent = true; }

Engine::Routine ActionHandleEventPopup::ShowEventThenGoTo(std::shared_ptr<StartupActionContext> context,
                                                          std::function<Engine::Routine()> goTo, bool endsFlow) {
    // The qualified call is needed: overrides of ShowEvent call this method, and a virtual call
    // would lead back into them without end.
    Engine::Routine shown = ActionHandleEventPopup::ShowEvent(context);
    while (shown.MoveNext()) co_yield nullptr;
    if (!m_goToEvent) co_return;
    // Set before the go-to starts, so the flow already knows that it must end while the target is
    // open. A button press has no context and skips this.
    if (context && endsFlow) context->ShouldExitFlow = true;
    Engine::Routine next = goTo();
    while (next.MoveNext()) co_yield nullptr;
}

Engine::Routine ActionHandleEventPopup::GoToTofAction() {
    const EventActionServices& services = Services();
    std::string reason;
    // IsFeaturePlayable also fills in the reason, which the advisor shows below when the feature
    // is not playable.
    const bool playable = services.TowerOfFortune && services.TowerOfFortune->IsFeaturePlayable(reason);
    if (!playable || !services.TowerOfFortuneLauncher) {
        // With no controller nothing has filled the reason, so a fixed key is used.
        if (!services.TowerOfFortune) reason = "RezidEdUrereru-NotAvailable";
        if (services.Advisor) {
            if (auto advisor = services.Advisor->Create())
                advisor->Show(reason, ADVISOR_SECONDS, AdvisorSide::Left, "", std::nullopt);
        } else {
            Engine::Debug::LogError("[ActionHandleEventPopup] The Tower of Fortune cannot open (" + reason +
                                    ") and no advisor can say so.");
        }
        co_return;
    }
    // The launcher gets this operation, and its finishing, not the end of the launch task, is what
    // ends the wait below.
    auto operation = std::make_shared<UI::AsyncOperation>();
    std::optional<Runtime::Task<void>> launch;
    try {
        launch = services.TowerOfFortuneLauncher->LaunchAsync(operation, nullptr);
    } catch (...) {
        Engine::Debug::LogError("[ActionHandleEventPopup] The Tower of Fortune launch failed.");
        co_return;
    }
    while (!operation->HasFinished()) {
        // A task that completed without success would leave the operation open and the loop
        // running forever, so that case is caught here. A task that completed successfully does
        // not end the loop; the wait goes on until the operation finishes.
        if (launch->IsCompleted() && !launch->IsCompletedSuccessfully()) {
            Engine::Debug::LogError("[ActionHandleEventPopup] The Tower of Fortune launch failed.");
            operation->MarkAsFinished();
            break;
        }
        co_yield nullptr;
    }
}

// ---- the actions with a go-to ----

ActionArenaCoinRushEvent::ArenaServices& ActionArenaCoinRushEvent::Arena() {
    if (!m_arena.Access)
        m_arena.Access = Tezra::Events::ArenaCoinRush::ArenaCoinRushAccessProvider::FromServiceLocator();
    if (!m_arena.EventData)
        m_arena.EventData = [](const GameServer::Common::Models::Events::Event& event)
            -> std::shared_ptr<Tezra::Events::ArenaCoinRushEventData> {
            // The controller is looked up at each call. Without one the event has no record, the
            // same answer as for an event that was never announced.
            auto controller = ::ServiceLocator<Tezra::Events::EventController>::Service();
            return controller ? controller->GetEventDataComponent<Tezra::Events::ArenaCoinRushEventData>(event)
                              : nullptr;
        };
    if (!m_arena.ServerTime) m_arena.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    return m_arena;
}

bool ActionArenaPickYourFlockEvent::ConditionPassed() {
    // The cheap event test comes first, so no access provider is made for an action without an
    // event.
    if (!ActionHandleEventPopup::ConditionPassed()) return false;
    if (!m_access) m_access = Tezra::Events::Arena::PickYourFlockAccessProviderFactory::Create();
    return m_access && m_access->IsAccessible();
}

Engine::Routine ActionArenaPickYourFlockEvent::ShowEvent(std::shared_ptr<StartupActionContext>) {
    m_goToEvent = false;
    // ConditionPassed may not have run, as on a button press, so the event is checked again before
    // its end date is read.
    if (!m_event) return Nothing();
    UI::GUIFullscreenPopup* popup =
        m_showPopup ? m_showPopup(m_event->EndDate)
                    : Tezra::Events::Arena::ArenaPickYourFlockPopupFactory::CreateView(m_event->EndDate);
    if (popup == nullptr) {
        Engine::Debug::LogError("[ActionArenaPickYourFlockEvent] The pick-your-flock popup could not be shown.");
        return Nothing();
    }
    auto exited = std::make_shared<bool>(false);
    // This popup has no go-to and does not use the shared context; only its exit matters.
    popup->Exited.Add([exited] { *exited = true; });
    return WaitUntilExited(Engine::Ref<UI::GUIFullscreenPopup>(popup), exited);
}

bool ActionArenaCoinRushEvent::ConditionPassed() {
    // Besides deciding the result, this guarantees a non-null event for the dereference below.
    if (!ActionHandleEventPopup::ConditionPassed()) return false;
    ArenaServices& arena = Arena();
    return arena.Access && arena.Access->IsAccessible() && !HasAlreadyShownAnnouncement(*m_event);
}

bool ActionArenaCoinRushEvent::HasAlreadyShownAnnouncement(const GameServer::Common::Models::Events::Event& event) {
    auto data = Arena().EventData(event);
    return data && Tezra::Events::ArenaCoinRush::ArenaCoinRushAnnouncement::HasAlreadyShown(event, *data);
}

// Needs an event, its record and the server time. If one is missing, nothing is recorded and the
// error is logged, but ShowEvent still goes on to open the popup.
void ActionArenaCoinRushEvent::RegisterEventAnnouncement() {
    ArenaServices& arena = Arena();
    auto data = m_event ? arena.EventData(*m_event) : nullptr;
    if (!data || !arena.ServerTime) {
        Engine::Debug::LogError(
            "[ActionArenaCoinRushEvent] The announcement of the arena coin rush cannot be recorded.");
        return;
    }
    Tezra::Events::ArenaCoinRush::ArenaCoinRushAnnouncement::Register(*m_event, *data, arena.ServerTime->Now());
}

Engine::Routine ActionArenaCoinRushEvent::ShowEvent(std::shared_ptr<StartupActionContext> context) {
    // A button press comes through here too, so opening the popup by hand also counts as the
    // announcement that ConditionPassed looks for.
    RegisterEventAnnouncement();
    return ActionHandleEventPopup::ShowEvent(std::move(context));
}

Engine::Routine ActionFeatherFrenzyEvent::ShowEvent(std::shared_ptr<StartupActionContext> context) {
    // The callback uses this, so the action must live until the routine has ended.
    return ShowEventThenGoTo(std::move(context), [this] { return GoToTofAction(); });
}

Engine::Routine ActionBlackPearlParty::ShowEvent(std::shared_ptr<StartupActionContext> context) {
    return ShowEventThenGoTo(std::move(context), [this] { return GoToTofAction(); });
}

bool ActionFeatherSwapEvent::ConditionPassed() {
    if (!m_event) return false;
    std::shared_ptr<Models::FeatherSwapEventConfiguration> configuration;
    // The configuration is set only when the lookup succeeds, so the order of the two tests
    // matters. An event with another configuration type is refused.
    return m_event->TryGetConfiguration(*m_event, configuration) && configuration->IsRainbowFeather;
}

Engine::Routine ActionFeatherSwapEvent::ShowEvent(std::shared_ptr<StartupActionContext> context) {
    return ShowEventThenGoTo(std::move(context), [this] { return GoToTofAction(); });
}

Engine::Routine ActionHatchlingFeverEvent::ShowEvent(std::shared_ptr<StartupActionContext> context) {
    return ShowEventThenGoTo(
        std::move(context),
        [this] {
            // A crib opener in the services takes precedence over the helper. The false passed at
            // the end keeps ShouldExitFlow untouched, so the start-up flow goes on after the crib.
            if (const auto& crib = Services().ShowHatchlingCrib) return crib(StartupParams);
            auto helper = std::make_shared<HatchlingActionHelper>(StartupParams);
            return helper->ShowHatchlingCrib();
        },
        false);
}

Engine::Routine ActionBirdFeverEvent::ShowEvent(std::shared_ptr<StartupActionContext> context) {
    // The daily challenge's go-to opens nothing in this edition.
    return ShowEventThenGoTo(std::move(context), [] { return Nothing(); });
}

// Asking changes state: the first call for an event id sets its flag and returns whether the
// bird's event runs, and the second returns false at the flag test, even if the first answer was
// false. Call it only when the answer will be used.
bool ActionGameplayFeatherMeterEvent::IsAllowedToShowPopup(const Models::Event& event) {
    const EventActionServices& services = Services();
    if (!services.Flags) return false;
    const std::string key = event.Id().ToString();
    if (services.Flags->GetValue(key)) return false;
    bool running = false;
    std::shared_ptr<Models::GamePlayFeatherMeterEventConfiguration> configuration;
    // With another configuration type there is no bird to ask about, and the answer stays false.
    if (services.Events && event.TryGetConfiguration(event, configuration))
        running = services.Events->HasRunningFeatherMeterEvent(configuration->BirdIdentifier);
    services.Flags->SetValue(key, true);
    return running;
}

// ---- return from an event run ----

bool ActionReturnFromEventRun::ReadyToTrigger(
    Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
    Commons::ServerTime::IServerTime& time) {
    const auto& events = Services().Events;
    if (!events) return false;
    std::vector<EventPtr> running = events->RunningEvents();
    // Leaves before the event or type is touched. The test also ensures that the parameters exist
    // for the reads below.
    if (running.empty() || !StartupParams || !StartupParams->StartScreenButtonProvider ||
        !StartupParams->StartScreenButtonProvider->HasAnyEventButtons())
        return false;
    // The first running event is the fallback when the start screen's state names none of the
    // running ones. The fallback alone opens nothing, since ConditionPassed still compares the
    // event id with the state's.
    EventPtr picked = running.front();
    if (StartupParams->StartScreenStateInfo) {
        for (const EventPtr& event : running) {
            if (event->Id() == StartupParams->StartScreenStateInfo->EventId) {
                picked = event;
                break;
            }
        }
    }
    m_event = picked;
    // The base searches by type, so the type given in the constructor must be replaced first.
    // After a run of a BirdFever event, for instance, the base looks for the first running
    // BirdFever event with a popup and stores that one as the event.
    m_type = picked->Type;
    return ActionHandleEventPopup::ReadyToTrigger(playerData, time);
}

// Checked after the base has made its own choice, so the id compared is that of the event whose
// popup would open.
bool ActionReturnFromEventRun::ConditionPassed() { return m_event != nullptr && IsReturningFromRun(); }

std::shared_ptr<Tezra::Events::GUIEventPopupInitContext> ActionReturnFromEventRun::CreateContext() {
    std::shared_ptr<Tezra::Events::GUIEventPopupInitContext> context = ActionHandleEventPopup::CreateContext();
    // Adds the start screen's state to the normal context, or null without start-up parameters.
    context->StartScreenContext = StartupParams ? StartupParams->StartScreenStateInfo : nullptr;
    return context;
}

// ---- the button adapter ----

StartupActionEventButtonAdapter::StartupActionEventButtonAdapter(std::shared_ptr<ActionHandleEventPopup> action)
    : m_action(std::move(action)) {
    if (!m_action) throw Runtime::ArgumentNullException("action");
}

Runtime::Task<void> StartupActionEventButtonAdapter::OnButtonClickedAsync(StartupActionContext*) {
    // The local copy keeps the action alive across the waits, even if the adapter is destroyed
    // while the popup is open.
    std::shared_ptr<ActionHandleEventPopup> action = m_action;
    // Asked before TriggerEvent, so a blocked press leaves the action's flags as they were.
    // Without a block function the press goes through.
    if (const auto& block = action->Services().TryBlockOffline) {
        const bool blocked = co_await block();
        if (blocked) co_return;
    }
    // The null context means that a go-to chosen in this popup runs without ending any start-up
    // flow. ReadyToTrigger and ConditionPassed are not consulted on this path.
    Runtime::Task<bool> shown =
        RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(action->TriggerEvent(false, nullptr)));
    co_await shown;
}

}  // namespace Brask::Tezra::StartScreen
