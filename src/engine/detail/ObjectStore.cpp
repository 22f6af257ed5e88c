/*
 * Creates, arranges, copies, finds and destroys the game objects that scenes and parents own
 * through unique_ptr. A change of owner takes the pointer out with Detach and puts it into a child
 * list or, through AttachRoot, into a scene. ComponentLifecycle is told of each change that can
 * affect a component's activity, and it calls the handlers. Destroy only queues a request, while
 * ProcessDestroyQueue, DestroyImmediate and DestroyRoots lead to the functions that free. Handlers
 * may destroy nearly anything, so code that goes on after calling them checks an ObjectLife first.
 */
#include "engine/detail/ObjectStore.h"

#include "engine/Debug.h"
#include "engine/detail/SceneStore.h"
#include "engine/detail/TimeState.h"
#include "engine/scene/Destruction.h"
#include "engine/detail/World.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Check.h"
#include "runtime/Exception.h"

#include <algorithm>
#include <typeinfo>

namespace Engine::Detail {

namespace {

// Set only while a component is being constructed, and separate for each thread.
thread_local GameObject* t_constructingOwner = nullptr;

// Objects that OnDestroy handlers keep creating while roots are destroyed
// are destroyed again this many times before they are freed silently.
constexpr int kTeardownRounds = 8;

// Puts the previous owner back instead of null, so a component constructor that itself creates
// another object finds its own owner again afterwards. Being a destructor's work, this also
// happens when the constructor throws.
class ConstructionScope {
public:
    explicit ConstructionScope(GameObject* owner) : m_previous(t_constructingOwner) { t_constructingOwner = owner; }
    ~ConstructionScope() { t_constructingOwner = m_previous; }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    GameObject* m_previous;
};

// Looks at direct children only, active or not, and returns the first match in sibling order; a
// later child of the same name is not reached.
GameObject* ChildNamed(GameObject* parent, std::string_view name) {
    Transform* transform = parent->Transform();
    for (int32_t i = 0; i < transform->ChildCount(); ++i) {
        GameObject* child = transform->GetChild(i)->GameObject();
        if (child->Name() == name) return child;
    }
    return nullptr;
}

// The result has at least one part, which lets callers use front(). Empty parts are kept: "a//b"
// gives "a", "", "b", and "a/" gives "a", "". The parts are views into `path` and must not outlive
// its text.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

}  // namespace

GameObject* ObjectStore::ConstructingOwner() noexcept { return t_constructingOwner; }

bool ObjectStore::IsDestroying(const GameObject& gameObject) noexcept { return gameObject.m_destroying; }

// Creation and the hierarchy -------------------------------------------------

GameObject* ObjectStore::CreateGameObject(std::string name) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* gameObject = owned.get();
    {
        ConstructionScope scope(gameObject);
        auto transform = std::make_unique<Transform>();
        // The transform does not pass through AddComponent, so its type is set here. It is also
        // not registered with the lifecycle, which is why destruction treats it apart.
        transform->m_type = &ComponentType::Of<Transform>();
        gameObject->m_transform = transform.get();
        // The transform is the first component of its object; CloneTree relies on this when it
        // starts at index 1.
        gameObject->m_components.push_back(std::move(transform));
    }
    AttachRoot(m_world.Scenes().SceneForNewObject(), std::move(owned));
    return gameObject;
}

Component* ObjectStore::AddComponent(GameObject* gameObject, const ComponentType& type) {
    if (gameObject->m_destroying) {
        Debug::LogError("Cannot add a component to the game object '" + gameObject->Name() +
                        "' because it is being destroyed.");
        return nullptr;
    }
    if (type.TypeInfo() == typeid(Transform)) {
        Debug::LogError("Can't add component 'Transform' to " + gameObject->Name() +
                        " because such a component is already added to the game object!");
        return nullptr;
    }
    Component* component = nullptr;
    {
        ConstructionScope scope(gameObject);
        component = type.GetFactory()();
    }
    // The type must be in place before Register and Sync, since handlers may ask for it.
    component->m_type = &type;
    gameObject->m_components.emplace_back(component);
    ComponentLifecycle& lifecycle = m_world.Lifecycle();
    lifecycle.Register(component);
    // Taken before Sync, because handlers run there may destroy the new component. The caller then
    // gets null instead of a dangling pointer.
    std::shared_ptr<ObjectLife> life = component->Life();
    lifecycle.Sync(component);
    return life->alive ? component : nullptr;
}

