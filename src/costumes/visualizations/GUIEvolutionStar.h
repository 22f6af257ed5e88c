#pragma once
// One of the three tier stars of the hat evolution step: lit or unlit, and the lighting
// animation (its effects and tween) played when the hat reaches the star's tier.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Costumes::Visualizations {

class GUIEvolutionStar final : public KXBehaviour {
public:
    // Lit (`on`) or unlit.
    void Init(bool on);
    void Toggle();
    // Shows the effects and plays the tween forward to its end (game time).
    Engine::Routine PlayStarAnimation();
    // The tween back at its beginning, the effects hidden.
    void Clear();
    bool Active() const noexcept { return m_active; }

    Engine::Ref<Engine::Tweener> m_starTweener;
    Engine::Ref<Engine::GameObject> m_starEffects;
    Engine::Ref<Engine::GameObject> m_starOn;
    Engine::Ref<Engine::GameObject> m_starOff;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_starTweener", s.m_starTweener);
        v("m_starEffects", s.m_starEffects);
        v("m_starOn", s.m_starOn);
        v("m_starOff", s.m_starOff);
    }

private:
    void ShowState();

    bool m_active = false;
};

}  // namespace Brask::Tezra::Costumes::Visualizations
