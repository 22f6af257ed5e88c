/*
 * Drives a pulsing colour on three shared materials from slingshot events. The activation handler
 * stores the bird's material list and restarts the clock and the countdown; Update advances both
 * and paints the listed materials. Deactivation, firing and expiry end in Clear, which empties the
 * list, and an empty list is what stops Update from painting. The handlers capture this object, so
 * they must be removed before it is gone.
 */
#include "game/orchestration/room/DestructibleBlockHighlighter.h"

#include <cmath>
#include <numbers>

#include "engine/Time.h"
#include "engine/rendering/Material.h"
#include "game/birds/Shootable.h"
#include "game/level/SlingshotEvents.h"

namespace Brask::Tezra::Run {

DestructibleBlockHighlighter::DestructibleBlockHighlighter(std::shared_ptr<GameStates::IEventManager> eventManager,
                                                           std::shared_ptr<Engine::Material> woodMaterial,
                                                           std::shared_ptr<Engine::Material> rockMaterial,
                                                           std::shared_ptr<Engine::Material> iceMaterial)
    : m_eventManager(std::move(eventManager)),
      m_woodMaterial(std::move(woodMaterial)),
      m_rockMaterial(std::move(rockMaterial)),
      m_iceMaterial(std::move(iceMaterial)) {
    // The parameter has been moved from, so the member is tested. Without an event manager no
    // handler is registered, the list stays empty and Update never paints.
    if (!m_eventManager) return;
    auto bus = m_eventManager;
    auto activated = bus->RegisterHandler<ActivateSlingshotEventArgs>([this](const ActivateSlingshotEventArgs& e) {
        // An activation without a bird empties the list: the timer still runs, but nothing pulses.
        m_materialsToHighlight =
            e.Shootable != nullptr ? e.Shootable->m_materialsToHighlight : std::vector<DestructibleMaterial>{};
        m_highLightTimeSinceActivation = 0.0f;
        m_highLightTimer = m_highLightTime;
    });
    auto deactivated =
        bus->RegisterHandler<DeactivateSlingshotEventArgs>([this](const DeactivateSlingshotEventArgs&) { Clear(); });
    auto fired = bus->RegisterHandler<FireSlingshotEventArgs>([this](const FireSlingshotEventArgs&) { Clear(); });
    // Each remover holds its own pointer to the event manager, which keeps it alive until the
    // handler is removed.
    m_removers.push_back([bus, activated] { bus->RemoveHandler<ActivateSlingshotEventArgs>(activated); });
    m_removers.push_back([bus, deactivated] { bus->RemoveHandler<DeactivateSlingshotEventArgs>(deactivated); });
    m_removers.push_back([bus, fired] { bus->RemoveHandler<FireSlingshotEventArgs>(fired); });
}

DestructibleBlockHighlighter::~DestructibleBlockHighlighter() { Teardown(); }

// Dropping the removers makes a second call do nothing, so the destructor can follow an explicit
// Teardown.
void DestructibleBlockHighlighter::Teardown() {
    for (auto& remove : m_removers) remove();
    m_removers.clear();
}

void DestructibleBlockHighlighter::Clear() {
    const Engine::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    for (const auto& material : {m_woodMaterial, m_rockMaterial, m_iceMaterial}) {
        if (material) material->SetColor(kColorProperty, black);
    }
    m_materialsToHighlight.clear();
    m_highLightTimer = 0.0f;
}

void DestructibleBlockHighlighter::Update(float) {
    const float deltaTime = Engine::Time::DeltaTime();
    if (m_highLightTimer > 0.0f) {
        m_highLightTimeSinceActivation += deltaTime;
        m_highLightTimer -= deltaTime;
        // Clearing before the paint step empties the list, so this frame returns below and the
        // materials stay black.
        if (m_highLightTimer < 0.0f) Clear();
    }
    if (m_materialsToHighlight.empty()) return;
    // With magnitude 0.4 and frequency 1, v is 0.4 after 0.25 s, 0 after 0.5 s and -0.4 after 0.75
    // s.
    const float v = m_highlightMagnitude *
                    std::sin(m_highLightTimeSinceActivation * 2.0f * std::numbers::pi_v<float> * m_highlightFrequency);
    const Engine::Color color(v, v, v, 1.0f);
    for (DestructibleMaterial material : m_materialsToHighlight) {
        const std::shared_ptr<Engine::Material>* target = nullptr;
        if (material == DestructibleMaterial::Wood) target = &m_woodMaterial;
        if (material == DestructibleMaterial::Rock) target = &m_rockMaterial;
        if (material == DestructibleMaterial::Ice) target = &m_iceMaterial;
        if (target != nullptr && *target) (*target)->SetColor(kColorProperty, color);
    }
}

}  // namespace Brask::Tezra::Run
