#pragma once
// The winning streak's bird-on-fire booster inside a level: every bird placed in the slingshot is
// set alight until the run's first non-spell shot; spells never are.
//
// Main thread only.

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

class Shootable;

class FireBirdBoosterAttacher {
public:
    static constexpr float kFireRingYaw = -38.0f;

    FireBirdBoosterAttacher() = delete;
    // Called by the slingshot whenever it attaches a shootable, before placing it: attaches a copy
    // of the fire-ring template to a bird (not a spell) while the booster is available (service
    // locator) and the current run has not fired a non-spell.
    static void AttachBirdOnFireBoosterIfEligible(Shootable* shootable, const Engine::GameObject* fireRingTemplate);
    // Called whenever the slingshot detaches its shootable: destroys the first fire ring below it.
    static void Detach(Shootable* shootable);
};

}  // namespace Brask::Tezra::Run
