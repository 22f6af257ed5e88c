/*
 * Puts a share of the scene's pigs to sleep and shows a curtain, once. Update runs the countdown
 * into TriggerSpell, which spawns the curtain, picks the pigs and destroys the spell's object. The
 * curtain is a separate object that ends itself by its own lifetime.
 */
#include "game/birds/spells/Lullaby.h"

#include <cmath>
#include <vector>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/Slingshot.h"
#include "game/run/AIControllerPig.h"
#include "game/run/IRoom.h"

namespace Brask::Tezra::Run {

void Lullaby::Update() {
    if (m_hasTriggered || !IsShootableFired()) return;
    m_triggerAfterSeconds -= Engine::Time::DeltaTime();
    if (m_triggerAfterSeconds > 0.0f) return;
    TriggerSpell();
}

void Lullaby::TriggerSpell() {
    if (m_hasTriggered) return;
    m_hasTriggered = true;
    ShootableSpell::TriggerSpell();
    SpawnCurtain();
    PutPigsToSleep(m_fractionOfPigsToAffect);
    Engine::Object::Destroy(GameObject());
}

void Lullaby::SpawnCurtain() const {
    const IRoom* room = CurrentRoom();
    const LullabyCurtain* curtain = m_curtainPrefab.Get();
    if (room == nullptr || curtain == nullptr) return;
    const Tezra::Run::Slingshot* slingshot = room->Slingshot();
    // Without a slingshot the curtain's offset is applied to a default vector instead.
    const Engine::Vector3 base = slingshot != nullptr ? slingshot->Transform()->Position() : Engine::Vector3();
    Engine::Object::Instantiate(curtain->GameObject(), base + curtain->OffsetFromSlingshot(),
                                Engine::Quaternion::Identity())
        ->SetActive(true);
}

int32_t Lullaby::PutPigsToSleep(float fraction) {
    std::vector<AIControllerPig*> candidates = Engine::Object::FindObjectsOfType<AIControllerPig>();
    // Rounds up, so a fraction above 0 reaches at least one pig if there is one: 0.5 of 5 gives 3.
    // Above 1 the loop stops when the candidates run out.
    const auto count = static_cast<int32_t>(std::ceil(fraction * static_cast<float>(candidates.size())));
    int32_t asleep = 0;
    for (; asleep < count && !candidates.empty(); ++asleep) {
        const int32_t pick = Engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
        candidates[static_cast<size_t>(pick)]->FallAsleep();
        // Removed so that no pig is picked twice.
        candidates.erase(candidates.begin() + pick);
    }
    return asleep;
}

void LullabyCurtain::Update() {
    m_lifeTime -= Engine::Time::DeltaTime();
    if (m_lifeTime < 0.0f) Engine::Object::Destroy(GameObject());
}

}  // namespace Brask::Tezra::Run
