#pragma once
// The level's material switcher: turns the convertible blocks of the current room into wood, rock
// or ice at once. A converted block takes the new material's render material (keeping its snot
// look), mesh, damage states, health and armour from the template of its shape, and leaves the
// level object pool for good so that it is never recycled as a block of its old material.
//
// Main thread only.

#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Engine {
class GameObject;
class Material;
}  // namespace Engine

namespace Brask::Tezra::Run {

class MaterialSwitcher : public KXBehaviour {
public:
    // Converts every active convertible block under the current room's root whose material is not
    // `material`.
    virtual void TransformAllBlocksInRoom(DestructibleMaterial material);
    // Converts one block; nothing happens without a destructible, for a block already of that
    // material or for a shape id outside 0 .. the material's template count. A material other
    // than Wood, Rock or Ice raises ArgumentException ("Material {0} isn't compatible with
    // MaterialSwitcher").
    void TransformBlock(ConvertibleBlock* block, DestructibleMaterial material);

    // Template settings, per material: the effect played where a block changes, the block
    // templates by shape id - 1, the template of shape id 0 and the render material.
    Engine::Ref<Engine::GameObject> m_blockToIceEffectPrefab;
    Engine::Ref<Engine::GameObject> m_blockToWoodEffectPrefab;
    Engine::Ref<Engine::GameObject> m_blockToRockEffectPrefab;
    std::vector<Engine::Ref<Block>> m_iceBlockPrefabs;
    std::vector<Engine::Ref<Block>> m_woodBlockPrefabs;
    std::vector<Engine::Ref<Block>> m_rockBlockPrefabs;
    Engine::Ref<Block> m_iceEmptyBoxPrefab;
    Engine::Ref<Block> m_woodEmptyBoxPrefab;
    Engine::Ref<Block> m_rockEmptyBoxPrefab;
    std::shared_ptr<Engine::Material> m_iceMaterial;
    std::shared_ptr<Engine::Material> m_woodMaterial;
    std::shared_ptr<Engine::Material> m_rockMaterial;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_blockToIceEffectPrefab", s.m_blockToIceEffectPrefab);
        v("m_blockToWoodEffectPrefab", s.m_blockToWoodEffectPrefab);
        v("m_blockToRockEffectPrefab", s.m_blockToRockEffectPrefab);
        v("m_iceBlockPrefabs", s.m_iceBlockPrefabs);
        v("m_woodBlockPrefabs", s.m_woodBlockPrefabs);
        v("m_rockBlockPrefabs", s.m_rockBlockPrefabs);
        v("m_iceEmptyBoxPrefab", s.m_iceEmptyBoxPrefab);
        v("m_woodEmptyBoxPrefab", s.m_woodEmptyBoxPrefab);
        v("m_rockEmptyBoxPrefab", s.m_rockEmptyBoxPrefab);
        v("m_iceMaterial", s.m_iceMaterial);
        v("m_woodMaterial", s.m_woodMaterial);
        v("m_rockMaterial", s.m_rockMaterial);
    }
};

}  // namespace Brask::Tezra::Run
