#pragma once
// Internal: the world's scene objects: creation, the hierarchy, copies,
// search by path and tag, and destruction with its queue. Owned by the World;
// only engine sources include it.
//
// Contract:
// - The scenes own their root objects and each object owns its children and
//   components (unique_ptr); everything else holds raw pointers checked
//   through an ObjectLife. An object enters and leaves a scene's root list
//   only through AttachRoot and Detach (Detach also takes a child from its
//   parent), so the roots may be kept in any structure that these two keep
//   up, such as one that removes a root in constant time.
// - Destroy queues; the queue is worked through by ProcessDestroyQueue at
//   the end of each frame, where requests made by OnDestroy handlers join the
//   same pass. DestroyImmediate and the destruction of a scene's or the
//   world's roots act at once.
// - Destroying an object first marks its whole subtree as being destroyed
//   (nested destroys become no-ops and reparenting out of it is refused),
//   then disables its components, delivers OnDestroy to the awoken ones,
//   unregisters them and frees the subtree.
// - DestroyRoots destroys the roots that `collect` names, again while OnDestroy
//   handlers keep making new ones, a bounded number of rounds; what is left
//   after them is freed without calls, with a warning.
// - Components are made with the owner under construction published
//   (ConstructingOwner), so a component's constructor knows its object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/detail/ComponentLifecycle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace Engine {
class Behaviour;
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::Detail {

class World;
struct SceneData;

class ObjectStore {
public:
    explicit ObjectStore(World& world) : m_world(world) {}
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    // The owner handed to the component under construction, or null.
    static GameObject* ConstructingOwner() noexcept;
    static bool IsDestroying(const GameObject& gameObject) noexcept;

    GameObject* CreateGameObject(std::string name);
    Component* AddComponent(GameObject* gameObject, const ComponentType& type);
    void SetActive(GameObject* gameObject, bool active);
    void SetEnabled(Behaviour* behaviour, bool enabled);
    // Moves the object under `parent` (null: a root of its scene); false when
    // refused. `afterMove` runs once the object has moved, before any
    // component hears of a change of activity.
    bool SetParent(GameObject* gameObject, GameObject* parent, const std::function<void()>& afterMove = {});
    void SetSiblingIndex(GameObject* gameObject, int32_t index);
    int32_t GetSiblingIndex(const GameObject* gameObject) const;
    void DontDestroyOnLoad(Object* target);
    GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                            const std::pair<Vector3, Quaternion>* pose);
    SceneData& SceneOf(const GameObject* gameObject);
    GameObject* FindGameObject(std::string_view path);
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag, bool firstOnly);

    void Destroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    void ProcessDestroyQueue();
    void DestroyRoots(const std::function<std::vector<ObjectEntry>()>& collect, const char* whileWhat);
    // Forgets the queued destroys (the world is torn down).
    void ClearDestroyQueue() noexcept { m_destroyQueue.clear(); }

    // The root list of a scene: `owned` becomes a root of `scene`.
    void AttachRoot(SceneData& scene, std::unique_ptr<GameObject> owned);
    // Takes the object out of its parent's children or its scene's roots.
    std::unique_ptr<GameObject> Detach(GameObject* gameObject);

private:
    struct DestroyRequest {
        Object* object = nullptr;
        std::shared_ptr<ObjectLife> life;
        double due = 0.0;
    };

    enum class Walk { Descend, Skip, Stop };
    // Visits every object of the scenes in search order, depth first in
    // sibling order; `visit` answers whether to go into the object's children.
    template <class Visit>
    void WalkScenes(Visit visit);

    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject* gameObject);
    void DestroyComponentNow(Component* component);
    void FreeSilently(GameObject* gameObject);
    RootList& RootsOf(const GameObject* root);
    std::vector<std::unique_ptr<GameObject>>& Siblings(const GameObject* gameObject);
    GameObject* CloneTree(const GameObject* source, GameObject* parent, CloneMap& map,
                          std::vector<std::pair<const Component*, Component*>>& components);

    World& m_world;
    std::vector<DestroyRequest> m_destroyQueue;
};

}  // namespace Engine::Detail