void ObjectStore::SetActive(GameObject* gameObject, bool active) {
    if (gameObject->m_activeSelf == active) return;
    // The new state is stored before the lifecycle is told, so handlers run by SyncSubtree already
    // see it.
    gameObject->m_activeSelf = active;
    m_world.Lifecycle().SearchesChanged();
    m_world.Lifecycle().SyncSubtree(gameObject);
}

void ObjectStore::SetEnabled(Behaviour* behaviour, bool enabled) {
    if (behaviour->m_enabled == enabled) return;
    behaviour->m_enabled = enabled;
    m_world.Lifecycle().Sync(behaviour);
}

void ObjectStore::AttachRoot(SceneData& scene, std::unique_ptr<GameObject> owned) {
    // Only a root's handle is kept up to date. A child may carry the handle of a scene it was once
    // a root in, so SceneOf climbs to the root before reading it.
    owned->m_sceneHandle = scene.handle;
    scene.roots.Add(std::move(owned));
}

// Valid for roots only, as a child's own handle may be out of date. The throw keeps a null scene
// from being used should the check return.
RootList& ObjectStore::RootsOf(const GameObject* root) {
    SceneData* scene = m_world.Scenes().FindScene(root->m_sceneHandle);
    TEZRA_CHECK(scene != nullptr, "the root object '" + root->Name() + "' has lost its scene");
    if (scene == nullptr) throw Runtime::InvalidOperationException("A root object has lost its scene.");
    return scene->roots;
}

// Returns the owning list itself, not a copy. Whoever reorders the roots through it must call
// Reindex on their RootList afterwards.
std::vector<std::unique_ptr<GameObject>>& ObjectStore::Siblings(const GameObject* gameObject) {
    if (gameObject->m_parent != nullptr) return gameObject->m_parent->m_children;
    return RootsOf(gameObject).Ordered();
}

// The caller becomes the owner, and dropping the result frees the object with its subtree.
// m_parent must still name the old parent on entry, since it decides which list is searched; it is
// left unchanged for the caller to update.
std::unique_ptr<GameObject> ObjectStore::Detach(GameObject* gameObject) {
    if (gameObject->m_parent == nullptr) {
        std::unique_ptr<GameObject> owned = RootsOf(gameObject).Take(gameObject);
        TEZRA_CHECK(owned != nullptr, "the root '" + gameObject->Name() + "' is missing from its scene's list");
        if (owned == nullptr) throw Runtime::InvalidOperationException("A root object is missing from its scene.");
        return owned;
    }
    auto& siblings = gameObject->m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [gameObject](const std::unique_ptr<GameObject>& item) { return item.get() == gameObject; });
    TEZRA_CHECK(it != siblings.end(), "the object '" + gameObject->Name() + "' is missing from its parent's list");
    if (it == siblings.end()) throw Runtime::InvalidOperationException("An object is missing from its parent.");
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

SceneData& ObjectStore::SceneOf(const GameObject* gameObject) {
    const GameObject* root = gameObject;
    while (root->m_parent != nullptr) root = root->m_parent;
    SceneData* scene = m_world.Scenes().FindScene(root->m_sceneHandle);
    TEZRA_CHECK(scene != nullptr, "the root object '" + root->Name() + "' has lost its scene");
    if (scene == nullptr) throw Runtime::InvalidOperationException("A root object has lost its scene.");
    return *scene;
}

bool ObjectStore::SetParent(GameObject* gameObject, GameObject* parent, const std::function<void()>& afterMove) {
    if (gameObject->m_destroying || (parent != nullptr && parent->m_destroying)) {
        Debug::LogError("Cannot change the parent of '" + gameObject->Name() +
                        "': it or the new parent is being destroyed.");
        return false;
    }
    // Climbs from the new parent to its root. With A above B, putting A under B meets B, then A,
    // and is refused; otherwise the two would own each other and be cut off from the scene. A
    // parent equal to the object is caught at the first step.
    for (GameObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->m_parent) {
        if (ancestor == gameObject) {
            Debug::LogError("Cannot make '" + gameObject->Name() + "' a child of itself or of its own descendant.");
            return false;
        }
    }
    // Counts as success, but afterMove is not run because nothing moved.
    if (gameObject->m_parent == parent) return true;
    // Has to come before Detach and the change of m_parent, as it is found through the old
    // ancestors. An object that becomes a root stays in this scene.
    SceneData& scene = SceneOf(gameObject);
    std::unique_ptr<GameObject> owned = Detach(gameObject);
    gameObject->m_parent = parent;
    gameObject->m_transform->Moved();
    if (parent != nullptr) {
        parent->m_children.push_back(std::move(owned));
    } else {
        AttachRoot(scene, std::move(owned));
    }
    ComponentLifecycle& lifecycle = m_world.Lifecycle();
    lifecycle.ParentChanged();
    if (afterMove) afterMove();
    lifecycle.SyncSubtree(gameObject);
    return true;
}

