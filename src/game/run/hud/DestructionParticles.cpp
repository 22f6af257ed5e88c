/*
 * Sends score particles towards the score icon when destructible objects die. The presenter
 * listens for deaths and for the event that disables the meter, and picks a single particle or a
 * bonus celebration. The view keeps particle copies ready, turns world positions into UI positions
 * and starts copies that are idle. Particles must be disabled before the view is initialized if no
 * copies are to be made, and the presenter's initialization follows that order.
 */
#include "game/run/hud/DestructionParticles.h"

#include "engine/Random.h"
#include "game/deck/birds/BirdHelpers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/orchestration/modifiers/RunModifiers.h"
#include "game/run/Destructible.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/IRun.h"
#include "game/run/setup/CurrentRunServices.h"
#include "player/config/TweakDataConfiguration.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Brask::Tezra::Run {

// The helper is a temporary, so the configuration is returned by value and does not depend on it
// afterwards.
Configuration::GetBirdBackConfig SelectGetBirdBackConfig(const IRun& run,
                                                         const Configuration::TweakDataConfiguration& tuning) {
    return Birds::BirdBackConfigHelper(run, tuning).Config();
}

// --- view ---

Engine::Ref<UI::DestructionMeterScoreParticle> DestructionParticleView::MakeParticle(
    const Engine::GameObject* original) {
    // A missing template gives an empty reference, which the emitting code tests for and skips.
    if (original == nullptr) return {};
    Engine::GameObject* copy = Engine::Object::Instantiate(original);
    Engine::Transform* transform = copy->Transform();
    transform->SetPosition(Transform()->Position());
    transform->SetParent(m_destructionParticleParent.Get(), true);
    // Set after parenting, so the copy ends with a local scale of 1 on each axis whatever the
    // parent change did to it.
    transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    return Engine::Ref<UI::DestructionMeterScoreParticle>(copy->GetComponent<UI::DestructionMeterScoreParticle>());
}

void DestructionParticleView::Initialize(Engine::Transform* parent) {
    // Stored first because MakeParticle attaches every copy to this parent.
    m_destructionParticleParent = Engine::Ref<Engine::Transform>(parent);
    m_scoreParticles = {};
    if (m_disableScoreParticles) return;
    for (auto& particle : m_scoreParticles) particle = MakeParticle(m_scoreParticle.Get());
    m_goldenPigScoreParticle = MakeParticle(m_goldenPigScoreParticleTemplate.Get());
}

bool DestructionParticleView::CanShow() const { return m_uiCamera && !m_disableScoreParticles; }

// Goes from world to screen through the main camera, then from screen to UI world through the UI
// camera, and flattens the depth to 0. Neither camera is checked here, so callers must do that
// first.
Engine::Vector3 DestructionParticleView::ToUIPoint(Engine::Vector3 worldPosition) const {
    Engine::Camera* main = Engine::Camera::Main();
    Engine::Vector3 point = m_uiCamera->ScreenToWorldPoint(main->WorldToScreenPoint(worldPosition));
    point.z = 0.0f;
    return point;
}

// A copy counts as free while its game object is inactive. When none is free the request is
// dropped, so the size of the array limits how many particles run at once.
void DestructionParticleView::EmitFreeParticle(Engine::Vector3 uiPosition) {
    for (auto& particle : m_scoreParticles) {
        if (particle && !particle->GameObject()->ActiveSelf()) {
            particle->Emmit(uiPosition, m_scoreIconTarget.Get());
            return;
        }
    }
}

void DestructionParticleView::TriggerScoreParticles(Engine::Vector3 position) {
    if (!CanShow() || Engine::Camera::Main() == nullptr) return;
    EmitFreeParticle(ToUIPoint(position));
}

