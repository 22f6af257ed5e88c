/*
 * Links a quantum pig with one object of its room so that the end of either reaches the other.
 * Init picks an effect by the pig's order in the room, puts a copy of it on the pig and marks the
 * linked object. From then on the pig's death listener notifies the object, and OnObjectDestroy
 * starts the pig's delayed death. m_linkedObject is shared by both directions and is cleared when
 * the object goes first.
 */
#include "game/objects/pigs/QuantumPig.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/animation/Animator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/level/construction/Tower.h"
#include "game/objects/props/Prop.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run {

void QuantumPig::Awake() {
    if (Tezra::Run::Destructible* destructible = Destructible()) {
        // Kept so that OnDestroy removes the token from the same destructible that issued it.
        m_subscribed = destructible;
        m_diedToken = destructible->AddOnDieListener([this](bool silently) { OnDie(silently); });
    }
}

void QuantumPig::OnDestroy() {
    if (Tezra::Run::Destructible* destructible = m_subscribed.Get()) destructible->RemoveOnDieListener(m_diedToken);
    m_subscribed = nullptr;
}

void QuantumPig::Init(IRoom* room) {
    Pig::Init(room);
    const QuantumPigEffect* effect = GetQuantumEffectBasedOnIndex(GetQuantumPigIndex());
    if (effect == nullptr) {
        // No effect of this pig's order: it stays unlinked, and an object level construction gave
        // it is freed for others.
        if (QuantumPigLinkedObject* given = m_linkedObject.Get()) Engine::Object::Destroy(given);
        m_linkedObject = nullptr;
        return;
    }
    CreateQuantumEffect(effect);
    // An object already set through SetLinkedObject is kept; one is sought only when there is
    // none.
    if (m_linkedObject.Get() == nullptr) CreateLinkedObjectComponent();
    if (QuantumPigLinkedObject* linked = m_linkedObject.Get()) linked->SetAsLinkedWithQuantumPig(this, effect);
}

void QuantumPig::SetLinkedObject(QuantumPigLinkedObject* linked) { m_linkedObject = linked; }

int32_t QuantumPig::GetQuantumPigIndex() const {
    const IRoom* room = Room();
    if (room == nullptr) return 0;
    int32_t index = 0;
    for (const Pig* pig : room->Pigs()) {
        // The pig leaves itself out, so the result is the same whether or not the room already
        // lists it: with two other quantum pigs present the index is 2. Pigs added later would
        // raise it, so it is meaningful while the room is being filled.
        if (pig != this && dynamic_cast<const QuantumPig*>(pig) != nullptr) ++index;
    }
    return index;
}

QuantumPigEffect* QuantumPig::GetQuantumEffectBasedOnIndex(int32_t index) const {
    // A room with more quantum pigs than configured effects ends here, and Init then leaves the
    // surplus pigs unlinked.
    if (index < 0 || static_cast<size_t>(index) >= m_quantumEffect.size()) return nullptr;
    return m_quantumEffect[static_cast<size_t>(index)].Get();
}

QuantumPigEffect* QuantumPig::CreateQuantumEffect(const QuantumPigEffect* effect) {
    if (effect == nullptr) return nullptr;
    Engine::Transform* parent = m_quantumEffectParent.Get();
    if (parent == nullptr) parent = Transform();
    Engine::GameObject* instance = Engine::Object::Instantiate(effect->GameObject(), parent, false);
    // The local transform is reset so that the copy sits exactly on its parent, whatever placement
    // the template carries.
    instance->Transform()->SetLocalPosition(Engine::Vector3::Zero());
    instance->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    instance->Transform()->SetLocalScale(Engine::Vector3::One() * QUANTUM_EFFECT_SCALE);
    // The copy is remembered because OnObjectDestroy triggers the animation on it, not on the
    // template.
    m_instanceEffect = instance->GetComponent<QuantumPigEffect>();
    return m_instanceEffect.Get();
}