void ObjectStore::SetSiblingIndex(GameObject* gameObject, int32_t index) {
    auto& siblings = Siblings(gameObject);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [gameObject](const std::unique_ptr<GameObject>& item) { return item.get() == gameObject; });
    if (it == siblings.end()) return;
    size_t from = static_cast<size_t>(it - siblings.begin());
    // Out of range indexes go to the nearest end: among 4 siblings, -2 becomes 0 and 9 becomes 3.
    size_t to = static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(siblings.size()) - 1));
    if (from < to) {
        // Shifts those in between one place forward: A B C D with 0 to 2 becomes B C A D.
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        // Shifts those in between one place back: A B C D with 3 to 1 becomes A D B C.
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
    // The rotation changed the root order without going through RootList, so it has to be brought
    // up to date.
    if (gameObject->m_parent == nullptr) RootsOf(gameObject).Reindex();
}

int32_t ObjectStore::GetSiblingIndex(const GameObject* gameObject) const {
    // The cast is needed only because Siblings hands out a writable list; nothing is changed here.
    auto& siblings = const_cast<ObjectStore*>(this)->Siblings(gameObject);
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == gameObject) return static_cast<int32_t>(i);
    }
    return -1;
}

void ObjectStore::DontDestroyOnLoad(Object* target) {
    if (target == nullptr) return;
    GameObject* gameObject = dynamic_cast<GameObject*>(target);
    if (gameObject == nullptr) {
        auto* component = dynamic_cast<Component*>(target);
        if (component == nullptr) return;
        gameObject = component->m_gameObject;
    }
    if (gameObject->m_parent != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    SceneData& kept = m_world.Scenes().KeptScene();
    // An object already kept returns here and so holds its place among the roots.
    if (gameObject->m_sceneHandle == kept.handle) return;
    // Detach finds the old scene through the object's handle, so it must finish before AttachRoot
    // overwrites that handle.
    AttachRoot(kept, Detach(gameObject));
}

// Copies -------------------------------------------------------------------------

GameObject* ObjectStore::CloneTree(const GameObject* source, GameObject* parent, CloneMap& map,
                                   std::vector<std::pair<const Component*, Component*>>& components) {
    // Copies one object and then its children, recording each source object, transform and
    // component with its copy in `map`. Component fields are left to Instantiate, because a field
    // may refer to a part of the tree that has not been copied yet.
    GameObject* copy = CreateGameObject(source->Name());
    if (parent != nullptr) {
        // CreateGameObject made the copy a root, so it is moved by hand. SetParent would sync the
        // subtree while the copy is still incomplete.
        std::unique_ptr<GameObject> owned = Detach(copy);
        copy->m_parent = parent;
        copy->m_transform->Moved();
        parent->m_children.push_back(std::move(owned));
    }
    copy->m_tag = source->m_tag;
    copy->m_layer = source->m_layer;
    // Set before components are added, so that AddComponent syncs them against the copied state.
    copy->m_activeSelf = source->m_activeSelf;
    m_world.Lifecycle().SearchesChanged();
    Transform* from = source->m_transform;
    Transform* to = copy->m_transform;
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());
    map[source] = copy;
    map[from] = to;
    m_world.Lifecycle().Defer(copy);
    // Index 0 is the transform, which the copy already has.
    for (size_t i = 1; i < source->m_components.size(); ++i) {
        const Component* original = source->m_components[i].get();
        Component* clone = AddComponent(copy, original->Type());
        // A component that was refused or has already destroyed itself gets no map entry and no
        // field copy.
        if (clone == nullptr) continue;
        auto* originalBehaviour = dynamic_cast<const Behaviour*>(original);
        auto* cloneBehaviour = dynamic_cast<Behaviour*>(clone);
        if (originalBehaviour != nullptr && cloneBehaviour != nullptr) {
            // Written directly, since SetEnabled would sync the component at this point.
            cloneBehaviour->m_enabled = originalBehaviour->m_enabled;
        }
        map[original] = clone;
        components.emplace_back(original, clone);
    }
    for (const auto& child : source->m_children) CloneTree(child.get(), copy, map, components);
    return copy;
}

