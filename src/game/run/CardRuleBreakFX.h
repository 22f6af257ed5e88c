#pragma once
// The rule-breaking effect on a card view: a copy of the effect template under the card's background,
// its render-queue components moved to the queue the card gives. The card view calls Init for a card
// whose template breaks the rules. Declared here until the run subsystem's rule-breaking birds bring
// the rest of their cards' handling.
//
// Main thread only.

#include <cstdint>
#include <optional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {

class CardRuleBreakFX : public KXBehaviour {
public:
    virtual void Init(Engine::Transform* cardBackgroundTransform, std::optional<int32_t> renderQueue);

    Engine::Ref<Engine::GameObject> inLevelFx;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("inLevelFx", s.inLevelFx);
    }
};

}  // namespace Brask::Tezra::Run
