#pragma once
// What the jetpack run tells the audio: named sound events posted on an object, and the event-bus
// messages the audio listens to for the thruster, the slingshot and impacts.
//
// Main thread only.

#include <string>

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Brask::Tezra::Pet::Jetpack {

// Posts the sound event on the object through the audio manager, when there is one.
void PostJetpackSound(const std::string& eventName, Engine::GameObject* object);

// A thruster parameter ("thrustForce") for its sound event.
struct JetPackAudioEventArgs {
    std::string EventName;
    std::string ParameterName;
    float Value = 0.0f;
    Engine::GameObject* sceneObject = nullptr;
};

// "Start", "Thruster" or "Release" of the thruster.
struct JetPackPostAudioEventArgs {
    std::string EventName;
    Engine::GameObject* sceneObject = nullptr;
};

// The jetpack broke on an obstacle.
struct JetPackBreakAudioEventArgs {
    Engine::GameObject* sceneObject = nullptr;
};

struct SlingshotPullAudioEventArgs {
    Engine::GameObject* sceneObject = nullptr;
};

struct SlingshotLaunchAudioEventArgs {
    Engine::GameObject* sceneObject = nullptr;
};

struct ShootableBirdLaunchAudioEventArgs {
    Engine::GameObject* sceneObject = nullptr;
    std::string EventName;
};

struct ShootableImpactAudioEventArgs {
    Engine::GameObject* sceneObject = nullptr;
    std::string EventName;
};

}  // namespace Brask::Tezra::Pet::Jetpack
