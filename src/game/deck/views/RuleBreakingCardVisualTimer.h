#pragma once
// The countdown on a rule-breaking card: the time left until the player's rule-breaking bird expires.
// The card view activates it for the card's bird, deactivates it with the card's front and queues its
// panel. Declared here until the rule-breaking birds bring the bird inventory that knows the time
// left: until then Activate finds no time left and, as for an expired bird, changes nothing.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Panel.h"

namespace Brask::Tezra::Run {

class RuleBreakingCardVisualTimer : public KXBehaviour {
public:
    virtual void Activate(const std::string& birdId) { static_cast<void>(birdId); }
    virtual void Deactivate() { GameObject()->SetActive(false); }
    virtual void SetRenderQueue(int32_t renderQueue) {
        if (Engine::Widgets::Panel* found = panel.Get()) found->SetStartingRenderQueue(renderQueue);
    }

    Engine::Ref<Engine::Widgets::Panel> panel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("panel", s.panel);
    }
};

}  // namespace Brask::Tezra::Run
