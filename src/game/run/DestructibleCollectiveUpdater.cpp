/*
 * Empties the pool and destroy queues, looks for a falling tower, then samples part of the
 * registered list. ScheduleDestruction only queues; Update does the work, pooling first because a
 * refused object moves to the destroy queue and must go in the same frame. The lists hold
 * Engine::Ref entries, so each step of Update calls Get and skips null results. m_towerIsFalling
 * gates detection: DetectFallingTower sets it, and the delayed chain TowerCrash, then
 * TowerMayFall, clears it.
 */
#include "game/run/DestructibleCollectiveUpdater.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/run/Destructible.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Run {

namespace {
DestructibleCollectiveUpdater* g_instance = nullptr;
constexpr int32_t kSilentTowerLevel = 1000;
}  // namespace

DestructibleCollectiveUpdater::DestructibleCollectiveUpdater() {
    m_destructibles.reserve(200);
    m_destructiblesToDestroy.reserve(100);
    m_destructiblesToPool.reserve(20);
    // Invoke names its target by string, so these names must match the ones passed in
    // DetectFallingTower and TowerCrash.
    RegisterInvokable("TowerCrash", &DestructibleCollectiveUpdater::TowerCrash);
    RegisterInvokable("TowerMayFall", &DestructibleCollectiveUpdater::TowerMayFall);
}

DestructibleCollectiveUpdater::~DestructibleCollectiveUpdater() {
    // The comparison keeps the end of another component of this class from clearing the pointer to
    // the current instance.
    if (g_instance == this) g_instance = nullptr;
}

DestructibleCollectiveUpdater* DestructibleCollectiveUpdater::Instance() noexcept { return g_instance; }

DestructibleCollectiveUpdater* DestructibleCollectiveUpdater::CreateInstance() {
    if (g_instance == nullptr) {
        // g_instance is set only here, so a component added in another way is not what Instance
        // returns.
        g_instance = Engine::GameObject::Create(kObjectName)->AddComponent<DestructibleCollectiveUpdater>();
    }
    return g_instance;
}

void DestructibleCollectiveUpdater::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

void DestructibleCollectiveUpdater::Start() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    // Stays null without a RunInfo service or a current run; CurrentRun then tries again on each
    // call. Once found, the pointer is kept.
    m_currentRun = runInfo ? runInfo->CurrentRun() : nullptr;
}

IRun* DestructibleCollectiveUpdater::CurrentRun() {
    // Made before the run set itself: take it as soon as there is one.
    if (m_currentRun == nullptr) Start();
    return m_currentRun;
}

void DestructibleCollectiveUpdater::Register(Destructible* destructible) { m_destructibles.emplace_back(destructible); }

void DestructibleCollectiveUpdater::Unregister(Destructible* destructible) {
    auto it = std::find_if(m_destructibles.begin(), m_destructibles.end(),
                           [destructible](const Engine::Ref<Destructible>& ref) { return ref.Get() == destructible; });
    if (it != m_destructibles.end()) m_destructibles.erase(it);
}

void DestructibleCollectiveUpdater::ScheduleDestruction(Destructible* destructible) {
    // The pointer is read here, so it must not be null.
    if (destructible->GUID.empty() || !m_usePooling) {
        m_destructiblesToDestroy.emplace_back(destructible);
    } else {
        m_destructiblesToPool.emplace_back(destructible);
    }
}

void DestructibleCollectiveUpdater::Update() {
    PoolScheduled();
    DestroyScheduled();
    if (!m_towerIsFalling) DetectFallingTower();
    UpdateSlice();
}

void DestructibleCollectiveUpdater::PoolScheduled() {
    if (m_destructiblesToPool.empty()) return;
    auto pool = ::ServiceLocator<ILevelObjectPool>::Service();
    const std::vector<Engine::Ref<Destructible>> scheduled = std::move(m_destructiblesToPool);
    // A moved-from vector has unspecified contents, so it is cleared before reuse. Anything
    // scheduled for pooling while the loop runs lands in this member and waits for the next frame
    // instead of disturbing the iteration.
    m_destructiblesToPool.clear();
    for (const Engine::Ref<Destructible>& ref : scheduled) {
        Destructible* destructible = ref.Get();
        if (destructible == nullptr) continue;
        // Without a pool service each live entry counts as refused and goes to the destroy queue.
        if (!pool || !pool->PoolObject(destructible->GUID, destructible->GameObject())) {
            m_destructiblesToDestroy.push_back(ref);
        }
    }
}

