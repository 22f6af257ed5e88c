#pragma once
// The start-up actions of the live events: each opens the generic popup of the running event of its
// type, automatically from the start-up queue or when the event's button is pressed (through
// ActionHandleEventFactory, without configuration entry or start-up parameters, both read as
// empty). The base remembers whether the player left the popup through its go-to button; a
// subclass then runs its go-to once the popup has closed, and ends the start-up flow only when it
// runs inside one (a start-up context).
//
// The routines hold what they touch (the action is held by the queue or by its button adapter), and
// every wait they start ends: a popup destroyed without exiting ends its wait, a Tower of Fortune
// launch that fails finishes its operation.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "engine/routines/Routine.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}
namespace Brask::Tezra::Events {
class ArenaCoinRushEventData;
namespace ArenaCoinRush {
class IArenaCoinRushAccessProvider;
}
namespace Access {
class IEventFeatureAccessProvider;
}
class EventController;
class IEventPopupOpener;
class IFeatherMeterEventController;
struct GUIEventPopupInitContext;
struct GUIEventPopupBaseInitContext;
}  // namespace Brask::Tezra::Events
namespace Brask::Tezra::UI {
class GUIFullscreenPopup;
}
namespace Brask::Tezra::RezidEdUrereru {
class IRezidEdUrereruController;
class IRezidEdUrereruLauncher;
}  // namespace Brask::Tezra::RezidEdUrereru

namespace Brask::Tezra::StartScreen {

using EventPtr = std::shared_ptr<const GameServer::Common::Models::Events::Event>;
using GameServer::Common::Models::Events::EventType;

// What the event actions ask of the live events; the shell's adapter answers over the event
// controller. Every answer is empty while the server time is not synchronised.
class IEventActionQueries {
public:
    virtual ~IEventActionQueries() = default;
    // The first running event of the type that brings a popup.
    virtual EventPtr FirstRunningEventWithPopup(EventType type) = 0;
    // The running events of every type.
    virtual std::vector<EventPtr> RunningEvents() = 0;
    virtual std::optional<std::string> PopupContent(const GameServer::Common::Models::Events::Event& event) = 0;
    // Whether a feather-meter event of the bird runs.
    virtual bool HasRunningFeatherMeterEvent(const std::string& birdIdentifier) = 0;
};

class EventControllerQueries final : public IEventActionQueries {
public:
    // Feather-meter events are answered by their own controller (which also applies each event's
    // minimum saga level); without one no bird has a running feather-meter event.
    explicit EventControllerQueries(std::shared_ptr<Events::EventController> controller,
                                    std::shared_ptr<Events::IFeatherMeterEventController> featherMeter = nullptr);
    EventPtr FirstRunningEventWithPopup(EventType type) override;
    std::vector<EventPtr> RunningEvents() override;
    std::optional<std::string> PopupContent(const GameServer::Common::Models::Events::Event& event) override;
    bool HasRunningFeatherMeterEvent(const std::string& birdIdentifier) override;

private:
    std::shared_ptr<Events::EventController> m_controller;
    std::shared_ptr<Events::IFeatherMeterEventController> m_featherMeter;
};

// A member left empty is a service that is not there (see each).
struct EventActionServices {
    // None: no event controller (no action is ready).
    std::shared_ptr<IEventActionQueries> Events;
    // None: no popup opens (logged).
    std::shared_ptr<Tezra::Events::IEventPopupOpener> Popups;
    // The master configuration's call-to-action switch; none: off.
    std::function<bool()> IsGoToEnabled;
    // The director's flag store; none: the feather-meter popup is never offered.
    std::shared_ptr<Commons::Repositories::IRepository<bool>> Flags;
    // None: the Tower of Fortune counts as not playable.
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> TowerOfFortune;
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruLauncher> TowerOfFortuneLauncher;
    std::shared_ptr<IAdvisoryBirdPresenterFactory> Advisor;
    // Opens the pet's crib and ends when the player has left it; none: the crib helper over the
    // service locator.
    std::function<Engine::Routine(std::shared_ptr<StartScreen::StartupParams>)> ShowHatchlingCrib;
    // True when a button press must not open the event (the player has been told); none: never.
    std::function<Runtime::Task<bool>()> TryBlockOffline;

    static EventActionServices FromServiceLocator();
};

class ActionHandleEventPopup : public StartupAction {
public:
    static constexpr float ADVISOR_SECONDS = 2.0f;

    bool ConditionPassed() override;
    bool ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                        Commons::ServerTime::IServerTime& time) override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

