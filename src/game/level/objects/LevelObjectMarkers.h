#pragma once
// Small level components that the launched bird reacts to: a collider that deals no damage, the
// fall-and-vanish of a dropped costume part, and the launcher's catch of a bird. The level objects
// of subsystem 11 fill them in (launchers, small behaviours); until then they are what the bird
// needs.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

// A bird that touches an object with this marker takes no damage contact.
class NoDamageCollider : public KXBehaviour {};

// Makes its object fall (a dynamic body, when it has none) and destroys it after m_lifeTime seconds
// of game time.
class FallDownAndDestroy : public KXBehaviour {
public:
    float m_lifeTime = 3.0f;

protected:
    void Start() override;
};

// A launcher caught a launchable object.
struct LauncherAttachEventArgs {
    Engine::GameObject* Launchable = nullptr;
};

}  // namespace Brask::Tezra::Run
