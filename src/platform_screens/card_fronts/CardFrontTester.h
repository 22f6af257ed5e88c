#pragma once
// A development rig that lays every card front out on a card, seven to a row
// (0.3 apart, rows 0.5 apart, starting at x = -1, y = 0.5), under a UI root,
// to view them all at once.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {
class CardVisual;
class VisualTemplateLoader;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::PlatformScreens {

class CardFrontTester : public KXBehaviour {
public:
    static constexpr int32_t CardsPerRow = 7;

    // Replaces the cards of the last set-up by one card per front, in order.
    void SetupCardFronts();
    // Removes the cards, forgets the fronts, and removes every card under the root.
    void Clear();
    const std::vector<Engine::Ref<Run::CardVisual>>& SpawnedCardVisuals() const noexcept {
        return m_spawnedCardVisuals;
    }

    Engine::Ref<Engine::Transform> m_guiRoot;
    Engine::Ref<Run::CardVisual> m_cardVisualTemplate;
    std::vector<Engine::Ref<Run::VisualTemplateLoader>> m_cardFronts;
    Engine::Vector3 m_spawnOffset;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_guiRoot", s.m_guiRoot);
        v("m_cardVisualTemplate", s.m_cardVisualTemplate);
        v("m_cardFronts", s.m_cardFronts);
        v("m_spawnOffset", s.m_spawnOffset);
    }

private:
    void DestroySpawned();

    std::vector<Engine::Ref<Run::CardVisual>> m_spawnedCardVisuals;
};

}  // namespace Brask::Tezra::PlatformScreens
