#pragma once
// What the level objects call of services of modules above them, each reached through the service
// locator (none bound, as outside a run or in a test scene: the call does nothing):
// - the current run's slow motion (the run binds its SlowmotionController while it lives);
// - the audio manager's sound events on a scene object and its music (the audio module's
//   ManagerLevelAudio, bound by the client).
//
// Main thread only.

#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

class ISlowmotionStarter {
public:
    virtual ~ISlowmotionStarter() = default;
    // Slows the game to `timeScale` for `duration` seconds after `delay` seconds.
    virtual void StartSlowmotion(float duration, float timeScale, float delay) = 0;
};

}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Audio {

enum class AudioAction : int32_t { Play = 0, Stop = 1 };

class ILevelAudio {
public:
    virtual ~ILevelAudio() = default;
    // Posts the named sound event with the action on the object.
    virtual void PostEvent(const std::string& eventName, Engine::GameObject* sceneObject, AudioAction action) = 0;
    virtual void StopMusic() = 0;
};

}  // namespace Brask::Tezra::Audio
