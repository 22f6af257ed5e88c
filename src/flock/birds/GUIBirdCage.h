#pragma once
// The cage drawn over a locked bird's card on every bird screen: a mesh shaped for the bird, a
// padlock whose key is tinted by bird, an unlock animation (normal or fast) that ends with an
// optional explosion, and a darkening tint.
//
// The cage's shape per bird comes from its configuration: `birdData` gives the mesh and the
// padlock's local position, `birdTransformData` the cage's local position and scale. A bird
// without a `birdData` entry gets no mesh (an error line says so) and keeps the padlock where it
// is; without a `birdTransformData` entry the cage sits at local position zero, scale unchanged.
//
// The unlock waits the longer of the cage's and the padlock's current state lengths (an animator
// without a controller counts 0), then hands the explosion effect to the cage's parent, keeping
// its world position, and destroys the cage.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "flock/birds/BirdVisuals.h"
#include "runtime/tasks/Task.h"
#include "ui/widgets/GUICustomRenderQueue.h"

namespace Brask::Tezra::Flock {

struct BirdCageData {
    std::string BirdIdentifier;
    std::shared_ptr<Engine::Mesh> BirdMesh;
    Engine::Vector3 PadLockPosition;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("BirdIdentifier", s.BirdIdentifier);
        v("BirdMesh", s.BirdMesh);
        v("PadLockPosition", s.PadLockPosition);
    }
};

struct BirdCageTransformData {
    std::string BirdIdentifier;
    Engine::Vector3 Position;
    Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("BirdIdentifier", s.BirdIdentifier);
        v("Position", s.Position);
        v("Scale", s.Scale);
    }
};

struct BirdCageConfiguration {
    std::vector<BirdCageData> birdData;
    std::vector<BirdCageTransformData> birdTransformData;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("birdData", s.birdData);
        v("birdTransformData", s.birdTransformData);
    }
};

class GUIBirdCage : public KXBehaviour, public Birds::IBirdCageVisuals {
public:
    static constexpr const char* kColorProperty = "_Color";
    static constexpr const char* kUnlockTrigger = "Unlock";
    static constexpr const char* kUnlockFastTrigger = "UnlockFast";
    static constexpr float DEFAULT_COLOR_DARKENING = 1.0f;

    // With `animatorsUseUnscaledTime` the cage and padlock animators and every particle system of
    // the explosion run on real time.
    virtual void Init(int32_t renderQueue, const std::string& birdIdentifier, bool animatorsUseUnscaledTime);
    // The padlock keeps its own scale while the cage is rescaled unless it scales with the cage.
    virtual void SetCageTransformData(bool scalePadlockWithCage);
    void Destroy() override;
    void SetDarkenedCageColor(float darkeningValue) override;
    void SetRenderQueue(int32_t renderQueue) override;
    void SetSortingOrder(int32_t order) override;
    void HidePadlock() override;
    Runtime::Task<void> PlayUnlockAnimationAsync(bool fastUnlock) override;
    // Runs on the cage itself and ends with it.
    virtual Engine::Routine PlayUnlockAnimation(bool fastUnlock);
    float GetUnlockAnimationWaitingTime() const;

    const std::string& BirdIdentifier() const noexcept { return m_birdIdentifier; }
    // The last render queue and darkening handed to the cage.
    int32_t RenderQueue() const noexcept { return m_renderQueue; }
    float Darkening() const noexcept { return m_darkening; }

    // Set in the editor.
    BirdCageConfiguration m_configuration;
    std::vector<Engine::Ref<UI::GUICustomRenderQueue>> m_cageRenderQueues;
    Engine::Ref<Engine::MeshFilter> m_meshFilter;
    Engine::Ref<Engine::MeshRenderer> m_meshRenderer;
    Engine::Ref<Engine::Animator> m_cageAnimator;
    Engine::Ref<Engine::Animator> m_padlockAnimator;
    Engine::Ref<Birds::BirdIdentifierColorChanger> m_keyColorChanger;
    Engine::Ref<Engine::Transform> m_padLock;
    Engine::Ref<Engine::GameObject> m_cageExplosionEffect;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_configuration", s.m_configuration);
        v("m_cageRenderQueues", s.m_cageRenderQueues);
        v("m_meshFilter", s.m_meshFilter);
        v("m_meshRenderer", s.m_meshRenderer);
        v("m_cageAnimator", s.m_cageAnimator);
        v("m_padlockAnimator", s.m_padlockAnimator);
        v("m_keyColorChanger", s.m_keyColorChanger);
        v("m_padLock", s.m_padLock);
        v("m_cageExplosionEffect", s.m_cageExplosionEffect);
    }

private:
    std::string m_birdIdentifier;
    // Empty when the configuration has no entry for the bird.
    std::optional<BirdCageData> m_birdData;

    int32_t m_renderQueue = 0;
    float m_darkening = DEFAULT_COLOR_DARKENING;
};

// Registers the cage with the engine's component registry.
void RegisterBirdCageSceneComponents();

}  // namespace Brask::Tezra::Flock
