#pragma once
// The level object pool: the block objects of a run, keyed by the GUID of their asset, switched
// off and parked between rooms so that the next tower takes them instead of making new ones; and
// the persistent templates of the common pig, block, prop and static kinds, loaded once before a
// run so that placing never waits for the resources.
//
// Blocks may be destroyed during play while the pool still lists them: every operation skips and
// drops entries whose object no longer exists.
//
// One instance for the application. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/level/objects/ILevelObjectPool.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {
class Destructible;
}

namespace Brask::Tezra::Level {

class AssetPathFinder;
class ILevelPrefabLoader;

struct PooledObject {
    Engine::Ref<Engine::GameObject> Obj;
    // True while the object stands in a room.
    bool InUse = false;
};

class LevelObjectPool final : public Run::ILevelObjectPool {
public:
    using Dependencies = std::tuple<std::shared_ptr<AssetPathFinder>, std::shared_ptr<ILevelPrefabLoader>>;

    // The index types whose assets are preloaded.
    static const std::vector<std::string>& PreloadTypes();
    static constexpr const char* kContainerName = "LevelObjectPool";

    LevelObjectPool(std::shared_ptr<AssetPathFinder> assetPathFinder, std::shared_ptr<ILevelPrefabLoader> prefabs);
    ~LevelObjectPool() override;

    // Replaces the persistent templates by those of every main-list element of the preload
    // types, in the index's order; ends when every load has ended. A missing resource fails it.
    Runtime::Task<void> LoadPersistentResourcesTask() override;
    // The preloaded template of the GUID, or null.
    Engine::GameObject* GetPersistentPrefab(const std::string& guid) const;
    // The first free object of the GUID, marked in use and made whole (when damaged); still
    // switched off. Null when none is free.
    Engine::GameObject* GetDestructible(const std::string& guid);
    void Add(const std::string& guid, Engine::GameObject* gameObject, bool inUse);
    // False for an empty GUID (the object is left alone); otherwise switches the object off and
    // answers FreeObject.
    bool PoolObject(const std::string& guid, Engine::GameObject* objectToPool) override;
    // Marks the object's entry free; false when the GUID has no list or the list lacks the object.
    bool FreeObject(const std::string& guid, Engine::GameObject* objectToPool);
    // Takes the destructible's object out of the pool for good and clears its GUID.
    void Remove(Run::Destructible* destructible) override;
    // Makes every entry free, whole and switched off, and destroys the props under them.
    void Reset() override;
    // Parks every free object under the "LevelObjectPool" root (made when missing).
    void UnparentFreeObjects() override;
    // Forgets everything and destroys the root with the objects parked in it.
    void Clear() override;
    // Destroys every object below the pooled one that carries a Prop.
    static void RemovePropChildren(Engine::GameObject* pooledObject);

    int32_t ReuseCount() const noexcept { return m_reuseCount; }
    Engine::GameObject* Container() const noexcept { return m_unusedObjectsContainer.Get(); }
    // The live entries of a GUID, in list order (empty for an unknown GUID).
    std::vector<PooledObject> Entries(const std::string& guid);

private:
    // The GUID's list with its dead entries dropped, or null.
    std::vector<PooledObject>* LiveList(const std::string& guid);

    std::shared_ptr<AssetPathFinder> m_assetPathFinder;
    std::shared_ptr<ILevelPrefabLoader> m_prefabs;
    int32_t m_reuseCount = 0;
    Engine::Ref<Engine::GameObject> m_unusedObjectsContainer;
    Runtime::OrderedDictionary<std::string, std::vector<PooledObject>> m_destructiblePool;
    std::unordered_map<std::string, Engine::Ref<Engine::GameObject>> m_persistentResourcePool;
};

}  // namespace Brask::Tezra::Level
