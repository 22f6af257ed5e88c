#pragma once
// What the run action recorder hears of a level run on the event bus: the run
// being loaded, rooms, slingshot shots, ability use, cards coming back to the
// hand and the run's end. Plain records; the run subsystems send them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace Brask::Tezra::Run {

class Run;

// Sent when a component of type T has finished loading.
template <class T>
struct ComponentLoadedEventArgs {
    std::shared_ptr<T> Component;
};

struct CardTemplate {
    std::string Identifier;
};

struct FireSlingshotEventArgs {
    CardTemplate Card;
    // World units per second at release.
    Engine::Vector2 LaunchVelocity;
    // 0 (no pull) to 1 (full pull).
    float PullFactor = 0.0f;
};

struct ShootableAbilityTriggeredEventArgs {};

enum class GameRoomEventType : int32_t { RoomDeactivated = 0, RoomActivated = 1 };

struct GameRoomEventArgs {
    GameRoomEventType Type = GameRoomEventType::RoomDeactivated;
    int32_t RoomIndex = 0;
};

enum class RunFinishedType : int32_t { RunCompleted = 0, RunFailed = 1, RunQuit = 2 };

struct RunFinishedEventArgs {
    RunFinishedType Type = RunFinishedType::RunCompleted;
};

struct RedrawCardsEventArgs {
    std::vector<CardTemplate> Cards;
    // True: the cards came back from the destructometer; false: they were bought.
    bool FromDestructometer = false;
};

}  // namespace Brask::Tezra::Run