void DestructibleCollectiveUpdater::DestroyScheduled() {
    if (m_destructiblesToDestroy.empty()) return;
    const std::vector<Engine::Ref<Destructible>> scheduled = std::move(m_destructiblesToDestroy);
    m_destructiblesToDestroy.clear();
    for (const Engine::Ref<Destructible>& ref : scheduled) {
        Destructible* destructible = ref.Get();
        if (destructible == nullptr) continue;
        try {
            Engine::Object::Destroy(destructible->GameObject());
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("Destroying a dead destructible failed: ") + error.what());
        }
    }
}

void DestructibleCollectiveUpdater::DetectFallingTower() {
    std::vector<float> spins;
    for (const Engine::Ref<Destructible>& ref : m_destructibles) {
        Destructible* destructible = ref.Get();
        Engine::Rigidbody2D* body = destructible != nullptr ? destructible->CachedRigidbody2D.Get() : nullptr;
        if (body == nullptr) continue;
        float spin = body->AngularVelocity();
        // The comparison is signed and strict: 5.1 is collected, 5.0 and -8 are not.
        if (spin > kMinSpin) spins.push_back(spin);
    }
    // Besides skipping hopeless searches, this keeps size() - 1 below from wrapping around on an
    // empty list.
    if (spins.size() < static_cast<size_t>(kMinSpinningBodies)) return;
    bool falling = false;
    for (size_t i = spins.size() - 1; i >= 1 && !falling; --i) {
        // The group starts with candidate i and takes every j (i itself again when it is among them).
        size_t group = 1;
        for (size_t j = spins.size() - 1; j-- > 0;) {
            // With 16 spins and i = 15, j runs from 14 down to 0, and 14 matches raise group from
            // 1 to 15, which is enough. Rates of 8.0 and 8.1 match; 8.0 and 8.3 do not.
            if (std::fabs(spins[j] - spins[i]) < kSpinTolerance) ++group;
        }
        falling = group >= kMinTowerGroup;
    }
    if (!falling) return;
    // Set before the level check, so the early return leaves the flag up with no TowerMayFall
    // pending to clear it.
    m_towerIsFalling = true;
    IRun* run = CurrentRun();
    if (run != nullptr && run->StartRunInfo() && run->StartRunInfo()->TotalLevelNumber == kSilentTowerLevel) return;
    Audio::AudioManagerPort::PostEvent(kTowerFallEvent);
    Invoke("TowerCrash", kTowerCrashDelay);
}

void DestructibleCollectiveUpdater::TowerCrash() {
    Audio::AudioManagerPort::PostEvent(kTowerCrashEvent);
    // Detection resumes 2.5 + 5.25 = 7.75 s after the fall was detected.
    Invoke("TowerMayFall", kTowerRestDelay);
}

void DestructibleCollectiveUpdater::TowerMayFall() { m_towerIsFalling = false; }

void DestructibleCollectiveUpdater::UpdateSlice() {
    const int32_t count = static_cast<int32_t>(m_destructibles.size());
    // The list may have shrunk since the last frame, so the saved index is checked before use.
    if (m_index >= count) m_index = 0;
    // With 200 entries a slice is 50, so a full pass takes four frames; with 3 entries 3 / 4 is 0
    // and max makes it 1. An empty list gives end = 0 and no iteration.
    const int32_t end = std::min(count, m_index + std::max(1, count / 4));
    IRun* run = CurrentRun();
    const float now = Engine::Time::TimeSinceLevelLoad();
    int32_t index = m_index;
    for (; index < end; ++index) {
        Destructible* destructible = m_destructibles[static_cast<size_t>(index)].Get();
        if (destructible == nullptr) continue;
        Engine::Rigidbody2D* body = destructible->CachedRigidbody2D.Get();
        if (body == nullptr) continue;
        const Engine::Vector2 velocity = body->Velocity();
        // At now = 25 a collision at 16 still counts as recent (9 s), one at 15 does not (10 s).
        const bool recentContact = now - destructible->TimeOfLastCollision < kMovingSecondsAfterCollision ||
                                   destructible->IgnoreTimeSinceLastCollision();
        if (recentContact && !destructible->IgnoreReportMoving() && velocity.SqrMagnitude() > 1.0f && run != nullptr) {
            run->DestructableMoved(destructible);
        }
        // Checked after the movement report, so a body can be reported as moving in the same frame
        // in which it dies.
        if (body->Position().y < destructible->AutoDestroyHeight()) {
            destructible->Die(0.0f, true, false, true);
            // Leaves before ++index, so the next frame starts at this same slot, and the list is
            // not read again in this frame after Die.
            break;
        }
        destructible->CachedVelocity = velocity;
    }
    m_index = index;
}

}  // namespace Brask::Tezra::Run
