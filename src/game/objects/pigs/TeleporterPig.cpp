/*
 * Watches a pig for danger each frame and moves it elsewhere through a coroutine. Awake gathers
 * the room's tower slots, pig slots and destinations once, and the searches later draw on those
 * lists. Update checks the sleep state, the teleports left and the cooldown, then lets the two
 * escape handlers start TeleportRoutine. The routine asks TryToGetDestination for a place, holds
 * m_isTeleporting while the effect travels, and settles the count and cooldown at the end. That
 * flag is what keeps Update from starting a second teleport during the first.
 */
#include "game/objects/pigs/TeleporterPig.h"

#include <algorithm>
#include <random>

#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/birds/Shootable.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/pigs/PigAIContracts.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

namespace {

// A generator of its own for the slot shuffles: they do not follow the run's seed.
template <class T>
void ShuffleFresh(std::vector<T>& list) {
    std::mt19937 generator{std::random_device{}()};
    std::shuffle(list.begin(), list.end(), generator);
}

}  // namespace

void TeleporterPig::Awake() {
    FunctionalPig::Awake();
    m_aiControllerPig = GetComponentInChildren<IPigAIState>(true);
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    Engine::GameObject* roomObject = room != nullptr ? room->SceneObject() : nullptr;
    if (roomObject != nullptr) {
        for (Level::TowerSlot* slot : roomObject->GetComponentsInChildren<Level::TowerSlot>(true)) {
            m_towerSlots.emplace_back(slot);
        }
        for (TeleportDestination* destination : roomObject->GetComponentsInChildren<TeleportDestination>(true)) {
            m_teleportDestinations.emplace_back(destination);
            // The first destination in hierarchy order that asks to be forced wins; later ones are
            // kept only as ordinary destinations.
            if (m_forcedDestination.Get() == nullptr && destination->AlwaysTeleportHere()) {
                m_forcedDestination = destination;
            }
        }
    }
    // Pig slots are taken only from below tower slots, so one placed elsewhere in the room is not
    // a candidate. This loop needs m_towerSlots to be filled already.
    for (const auto& slot : m_towerSlots) {
        for (Level::PigSlot* pigSlot : slot->GetComponentsInChildren<Level::PigSlot>(true)) {
            m_pigSlots.emplace_back(pigSlot);
        }
    }
    m_numberOfTeleportsLeft = m_maxNumberOfTeleports;
    m_pigComponent = GetComponent<Pig>();
    m_shootableTracker = GetComponentInChildren<ShootableTracker>(true);
}

void TeleporterPig::Start() { m_onHasTeleportedVisualToggle = GetComponentInChildren<VisualToggle>(true); }

void TeleporterPig::Update() {
    if (m_isTeleporting) return;
    // A sleeping pig neither escapes nor runs down its cooldown.
    if (m_aiControllerPig != nullptr && m_aiControllerPig->IsSleeping()) return;
    if (m_cooldownTimer > 0.0f) m_cooldownTimer -= Engine::Time::DeltaTime();
    if (m_numberOfTeleportsLeft <= 0 || m_cooldownTimer > 0.0f) return;
    HandleHighVelocityEscape();
    // If the velocity check has already set the flag, the bird check must not start another
    // routine in the same frame.
    if (!m_isTeleporting) HandleShootableEscape();
}

void TeleporterPig::HandleHighVelocityEscape() {
    const Engine::Rigidbody2D* body = m_rigidbody.Get();
    // The limit itself does not trigger: with 12, a speed of 12 stays put and 12.1 escapes. The
    // bird distance below does include its limit.
    if (body != nullptr && body->Velocity().Magnitude() > m_velocityBeforeTeleporting) {
        StartCoroutine(TeleportRoutine());
    }
}

void TeleporterPig::HandleShootableEscape() {
    ShootableTracker* tracker = m_shootableTracker.Get();
    Shootable* bird = tracker != nullptr ? tracker->GetFirstShootable() : nullptr;
    if (bird == nullptr) return;
    if ((bird->Transform()->Position() - Transform()->Position()).Magnitude() <= m_birdDistanceBeforeTeleporting) {
        StartCoroutine(TeleportRoutine());
    }
}

bool TeleporterPig::IsDestinationFarAwayEnough(Engine::Vector3 position) const {
    return (position - Transform()->Position()).Magnitude() > kMinTeleportDistance;
}