    // Opens the popup; `autoTrigger` tells whether the start-up flow opened it.
    Engine::Routine TriggerEvent(bool autoTrigger, std::shared_ptr<StartupActionContext> context);
    // Shows the popup and waits until it has closed.
    virtual Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context);
    virtual std::shared_ptr<Tezra::Events::GUIEventPopupInitContext> CreateContext();
    void InitializeContext(Tezra::Events::GUIEventPopupBaseInitContext& context);
    virtual bool IsAllowedToShowPopup(const GameServer::Common::Models::Events::Event& event);
    bool IsReturningFromRun() const;
    void EnableGoToEvent(EventType type);

    const EventPtr& Event() const { return m_event; }
    void SetEvent(EventPtr event) { m_event = std::move(event); }
    EventType Type() const { return m_type; }
    bool HasShownOnStartup() const { return m_hasShownOnStartup; }
    bool GoToEvent() const { return m_goToEvent; }

    // The services the action uses; the service locator's when none were set.
    const EventActionServices& Services();
    void SetServices(std::shared_ptr<const EventActionServices> services) { m_services = std::move(services); }

protected:
    explicit ActionHandleEventPopup(EventType type) : m_type(type) {}

    // The base showing, then the go-to when the player chose it: with a start-up context the flow
    // ends first, unless `endsFlow` is false.
    Engine::Routine ShowEventThenGoTo(std::shared_ptr<StartupActionContext> context,
                                      std::function<Engine::Routine()> goTo, bool endsFlow = true);
    // Launches the Tower of Fortune when it is playable, else lets the advisor say why.
    Engine::Routine GoToTofAction();

    EventType m_type;
    EventPtr m_event;
    bool m_goToEvent = false;
    bool m_hasShownOnStartup = false;

private:
    std::shared_ptr<const EventActionServices> m_services;
    // Read by the popup's go-to callback, which may outlive the action.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

#define TEZRA_EVENT_ACTION(Name, EventTypeValue)                      \
    class Name : public ActionHandleEventPopup {                      \
    public:                                                           \
        static constexpr const char* Id = #Name;                      \
        Name() : ActionHandleEventPopup(EventType::EventTypeValue) {} \
    };

// The actions that add nothing to the base.
TEZRA_EVENT_ACTION(ActionSuperStreakEvent, SuperStreakEvent)
TEZRA_EVENT_ACTION(ActionBigDayEvent, BigDayEvent)
TEZRA_EVENT_ACTION(ActionToFCostumeEvent, TOFCostumeEvent)
TEZRA_EVENT_ACTION(ActionToFGameplayCostumeEvent, GameplayTOFCostumeEvent)
TEZRA_EVENT_ACTION(ActionGameplayCostumeEvent, GameplayCostumeEvent)
TEZRA_EVENT_ACTION(ActionGameplaySingleBirdEvent, GameplaySingleBirdEvent)
TEZRA_EVENT_ACTION(ActionTenthAnniversaryEvent, TenthAnniversaryEvent)
TEZRA_EVENT_ACTION(ActionToFGameplayEvolutionEvent, GameplayTOFEvolutionEvent)
TEZRA_EVENT_ACTION(ActionGameplayGuestBirdsEvent, GameplayGuestBirdsEvent)
#undef TEZRA_EVENT_ACTION

// The arena coin rush's popup, once per event: shown only while the arena coin rush is accessible
// and not yet announced for the action's event; the announcement is recorded before the popup
// shows.
class ActionArenaCoinRushEvent : public ActionHandleEventPopup {
public:
    static constexpr const char* Id = "Events.ArenaCoinRushEvent.StartupAction.ActionArenaCoinRushEvent";
    // Members left empty come from the service locator when first needed.
    struct ArenaServices {
        std::shared_ptr<Tezra::Events::ArenaCoinRush::IArenaCoinRushAccessProvider> Access;
        // The event's stored announcement record.
        std::function<std::shared_ptr<Tezra::Events::ArenaCoinRushEventData>(
            const GameServer::Common::Models::Events::Event&)>
            EventData;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    };

    ActionArenaCoinRushEvent() : ActionHandleEventPopup(EventType::ArenaCoinRush) {}
    explicit ActionArenaCoinRushEvent(ArenaServices services)
        : ActionHandleEventPopup(EventType::ArenaCoinRush), m_arena(std::move(services)) {}

    bool ConditionPassed() override;
    // The event's record names it and lies strictly inside its period; without a record, false.
    bool HasAlreadyShownAnnouncement(const GameServer::Common::Models::Events::Event& event);
    void RegisterEventAnnouncement();
    Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context) override;

private:
    ArenaServices& Arena();
    ArenaServices m_arena;
};

