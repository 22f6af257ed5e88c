#pragma once
// The golden pig challenge's start-screen actions. ActionGoldenPigEvent opens the challenge's popup
// once per event period: an announcement counts only when it was recorded for this event's id at
// a moment strictly inside the event's period; the first announcement of another event clears the
// done flag and both entry counts. ActionCompletedGoldenPigEvent reopens the popup when the start
// screen is entered back from the challenge's run, as completed after a win; the event is looked
// for among all the controller's events, then its disabled ones, so an event that ended or was
// disabled during the run still reopens while the controller lists it.
//
// The routines hold what they touch and wait for the popup's task. Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "engine/routines/Routine.h"
#include "events/core/gameplay/GoldenPigEntry.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Events {
class EventController;
}
namespace Brask::Tezra::Events::GoldenPig {
class IGoldenPigChallengePresenter;
}

namespace Brask::Tezra::Events::GoldenPigEvent::StartupAction {

using GoldenPigPresenterMaker = std::function<std::shared_ptr<GoldenPig::IGoldenPigChallengePresenter>(
    GoldenPig::GoldenPigEventPtr, GoldenPig::GoldenPigDataPtr)>;

struct GoldenPigActionServices {
    std::shared_ptr<EventController> Events;
    std::shared_ptr<Commons::ServerTime::IServerTime> Time;
    // None: the GoldenPigPresenterFactory's presenter.
    GoldenPigPresenterMaker MakePresenter;

    // Empty members from the service locator (the presenter from the factory).
    static GoldenPigActionServices Complete(GoldenPigActionServices services);
};

// The popup's show task; none (logged) when there is no presenter or the show fails at once.
std::optional<Runtime::Task<void>> OpenGoldenPigPopup(
    const std::shared_ptr<GoldenPig::IGoldenPigChallengePresenter>& presenter, bool justCompletedEvent,
    bool openedByUser);
// Ends a finished show task, logging its failure.
void FinishGoldenPigPopup(Runtime::Task<void>& shown);

// Make it with std::make_shared.
class ActionGoldenPigEvent : public ::Brask::Tezra::StartScreen::StartupAction,
                             public std::enable_shared_from_this<ActionGoldenPigEvent> {
public:
    static constexpr const char* Id = "Events.GoldenPigEvent.StartupAction.ActionGoldenPigEvent";

    explicit ActionGoldenPigEvent(GoldenPigActionServices services = {});

    // The running golden pig event with a popup, then the cadence rule.
    bool ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                        Commons::ServerTime::IServerTime& time) override;
    // An event was found and its announcement is not recorded for this period.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<::Brask::Tezra::StartScreen::StartupActionContext> context) override;
    // Records the announcement of the action's event (clearing the data of a new event) and shows
    // the popup until it has closed; from the button it counts as opened by the player.
    static Engine::Routine ShowEvent(std::shared_ptr<ActionGoldenPigEvent> action);

    bool HasAlreadyShownAnnouncement(const GameServer::Common::Models::Events::Event& event);

    const std::shared_ptr<const GameServer::Common::Models::Events::Event>& Event() const { return m_event; }
    void SetEvent(std::shared_ptr<const GameServer::Common::Models::Events::Event> event) {
        m_event = std::move(event);
    }

private:
    GoldenPigActionServices m_services;
    std::shared_ptr<const GameServer::Common::Models::Events::Event> m_event;
};

// Make it with std::make_shared.
class ActionCompletedGoldenPigEvent : public ::Brask::Tezra::StartScreen::StartupAction,
                                      public std::enable_shared_from_this<ActionCompletedGoldenPigEvent> {
public:
    static constexpr const char* Id = "Events.GoldenPigEvent.StartupAction.ActionCompletedGoldenPigEvent";

    explicit ActionCompletedGoldenPigEvent(GoldenPigActionServices services = {});

    // Returning from an event run: the event of the start screen's event id, among all events then
    // the disabled ones, when it is a golden pig event (no cadence asked). Otherwise the running
    // event of that id, if any, and the cadence rule.
    bool ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                        Commons::ServerTime::IServerTime& time) override;
    // Returning from an event run with a golden pig event found.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<::Brask::Tezra::StartScreen::StartupActionContext> context) override;

    const std::shared_ptr<const GameServer::Common::Models::Events::Event>& Event() const { return m_event; }

private:
    static Engine::Routine ShowEvent(std::shared_ptr<ActionCompletedGoldenPigEvent> action);
    bool IsReturningFromRun() const;

    GoldenPigActionServices m_services;
    std::shared_ptr<const GameServer::Common::Models::Events::Event> m_event;
};

}  // namespace Brask::Tezra::Events::GoldenPigEvent::StartupAction
