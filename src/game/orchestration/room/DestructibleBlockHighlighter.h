#pragma once
// Makes the wood, rock and ice block materials pulse while a bird sits in the slingshot, showing
// the materials that bird is strong against: brightness m_highlightMagnitude x sin(2 pi f t) in
// "_Color", for m_highLightTime seconds after the bird is placed; a deactivated or fired slingshot
// clears it (black, alpha 1). Owned by the run, which calls Update every frame and Teardown at the
// end (the materials are left as they are).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/run/DestructibleEvents.h"

namespace Engine {
class Material;
}

namespace Brask::Tezra::Run {

class DestructibleBlockHighlighter {
public:
    static constexpr const char* kColorProperty = "_Color";

    DestructibleBlockHighlighter(std::shared_ptr<GameStates::IEventManager> eventManager,
                                 std::shared_ptr<Engine::Material> woodMaterial,
                                 std::shared_ptr<Engine::Material> rockMaterial,
                                 std::shared_ptr<Engine::Material> iceMaterial);
    ~DestructibleBlockHighlighter();
    DestructibleBlockHighlighter(const DestructibleBlockHighlighter&) = delete;
    DestructibleBlockHighlighter& operator=(const DestructibleBlockHighlighter&) = delete;

    // The argument is ignored: the engine's frame time is used.
    void Update(float deltaTime);
    void Teardown();

    float m_highlightMagnitude = 0.4f;
    float m_highlightFrequency = 1.0f;
    float m_highLightTime = 2.0f;

    const std::vector<DestructibleMaterial>& MaterialsToHighlight() const noexcept { return m_materialsToHighlight; }
    float HighlightTimer() const noexcept { return m_highLightTimer; }

private:
    void Clear();

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Engine::Material> m_woodMaterial;
    std::shared_ptr<Engine::Material> m_rockMaterial;
    std::shared_ptr<Engine::Material> m_iceMaterial;
    float m_highLightTimeSinceActivation = 0.0f;
    std::vector<DestructibleMaterial> m_materialsToHighlight;
    float m_highLightTimer = 0.0f;
    std::vector<std::function<void()>> m_removers;
};

}  // namespace Brask::Tezra::Run
