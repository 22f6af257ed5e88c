#pragma once
// Score particles: small bursts that fly from a destroyed block or pig on the
// playfield to the HUD's score icon, and a bigger celebration for golden pigs.
// The view keeps a pool of 20 particles and one golden-pig particle; a pooled
// particle is free while its object is inactive (it deactivates itself when
// its particles arrive). The presenter feeds the view from the run's events.
// Once particles are disabled they stay disabled for the run.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Camera.h"
#include "ui/widgets/ParticleHelpers.h"
#include "player/config/TuningRecords.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}

namespace Brask::Tezra::Run {

class IRun;
struct DestructibleDiedEventArgs;

// The run's get-bird-back configuration, chosen from the run and the tuning values.
using GetBirdBackConfigurationSelector = std::function<Configuration::GetBirdBackConfig(const IRun& run)>;

// The get-bird-back configuration that applies to `run`: for a run of type Event the override named
// after its event run type, else the default of event runs (also when its start information is not
// an event run's); for any other run the override named after its run type, else the default.
// The run deck's BirdBackConfigHelper decides.
Configuration::GetBirdBackConfig SelectGetBirdBackConfig(const IRun& run,
                                                         const Configuration::TweakDataConfiguration& tuning);

class DestructionParticleView final : public KXBehaviour {
public:
    static constexpr int32_t NUMBER_OF_SCORE_PARTICLES = 20;
    static constexpr int32_t NUMBER_OF_SCORE_PARTICLES_GOLDEN_PIG = 10;

    // Fills the pool unless particles are disabled.
    void Initialize(Engine::Transform* parent);
    void DisableScoreParticles() noexcept { m_disableScoreParticles = true; }
    bool ScoreParticlesDisabled() const noexcept { return m_disableScoreParticles; }
    void TriggerBonusCelebration(Engine::Vector3 position);
    void TriggerScoreParticles(Engine::Vector3 position);
    // The pooled particles (empty entries before Initialize or when disabled).
    const std::array<Engine::Ref<UI::DestructionMeterScoreParticle>, NUMBER_OF_SCORE_PARTICLES>& ScoreParticles()
        const noexcept {
        return m_scoreParticles;
    }
    UI::DestructionMeterScoreParticle* GoldenPigScoreParticle() const noexcept {
        return m_goldenPigScoreParticle.Get();
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scoreParticle", s.m_scoreParticle);
        v("m_goldenPigScoreParticle", s.m_goldenPigScoreParticleTemplate);
        v("m_scoreIconTarget", s.m_scoreIconTarget);
        v("m_uiCamera", s.m_uiCamera);
    }
    Engine::Ref<Engine::GameObject> m_scoreParticle;
    Engine::Ref<Engine::GameObject> m_goldenPigScoreParticleTemplate;
    Engine::Ref<Engine::Transform> m_scoreIconTarget;
    // The camera that renders the UI.
    Engine::Ref<Engine::Camera> m_uiCamera;

private:
    Engine::Ref<UI::DestructionMeterScoreParticle> MakeParticle(const Engine::GameObject* original);
    bool CanShow() const;
    Engine::Vector3 ToUIPoint(Engine::Vector3 worldPosition) const;
    void EmitFreeParticle(Engine::Vector3 uiPosition);

    Engine::Ref<Engine::Transform> m_destructionParticleParent;
    std::array<Engine::Ref<UI::DestructionMeterScoreParticle>, NUMBER_OF_SCORE_PARTICLES> m_scoreParticles;
    Engine::Ref<UI::DestructionMeterScoreParticle> m_goldenPigScoreParticle;
    bool m_disableScoreParticles = false;
};

class DestructionParticlePresenter {
public:
    DestructionParticlePresenter(DestructionParticleView* view, std::shared_ptr<GameStates::IEventManager> eventManager,
                                 IRun* currentRun, GetBirdBackConfigurationSelector configurationSelector);
    ~DestructionParticlePresenter();
    DestructionParticlePresenter(const DestructionParticlePresenter&) = delete;
    DestructionParticlePresenter& operator=(const DestructionParticlePresenter&) = delete;

    void Initialize(Engine::Transform* destructionParticleParent);
    // Removes the handlers; once only.
    void Dispose();

private:
    void OnDestructibleDied(const DestructibleDiedEventArgs& args);

    Engine::Ref<DestructionParticleView> m_view;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    IRun* m_currentRun;
    GetBirdBackConfigurationSelector m_configurationSelector;
    GameStates::EventHandlerKey m_disabledKey = 0;
    GameStates::EventHandlerKey m_diedKey = 0;
    bool m_registered = false;
};

}  // namespace Brask::Tezra::Run
