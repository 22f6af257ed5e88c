/*
 * Turns slingshot events into the pigs' fear of a bird, and switches a bird body's collision
 * detection by speed and contact. BirdPOIBehaviour caches its sibling components in Awake and
 * subscribes two handlers that write to the same AIPointOfInterest, and OnDestroy unsubscribes
 * them by the stored keys. The fear radius is measured once per activation, so it does not follow
 * pigs that move afterwards. CollisionDetectionControl works independently: a contact sets
 * discrete mode, which holds until LateUpdate next judges the speed.
 */
#include "game/birds/BirdComponents.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/Slingshot.h"
#include "game/level/SlingshotEvents.h"
#include "game/run/AIPointOfInterest.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

void BirdPOIBehaviour::Awake() {
    m_shootable = GetComponent<Shootable>();
    m_aiPOI = GetComponent<AIPointOfInterest>();
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_eventManager) return;
    m_activateKey = m_eventManager->RegisterHandler<ActivateSlingshotEventArgs>(
        std::function<void(const ActivateSlingshotEventArgs&)>([this](const ActivateSlingshotEventArgs& e) {
            AIPointOfInterest* poi = m_aiPOI.Get();
            // The handler receives activations of other birds too, so it compares shootables; the
            // separate null test keeps an event without a shootable from matching an empty
            // m_shootable.
            if (poi == nullptr || e.Shootable == nullptr || e.Shootable != m_shootable.Get()) return;
            poi->m_type = AIPointOfInterestType::Fear;
            poi->m_power = 20.0f;
            poi->m_radius = GetDistanceToPigs();
        }));
    m_abortKey = m_eventManager->RegisterHandler<ShootableAbortedFireAttemptEventArgs>(
        std::function<void(const ShootableAbortedFireAttemptEventArgs&)>(
            [this](const ShootableAbortedFireAttemptEventArgs& e) {
                AIPointOfInterest* poi = m_aiPOI.Get();
                if (poi == nullptr || e.Shootable == nullptr || e.Shootable != m_shootable.Get()) return;
                poi->m_type = AIPointOfInterestType::None;
                poi->m_power = 0.0f;
                poi->m_radius = 0.0f;
            }));
}

void BirdPOIBehaviour::OnDestroy() {
    if (!m_eventManager) return;
    // Both handlers capture this, so they must not outlive the component.
    m_eventManager->RemoveHandler<ActivateSlingshotEventArgs>(m_activateKey);
    m_eventManager->RemoveHandler<ShootableAbortedFireAttemptEventArgs>(m_abortKey);
}

float BirdPOIBehaviour::GetDistanceToPigs() const {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    Engine::Vector3 bird = Transform()->Position();
    std::vector<float> pigs;
    std::optional<float> boss;
    if (room != nullptr && room->AIPointOfInterestManager() != nullptr) {
        for (const auto& entry : room->AIPointOfInterestManager()->m_pois) {
            AIPointOfInterest* poi = entry.Get();
            if (poi == nullptr) continue;
            float distance = Engine::Vector3::Distance(bird, poi->Transform()->Position());
            // Skips a point of interest at the bird's own position, such as one on the bird
            // itself; the negated form also drops a NaN distance.
            if (!(distance > 0.0f)) continue;
            // With several bosses the last one in the list decides the distance.
            if (poi->m_source == AIPointOfInterestSource::Pig) pigs.push_back(distance);
            else if (poi->m_source == AIPointOfInterestSource::Boss) boss = distance;
        }
    }
    float distance = 80.0f;
    if (boss) {
        distance = *boss;
    } else if (pigs.size() == 1) {
        distance = pigs.front();
    } else if (pigs.size() >= 2) {
        std::sort(pigs.begin(), pigs.end());
        // Picks the nearest of 2 or 3 pigs and the second nearest of 4 or 5. One pig is handled
        // above because 1 / 2 - 1 would wrap around in size_t.
        distance = pigs[pigs.size() / 2 - 1];
    }
    Shootable* shootable = m_shootable.Get();
    Slingshot* slingshot = shootable != nullptr ? shootable->Slingshot() : nullptr;
    if (slingshot == nullptr && room != nullptr) slingshot = room->Slingshot();
    float pullBack = slingshot != nullptr ? slingshot->PullBackDistance() : 0.0f;
    // With pigs at 10, 20 and 30 and a pull-back of 4 the radius is 10 + 4 + 5 = 19.
    return distance + pullBack + 5.0f;
}

Engine::Rigidbody2D* CollisionDetectionControl::Body() {
    // Looks the body up again whenever the reference is empty, so one added after this component
    // is still found.
    if (m_rb.Get() == nullptr) m_rb = GetComponent<Engine::Rigidbody2D>();
    return m_rb.Get();
}

void CollisionDetectionControl::LateUpdate() {
    Engine::Rigidbody2D* body = m_useVelocityLimit ? Body() : nullptr;
    if (body == nullptr) return;
    // The comparison is strict: at exactly the limit the body is discrete.
    body->SetCollisionDetectionMode(body->Velocity().Magnitude() > m_continousDetectionVelocityLimit
                                        ? Engine::CollisionDetectionMode2D::Continuous
                                        : Engine::CollisionDetectionMode2D::Discrete);
}

void CollisionDetectionControl::OnCollisionEnter2D(const Engine::Collision2D&) {
    if (!m_turnDiscreteOnCollision) return;
    if (Engine::Rigidbody2D* body = Body()) body->SetCollisionDetectionMode(Engine::CollisionDetectionMode2D::Discrete);
}

}  // namespace Brask::Tezra::Run
