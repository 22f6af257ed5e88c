#pragma once
// The services the player-state snapshot reads. Each may be missing: the
// backend player, its clan and the tournament standing are optional by
// nature; the rest are missing only before their owners are bound, and then
// their keys carry the neutral value (0, "false", the empty list).

#include <memory>
#include <string>

#include "player/sections/game/run/RunType.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Player {
class PlayerController;
class ISlingshotController;
class IGameDataProvider;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Player::BackendPlayers {
class BackendPlayerController;
}
namespace Brask::Tezra::Resources::Commons::HttpRepositories {
class IReadOnlyPlayerResourceHttpRepository;
}
namespace Brask::Tezra::GameStates {
class IGameStateMachine;
}
namespace Brask::Tezra::Run {
class RunInfo;
struct StartRunInfo;
}  // namespace Brask::Tezra::Run
namespace Brask::Tezra::Level {
struct LevelDefinition;
}
namespace Brask::Tezra::Flock {
class IFlockPowerCalculatorFactory;
}
namespace Brask::Tezra::Pet {
class IHatchlingFood;
}
namespace Brask::Tezra::Saga {
class IEnergyProvider;
}
namespace Brask::Tezra::Costumes {
class IHatQueries;
}
namespace Brask::Tezra::Competitive {
class IAquilorStanding;
class IPickYourFlockRunAnalytics;
}  // namespace Brask::Tezra::Competitive
namespace Brask::Tezra::Events {
class IGoldenPigEvents;
class IEventStreaks;
}  // namespace Brask::Tezra::Events
namespace Brask::Tezra::Platform {
class ILocalSocialUser;
}
namespace Brask::Tezra::GameplayModifiers::Repositories {
class IGameplayModifiersRepository;
}

namespace Brask::Tezra::Analytics::Hub {

struct PlayerStateServices {
    std::shared_ptr<Player::PlayerController> Player;
    std::shared_ptr<Player::ISlingshotController> Slingshot;
    std::shared_ptr<Player::IGameDataProvider> GameData;
    std::shared_ptr<Player::BackendPlayers::BackendPlayerController> BackendPlayer;
    // The player's resources by resource id ("ArenaCoins").
    std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository> PlayerResources;
    std::shared_ptr<GameStates::IGameStateMachine> StateMachine;
    std::shared_ptr<Run::RunInfo> RunInfo;
    std::shared_ptr<Flock::IFlockPowerCalculatorFactory> FlockPower;
    std::shared_ptr<GameplayModifiers::Repositories::IGameplayModifiersRepository> GameplayModifiers;
    std::shared_ptr<Pet::IHatchlingFood> Hatchling;
    std::shared_ptr<Saga::IEnergyProvider> Energy;
    std::shared_ptr<Costumes::IHatQueries> Hats;
    std::shared_ptr<Competitive::IAquilorStanding> Aquilor;
    std::shared_ptr<Competitive::IPickYourFlockRunAnalytics> PickYourFlock;
    std::shared_ptr<Events::IGoldenPigEvents> GoldenPigEvents;
    std::shared_ptr<Events::IEventStreaks> Streaks;
    std::shared_ptr<Platform::ILocalSocialUser> LocalSocialUser;

    // Whatever the service locator holds of them now.
    static PlayerStateServices FromServiceLocator();
};

// What the hub remembers of the runs and screens it has heard, for the
// player-state snapshot; the game-state, clan and audio handlers keep it.
struct PlayerStateRunState {
    // None at construction and at every game-state change until a run is entered.
    Run::RunType LastPlayedRunType = Run::RunType::None;
    // The last saga level entered; cleared when another kind of run begins.
    std::shared_ptr<Level::LevelDefinition> LastPlayedLevel;
    // The last saga, daily or event run entered; never cleared.
    std::shared_ptr<Run::StartRunInfo> RunInfo;
    Runtime::Guid LastClanEvent;
    std::string LastClanEventType;
    bool UsingHeadphonesUnmuted = false;
};

}  // namespace Brask::Tezra::Analytics::Hub
