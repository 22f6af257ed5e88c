/*
 * Keeps two stores under asset GUIDs: preloaded templates, and block objects that are reused
 * between rooms. A block enters through Add, is handed out by GetDestructible, and becomes free
 * again through PoolObject, FreeObject or Reset. The pool refers to objects that can disappear on
 * their own, so access to the block lists goes through LiveList, which prunes them first. Clear
 * ends the cycle and empties both stores.
 */
#include "game/level/construction/LevelObjectPool.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/construction/LevelPrefabs.h"
#include "game/objects/props/Prop.h"
#include "game/run/Destructible.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Level {

namespace {

void ResetDestructible(Engine::GameObject* object) {
    if (auto* destructible = object->GetComponent<Run::Destructible>()) destructible->Reset();
}

}  // namespace

const std::vector<std::string>& LevelObjectPool::PreloadTypes() {
    static const std::vector<std::string> types = {"Grubling", "Grunthar", "Wumpett",    "Quorvel", "Ice",
                                                   "Rock",     "Wood",     "Explosives", "Props",   "Static"};
    return types;
}

LevelObjectPool::LevelObjectPool(std::shared_ptr<AssetPathFinder> assetPathFinder,
                                 std::shared_ptr<ILevelPrefabLoader> prefabs)
    : m_assetPathFinder(std::move(assetPathFinder)), m_prefabs(std::move(prefabs)) {}

LevelObjectPool::~LevelObjectPool() = default;

Runtime::Task<void> LevelObjectPool::LoadPersistentResourcesTask() {
    // Emptied before the null check, so a pool without a finder or loader ends up with no
    // templates rather than old ones.
    m_persistentResourcePool = {};
    if (m_assetPathFinder == nullptr || m_prefabs == nullptr) co_return;
    std::vector<AssetPathElement> elements = m_assetPathFinder->GetAssetElements(PreloadTypes());
    std::vector<Runtime::Task<Engine::GameObject*>> loads;
    loads.reserve(elements.size());
    for (const AssetPathElement& element : elements) loads.push_back(m_prefabs->LoadAsync(element.Path));
    // Loads were queued in element order, so loads[i] belongs to elements[i]. If one fails, the
    // templates stored before it stay in the map. Of two elements with the same GUID, the later
    // one wins.
    for (size_t i = 0; i < loads.size(); ++i) {
        Engine::GameObject* loaded = co_await loads[i];
        if (loaded == nullptr) {
            throw Runtime::InvalidOperationException("Failed to preload the level asset " + elements[i].Path + ".");
        }
        m_persistentResourcePool[elements[i].Guid] = loaded;
    }
}

Engine::GameObject* LevelObjectPool::GetPersistentPrefab(const std::string& guid) const {
    auto found = m_persistentResourcePool.find(guid);
    return found == m_persistentResourcePool.end() ? nullptr : found->second.Get();
}

// The pointer leads into the pool itself, so callers change entries in place and must not keep it
// across Clear. Null means the GUID has no list; a list whose objects are all gone comes back
// empty, not null.
std::vector<PooledObject>* LevelObjectPool::LiveList(const std::string& guid) {
    auto found = m_destructiblePool.find(guid);
    if (found == m_destructiblePool.end()) return nullptr;
    std::vector<PooledObject>& list = found->second;
    std::erase_if(list, [](const PooledObject& entry) { return entry.Obj.Get() == nullptr; });
    return &list;
}

std::vector<PooledObject> LevelObjectPool::Entries(const std::string& guid) {
    std::vector<PooledObject>* list = LiveList(guid);
    return list == nullptr ? std::vector<PooledObject>{} : *list;
}

Engine::GameObject* LevelObjectPool::GetDestructible(const std::string& guid) {
    std::vector<PooledObject>* list = LiveList(guid);
    if (list == nullptr) return nullptr;
    for (PooledObject& entry : *list) {
        // With entries in use, free, free, the second is taken and the third waits for the next
        // call.
        if (entry.InUse) continue;
        entry.InUse = true;
        ++m_reuseCount;
        Engine::GameObject* object = entry.Obj.Get();
        auto* destructible = object->GetComponent<Run::Destructible>();
        if (destructible != nullptr && destructible->Health() < destructible->MaxHealth()) destructible->Reset();
        return object;
    }
    return nullptr;
}

