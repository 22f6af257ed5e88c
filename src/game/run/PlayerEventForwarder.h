#pragma once
// Passes the run's own bus events on to the player state in the records the
// player data controller hears (the player state sits below the game and
// cannot name the game's records): a run started, a run finished, a bird was
// launched, a destructible died, a shootable was attached to the slingshot, a
// dive looped, a flair was shown. Each game event is answered by one player
// record sent on the same bus, synchronously; a run start or finish without a
// level definition is not passed on.
//
// A run finished carries its score, stars and birds used from the run's
// progress record when it has one, and a dying pig whether it is a boss.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/ports/game/PlayerGameEvents.h"

namespace Brask::Tezra::GameStates {
struct RunFinishedEventArgs;
}

namespace Brask::Tezra::Run {

struct StartRunInfo;
struct RunStartedEventArgs;
struct FireSlingshotEventArgs;
struct DestructibleDiedEventArgs;
struct ShootableAttachedEventArgs;
struct FlairEventArgs;
}  // namespace Brask::Tezra::Run
namespace Brask::Tezra::Gameplay::Abilities::Dive::States::Events {
struct DiveLoopEventArgs;
}
namespace Brask::Tezra::Run {

// The level of a run as the player state reads it; an absent description or
// level definition gives no level id.
Player::Ports::Game::RunLevelInfo ToPlayerRunLevel(const StartRunInfo* startRunInfo);

// Started with the current-run holder at start-up.
class PlayerEventForwarder final {
public:
    using Dependencies = std::tuple<std::shared_ptr<GameStates::IEventManager>>;

    explicit PlayerEventForwarder(std::shared_ptr<GameStates::IEventManager> eventManager);
    ~PlayerEventForwarder();
    PlayerEventForwarder(const PlayerEventForwarder&) = delete;
    PlayerEventForwarder& operator=(const PlayerEventForwarder&) = delete;

    // Registers the handlers (once).
    void Init();

private:
    void OnRunStarted(const RunStartedEventArgs& args);
    void OnRunFinished(const GameStates::RunFinishedEventArgs& args);
    void OnFireSlingshot(const FireSlingshotEventArgs& args);
    void OnDestructibleDied(const DestructibleDiedEventArgs& args);
    void OnShootableAttached(const ShootableAttachedEventArgs& args);
    void OnDiveLoop(const Gameplay::Abilities::Dive::States::Events::DiveLoopEventArgs& args);
    void OnFlair(const FlairEventArgs& args);

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    bool m_isInitialized = false;
};

}  // namespace Brask::Tezra::Run
