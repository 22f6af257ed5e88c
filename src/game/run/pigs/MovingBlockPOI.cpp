/*
 * A spawner on a block samples its speed about every tenth of a second and joins or leaves a
 * shared fear point obtained from the current room's manager. The point keeps the list of its
 * spawners and from it works out its position and power in each Update. When the list runs empty,
 * the point destroys its own game object.
 */
#include "game/run/pigs/MovingBlockPOI.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

namespace {

constexpr float kCheckInterval = 0.1f;
constexpr int32_t kMaxSpreadFrames = 5;

float SpeedOf(const KXBehaviour& behaviour) {
    auto* body = behaviour.GetComponent<Engine::Rigidbody2D>();
    return body != nullptr ? body->Velocity().Magnitude() : 0.0f;
}

}  // namespace

// --- MovingBlockPOI ---

void MovingBlockPOI::AddSpawner(MovingBlockPOISpawner* spawner) {
    if (spawner == nullptr) return;
    // A spawner listed twice would weigh double in both the mean position and the power.
    for (const Engine::Ref<MovingBlockPOISpawner>& listed : m_poiSpawners) {
        if (listed == spawner) return;
    }
    m_poiSpawners.emplace_back(spawner);
}

void MovingBlockPOI::RemoveSpawner(MovingBlockPOISpawner* spawner) {
    for (auto it = m_poiSpawners.begin(); it != m_poiSpawners.end(); ++it) {
        if (*it == spawner) {
            m_poiSpawners.erase(it);
            break;
        }
    }
    if (m_poiSpawners.empty()) Destroy(GameObject());
}

void MovingBlockPOI::Start() {
    // Type and source are set before the base Start, so that it already sees them.
    m_type = AIPointOfInterestType::Fear;
    m_source = AIPointOfInterestSource::Block;
    AIPointOfInterest::Start();
}

void MovingBlockPOI::Update() {
    AIPointOfInterest::Update();
    Follow();
}

void MovingBlockPOI::Follow() {
    // Walks backwards so that erasing an entry does not shift the ones still to be visited.
    for (size_t i = m_poiSpawners.size(); i-- > 0;) {
        MovingBlockPOISpawner* spawner = m_poiSpawners[i].Get();
        if (spawner == nullptr || !spawner->IsActiveAndEnabled()) {
            m_poiSpawners.erase(m_poiSpawners.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Leaving here also keeps the mean below from dividing by zero.
    if (m_poiSpawners.empty()) {
        Destroy(GameObject());
        return;
    }
    Engine::Vector3 sum{};
    for (const Engine::Ref<MovingBlockPOISpawner>& spawner : m_poiSpawners) sum += spawner->Transform()->Position();
    Transform()->SetPosition(sum / static_cast<float>(m_poiSpawners.size()));
    // With the default of 5 per block, three moving blocks give a power of 15.
    m_power = m_POIPowerPerBlock * static_cast<float>(m_poiSpawners.size());
}

// --- MovingBlockPOISpawner ---

void MovingBlockPOISpawner::Start() { StartCoroutine(Watch()); }

Engine::Routine MovingBlockPOISpawner::Watch() {
    // A random wait of 0 to 5 frames keeps blocks that start together from all checking in the
    // same frame; it is drawn anew after each interval.
    for (int32_t frames = Engine::Random::Range(0, kMaxSpreadFrames + 1); frames > 0; --frames) co_yield nullptr;
    while (true) {
        Check();
        co_yield Engine::WaitForSeconds(kCheckInterval);
        for (int32_t frames = Engine::Random::Range(0, kMaxSpreadFrames + 1); frames > 0; --frames) co_yield nullptr;
    }
}

void MovingBlockPOISpawner::Check() {
    const float speed = SpeedOf(*this);
    MovingBlockPOI* current = m_currentMovingBlockPOI.Get();
    if (current == nullptr) {
        // The threshold itself counts as moving: at a setting of 2, speed 2 joins and 1.9 does
        // not. With a setting of 0 even a resting block joins.
        if (speed < m_spawnPOISpeed) return;
        auto runInfo = ::ServiceLocator<RunInfo>::Service();
        IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
        AIPointOfInterestManager* manager = room != nullptr ? room->AIPointOfInterestManager() : nullptr;
        if (manager == nullptr) return;
        MovingBlockPOI* poi = manager->TryToSpawnMovingBlockPOI(Transform()->Position());
        poi->AddSpawner(this);
        m_currentMovingBlockPOI = poi;
    } else if (speed < m_spawnPOISpeed) {
        // The reference is cleared first because RemoveSpawner may destroy the point when this was
        // its last block.
        m_currentMovingBlockPOI = nullptr;
        current->RemoveSpawner(this);
    }
}

}  // namespace Brask::Tezra::Run