// Makes the GUID's list on first use. Duplicates are not looked for, so an object should be added
// once.
void LevelObjectPool::Add(const std::string& guid, Engine::GameObject* gameObject, bool inUse) {
    m_destructiblePool[guid].push_back(PooledObject{gameObject, inUse});
}

bool LevelObjectPool::PoolObject(const std::string& guid, Engine::GameObject* objectToPool) {
    if (guid.empty() || objectToPool == nullptr) return false;
    objectToPool->SetActive(false);
    return FreeObject(guid, objectToPool);
}

bool LevelObjectPool::FreeObject(const std::string& guid, Engine::GameObject* objectToPool) {
    std::vector<PooledObject>* list = LiveList(guid);
    if (list == nullptr) return false;
    for (PooledObject& entry : *list) {
        if (entry.Obj.Get() != objectToPool) continue;
        entry.InUse = false;
        return true;
    }
    return false;
}

void LevelObjectPool::Remove(Run::Destructible* destructible) {
    if (destructible == nullptr || destructible->GUID.empty()) return;
    // Copied first, because clearing the destructible's GUID would lose the key needed for the
    // lookup. The cleared GUID also makes a second Remove return at once. The object itself is not
    // destroyed.
    const std::string guid = destructible->GUID;
    destructible->GUID.clear();
    std::vector<PooledObject>* list = LiveList(guid);
    if (list == nullptr) return;
    Engine::GameObject* object = destructible->GameObject();
    auto found = std::find_if(list->begin(), list->end(),
                              [object](const PooledObject& entry) { return entry.Obj.Get() == object; });
    if (found != list->end()) list->erase(found);
}

void LevelObjectPool::Reset() {
    for (auto& pair : m_destructiblePool) {
        // Never null here, as the key comes from the map being walked. LiveList shrinks only the
        // inner list, so the outer loop stays valid.
        std::vector<PooledObject>* list = LiveList(pair.first);
        for (PooledObject& entry : *list) {
            Engine::GameObject* object = entry.Obj.Get();
            ResetDestructible(object);
            entry.InUse = false;
            object->SetActive(false);
            RemovePropChildren(object);
        }
    }
}

void LevelObjectPool::UnparentFreeObjects() {
    if (m_unusedObjectsContainer.Get() == nullptr)
        m_unusedObjectsContainer = Engine::GameObject::Create(kContainerName);
    Engine::Transform* container = m_unusedObjectsContainer->Transform();
    for (auto& pair : m_destructiblePool) {
        for (PooledObject& entry : *LiveList(pair.first)) {
            // Objects in use keep their parent, since they still stand in a room.
            if (!entry.InUse) entry.Obj->Transform()->SetParent(container, true);
        }
    }
}

void LevelObjectPool::Clear() {
    m_persistentResourcePool.clear();
    // Blocks parked outside the container are only forgotten here, not destroyed.
    for (auto& pair : m_destructiblePool) pair.second.clear();
    m_destructiblePool.clear();
    m_reuseCount = 0;
    if (Engine::GameObject* container = m_unusedObjectsContainer.Get()) Engine::Object::Destroy(container);
    m_unusedObjectsContainer = nullptr;
}

void LevelObjectPool::RemovePropChildren(Engine::GameObject* pooledObject) {
    if (pooledObject == nullptr) return;
    for (Run::Prop* prop : pooledObject->GetComponentsInChildren<Run::Prop>(true)) {
        // The search can return the pooled object itself when it carries a Prop; skipping it keeps
        // the pool's own object alive.
        if (prop->GameObject() == pooledObject) continue;
        Engine::Object::Destroy(prop->GameObject());
    }
}

}  // namespace Brask::Tezra::Level
