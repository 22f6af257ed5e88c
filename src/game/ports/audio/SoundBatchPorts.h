#pragma once
// What the level's sound batchers use of the audio manager: posting a named sound event with an
// action (and a parameter) on an emitter, setting a sound parameter, the on-screen test and the
// stereo pan of a world position. Declared here for the audio subsystem, above the game module,
// which implements it and puts it into the service locator; without it nothing is on screen and
// nothing is posted.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Audio {

enum class SoundEventAction : int32_t { Play = 0, SetPan = 1 };

class ISoundBatchAudio {
public:
    virtual ~ISoundBatchAudio() = default;
    virtual void PostEvent(const std::string& eventName, SoundEventAction action, float parameter,
                           Engine::GameObject* emitter) = 0;
    virtual void SetParameter(const std::string& eventName, const std::string& parameterName, float value,
                              Engine::GameObject* emitter) = 0;
    // The position's screen point lies within the screen grown by `margin` of its width and height
    // on every side (false without a main camera).
    virtual bool IsOnScreen(Engine::Vector3 position, float margin) const = 0;
    // (screen x / screen width - 0.5) * 2; 0 without a main camera.
    virtual float PositionToPan(Engine::Vector3 position) const = 0;
};

}  // namespace Brask::Tezra::Audio