bool TeleporterPig::WouldPigFitInPosition(Engine::Vector3 position) const {
    // The circle is lifted by its radius plus 0.1, so the ground the pig will stand on does not
    // count as an obstacle. With a radius of 0.4 the centre is 0.5 above the point and the
    // circle's lowest edge 0.1 above it.
    const Engine::Vector2 centre(position.x, position.y + m_overlapCheckRadius + 0.1f);
    return Engine::Physics2D::OverlapCircle(centre, m_overlapCheckRadius) == nullptr;
}

bool TeleporterPig::IsGroundRightUnderneathPosition(Engine::Vector3 position) const {
    const Engine::RaycastHit2D hit =
        Engine::Physics2D::Raycast(position, {0.0f, -1.0f}, kGroundCheckDistance, m_groundRayCastLayerMask);
    // Only the one hit returned is examined, so a trigger hit counts as no ground.
    return hit && !hit.collider->IsTrigger();
}

Engine::Vector3 TeleporterPig::GetClosestGroundUnderPosition(Engine::Vector3 position) const {
    const Engine::RaycastHit2D hit =
        Engine::Physics2D::Raycast(position, {0.0f, -1.0f}, kGroundSearchDistance, m_groundRayCastLayerMask);
    if (hit && !hit.collider->IsTrigger()) return {hit.point.x, hit.point.y, 0.0f};
    return position;
}

bool TeleporterPig::TryToGetDesignerPlacedDestination(Engine::Vector3& destination) const {
    // A forced destination skips the chance roll, and no designer-placed destination is tested for
    // distance, room or ground.
    if (const TeleportDestination* forced = m_forcedDestination.Get()) {
        destination = forced->Transform()->Position();
        return true;
    }
    // The chance is rolled anew on each search: 0 rules these destinations out, and 0.5 uses them
    // about half the time. A failed roll or a destroyed destination passes the search on to the
    // pig slots.
    if (m_teleportDestinations.empty() || Engine::Random::Value() >= m_chanceToGoToTeleportDestination) return false;
    const auto index = Engine::Random::Range(0, static_cast<int32_t>(m_teleportDestinations.size()));
    const TeleportDestination* chosen = m_teleportDestinations[static_cast<size_t>(index)].Get();
    if (chosen == nullptr) return false;
    destination = chosen->Transform()->Position();
    return true;
}

bool TeleporterPig::TryToGetPigSlotDestination(Engine::Vector3& destination) {
    // After the shuffle, taking the first slot that passes the tests amounts to a random pick
    // among the suitable ones.
    ShuffleFresh(m_pigSlots);
    for (const auto& slot : m_pigSlots) {
        const Level::PigSlot* pigSlot = slot.Get();
        if (pigSlot == nullptr) continue;
        if (pigSlot->m_pigType != Level::PigType::Medium && pigSlot->m_pigType != Level::PigType::Large) continue;
        const Engine::Vector3 position = pigSlot->Transform()->Position();
        if (IsDestinationFarAwayEnough(position) && WouldPigFitInPosition(position) &&
            IsGroundRightUnderneathPosition(position)) {
            destination = position;
            return true;
        }
    }
    return false;
}

bool TeleporterPig::TryToGetDestinationOnTopOfTower(Engine::Vector3& destination) {
    // Destroyed slots are removed first because the code below dereferences the remaining ones
    // without a null check.
    std::erase_if(m_towerSlots, [](const Engine::Ref<Level::TowerSlot>& slot) { return slot.Get() == nullptr; });
    if (m_towerSlots.empty()) return false;
    // Each attempt draws a new slot and a new horizontal offset, so a blocked or too near spot can
    // be followed by a better one. After kTowerTopAttempts failures the search gives up.
    for (int32_t attempt = 0; attempt < kTowerTopAttempts; ++attempt) {
        ShuffleFresh(m_towerSlots);
        Level::TowerSlot* preferred = nullptr;
        Level::TowerSlot* fallback = nullptr;
        for (const auto& ref : m_towerSlots) {
            Level::TowerSlot* slot = ref.Get();
            switch (slot->m_towerType) {
                case Level::TowerType::Small:
                case Level::TowerType::Medium:
                case Level::TowerType::Large:
                case Level::TowerType::ExtraSmall:
                case Level::TowerType::ExtraLarge:
                    // The loop runs on, so the last match in the shuffled order is used. A
                    // Floating slot serves only when there is no sized tower, and other types only
                    // when there is neither.
                    preferred = slot;
                    break;
                case Level::TowerType::Floating:
                    fallback = slot;
                    break;
                default:
                    break;
            }
        }
        Level::TowerSlot* slot = preferred != nullptr ? preferred : fallback;
        if (slot == nullptr) {
            slot =
                m_towerSlots[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(m_towerSlots.size())))]
                    .Get();
        }
        const Engine::Vector2 size = slot->GetSlotSize();
        const Engine::Vector3 at = slot->Transform()->Position();
        // The ray starts 1 above the slot's height, within the middle 60% of its width. A slot at
        // (50, 0) sized 10 by 8 gives x from 47 to 53 and a start at y 9, from which the ground is
        // searched downwards.
        const Engine::Vector3 candidate = GetClosestGroundUnderPosition(
            {at.x + Engine::Random::Range(-0.3f * size.x, 0.3f * size.x), at.y + size.y + 1.0f, at.z});
        if (IsDestinationFarAwayEnough(candidate) && WouldPigFitInPosition(candidate)) {
            destination = candidate;
            return true;
        }
    }
    return false;
}