GameObject* ObjectStore::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                                     const std::pair<Vector3, Quaternion>* pose) {
    TEZRA_CHECK_MAIN_THREAD_FOR("Engine::Object::Instantiate");
    if (original == nullptr)
        throw Runtime::ArgumentException("The Object you want to instantiate is null.", "original");
    GameObject* root = nullptr;
    std::shared_ptr<ObjectLife> rootLife;
    {
        // Keeps handlers back until fields, name and pose are set. The inner block ends the hold
        // before the final check, because handlers that run then may destroy the copy.
        ComponentLifecycle::Hold hold(m_world.Lifecycle());
        CloneMap map;
        std::vector<std::pair<const Component*, Component*>> components;
        root = CloneTree(original, nullptr, map, components);
        rootLife = root->Life();
        // Runs after the whole tree is cloned, so `map` is complete. A failure is logged and costs
        // only that component the rest of its fields; the others are still copied.
        for (auto& [source, copy] : components) {
            try {
                copy->Type().CopyFields(*source, *copy, map);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
        root->SetName(original->Name() + "(Clone)");
        Transform* transform = root->m_transform;
        Transform* originalTransform = original->m_transform;
        // Takes the original's world pose when the copy stays a root or must keep its place under
        // the parent. Otherwise the local values from CloneTree stand. An original at local x 2
        // under a plain parent at x 10 gives 12 in the first case, and 2 relative to the new
        // parent in the second.
        if (parent == nullptr || worldPositionStays) {
            // As a root its local pose is its world pose.
            transform->SetLocalPosition(originalTransform->Position());
            transform->SetLocalRotation(originalTransform->Rotation());
            // Needed only before reparenting, so that SetParent starts from the original's world
            // scale; a copy that stays a root keeps the local scale.
            if (parent != nullptr) transform->SetLocalScale(originalTransform->LossyScale());
        }
        if (parent != nullptr) transform->SetParent(parent, worldPositionStays);
        // Applied last, so it overrides whatever placement the steps above gave.
        if (pose != nullptr) transform->SetPositionAndRotation(pose->first, pose->second);
    }
    return rootLife->alive ? root : nullptr;
}

// Search -------------------------------------------------------------------------

template <class Visit>
void ObjectStore::WalkScenes(Visit visit) {
    for (SceneData* scene : m_world.Scenes().SearchOrder()) {
        std::vector<GameObject*> pending;
        // Reversed so that the first root ends on top of the stack and is visited first.
        scene->roots.ForEachReversed([&](GameObject* root) { pending.push_back(root); });
        while (!pending.empty()) {
            GameObject* current = pending.back();
            pending.pop_back();
            // `visit` must not destroy objects, as `pending` holds raw pointers without a life
            // check. Stop ends the search in all scenes, while Skip leaves out only this object's
            // children.
            const Walk next = visit(current);
            if (next == Walk::Stop) return;
            if (next == Walk::Skip) continue;
            for (auto it = current->m_children.rbegin(); it != current->m_children.rend(); ++it) {
                pending.push_back(it->get());
            }
        }
    }
}

GameObject* ObjectStore::FindGameObject(std::string_view path) {
    if (path.empty()) return nullptr;
    // "/A/B" accepts A only as a root, while "A/B" accepts A at any depth. A lone "/" leaves one
    // empty part and so looks for a root with an empty name.
    bool anchored = path.front() == '/';
    if (anchored) path.remove_prefix(1);
    std::vector<std::string_view> parts = SplitPath(path);
    // Starts at part 1 because the caller has matched part 0. Inactive objects may lie on the way
    // as far as names go, but the object at the end must be active in the hierarchy.
    auto descend = [&parts](GameObject* first) -> GameObject* {
        GameObject* current = first;
        for (size_t i = 1; i < parts.size() && current != nullptr; ++i) current = ChildNamed(current, parts[i]);
        return current != nullptr && current->ActiveInHierarchy() ? current : nullptr;
    };
    GameObject* found = nullptr;
    WalkScenes([&](GameObject* current) {
        if (current->m_destroying) return Walk::Skip;
        if (current->Name() == parts.front()) {
            // A failed descent does not end the search, since another object of the same name may
            // have the rest of the path below it.
            found = descend(current);
            if (found != nullptr) return Walk::Stop;
        }
        return anchored ? Walk::Skip : Walk::Descend;
    });
    return found;
}

std::vector<GameObject*> ObjectStore::FindGameObjectsWithTag(std::string_view tag, bool firstOnly) {
    std::vector<GameObject*> found;
    WalkScenes([&](GameObject* current) {
        // An inactive object hides its whole subtree.
        if (!current->m_activeSelf || current->m_destroying) return Walk::Skip;
        // Each ancestor has passed the test above by now, so m_activeSelf alone proves the object
        // active in the hierarchy.
        if (current->m_tag == tag) {
            found.push_back(current);
            if (firstOnly) return Walk::Stop;
        }
        return Walk::Descend;
    });
    return found;
}

// Destruction --------------------------------------------------------------------

void ObjectStore::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr) return;
    // Negative delays count as 0, and so does NaN, because the comparison is false for it.
    double delay = delaySeconds > 0.0f ? delaySeconds : 0.0;
    // The life lets the queue skip an object that died earlier. If one is queued twice, the second
    // request finds it dead.
    m_destroyQueue.push_back(DestroyRequest{object, object->Life(), Clock().scaledTime + delay});
}

