/*
 * A spell that turns part of the current room's blocks to wood, in two timed stages run by Update.
 * Once the shootable is fired, m_triggerAfterSeconds counts down to TriggerSpell, which shows the
 * effect and hides the spell. m_triggerDelay then counts down to the conversion, after which the
 * spell's object is destroyed. The object must therefore outlive its own disappearance, and the
 * two flags keep each stage from running twice.
 */
#include "game/objects/spells/Woodifier.h"

#include <algorithm>
#include <charconv>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run {

void Woodifier::TriggerSpell() {
    ShootableSpell::TriggerSpell();
    TriggerEffects();
}

void Woodifier::TriggerEffects() {
    SpawnEffects();
    BecomeInvisible();
    // This flag starts the second countdown in Update, also when TriggerSpell is called from
    // elsewhere before the first has run out.
    m_hasSpawnedEffects = true;
}

void Woodifier::SpawnEffects() { SpawnEffect(m_worldEffect.Get(), Transform()->Position()); }

void Woodifier::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    if (!m_active && IsShootableFired()) m_active = true;
    if (m_active) {
        // The frame that triggers the spell also counts towards the second delay: with 0.01 s
        // left, a delay of 0.5 and a 0.02 s frame, the effect appears and m_triggerDelay is
        // already 0.48.
        m_triggerAfterSeconds -= deltaTime;
        if (m_triggerAfterSeconds <= 0.0f && !m_hasSpawnedEffects) TriggerSpell();
    }
    if (!m_hasSpawnedEffects || m_hasTurnedBlocks) return;
    m_triggerDelay -= deltaTime;
    if (m_triggerDelay > 0.0f) return;
    m_hasTurnedBlocks = true;
    TurnBlocksToWood();
}

void Woodifier::TurnBlocksToWood() {
    std::vector<Block*> candidates;
    if (IRoom* room = CurrentRoom(); room != nullptr && room->SceneObject() != nullptr) {
        // Passing true includes inactive blocks. A block without a Destructible is a candidate
        // too: it counts towards the share and can use up a pick, but is left unchanged.
        for (Block* block : room->SceneObject()->GetComponentsInChildren<Block>(true)) {
            const auto* destructible = block->GetComponent<Destructible>();
            if (destructible == nullptr || destructible->DestructibleMaterial() != DestructibleMaterial::Wood) {
                candidates.push_back(block);
            }
        }
    }
    TurnSomeBlocksToWood(std::move(candidates));
    Engine::Object::Destroy(GameObject());
}

// Reads the number after the last underscore: "Block_Stone_3(Clone)" gives 3. A name without an
// underscore is read whole. Anything but a complete number that fits, such as "Block_3a", gives 0.
// The name is a copy, so cutting out the clone suffixes does not rename the object.
int32_t Woodifier::BlockSizeFromName(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
    const auto underscore = name.rfind('_');
    const std::string_view last =
        underscore == std::string::npos ? std::string_view(name) : std::string_view(name).substr(underscore + 1);
    int32_t size = 0;
    const auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), size);
    if (error != std::errc() || end != last.data() + last.size()) return 0;
    return size;
}

void Woodifier::BecomeWood(Block& block, int32_t size) const {
    // Sizes count from 1 and templates from 0, so size 3 uses entry 2. A size without a template
    // leaves the block's look as it is.
    if (size < 1 || static_cast<size_t>(size) > m_woodBlockTemplates.size()) return;
    const Engine::GameObject* wood = m_woodBlockTemplates[static_cast<size_t>(size - 1)].Get();
    if (wood == nullptr) return;
    auto* filter = block.GetComponentInChildren<Engine::MeshFilter>(true);
    const auto* woodFilter = wood->GetComponentInChildren<Engine::MeshFilter>(true);
    if (filter != nullptr && woodFilter != nullptr) filter->SetSharedMesh(woodFilter->SharedMesh());
    auto* destructible = block.GetComponent<Destructible>();
    const auto* woodDestructible = wood->GetComponent<Destructible>();
    if (destructible == nullptr || woodDestructible == nullptr) return;
    // Only the states both sides have are replaced: a block with 4 and a template with 3 keeps its
    // own last one.
    const size_t count = std::min(destructible->m_damageStates.size(), woodDestructible->m_damageStates.size());
    for (size_t i = 0; i < count; ++i) destructible->m_damageStates[i] = woodDestructible->m_damageStates[i];
}

void Woodifier::TurnSomeBlocksToWood(std::vector<Block*> blocks) {
    // The percentage is a fraction and the product is cut to a whole number: 0.25 of 10 blocks is
    // 2.5, so 2 picks. The cap below keeps a fraction above 1 from drawing on an empty list.
    const auto wanted = static_cast<int64_t>(m_blocksToAffectPercentage * static_cast<float>(blocks.size()));
    const int64_t picks = std::min<int64_t>(wanted, static_cast<int64_t>(blocks.size()));
    for (int64_t pick = 0; pick < picks; ++pick) {
        const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(blocks.size()));
        Block* block = blocks[static_cast<size_t>(index)];
        if (auto* destructible = block->GetComponent<Destructible>()) {
            destructible->SetDestructibleMaterial(DestructibleMaterial::Wood);
            if (const Engine::GameObject* effect = m_blockToWoodEffectTemplate.Get()) {
                Engine::Object::Instantiate(effect, block->Transform()->Position(), Engine::Quaternion::Identity());
            }
            const int32_t size = BlockSizeFromName(block->GameObject()->Name());
            if (size == 0) return;
            BecomeWood(*block, size);
        }
        // Removing the picked block prevents a second pick of it and shrinks the next draw: from 4
        // blocks the index runs 0 to 3, then 0 to 2.
        blocks.erase(blocks.begin() + index);
    }
}

}  // namespace Brask::Tezra::Run