bool TeleporterPig::TryToGetDestination(Engine::Vector3& destination) {
    // The order of the calls is the order of preference, and a later search runs only if the
    // earlier ones failed. Each writes destination only when it returns true.
    return TryToGetDesignerPlacedDestination(destination) || TryToGetPigSlotDestination(destination) ||
           TryToGetDestinationOnTopOfTower(destination);
}

Engine::Routine TeleporterPig::TeleportRoutine() {
    Engine::Vector3 destination;
    // Leaving here, before any state has changed, keeps the teleport count and cooldown as they
    // were.
    if (!TryToGetDestination(destination)) co_return;
    if (VisualToggle* toggle = m_onHasTeleportedVisualToggle.Get()) toggle->Toggle(false);
    BusSubscriptions::Send(PigStartedTeleportingEventArgs(this, GameObject()));
    Engine::GameObject* effect = nullptr;
    if (const VisualEffect* moving = m_teleportMovingEffectTemplate.Get()) {
        effect =
            Engine::Object::Instantiate(moving->GameObject(), Transform()->Position(), Engine::Quaternion::Identity());
    }
    // The effect may be destroyed while the routine is suspended, so it is held by Ref and looked
    // up again after each yield.
    Engine::Ref<Engine::GameObject> movingEffect = effect;
    m_isTeleporting = true;
    // The start has to be read before the pig is moved below, or the effect would have no path to
    // travel.
    const Engine::Vector3 start = effect != nullptr ? effect->Transform()->Position() : Transform()->Position();
    if (Pig* pig = m_pigComponent.Get()) pig->FreezeAndHide(true);
    Transform()->SetPositionAndRotation(destination, Engine::Quaternion::Identity());
    // The body is moved along with the transform so that physics and scene agree on the new place.
    // The pig is at its destination from here on, hidden until the effect arrives.
    if (Engine::Rigidbody2D* body = m_rigidbody.Get()) {
        body->SetPosition(destination);
        body->SetRotation(0.0f);
    }
    float elapsed = 0.0f;
    // With a duration of 0.38 and frames of 0.1, t runs 0.26, 0.53, 0.79 and then 1, clamped from
    // 1.05. A duration of 0 skips the loop, and the teleport finishes without a yield.
    while (elapsed < m_teleportDuration) {
        elapsed += Engine::Time::DeltaTime();
        if (Engine::GameObject* moving = movingEffect.Get()) {
            const float t = m_teleportDuration > 0.0f ? Engine::Mathf::Clamp01(elapsed / m_teleportDuration) : 1.0f;
            moving->Transform()->SetPosition(Engine::Vector3::Lerp(start, destination, t));
        }
        co_yield nullptr;
    }
    if (Engine::GameObject* moving = movingEffect.Get()) Engine::Object::Destroy(moving);
    if (Pig* pig = m_pigComponent.Get()) pig->FreezeAndHide(false);
    // The flag, count and cooldown are settled before the event goes out, so its listeners see the
    // finished state.
    m_isTeleporting = false;
    --m_numberOfTeleportsLeft;
    m_cooldownTimer = m_cooldownBetweenTeleports;
    BusSubscriptions::Send(PigFinishedTeleportingEventArgs(this, GameObject()));
}

}  // namespace Brask::Tezra::Run
