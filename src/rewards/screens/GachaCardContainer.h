#pragma once
// The card slots a gacha deals its cards into, one container template per
// number of cards, and the lookup of the container for a number of cards.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Rewards::Screens {

class GachaCardContainer final : public Engine::Behaviour {
public:
    // One card slot each, in dealing order.
    std::vector<Engine::Ref<Engine::Transform>> normalCardTransforms;
    std::vector<Engine::Ref<Engine::Transform>> loweredCardTransforms;
    Engine::Ref<Engine::Animator> animator;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("normalCardTransforms", s.normalCardTransforms);
        v("loweredCardTransforms", s.loweredCardTransforms);
        v("animator", s.animator);
    }

    const std::vector<Engine::Ref<Engine::Transform>>& NormalCardTransforms() const { return normalCardTransforms; }
    const std::vector<Engine::Ref<Engine::Transform>>& LoweredCardTransforms() const { return loweredCardTransforms; }
    Engine::Animator* Animator() const { return animator.Get(); }
};

struct GachaCardContainerToNumberOfCards {
    int32_t numberOfCards = 0;
    Engine::Ref<GachaCardContainer> container;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("numberOfCards", s.numberOfCards);
        v("container", s.container);
    }
};

// Content: which container serves which number of cards.
struct GachaCardContainerConfiguration {
    std::vector<GachaCardContainerToNumberOfCards> gachaCardContainers;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("gachaCardContainers", s.gachaCardContainers);
    }
};

class GachaCardContainerProvider {
public:
    GachaCardContainerProvider() = delete;
    // The container of the first entry for exactly that many cards;
    // InvalidOperationException "Sequence contains no matching element" when
    // no entry lists it.
    static GachaCardContainer* Get(const GachaCardContainerConfiguration& configuration, int32_t numberOfCards);
};

}  // namespace Brask::Tezra::Rewards::Screens