void ObjectStore::DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    DestroyNow(object);
}

void ObjectStore::DestroyNow(Object* object) {
    // Reads the life through the object, so its memory must still be valid; ProcessDestroyQueue
    // therefore tests its own copy of the life before calling.
    if (!object->Life()->alive) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(gameObject);
        return;
    }
    auto* component = dynamic_cast<Component*>(object);
    if (component == nullptr) return;
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Debug::LogError("Destroying the transform component of '" + component->Name() +
                        "' is not permitted. Destroy the GameObject instead.");
        return;
    }
    DestroyComponentNow(component);
}

void ObjectStore::DestroyGameObjectNow(GameObject* gameObject) {
    if (gameObject->m_destroying) return;
    ComponentLifecycle& lifecycle = m_world.Lifecycle();
    std::shared_ptr<ObjectLife> rootLife = gameObject->Life();
    // Marking the whole subtree first makes nested destroys of its parts no-ops
    // and refuses reparenting out of it while its components are notified.
    std::vector<ObjectEntry> objects;
    std::vector<ComponentEntry> components;
    std::vector<GameObject*> pending{gameObject};
    while (!pending.empty()) {
        GameObject* current = pending.back();
        pending.pop_back();
        current->m_destroying = true;
        objects.emplace_back(current, current->Life());
        for (auto& component : current->m_components) {
            component->m_destroying = true;
            // The transform gets no notifications and is not registered; its life is ended by hand
            // further down.
            if (component.get() != current->m_transform) components.emplace_back(component.get(), component->Life());
        }
        for (auto it = current->m_children.rbegin(); it != current->m_children.rend(); ++it)
            pending.push_back(it->get());
    }
    lifecycle.SearchesChanged();
    // Completed for the whole subtree before the first OnDestroy, so no component hears OnDestroy
    // while another in the subtree still waits to be disabled.
    for (auto& [component, life] : components) {
        if (life->alive) lifecycle.Sync(component);
    }
    for (auto& [component, life] : components) {
        if (!life->alive || !component->m_awoken || component->m_destroyed) continue;
        // Set before the call, so OnDestroy is not delivered again if the handler leads back to
        // this component.
        component->m_destroyed = true;
        lifecycle.Notify(component, &Component::OnDestroy);
        if (life->alive) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->CancelDestroyToken();
        }
    }
    if (!rootLife->alive) return;
    for (auto& [component, life] : components) {
        if (life->alive) lifecycle.Unregister(component);
    }
    for (auto& [object, life] : objects) {
        // Lives end before any memory is freed, so whoever checks one while the subtree is being
        // freed already finds it dead.
        life->alive = false;
        object->m_transform->Life()->alive = false;
    }
    // Uses m_parent, which still names the old place. The reset then frees children and components
    // through their owners.
    std::unique_ptr<GameObject> owned = Detach(gameObject);
    owned.reset();
}