void DestructionParticleView::TriggerBonusCelebration(Engine::Vector3 position) {
    if (!CanShow() || Engine::Camera::Main() == nullptr) return;
    // There is a single golden pig copy; if it is still active, this celebration goes on with the
    // ordinary particles alone.
    if (m_goldenPigScoreParticle && !m_goldenPigScoreParticle->GameObject()->ActiveSelf()) {
        m_goldenPigScoreParticle->Emmit(ToUIPoint(position), m_scoreIconTarget.Get());
    }
    for (int32_t i = 0; i < NUMBER_OF_SCORE_PARTICLES_GOLDEN_PIG; ++i) {
        // The spread is applied in world space, before the conversion to UI space. A death at
        // (100, 50) with an offset of (-4, 7) starts its particle from (96, 57).
        const Engine::Vector3 offset(Engine::Random::Range(-10.0f, 10.0f), Engine::Random::Range(-10.0f, 10.0f), 0.0f);
        TriggerScoreParticles(position + offset);
    }
}

// --- presenter ---

DestructionParticlePresenter::DestructionParticlePresenter(DestructionParticleView* view,
                                                           std::shared_ptr<GameStates::IEventManager> eventManager,
                                                           IRun* currentRun,
                                                           GetBirdBackConfigurationSelector configurationSelector)
    : m_view(view),
      m_eventManager(std::move(eventManager)),
      m_currentRun(currentRun),
      m_configurationSelector(std::move(configurationSelector)) {}

DestructionParticlePresenter::~DestructionParticlePresenter() { Dispose(); }

void DestructionParticlePresenter::Initialize(Engine::Transform* destructionParticleParent) {
    // The handlers are registered once, even when this method is called again or there is no view;
    // each handler checks the view itself. They capture this, so Dispose must remove them before
    // the presenter dies.
    if (m_eventManager != nullptr && !m_registered) {
        m_registered = true;
        m_disabledKey = m_eventManager->RegisterHandler<GameStates::DisableDestructoMeterEvent>(
            [this](const GameStates::DisableDestructoMeterEvent&) {
                if (m_view) m_view->DisableScoreParticles();
            });
        m_diedKey = m_eventManager->RegisterHandler<DestructibleDiedEventArgs>(
            [this](const DestructibleDiedEventArgs& args) { OnDestructibleDied(args); });
    }
    if (!m_view) return;
    if (m_currentRun != nullptr && m_configurationSelector) {
        const Configuration::GetBirdBackConfig config = m_configurationSelector(*m_currentRun);
        const auto& info = m_currentRun->StartRunInfo();
        // A run without start info counts as level 0, which lies below any positive threshold.
        const int32_t level = info != nullptr ? info->TotalLevelNumber : 0;
        // The level limit applies to saga and tutorial runs alone. With a threshold of 20, level
        // 19 disables the particles and level 20 keeps them.
        if (CurrentRunProvider::IsSagaOrTutorialRun(std::string(ToString(m_currentRun->RunType()))) &&
            level < config.EnableDestructometerFromSagaLevel) {
            m_view->DisableScoreParticles();
        }
    }
    m_view->Initialize(destructionParticleParent);
}

void DestructionParticlePresenter::OnDestructibleDied(const DestructibleDiedEventArgs& args) {
    if (!m_view || args.Sender == nullptr) return;
    const Engine::Vector3 position = args.Sender->Transform()->Position();
    // The bonus is tested first, so an object with both a bonus and a score gets the celebration
    // and no separate score particle. With neither above zero, nothing is shown.
    if (args.Sender->DestructoMeterFillBonus() > 0.0f) {
        m_view->TriggerBonusCelebration(position);
    } else if (args.Sender->Score() > 0) {
        m_view->TriggerScoreParticles(position);
    }
}

void DestructionParticlePresenter::Dispose() {
    // The flag makes repeated calls harmless, including the one from the destructor, and being set
    // implies a non-null event manager.
    if (!m_registered) return;
    m_registered = false;
    m_eventManager->RemoveHandler<GameStates::DisableDestructoMeterEvent>(m_disabledKey);
    m_eventManager->RemoveHandler<DestructibleDiedEventArgs>(m_diedKey);
}

}  // namespace Brask::Tezra::Run
