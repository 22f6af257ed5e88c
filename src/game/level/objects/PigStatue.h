#pragma once
// The pig statue as its visual reads it: where the visual's head, body and crystal go, where the
// projectile rests, and the statue's colour. Stand-in of the level construction and slingshot
// subsystem (11), which brings the statue's action; the visual also announces the projectile's
// arrival and departure with PigStatueEventArgs.

#include <cstdint>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

class PigStatue : public KXBehaviour {
public:
    Engine::Ref<Engine::Transform> m_projectileTarget;
    Engine::Ref<Engine::Transform> m_head;
    Engine::Ref<Engine::Transform> m_body;
    Engine::Ref<Engine::Transform> m_activator;
    int32_t m_colorId = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_projectileTarget", s.m_projectileTarget);
        v("m_head", s.m_head);
        v("m_body", s.m_body);
        v("m_activator", s.m_activator);
        v("m_colorId", s.m_colorId);
    }
};

// The statue's projectile entered or left one of its ends (SceneObject: the projectile).
struct PigStatueEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
    bool TriggerEnter = false;
    bool TriggerExit = false;
};

}  // namespace Brask::Tezra::Run
