#pragma once
// The pet's look in the jetpack run: its visual template turned to face the course, tinted by
// its level from the "HatchlingLevelingOverride" table, dressed with sprite attachments on named
// nodes (the jetpack and its straps) and with some nodes hidden, and the run's animation
// controller put on its animator. Hidden nodes are scaled to zero after each frame's animation.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Texture2D.h"

namespace Brask::Tezra::Hatchling {
class HatchlingMaterialOverrideData;
}  // namespace Brask::Tezra::Hatchling

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRunHatchlingVisualLoader final : public Engine::Behaviour {
public:
    static constexpr const char* ANIMATION_STATE_THRUST = "Jetpack";
    static constexpr const char* ANIMATION_STATE_IMPACT = "Impact";
    static constexpr const char* ANIMATION_TRIGGER_PULL = "Pull";
    static constexpr const char* ANIMATION_TRIGGER_LAUNCH = "Launch";
    static constexpr const char* ANIMATION_TRIGGER_OBSTACLE_PROXIMITY = "Scared";
    static constexpr const char* ANIMATION_TRIGGER_PICKUP = "Pickup";
    static constexpr const char* ANIMATION_TRIGGER_FAIL_PICKUP = "MissPickup";

    struct Attachment {
        std::string NodeName;
        std::shared_ptr<Engine::Texture2D> Sprite;
        Engine::Vector3 Position;
        // Euler degrees.
        Engine::Vector3 Rotation;
        Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("NodeName", s.NodeName);
            v("Sprite", s.Sprite);
            v("Position", s.Position);
            v("Rotation", s.Rotation);
            v("Scale", s.Scale);
        }
    };

    void Initialize(int32_t hatchlingLevel);
    void LoadHatchling();
    // Both do nothing without an animator.
    void SetAnimationTrigger(const std::string& trigger);
    void SetAnimationState(const std::string& state, bool value);

    // The colour table to tint by; without one it is loaded through the asset loader.
    void SetColourTable(std::shared_ptr<Hatchling::HatchlingMaterialOverrideData> table) {
        m_levelingOverride = std::move(table);
    }
    Engine::GameObject* Visual() const { return m_visual.Get(); }
    Engine::Animator* Animator() const { return m_animator.Get(); }
    const std::vector<Engine::Ref<Engine::Transform>>& HiddenNodes() const { return m_hiddenNodes; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_hatchlingVisualPrefab", s.m_hatchlingVisualPrefab);
        v("m_animatiorController", s.m_animatiorController);
        v("m_attachments", s.m_attachments);
        v("m_hiddenNodeNames", s.m_hiddenNodeNames);
        v("m_hatchlingLevel", s.m_hatchlingLevel);
    }

    Engine::Ref<Engine::GameObject> m_hatchlingVisualPrefab;
    std::shared_ptr<const Engine::RuntimeAnimatorController> m_animatiorController;
    std::vector<Attachment> m_attachments;
    std::vector<std::string> m_hiddenNodeNames;
    int32_t m_hatchlingLevel = 0;

protected:
    void LateUpdate() override;

private:
    void TintByLevel();

    std::shared_ptr<Hatchling::HatchlingMaterialOverrideData> m_levelingOverride;
    Engine::Ref<Engine::GameObject> m_visual;
    Engine::Ref<Engine::Animator> m_animator;
    std::vector<Engine::Ref<Engine::Transform>> m_hiddenNodes;
};

}  // namespace Brask::Tezra::Pet::Jetpack