std::vector<RoomItem*> QuantumPig::GetAllAvailableLinkedObjectsInRoom(const IRoom* room) {
    std::vector<RoomItem*> candidates;
    if (room == nullptr) return candidates;
    // The order of collection, TNT first, then tower blocks, then props, decides ties in
    // GetLinkedObject.
    for (const TNTBlock* tnt : room->TntBlocks()) {
        if (tnt == nullptr) continue;
        if (auto* item = tnt->GetComponent<RoomItem>()) candidates.push_back(item);
    }
    for (const Tower* tower : room->Towers()) {
        if (tower == nullptr) continue;
        for (const auto& block : tower->Blocks) {
            if (Block* alive = block.Get()) candidates.push_back(alive);
        }
    }
    for (const Tower* tower : room->Towers()) {
        if (tower == nullptr) continue;
        for (const auto& prop : tower->Props) {
            if (Prop* alive = prop.Get()) candidates.push_back(alive);
        }
    }
    // An item that already carries a link belongs to another pig, so it is dropped to keep one pig
    // per object.
    std::erase_if(candidates,
                  [](const RoomItem* item) { return item->GetComponent<QuantumPigLinkedObject>() != nullptr; });
    return candidates;
}

std::vector<int32_t> QuantumPig::GetSortedAffinityIds(const QuantumPigAffinityList* list) {
    std::vector<int32_t> ids;
    if (list == nullptr) return ids;
    std::vector<QuantumPigAffinityBlock> blocks = list->Blocks();
    // Higher priority comes first and equal priorities keep their list order: priorities 1, 5, 5
    // come out as second, third, first entry. The sort works on a copy, leaving the shared list
    // unchanged.
    std::stable_sort(
        blocks.begin(), blocks.end(),
        [](const QuantumPigAffinityBlock& a, const QuantumPigAffinityBlock& b) { return a.Priority() > b.Priority(); });
    for (const QuantumPigAffinityBlock& block : blocks) {
        if (const RoomItem* item = block.Block()) ids.push_back(item->ID());
    }
    return ids;
}

RoomItem* QuantumPig::GetLinkedObject() const {
    const std::vector<int32_t> ranking = GetSortedAffinityIds(m_affinityList.get());
    RoomItem* best = nullptr;
    // An ID missing from the ranking gets rank ranking.size(), which is never below this start
    // value, so unranked items are not chosen and an empty ranking returns null.
    size_t bestRank = ranking.size();
    for (RoomItem* candidate : GetAllAvailableLinkedObjectsInRoom(Room())) {
        const size_t rank =
            static_cast<size_t>(std::find(ranking.begin(), ranking.end(), candidate->ID()) - ranking.begin());
        // With ranking 7, 3, 9 and candidate IDs 9, 3, 3 the ranks are 2, 1, 1, and the first
        // candidate with ID 3 wins.
        if (rank < bestRank) {  // strictly better: equals keep candidate order
            best = candidate;
            bestRank = rank;
        }
    }
    return best;
}

QuantumPigLinkedObject* QuantumPig::CreateLinkedObjectComponent(RoomItem* item) {
    if (item == nullptr) return nullptr;
    auto* linked = item->GetComponent<QuantumPigLinkedObject>();
    // An existing component is reused, so an item does not collect a second one.
    if (linked == nullptr) linked = item->GameObject()->AddComponent<QuantumPigLinkedObject>();
    m_linkedObject = linked;
    return linked;
}

void QuantumPig::OnObjectDestroy() {
    // Cleared before the pig dies, so OnDie finds no link and does not notify an object that is
    // already going.
    m_linkedObject = nullptr;
    StartCoroutine(DestroyPigWithDelay(TimeToAwaitToDestroyLinkedObject));
    if (QuantumPigEffect* effect = m_instanceEffect.Get()) {
        if (Engine::Animator* animator = effect->Animator()) animator->SetTrigger(PulsingAnimationTrigger);
    }
}

void QuantumPig::OnDie(bool) {
    QuantumPigLinkedObject* linked = m_linkedObject.Get();
    // A linked object that also has an Absorbable component is not told of the pig's death.
    if (linked == nullptr || linked->GetComponent<Absorbable>() != nullptr) return;
    linked->OnPigDestroy();
}

Engine::Routine QuantumPig::DestroyPigWithDelay(float delay) {
    co_yield Engine::WaitForSeconds(delay);
    // Going through KillPig keeps the death scored, and if the pig died during the wait its
    // destructible ignores the call.
    KillPig(0.0f, false);
}

}  // namespace Brask::Tezra::Run
