#pragma once
// The level object pool as the rest of the game reaches it: the run states preload, reset, park
// and clear it; the destructibles' updater hands dead blocks back (reached through the service
// locator; none: nothing is pooled and dead objects are destroyed). LevelObjectPool implements it.
//
// Main thread only.

#include <string>

#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

class Destructible;

class ILevelObjectPool {
public:
    virtual ~ILevelObjectPool() = default;
    virtual Runtime::Task<void> LoadPersistentResourcesTask() = 0;
    virtual void Reset() = 0;
    virtual void UnparentFreeObjects() = 0;
    virtual void Clear() = 0;
    // False for an empty identifier; otherwise deactivates the object and answers whether the pool
    // took it back under that identifier (false: the caller destroys it).
    virtual bool PoolObject(const std::string& guid, Engine::GameObject* sceneObject) = 0;
    // Takes the destructible's object out of the pool for good.
    virtual void Remove(Destructible* destructible) = 0;
};

}  // namespace Brask::Tezra::Run
