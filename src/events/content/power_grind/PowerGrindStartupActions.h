#pragma once
// The tower-climb event's start-screen actions.
//
// ActionClaimPowerGrindEventRewards hands out what an ended tower-climb event (or one in its grace
// period) left in its stash. Making it already walks the stored data of those events in order: an
// event with an empty stash (or none) gets its deletion date updated at once, so that the live
// events can drop its data; the first event whose stash holds rewards is kept for Execute, and a
// later one waits for the next time the action is made. Execute shows the leftover rewards popup;
// once the player has closed it, the rewards are queued with the reward system (which keeps them in
// the player document), the stash is emptied, the deletion date updated and the player document
// saved, all in one step, and only then are the rewards handed out. A kill or a failed hand-out
// after that step leaves the rewards queued with the reward system, never lost; a popup or a queueing
// that fails leaves the stash as it was, for the next run.
//
// ActionPowerGrindEventAnnouncement announces the first running tower-climb event that is not in
// its grace period, chosen when the action is made, while the player's last unlocked saga level is
// at least the event's MinimumSagaLevel. Its go-to ends the start-up flow and opens the event's
// screen.
//
// Main thread only. Execute's routine holds what it uses, not the action.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/tasks/Task.h"
#include "runtime/Guid.h"
#include "server/model/events/Event.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Tezra::Events {
class EventController;
class PowerGrindEventData;
struct PersistentRewardQuantity;
}  // namespace Brask::Tezra::Events
namespace Brask::Tezra::Player {
class IPlayerDataStorageController;
class IPlayerDocumentProvider;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::PowerGrind::Startup {
class PowerGrindEventClaimRewardsPresenter;
struct PowerGrindEventContext;
class PowerGrindEventAnnouncementPresenter;
}  // namespace Brask::Tezra::PowerGrind::Startup

namespace Brask::Tezra::Events::PowerGrind::Startup {

class ActionClaimPowerGrindEventRewards final : public StartScreen::StartupAction {
public:
    static constexpr const char* Id = "Events.PowerGrind.Startup.ActionClaimPowerGrindEventRewards";

    using ExpiredEvents = Runtime::OrderedDictionary<Runtime::Guid, std::shared_ptr<PowerGrindEventData>>;
    using PresenterMaker =
        std::function<std::shared_ptr<::Brask::Tezra::PowerGrind::Startup::PowerGrindEventClaimRewardsPresenter>(
            const std::vector<PersistentRewardQuantity>& rewards)>;

    // Members left empty come from the service locator; the presenter from the leftover rewards
    // popup's factory.
    struct Services {
        // None: nothing is ever found to claim.
        std::shared_ptr<EventController> Events;
        std::shared_ptr<Player::IPlayerDataStorageController> PlayerDataStorageController;
        PresenterMaker CreatePresenter;
    };

    // Scans the ended events' data (see above). ArgumentNullException naming
    // "m_playerDataStorageController" without a storage controller.
    explicit ActionClaimPowerGrindEventRewards(Services services = {});

    // The stored tower-climb data of the events that have ended or are in their grace period.
    ExpiredEvents GetExpiredEvents();
    bool ConditionPassed() override { return m_canShow; }
    // Ends when the rewards have been handed out, or at once when there is nothing to claim.
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;

    // The event whose stash Execute hands out.
    const std::optional<Runtime::Guid>& ClaimedEventId() const { return m_cachedEventId; }

private:
    Services m_services;
    std::optional<Runtime::Guid> m_cachedEventId;
    std::shared_ptr<PowerGrindEventData> m_cachedEventData;
    bool m_canShow = false;
};

class ActionPowerGrindEventAnnouncement final : public StartScreen::StartupAction {
public:
    static constexpr const char* Id = "Events.PowerGrind.Startup.ActionPowerGrindEventAnnouncement";
    static constexpr const char* EntryPoint = "start_screen";

    using PowerGrindEvent = GameServer::Common::Models::Events::TypedEvent<
        GameServer::Common::Models::Events::PowerGrindEventConfiguration>;

    // Members left empty come from the service locator (or the types named).
    struct Services {
        // None: no event is announced.
        std::shared_ptr<EventController> Events;
        // None: the last unlocked level reads 0.
        std::shared_ptr<Player::IPlayerDocumentProvider> Player;
        // Opens the running tower-climb event's screen; none: GoToPowerGrind.
        std::function<void()> GoToPowerGrind;
        // Shows the announcement and completes when it has closed; none: the announcement's
        // presenter from its factory.
        std::function<Runtime::Task<void>(::Brask::Tezra::PowerGrind::Startup::PowerGrindEventContext)>
            ShowAnnouncement;
    };

    // Reads the event and the last unlocked saga level.
    explicit ActionPowerGrindEventAnnouncement(Services services = {});

    // An event exists and the last unlocked level is at least its MinimumSagaLevel.
    bool ConditionPassed() override;
    // Ends when the announcement has closed; its go-to sets the context's ShouldExitFlow (when
    // there is a context) and then opens the event's screen.
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;

    const std::shared_ptr<const PowerGrindEvent>& AnnouncedEvent() const { return m_event; }
    int32_t LastLevelUnlocked() const { return m_lastLevelUnlocked; }

private:
    Services m_services;
    std::shared_ptr<const PowerGrindEvent> m_event;
    int32_t m_lastLevelUnlocked = 0;
};

}  // namespace Brask::Tezra::Events::PowerGrind::Startup
