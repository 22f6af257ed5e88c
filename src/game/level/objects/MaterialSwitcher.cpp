/*
 * Converts blocks to another destructible material in place, keeping the same scene object. The
 * room-wide call collects the blocks that differ and passes them one by one to the single-block
 * call, which picks the settings for the material, finds the template for the block's shape and
 * copies its values across. All checks that can reject a block come before its first change, so a
 * rejected block is left untouched.
 */
#include "game/level/objects/MaterialSwitcher.h"

#include <cstddef>

#include "commons/system/ServiceLocator.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/level/objects/ILevelObjectPool.h"
#include "game/objects/visuals/DecorativeVisuals.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"
#include "game/run/blocks/RoomBlocks.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Run {
namespace {

// The settings of one target material, gathered so that the conversion below the switch is written
// once. The pointers are borrowed from the switcher's fields and are used only within the call.
struct MaterialGroup {
    Engine::GameObject* effect;
    const std::vector<Engine::Ref<Block>>* blocks;
    Block* emptyBox;
    std::shared_ptr<Engine::Material> material;
};

}  // namespace

void MaterialSwitcher::TransformAllBlocksInRoom(DestructibleMaterial material) {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    Engine::GameObject* root = room != nullptr ? room->RootSceneObject() : nullptr;
    if (root == nullptr) return;
    // Blocks are collected first and converted in a second pass, so the hierarchy is not being
    // searched while conversions instantiate effects. References are held instead of raw pointers,
    // and Get is checked again for a block that has gone by the time its turn comes.
    std::vector<Engine::Ref<ConvertibleBlock>> blocks;
    for (ConvertibleBlock* block : root->GetComponentsInChildren<ConvertibleBlock>()) {
        Destructible* destructible = block->Destructible();
        if (destructible != nullptr && destructible->DestructibleMaterial() != material) blocks.emplace_back(block);
    }
    for (const auto& block : blocks) {
        if (ConvertibleBlock* live = block.Get()) TransformBlock(live, material);
    }
}

void MaterialSwitcher::TransformBlock(ConvertibleBlock* block, DestructibleMaterial material) {
    Destructible* destructible = block != nullptr ? block->Destructible() : nullptr;
    if (destructible == nullptr || destructible->DestructibleMaterial() == material) return;
    MaterialGroup group{};
    switch (material) {
        case DestructibleMaterial::Wood:
            group = {m_blockToWoodEffectPrefab.Get(), &m_woodBlockPrefabs, m_woodEmptyBoxPrefab.Get(), m_woodMaterial};
            break;
        case DestructibleMaterial::Rock:
            group = {m_blockToRockEffectPrefab.Get(), &m_rockBlockPrefabs, m_rockEmptyBoxPrefab.Get(), m_rockMaterial};
            break;
        case DestructibleMaterial::Ice:
            group = {m_blockToIceEffectPrefab.Get(), &m_iceBlockPrefabs, m_iceEmptyBoxPrefab.Get(), m_iceMaterial};
            break;
        default:
            throw Runtime::ArgumentException(
                Runtime::Format("Material {0} isn't compatible with {1}", ToString(material), "MaterialSwitcher"));
    }
    // Shape ids are one-based into the block list, with 0 reserved for the empty box. With three
    // block templates, id 1 gives index 0, id 3 gives index 2, and id 4 is rejected because 4 > 3.
    int32_t shape = block->BlockShapeId();
    if (shape < 0 || static_cast<size_t>(shape) > group.blocks->size()) return;
    Block* blockTemplate = shape == 0 ? group.emptyBox : (*group.blocks)[static_cast<size_t>(shape - 1)].Get();

    destructible->SetDestructibleMaterial(material);
    Engine::Vector3 position = block->Transform()->Position();
    if (group.effect != nullptr) {
        Engine::Object::Instantiate(group.effect, position, Engine::Quaternion::Identity())->SetActive(true);
    }
    if (auto* renderer = block->GetComponent<Engine::MeshRenderer>()) {
        std::shared_ptr<Engine::Material> current = renderer->SharedMaterial();
        // The keyword has to be read before the shared material is replaced, since the new one
        // says nothing about the old look. It is then enabled through the renderer's Material()
        // and not on group.material, which is assigned to every block converted to this material.
        bool snot = current != nullptr && current->IsKeywordEnabled(ProceduralSnot::SNOT_SHADER_VARIANT);
        renderer->SetSharedMaterial(group.material);
        if (snot && group.material != nullptr) renderer->Material()->EnableKeyword(ProceduralSnot::SNOT_SHADER_VARIANT);
    }
    if (blockTemplate == nullptr) return;
    if (auto* filter = block->GetComponent<Engine::MeshFilter>()) {
        if (auto* templateFilter = blockTemplate->GetComponent<Engine::MeshFilter>()) {
            filter->SetSharedMesh(templateFilter->SharedMesh());
        }
    }
    if (auto* source = blockTemplate->GetComponent<Destructible>()) {
        // Only the states both sides have are copied, and neither list is resized. With three
        // template states and four on the block, the first three are replaced and the fourth stays
        // as it was.
        size_t count = std::min(source->m_damageStates.size(), destructible->m_damageStates.size());
        for (size_t i = 0; i < count; ++i) destructible->m_damageStates[i] = source->m_damageStates[i];
        destructible->SetMaxHealth(source->MaxHealth());
        destructible->SetArmor(source->Armor());
        // The block ends up at the template's full health, so damage taken before the conversion
        // is not carried over.
        destructible->SetCurrentHealth(source->MaxHealth());
    }
    if (auto pool = ::ServiceLocator<ILevelObjectPool>::Service()) pool->Remove(destructible);
}

}  // namespace Brask::Tezra::Run