// The arena's pick-your-flock event: offered only while its feature access is granted; it shows the
// pick-your-flock popup counting down to the event's end (grace period included) and waits until the
// popup has closed. No entry of the start-up table runs it.
class ActionArenaPickYourFlockEvent : public ActionHandleEventPopup {
public:
    static constexpr const char* Id = "ActionArenaPickYourFlockEvent";
    // Shows the popup counting down to the end time; null when it cannot be shown.
    using ShowPopup = std::function<UI::GUIFullscreenPopup*(Runtime::DateTime endTime)>;
    // No access provider: the pick-your-flock factory's, made when first needed. No popup: the
    // pick-your-flock popup factory's.
    explicit ActionArenaPickYourFlockEvent(
        std::shared_ptr<Tezra::Events::Access::IEventFeatureAccessProvider> access = nullptr,
        ShowPopup showPopup = nullptr)
        : ActionHandleEventPopup(EventType::PickYourFlockEvent),
          m_access(std::move(access)),
          m_showPopup(std::move(showPopup)) {}
    bool ConditionPassed() override;
    Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context) override;

private:
    std::shared_ptr<Tezra::Events::Access::IEventFeatureAccessProvider> m_access;
    ShowPopup m_showPopup;
};

// The start screen's own action for the evolution costume multiplier event.
class ActionEvolutionCostumeMultiplierEvent : public ActionHandleEventPopup {
public:
    static constexpr const char* Id = "StartScreen.EventActions.ActionEvolutionCostumeMultiplierEvent";
    ActionEvolutionCostumeMultiplierEvent() : ActionHandleEventPopup(EventType::EvolutionCostumeMultiplierEvent) {}
};

// Go-to: the Tower of Fortune.
class ActionFeatherFrenzyEvent : public ActionHandleEventPopup {
public:
    static constexpr const char* Id = "ActionFeatherFrenzyEvent";
    ActionFeatherFrenzyEvent() : ActionHandleEventPopup(EventType::FeatherFrenzyEvent) {}
    Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context) override;
};

class ActionBlackPearlParty : public ActionHandleEventPopup {
public:
    static constexpr const char* Id = "ActionBlackPearlParty";
    ActionBlackPearlParty() : ActionHandleEventPopup(EventType::BlackPearlParty) {}
    Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context) override;
};

// Only for a rainbow feather swap; go-to: the Tower of Fortune.
class ActionFeatherSwapEvent : public ActionHandleEventPopup {
public:
    static constexpr const char* Id = "ActionFeatherSwapEvent";
    ActionFeatherSwapEvent() : ActionHandleEventPopup(EventType::FeatherSwapEvent) {}
    bool ConditionPassed() override;
    Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context) override;
};

// Go-to: the pet's crib, without ending the flow.
class ActionHatchlingFeverEvent : public ActionHandleEventPopup {
public:
    static constexpr const char* Id = "ActionHatchlingFeverEvent";
    ActionHatchlingFeverEvent() : ActionHandleEventPopup(EventType::HatchlingFever) {}
    Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context) override;
};

// Go-to: the daily challenge, which opens nothing in this edition.
class ActionBirdFeverEvent : public ActionHandleEventPopup {
public:
    static constexpr const char* Id = "ActionBirdFeverEvent";
    ActionBirdFeverEvent() : ActionHandleEventPopup(EventType::BirdFever) {}
    Engine::Routine ShowEvent(std::shared_ptr<StartupActionContext> context) override;
};

// Each event at most once (a director flag per event id, set whatever the answer), and only while
// the feather-meter event of its bird runs.
class ActionGameplayFeatherMeterEvent : public ActionHandleEventPopup {
public:
    static constexpr const char* Id = "ActionGameplayFeatherMeterEvent";
    ActionGameplayFeatherMeterEvent() : ActionHandleEventPopup(EventType::GamePlayFeatherMeter) {}
    bool IsAllowedToShowPopup(const GameServer::Common::Models::Events::Event& event) override;
};

// Reopens the popup of the event whose run the player has just left.
class ActionReturnFromEventRun : public ActionHandleEventPopup {
public:
    static constexpr const char* Id = "ActionReturnFromEventRun";
    ActionReturnFromEventRun() : ActionHandleEventPopup(EventType::FeatherFrenzyEvent) {}
    bool ConditionPassed() override;
    bool ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                        Commons::ServerTime::IServerTime& time) override;
    std::shared_ptr<Tezra::Events::GUIEventPopupInitContext> CreateContext() override;
};

// An event action behind an event button: a press that the offline block lets through opens the
// popup (not automatically, without start-up context).
class StartupActionEventButtonAdapter final : public IEventButtonAction {
public:
    explicit StartupActionEventButtonAdapter(std::shared_ptr<ActionHandleEventPopup> action);
    Runtime::Task<void> OnButtonClickedAsync(StartupActionContext* context = nullptr) override;
    const std::shared_ptr<ActionHandleEventPopup>& Action() const { return m_action; }

private:
    std::shared_ptr<ActionHandleEventPopup> m_action;
};

}  // namespace Brask::Tezra::StartScreen
