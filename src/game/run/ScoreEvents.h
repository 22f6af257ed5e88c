#pragma once
// What the run's scoring hears and announces on the event bus: flairs (bonus moments), the score
// as it grows, stars filled and score resets.

#include <cstdint>
#include <string>

#include "engine/math/Vector.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

enum class FlairType : int32_t {
    HeadPop = 0,
    Strike = 1,
    Birdie = 2,
    GotBirdBack = 3,
};
TEZRA_ENUM(FlairType, HeadPop, Strike, Birdie, GotBirdBack)

struct FlairEventArgs {
    FlairType Type = FlairType::HeadPop;
    float Delay = 0.0f;
    Engine::Vector3 Position;
};

// Score earned at a place, shown as a damage number.
struct ScoreAddedEventArgs {
    Engine::Vector3 Position;
    int32_t RawScore = 0;
    int32_t ScoreMultiplier = 0;
    std::string Identifier;
};

struct ScoreUpdatedEventArgs {
    int32_t NewScore = 0;
    float AnimationDelay = 0.0f;
};

// The 0-based index of the first star newly filled by a destruction.
struct FilledStarEventArgs {
    int32_t StarIndex = 0;
};

// The score went back to a snapshot's.
struct RunScoreResetEventArgs {
    int32_t NewScore = 0;
};

}  // namespace Brask::Tezra::Run