void ObjectStore::DestroyComponentNow(Component* component) {
    if (component->m_destroying) return;
    ComponentLifecycle& lifecycle = m_world.Lifecycle();
    component->m_destroying = true;
    lifecycle.SearchesChanged();
    std::shared_ptr<ObjectLife> life = component->Life();
    // This and the calls below may run handlers that destroy the owning object and this component
    // with it, hence the life check after each.
    lifecycle.Sync(component);
    if (!life->alive) return;
    if (component->m_awoken && !component->m_destroyed) {
        // Separate from m_destroying: if the handler destroys the owning object,
        // DestroyGameObjectNow collects this component again, and this flag stops a second
        // OnDestroy.
        component->m_destroyed = true;
        lifecycle.Notify(component, &Component::OnDestroy);
        if (!life->alive) return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->CancelDestroyToken();
    if (!life->alive) return;
    lifecycle.Unregister(component);
    auto& owned = component->m_gameObject->m_components;
    auto it = std::find_if(owned.begin(), owned.end(),
                           [component](const std::unique_ptr<Component>& item) { return item.get() == component; });
    if (it != owned.end()) owned.erase(it);
}

void ObjectStore::ProcessDestroyQueue() {
    double now = Clock().scaledTime;
    // Requests made by OnDestroy handlers join the same pass.
    for (size_t i = 0; i < m_destroyQueue.size(); ++i) {
        DestroyRequest request = m_destroyQueue[i];
        if (!request.life->alive) continue;
        if (request.due > now + kDueTolerance) continue;
        // Marks the request as done even if the object survives. A refused one, such as a
        // transform, would otherwise stay queued and log its error on each pass.
        m_destroyQueue[i].life.reset();
        DestroyNow(request.object);
    }
    // Drops handled requests and those whose object has died; what remains is not yet due.
    std::erase_if(m_destroyQueue, [](const DestroyRequest& request) { return !request.life || !request.life->alive; });
}

// Frees a subtree without Sync or Notify, so no OnDestroy handler gets the chance to create yet
// another root. This is what lets DestroyRoots come to an end.
void ObjectStore::FreeSilently(GameObject* gameObject) {
    ComponentLifecycle& lifecycle = m_world.Lifecycle();
    std::vector<GameObject*> pending{gameObject};
    while (!pending.empty()) {
        GameObject* current = pending.back();
        pending.pop_back();
        current->m_destroying = true;
        current->Life()->alive = false;
        for (auto& component : current->m_components) {
            component->m_destroying = true;
            if (component.get() == current->m_transform) {
                // Transforms are not registered, so their life is ended directly instead of
                // through Unregister.
                component->Life()->alive = false;
            } else {
                lifecycle.Unregister(component.get());
            }
        }
        for (auto& child : current->m_children) pending.push_back(child.get());
    }
    std::unique_ptr<GameObject> owned = Detach(gameObject);
    owned.reset();
}

void ObjectStore::DestroyRoots(const std::function<std::vector<ObjectEntry>()>& collect, const char* whileWhat) {
    // Rounds 0 to 7 destroy with notifications and round 8 frees what is left, so there are at
    // most 9 passes. The roots are collected anew each time, because handlers may have added some,
    // and an empty list ends the loop early.
    for (int round = 0; round <= kTeardownRounds; ++round) {
        std::vector<ObjectEntry> roots = collect();
        if (roots.empty()) break;
        for (auto& [root, life] : roots) {
            // Each life goes as soon as its root has been dealt with, while
            // its memory is still at hand, not in a second pass over them all.
            if (life->alive) {
                // Reached only for roots still alive, as a handler of an earlier root in the same
                // round may have destroyed this one.
                if (round < kTeardownRounds) {
                    DestroyGameObjectNow(root);
                } else {
                    Debug::LogWarning("'" + root->Name() + "' was created while " + whileWhat + "; freed unnotified.");
                    FreeSilently(root);
                }
            }
            life.reset();
        }
    }
}

}  // namespace Engine::Detail

namespace Engine {

// True from the moment the subtree is marked, so handlers called during destruction already see
// it, for children as well as for the object destroyed.
bool IsBeingDestroyed(const GameObject& gameObject) noexcept { return Detail::ObjectStore::IsDestroying(gameObject); }

}  // namespace Engine
