#pragma once
// Static batching: per material, the static mesh renderers that use it are
// merged into one mesh, and the sources give up their renderers (or their
// whole objects). Which materials are merged, on which render layer, with
// which sorting offset and whether the result is transparent, a description
// asset per chapter setting says (a StaticBatchDescCollection on its root).
//
// StaticBatchingUtility::Execute is the merge; the level loader, the world
// map and the jetpack run call it directly. StaticBatchingTrigger (one per
// application) loads the run's description asset, batches the persistent
// meshes once per run and each room's meshes when its terrain has loaded,
// and keeps the previous room's batches until the new room is activated.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/run/RunStateContracts.h"
#include "runtime/Enum.h"

namespace Engine {
class GameObject;
class Material;
class Mesh;
}  // namespace Engine

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Run {

// One merge rule. A source matches by the exact name of `material` or of `replacementMaterial`;
// the merged mesh draws with `replacementMaterial` when set.
struct StaticBatchDesc {
    std::shared_ptr<Engine::Material> material;
    bool m_transparent = false;
    // Batched once per run over the whole scene rather than per room.
    bool m_persistent = false;
    std::string m_layer = "Default";
    int32_t m_sortingOrderOffset = 0;
    std::shared_ptr<Engine::Material> replacementMaterial;
};

// On the root of a description asset: the rules in the order they are applied.
class StaticBatchDescCollection : public Engine::Behaviour {
public:
    std::vector<StaticBatchDesc> m_batchDescs;
    const std::vector<StaticBatchDesc>& BatchDescs() const noexcept { return m_batchDescs; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_batchDescs", s.m_batchDescs);
    }
};

enum class StaticBatchingEventType : int32_t { RoomBatched = 0 };
TEZRA_ENUM(StaticBatchingEventType, RoomBatched)

struct StaticBatchingEventArgs {
    StaticBatchingEventType EventType = StaticBatchingEventType::RoomBatched;
};

class StaticBatchingUtility {
public:
    // One source sub-mesh on its way into a merged mesh.
    struct SubMesh {
        std::shared_ptr<Engine::Mesh> mesh;
        std::vector<int32_t> trianglesForSubMesh;
        Engine::Matrix4x4 transform;
        std::shared_ptr<Engine::Material> material;
        // The source's world scale is negative on x: its triangles' winding is reversed.
        bool isFlipped = false;
    };

    // Merges the mesh renderers of the active objects under `root` (itself included), or of the
    // whole scene without one, for each description in order. The answer starts with the batch
    // root "Batched Objects" (+ " (<root name>)"), which holds one "<material>_Batch_0" object per
    // description that matched anything. The matched sources are destroyed whole when
    // `removeSourceObjects`, else only their mesh filters and renderers, at the end of the frame.
    // The caller owns the objects it gets.
    static std::vector<Engine::GameObject*> Execute(const std::vector<StaticBatchDesc>& descriptions,
                                                    bool removeSourceObjects, Engine::GameObject* root = nullptr);
};

// The description asset's name for a chapter setting; empty for the setting that has none.
std::string StaticBatchDescAssetName(Level::Setting setting);

class StaticBatchingTrigger final : public IStaticBatchingTrigger {
public:
    // Instantiates the description asset of a name; null when there is none.
    using DescriptionAssetSource = std::function<Engine::GameObject*(const std::string& assetName)>;

    // Loads "StaticBatching/<name>" as an object template through the asset loader.
    static DescriptionAssetSource FromAssetLoader(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader);

    using Dependencies = std::tuple<std::shared_ptr<GameStates::IEventManager>,
                                    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>>;
    StaticBatchingTrigger(std::shared_ptr<GameStates::IEventManager> eventManager,
                          std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader);
    StaticBatchingTrigger(std::shared_ptr<GameStates::IEventManager> eventManager, DescriptionAssetSource assets);
    ~StaticBatchingTrigger() override;
    StaticBatchingTrigger(const StaticBatchingTrigger&) = delete;
    StaticBatchingTrigger& operator=(const StaticBatchingTrigger&) = delete;

    // Destroys the current room's batches; unless an asset is loaded, loads the setting's. The
    // setting without an asset (or a missing asset) leaves an empty collection, which batches
    // nothing, and the next call loads again.
    void LoadRunResources(int32_t setting) override;
    void LoadResourcesForBonusLevel(const std::string& assetName);
    std::vector<Engine::GameObject*> BatchPersistentMeshes() override;
    void Release() override;

    // The loaded rules (empty before a load).
    const std::vector<StaticBatchDesc>& BatchDescCollection() const override;
    const std::vector<Engine::Ref<Engine::GameObject>>& Batches() const noexcept { return m_batches; }
    const std::vector<Engine::Ref<Engine::GameObject>>& PreviousBatches() const noexcept { return m_previousBatches; }

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);
    void LoadAsset(const std::string& assetName);
    void DestroyBatches(std::vector<Engine::Ref<Engine::GameObject>>& batches);

    std::shared_ptr<GameStates::IEventManager> m_eventmanager;
    DescriptionAssetSource m_assetLoader;
    GameStates::EventHandlerKey m_roomKey = 0;
    Engine::Ref<Engine::GameObject> m_resource;
    std::vector<StaticBatchDesc> m_descriptions;
    std::vector<Engine::Ref<Engine::GameObject>> m_batches;
    std::vector<Engine::Ref<Engine::GameObject>> m_previousBatches;
};

}  // namespace Brask::Tezra::Run
