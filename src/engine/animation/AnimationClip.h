#pragma once
// AnimationClip: what an animator state plays, as the game reads it: a name,
// a length in seconds, whether it loops, and the events placed in it. An
// event calls, by name, a method of the components of the animator's object
// (see Behaviour::RegisterInvokable) when playback passes its time, with its
// parameter when it has one.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Enum.h"

namespace Engine {

enum class AnimationEventParameter : int32_t {
    None = 0,
    String = 1,
    Float = 2,
    Int = 3,
};
TEZRA_ENUM(AnimationEventParameter, None, String, Float, Int)

struct AnimationEvent {
    // Seconds into the clip.
    float time = 0.0f;
    std::string functionName;
    // Which of the values below the method receives.
    AnimationEventParameter parameter = AnimationEventParameter::None;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
};

struct AnimationClip {
    std::string name;
    // Seconds; 0 or more.
    float length = 0.0f;
    bool loop = false;
    // In time order.
    std::vector<AnimationEvent> events;
};

}  // namespace Engine
