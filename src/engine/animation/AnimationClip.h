#pragma once
// AnimationClip: what an animator state plays, as the game reads it: a name,
// a length in seconds, whether it loops, and the events placed in it. An
// event calls, by name, a method of the components of the animator's object
// (see Behaviour::RegisterInvokable) when playback passes its time, with its
// parameter when it has one. A receiver component (AnimationEventReceiver.h)
// takes the whole event: all its values together.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "runtime/Enum.h"

namespace Engine {

enum class AnimationEventParameter : int32_t {
    None = 0,
    String = 1,
    Float = 2,
    Int = 3,
    // An object: in a controller file the path of an object template ("object");
    // sent as a message, the argument is an Engine::Object*.
    Object = 4,
};
TEZRA_ENUM(AnimationEventParameter, None, String, Float, Int, Object)

struct AnimationEvent {
    // Seconds into the clip.
    float time = 0.0f;
    std::string functionName;
    // Which of the values below the method receives.
    AnimationEventParameter parameter = AnimationEventParameter::None;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    Ref<Object> objectParameter;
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
