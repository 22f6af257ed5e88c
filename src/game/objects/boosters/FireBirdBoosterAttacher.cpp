/*
 * Sets a bird alight as it enters the slingshot and puts it out as it leaves. No state is kept
 * between the two calls: eligibility is asked of the services on every attach, and detaching finds
 * the ring again by searching below the bird.
 */
#include "game/objects/boosters/FireBirdBoosterAttacher.h"

#include "commons/system/ServiceLocator.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/spells/ShootableSpell.h"
#include "game/objects/props/CharacterProps.h"
#include "game/ports/saga/BoosterProvider.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

void FireBirdBoosterAttacher::AttachBirdOnFireBoosterIfEligible(Shootable* shootable,
                                                                const Engine::GameObject* fireRingTemplate) {
    if (shootable == nullptr || shootable->GetComponent<ShootableSpell>() != nullptr) return;
    auto boosters = ::ServiceLocator<Saga::IBoosterProvider>::Service();
    if (!boosters || !boosters->IsAvailable(Saga::Booster::BirdOnFire)) return;
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    const IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    // Without a run info or a current run, nothing counts as fired yet, so the bird still gets its
    // ring.
    if (run != nullptr && run->HasFiredNonSpell()) return;
    Engine::GameObject* ring = FireRingExplosive::AttachToBird(shootable->GameObject(), fireRingTemplate, 1.0f);
    // Attaching can yield no ring, hence the check before turning it.
    if (ring != nullptr) ring->Transform()->SetEulerAngles({0.0f, kFireRingYaw, 0.0f});
}

void FireBirdBoosterAttacher::Detach(Shootable* shootable) {
    if (shootable == nullptr) return;
    if (auto* ring = shootable->GetComponentInChildren<FireRingExplosive>(true))
        Engine::Object::Destroy(ring->GameObject());
}

}  // namespace Brask::Tezra::Run
