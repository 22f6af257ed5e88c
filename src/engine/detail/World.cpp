#include "engine/detail/World.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/detail/TimeState.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Check.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/MainThreadDispatcher.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <typeinfo>

namespace Engine::Detail {

namespace {

World* g_current = nullptr;
thread_local GameObject* t_constructingOwner = nullptr;

// Objects that OnDestroy handlers keep creating while everything is torn
// down are destroyed again this many times before they are freed silently.
constexpr int kTeardownRounds = 8;

class ConstructionScope {
public:
    explicit ConstructionScope(GameObject* owner) : m_previous(t_constructingOwner) { t_constructingOwner = owner; }
    ~ConstructionScope() { t_constructingOwner = m_previous; }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    GameObject* m_previous;
};

template <class... Args>
void RaiseLogged(const Runtime::Event<Args...>& event, Args... args) {
    try {
        event.Raise(args...);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

using ObjectEntry = std::pair<GameObject*, std::shared_ptr<ObjectLife>>;
using ComponentEntry = std::pair<Component*, std::shared_ptr<ObjectLife>>;

}  // namespace

// The runtime's delay clock: Runtime::Delay and CancelAfter complete on the
// frame where the loop's unscaled clock reaches their due time.
class EngineDelayScheduler final : public Runtime::IDelayScheduler {
public:
    void Schedule(int64_t delayTicks, std::function<void()> callback,
                  Runtime::CancellationToken cancellationToken) override {
        std::lock_guard lock(m_mutex);
        m_items.push_back(Item{m_clock + static_cast<double>(delayTicks) / 1e7, m_sequence++, std::move(callback),
                               std::move(cancellationToken)});
    }

    void SetClock(double now) {
        std::lock_guard lock(m_mutex);
        m_clock = now;
    }

    // Main thread: runs the callbacks that are due, in due order, outside the lock.
    void RunDue() {
        std::vector<Item> due;
        {
            std::lock_guard lock(m_mutex);
            auto split = std::stable_partition(m_items.begin(), m_items.end(), [this](const Item& item) {
                return item.due > m_clock + kDueTolerance;
            });
            due.assign(std::make_move_iterator(split), std::make_move_iterator(m_items.end()));
            m_items.erase(split, m_items.end());
        }
        std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
            return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
        });
        for (Item& item : due) {
            if (item.token.IsCancellationRequested()) continue;
            try {
                item.callback();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }

    // Forgets every pending delay (the loop is going away).
    void Drop() {
        std::vector<Item> dropped;
        {
            std::lock_guard lock(m_mutex);
            dropped.swap(m_items);
        }
    }

private:
    struct Item {
        double due;
        uint64_t sequence;
        std::function<void()> callback;
        Runtime::CancellationToken token;
    };

    std::mutex m_mutex;
    double m_clock = 0.0;
    uint64_t m_sequence = 0;
    std::vector<Item> m_items;
};

// World -----------------------------------------------------------------------

World::ActivationHold::ActivationHold(World& world) : m_world(world) { ++m_world.m_holds; }

World::ActivationHold::~ActivationHold() {
    if (--m_world.m_holds == 0) m_world.ReleaseHold();
}

World::World(EngineLoop& loop) : m_loop(loop) {
    if (g_current != nullptr) throw Runtime::InvalidOperationException("An EngineLoop already exists.");
    ResetClock();
    SceneData& first = NewScene("Untitled", -1);
    m_activeScene = first.handle;
    m_delayScheduler = std::make_shared<EngineDelayScheduler>();
    Runtime::SetDelayScheduler(m_delayScheduler);
    Application::ClearQuitRequest();
    g_current = this;
}

World::~World() {
    DestroyEverything();
    physics.reset();
    if (Runtime::GetDelayScheduler() == m_delayScheduler) Runtime::SetDelayScheduler(nullptr);
    m_delayScheduler->Drop();
    g_current = nullptr;
    ResetClock();
}

World* World::Current() noexcept { return g_current; }

World& World::Require() {
    if (g_current == nullptr) throw Runtime::InvalidOperationException("No EngineLoop is running.");
    return *g_current;
}

GameObject* World::ConstructingOwner() noexcept { return t_constructingOwner; }

template <class... Args>
void World::Notify(Component* component, void (Component::*callback)(Args...), Args... args) {
    try {
        (component->*callback)(args...);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

// Frames ----------------------------------------------------------------------

void World::Step(double frameSeconds) {
    if (!(frameSeconds >= 0.0) || std::isinf(frameSeconds)) {
        throw Runtime::ArgumentOutOfRangeException("frameSeconds",
                                                   "The frame time must be a finite number of seconds, 0 or more.");
    }
    if (m_inFrame) throw Runtime::InvalidOperationException("A frame cannot be stepped from within a frame.");
    if (!m_running) return;
    TimeState& clock = Clock();
    m_inFrame = true;
    struct FrameScope {
        World& world;
        TimeState& clock;
        ~FrameScope() {
            world.m_inFrame = false;
            clock.inFixedStep = false;
        }
    } scope{*this, clock};

    ++clock.frameCount;
    clock.unscaledDeltaTime = static_cast<float>(frameSeconds);
    clock.unscaledTime += frameSeconds;
    clock.realtime += frameSeconds;
    double scaled = std::min(frameSeconds, static_cast<double>(clock.maximumDeltaTime)) * clock.timeScale;
    clock.deltaTime = static_cast<float>(scaled);
    clock.scaledTime += scaled;
    m_delayScheduler->SetClock(clock.realtime);

    ProcessSceneRequests();
    RaiseLogged(inputUpdate);

    while (clock.fixedTime + clock.fixedDeltaTime <= clock.scaledTime + kDueTolerance) {
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedStep = true;
        RunStarts();
        ForEachRunning(&Component::FixedUpdate);
        RaiseLogged(physicsUpdate, clock.fixedDeltaTime);
        m_routines.ResumeFixedStep();
        clock.inFixedStep = false;
    }

    RunStarts();
    ForEachRunning(&Component::Update);
    RunInvokes();
    m_routines.ResumeFrame();
    m_delayScheduler->RunDue();
    try {
        Runtime::MainThreadDispatcher::RunPending();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    ForEachRunning(&Component::LateUpdate);
    m_routines.ResumeEndOfFrame();
    ProcessDestroyQueue();
    CompactRegistry();

    if (m_quitRequested || Application::IsQuitRequested()) {
        m_inFrame = false;
        Quit();
    }
}

template <class Call>
void World::ForEachRunning(Call call) {
    // Components added during the pass join from the next one on.
    size_t count = m_components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = m_components[i];
        if (component == nullptr || !component->m_started || !component->m_running) continue;
        Notify(component, call);
    }
}

void World::RunStarts() {
    if (m_pendingStarts.empty()) return;
    std::vector<ComponentEntry> batch;
    batch.swap(m_pendingStarts);
    for (auto& [component, life] : batch) {
        if (!life->alive) continue;
        component->m_startQueued = false;
        // One disabled before its Start is queued again when it runs again.
        if (component->m_started || !component->m_running) continue;
        component->m_started = true;
        Notify(component, &Component::Start);
    }
}

void World::Quit() {
    if (!m_running) return;
    if (m_inFrame) {
        m_quitRequested = true;
        return;
    }
    DeliverToAwoken([this](Component* component) { Notify(component, &Component::OnApplicationQuit); });
    DestroyEverything();
    m_running = false;
    // As on a device, preferences changed since the last save are written
    // when the application quits (Save logs a failure itself).
    PlayerPrefs::Save();
}

template <class Call>
void World::DeliverToAwoken(Call call) {
    std::vector<ComponentEntry> targets;
    for (Component* component : m_components) {
        if (component == nullptr || !component->m_awoken || component->m_destroying) continue;
        if (!component->m_gameObject->ActiveInHierarchy()) continue;
        targets.emplace_back(component, component->Life());
    }
    for (auto& [component, life] : targets) {
        if (life->alive) call(component);
    }
}

void World::DeliverPause(bool paused) {
    DeliverToAwoken([this, paused](Component* component) {
        Notify<bool>(component, &Component::OnApplicationPause, paused);
    });
}

void World::DeliverFocus(bool focused) {
    DeliverToAwoken([this, focused](Component* component) {
        Notify<bool>(component, &Component::OnApplicationFocus, focused);
    });
}

// Lifecycle -------------------------------------------------------------------

void World::Sync(Component* component) {
    if (m_holds > 0 && !component->m_destroying) {
        Defer(component->m_gameObject);
        return;
    }
    GameObject* gameObject = component->m_gameObject;
    std::shared_ptr<ObjectLife> life = component->Life();
    auto objectActive = [&] { return !component->m_destroying && gameObject->ActiveInHierarchy(); };

    if (objectActive() && !component->m_awoken) {
        component->m_awoken = true;
        Notify(component, &Component::Awake);
        if (!life->alive) return;
    }
    bool shouldRun = objectActive() && component->m_awoken && component->WantsToRun();
    if (shouldRun && !component->m_running) {
        component->m_running = true;
        QueueStart(component);
        Notify(component, &Component::OnEnable);
        if (!life->alive) return;
    } else if (!shouldRun && component->m_running) {
        component->m_running = false;
        Notify(component, &Component::OnDisable);
        if (!life->alive) return;
    }
    if (!objectActive()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) m_routines.StopAll(behaviour);
    }
}

void World::SyncObject(GameObject* gameObject) {
    std::vector<ComponentEntry> components;
    components.reserve(gameObject->m_components.size());
    for (size_t i = 1; i < gameObject->m_components.size(); ++i) {
        Component* component = gameObject->m_components[i].get();
        components.emplace_back(component, component->Life());
    }
    for (auto& [component, life] : components) {
        if (life->alive) Sync(component);
    }
}

void World::SyncSubtree(GameObject* gameObject) {
    std::vector<ObjectEntry> objects;
    std::vector<GameObject*> pending{gameObject};
    while (!pending.empty()) {
        GameObject* current = pending.back();
        pending.pop_back();
        objects.emplace_back(current, current->Life());
        for (auto it = current->m_children.rbegin(); it != current->m_children.rend(); ++it) pending.push_back(it->get());
    }
    for (auto& [object, life] : objects) {
        if (life->alive) SyncObject(object);
    }
}

void World::Defer(GameObject* gameObject) { m_deferred.emplace_back(gameObject, gameObject->Life()); }

void World::ReleaseHold() {
    std::vector<ObjectEntry> deferred;
    deferred.swap(m_deferred);
    for (auto& [object, life] : deferred) {
        if (life->alive) SyncSubtree(object);
    }
}

void World::QueueStart(Component* component) {
    if (component->m_started || component->m_startQueued) return;
    component->m_startQueued = true;
    m_pendingStarts.emplace_back(component, component->Life());
}

// Objects ---------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* gameObject = owned.get();
    {
        ConstructionScope scope(gameObject);
        auto transform = std::make_unique<Transform>();
        transform->m_type = &ComponentType::Of<Transform>();
        gameObject->m_transform = transform.get();
        gameObject->m_components.push_back(std::move(transform));
    }
    int32_t target = m_buildingScene != 0 ? m_buildingScene : m_activeScene;
    SceneData* scene = FindScene(target);
    if (scene == nullptr || !scene->loaded) scene = &KeptScene();
    gameObject->m_sceneHandle = scene->handle;
    scene->roots.push_back(std::move(owned));
    return gameObject;
}

Component* World::AddComponent(GameObject* gameObject, const ComponentType& type) {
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
    component->m_type = &type;
    gameObject->m_components.emplace_back(component);
    component->m_registryIndex = m_components.size();
    m_components.push_back(component);
    ++m_structureVersion;
    std::shared_ptr<ObjectLife> life = component->Life();
    Sync(component);
    return life->alive ? component : nullptr;
}

void World::SetActive(GameObject* gameObject, bool active) {
    if (gameObject->m_activeSelf == active) return;
    gameObject->m_activeSelf = active;
    SyncSubtree(gameObject);
}

void World::SetEnabled(Behaviour* behaviour, bool enabled) {
    if (behaviour->m_enabled == enabled) return;
    behaviour->m_enabled = enabled;
    Sync(behaviour);
}

std::vector<std::unique_ptr<GameObject>>& World::Siblings(const GameObject* gameObject) {
    if (gameObject->m_parent != nullptr) return gameObject->m_parent->m_children;
    SceneData* scene = FindScene(gameObject->m_sceneHandle);
    if (scene == nullptr) throw Runtime::InvalidOperationException("A root object has lost its scene.");
    return scene->roots;
}

std::unique_ptr<GameObject> World::Detach(GameObject* gameObject) {
    auto& siblings = Siblings(gameObject);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [gameObject](const std::unique_ptr<GameObject>& item) { return item.get() == gameObject; });
    if (it == siblings.end()) throw Runtime::InvalidOperationException("An object is missing from its parent.");
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

SceneData& World::SceneOf(const GameObject* gameObject) {
    const GameObject* root = gameObject;
    while (root->m_parent != nullptr) root = root->m_parent;
    SceneData* scene = FindScene(root->m_sceneHandle);
    if (scene == nullptr) throw Runtime::InvalidOperationException("A root object has lost its scene.");
    return *scene;
}

bool World::SetParent(GameObject* gameObject, GameObject* parent, const std::function<void()>& afterMove) {
    if (gameObject->m_destroying || (parent != nullptr && parent->m_destroying)) {
        Debug::LogError("Cannot change the parent of '" + gameObject->Name() +
                        "': it or the new parent is being destroyed.");
        return false;
    }
    for (GameObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->m_parent) {
        if (ancestor == gameObject) {
            Debug::LogError("Cannot make '" + gameObject->Name() + "' a child of itself or of its own descendant.");
            return false;
        }
    }
    if (gameObject->m_parent == parent) return true;
    int32_t sceneHandle = SceneOf(gameObject).handle;
    std::unique_ptr<GameObject> owned = Detach(gameObject);
    gameObject->m_parent = parent;
    if (parent != nullptr) {
        parent->m_children.push_back(std::move(owned));
    } else {
        gameObject->m_sceneHandle = sceneHandle;
        FindScene(sceneHandle)->roots.push_back(std::move(owned));
    }
    ++m_structureVersion;
    if (afterMove) afterMove();
    SyncSubtree(gameObject);
    return true;
}

void World::SetSiblingIndex(GameObject* gameObject, int32_t index) {
    auto& siblings = Siblings(gameObject);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [gameObject](const std::unique_ptr<GameObject>& item) { return item.get() == gameObject; });
    if (it == siblings.end()) return;
    size_t from = static_cast<size_t>(it - siblings.begin());
    size_t to = static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(siblings.size()) - 1));
    if (from < to) {
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

int32_t World::GetSiblingIndex(const GameObject* gameObject) const {
    auto& siblings = const_cast<World*>(this)->Siblings(gameObject);
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == gameObject) return static_cast<int32_t>(i);
    }
    return -1;
}

void World::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr) return;
    double delay = delaySeconds > 0.0f ? delaySeconds : 0.0;
    m_destroyQueue.push_back(DestroyRequest{object, object->Life(), Clock().scaledTime + delay});
}

void World::DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    DestroyNow(object);
}

void World::DestroyNow(Object* object) {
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

void World::DestroyGameObjectNow(GameObject* gameObject) {
    if (gameObject->m_destroying) return;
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
            if (component.get() != current->m_transform) components.emplace_back(component.get(), component->Life());
        }
        for (auto it = current->m_children.rbegin(); it != current->m_children.rend(); ++it) pending.push_back(it->get());
    }
    for (auto& [component, life] : components) {
        if (life->alive) Sync(component);
    }
    for (auto& [component, life] : components) {
        if (!life->alive || !component->m_awoken || component->m_destroyed) continue;
        component->m_destroyed = true;
        Notify(component, &Component::OnDestroy);
        if (life->alive) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->CancelDestroyToken();
        }
    }
    if (!rootLife->alive) return;
    for (auto& [component, life] : components) {
        if (life->alive) Unregister(component);
    }
    for (auto& [object, life] : objects) {
        life->alive = false;
        object->m_transform->Life()->alive = false;
    }
    std::unique_ptr<GameObject> owned = Detach(gameObject);
    owned.reset();
}

void World::DestroyComponentNow(Component* component) {
    if (component->m_destroying) return;
    component->m_destroying = true;
    std::shared_ptr<ObjectLife> life = component->Life();
    Sync(component);
    if (!life->alive) return;
    if (component->m_awoken && !component->m_destroyed) {
        component->m_destroyed = true;
        Notify(component, &Component::OnDestroy);
        if (!life->alive) return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->CancelDestroyToken();
    if (!life->alive) return;
    Unregister(component);
    auto& owned = component->m_gameObject->m_components;
    auto it = std::find_if(owned.begin(), owned.end(),
                           [component](const std::unique_ptr<Component>& item) { return item.get() == component; });
    if (it != owned.end()) owned.erase(it);
}

void World::Unregister(Component* component) {
    component->Life()->alive = false;
    ++m_structureVersion;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) m_routines.StopAll(behaviour);
    if (component->m_registryIndex < m_components.size() && m_components[component->m_registryIndex] == component) {
        m_components[component->m_registryIndex] = nullptr;
        m_registryHasGaps = true;
    }
    component->m_registryIndex = SIZE_MAX;
}

void World::ProcessDestroyQueue() {
    double now = Clock().scaledTime;
    // Requests made by OnDestroy handlers join the same pass.
    for (size_t i = 0; i < m_destroyQueue.size(); ++i) {
        DestroyRequest request = m_destroyQueue[i];
        if (!request.life->alive) continue;
        if (request.due > now + kDueTolerance) continue;
        m_destroyQueue[i].life.reset();
        DestroyNow(request.object);
    }
    std::erase_if(m_destroyQueue, [](const DestroyRequest& request) { return !request.life || !request.life->alive; });
}

void World::CompactRegistry() {
    if (!m_registryHasGaps) return;
    std::erase(m_components, nullptr);
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->m_registryIndex = i;
    m_registryHasGaps = false;
}

void World::FreeSilently(GameObject* gameObject) {
    std::vector<GameObject*> pending{gameObject};
    while (!pending.empty()) {
        GameObject* current = pending.back();
        pending.pop_back();
        current->m_destroying = true;
        current->Life()->alive = false;
        for (auto& component : current->m_components) {
            component->m_destroying = true;
            if (component.get() == current->m_transform) {
                component->Life()->alive = false;
            } else {
                Unregister(component.get());
            }
        }
        for (auto& child : current->m_children) pending.push_back(child.get());
    }
    std::unique_ptr<GameObject> owned = Detach(gameObject);
    owned.reset();
}

void World::DestroyEverything() {
    m_sceneRequests.clear();
    for (int round = 0; round <= kTeardownRounds; ++round) {
        std::vector<ObjectEntry> roots;
        for (auto& scene : m_scenes) {
            for (auto& root : scene->roots) roots.emplace_back(root.get(), root->Life());
        }
        if (roots.empty()) break;
        for (auto& [root, life] : roots) {
            if (!life->alive) continue;
            if (round < kTeardownRounds) {
                DestroyGameObjectNow(root);
            } else {
                Debug::LogWarning("'" + root->Name() + "' was created while the scene was torn down; freed unnotified.");
                FreeSilently(root);
            }
        }
    }
    m_destroyQueue.clear();
    m_pendingStarts.clear();
    m_invokes.clear();
    m_deferred.clear();
    m_routines.Clear();
    CompactRegistry();
}

GameObject* World::CloneTree(const GameObject* source, GameObject* parent, CloneMap& map,
                             std::vector<std::pair<const Component*, Component*>>& components) {
    GameObject* copy = CreateGameObject(source->Name());
    if (parent != nullptr) {
        std::unique_ptr<GameObject> owned = Detach(copy);
        copy->m_parent = parent;
        parent->m_children.push_back(std::move(owned));
    }
    copy->m_tag = source->m_tag;
    copy->m_layer = source->m_layer;
    copy->m_activeSelf = source->m_activeSelf;
    Transform* from = source->m_transform;
    Transform* to = copy->m_transform;
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());
    map[source] = copy;
    map[from] = to;
    Defer(copy);
    for (size_t i = 1; i < source->m_components.size(); ++i) {
        const Component* original = source->m_components[i].get();
        Component* clone = AddComponent(copy, original->Type());
        if (clone == nullptr) continue;
        auto* originalBehaviour = dynamic_cast<const Behaviour*>(original);
        auto* cloneBehaviour = dynamic_cast<Behaviour*>(clone);
        if (originalBehaviour != nullptr && cloneBehaviour != nullptr) {
            cloneBehaviour->m_enabled = originalBehaviour->m_enabled;
        }
        map[original] = clone;
        components.emplace_back(original, clone);
    }
    for (const auto& child : source->m_children) CloneTree(child.get(), copy, map, components);
    return copy;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                               const std::pair<Vector3, Quaternion>* pose) {
    TEZRA_CHECK_MAIN_THREAD_FOR("Engine::Object::Instantiate");
    if (original == nullptr) throw Runtime::ArgumentException("The Object you want to instantiate is null.", "original");
    GameObject* root = nullptr;
    std::shared_ptr<ObjectLife> rootLife;
    {
        ActivationHold hold(*this);
        CloneMap map;
        std::vector<std::pair<const Component*, Component*>> components;
        root = CloneTree(original, nullptr, map, components);
        rootLife = root->Life();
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
        if (parent == nullptr || worldPositionStays) {
            // As a root its local pose is its world pose.
            transform->SetLocalPosition(originalTransform->Position());
            transform->SetLocalRotation(originalTransform->Rotation());
            if (parent != nullptr) transform->SetLocalScale(originalTransform->LossyScale());
        }
        if (parent != nullptr) transform->SetParent(parent, worldPositionStays);
        if (pose != nullptr) transform->SetPositionAndRotation(pose->first, pose->second);
    }
    return rootLife->alive ? root : nullptr;
}

void World::DontDestroyOnLoad(Object* target) {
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
    SceneData& kept = KeptScene();
    if (gameObject->m_sceneHandle == kept.handle) return;
    std::unique_ptr<GameObject> owned = Detach(gameObject);
    gameObject->m_sceneHandle = kept.handle;
    kept.roots.push_back(std::move(owned));
}

void* World::FindComponent(ComponentCaster caster, bool includeInactive, std::vector<void*>* all) {
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* component = m_components[i];
        if (component == nullptr || component->m_destroying) continue;
        if (!includeInactive && !component->m_gameObject->ActiveInHierarchy()) continue;
        void* found = caster(component);
        if (found == nullptr) continue;
        if (all == nullptr) return found;
        all->push_back(found);
    }
    return nullptr;
}

namespace {

GameObject* ChildNamed(GameObject* parent, std::string_view name) {
    Transform* transform = parent->Transform();
    for (int32_t i = 0; i < transform->ChildCount(); ++i) {
        GameObject* child = transform->GetChild(i)->GameObject();
        if (child->Name() == name) return child;
    }
    return nullptr;
}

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

GameObject* World::FindGameObject(std::string_view path) {
    if (path.empty()) return nullptr;
    bool anchored = path.front() == '/';
    if (anchored) path.remove_prefix(1);
    std::vector<std::string_view> parts = SplitPath(path);
    auto descend = [&parts](GameObject* first) -> GameObject* {
        GameObject* current = first;
        for (size_t i = 1; i < parts.size() && current != nullptr; ++i) current = ChildNamed(current, parts[i]);
        return current != nullptr && current->ActiveInHierarchy() ? current : nullptr;
    };
    std::vector<SceneData*> scenes;
    for (int32_t handle : m_loadOrder) scenes.push_back(FindScene(handle));
    if (m_keptScene != 0) scenes.push_back(FindScene(m_keptScene));
    for (SceneData* scene : scenes) {
        std::vector<GameObject*> pending;
        for (auto it = scene->roots.rbegin(); it != scene->roots.rend(); ++it) pending.push_back(it->get());
        while (!pending.empty()) {
            GameObject* current = pending.back();
            pending.pop_back();
            if (current->m_destroying) continue;
            if (current->Name() == parts.front()) {
                if (GameObject* found = descend(current)) return found;
            }
            if (anchored) continue;
            for (auto it = current->m_children.rbegin(); it != current->m_children.rend(); ++it) {
                pending.push_back(it->get());
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag, bool firstOnly) {
    std::vector<GameObject*> found;
    std::vector<SceneData*> scenes;
    for (int32_t handle : m_loadOrder) scenes.push_back(FindScene(handle));
    if (m_keptScene != 0) scenes.push_back(FindScene(m_keptScene));
    for (SceneData* scene : scenes) {
        std::vector<GameObject*> pending;
        for (auto it = scene->roots.rbegin(); it != scene->roots.rend(); ++it) pending.push_back(it->get());
        while (!pending.empty()) {
            GameObject* current = pending.back();
            pending.pop_back();
            // An inactive object hides its whole subtree.
            if (!current->m_activeSelf || current->m_destroying) continue;
            if (current->m_tag == tag) {
                found.push_back(current);
                if (firstOnly) return found;
            }
            for (auto it = current->m_children.rbegin(); it != current->m_children.rend(); ++it) {
                pending.push_back(it->get());
            }
        }
    }
    return found;
}

// Messages and invokes --------------------------------------------------------

void World::SendMessage(const GameObject* gameObject, const std::string& methodName, const std::any* argument,
                        SendMessageOptions options, MessageScope scope) {
    std::vector<ObjectEntry> targets;
    auto* start = const_cast<GameObject*>(gameObject);
    if (scope == MessageScope::Upwards) {
        for (GameObject* current = start; current != nullptr; current = current->m_parent) {
            targets.emplace_back(current, current->Life());
        }
    } else if (scope == MessageScope::Broadcast) {
        std::vector<GameObject*> pending{start};
        while (!pending.empty()) {
            GameObject* current = pending.back();
            pending.pop_back();
            targets.emplace_back(current, current->Life());
            for (auto it = current->m_children.rbegin(); it != current->m_children.rend(); ++it) {
                pending.push_back(it->get());
            }
        }
    } else {
        targets.emplace_back(start, start->Life());
    }
    bool received = false;
    for (auto& [target, life] : targets) {
        if (!life->alive || !target->ActiveInHierarchy()) continue;
        std::vector<ComponentEntry> components;
        for (auto& component : target->m_components) components.emplace_back(component.get(), component->Life());
        for (auto& [component, componentLife] : components) {
            if (!componentLife->alive) continue;
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (behaviour != nullptr && behaviour->ReceiveMessage(methodName, argument)) received = true;
        }
    }
    if (!received && options == SendMessageOptions::RequireReceiver) {
        const char* kind = scope == MessageScope::Broadcast ? "BroadcastMessage " : "SendMessage ";
        Debug::LogError(kind + methodName + " has no receiver!");
    }
}

void World::Invoke(Behaviour* behaviour, const std::string& methodName, float time, float repeatRate,
                   bool repeating) {
    auto found = behaviour->m_invokables.find(methodName);
    if (found == behaviour->m_invokables.end() || found->second.takesArgument) {
        Debug::LogError("Trying to Invoke method: " + behaviour->Type().Name() + "." + methodName +
                        " couldn't be called.");
        return;
    }
    InvokeEntry entry;
    entry.owner = behaviour;
    entry.life = behaviour->Life();
    entry.name = methodName;
    entry.due = Clock().scaledTime + time;
    entry.rate = repeatRate;
    entry.repeating = repeating && repeatRate > 0.0f;
    m_invokes.push_back(std::move(entry));
}

void World::RunInvokes() {
    if (m_invokes.empty()) return;
    const TimeState& clock = Clock();
    double now = clock.scaledTime;
    int32_t frame = clock.frameCount;
    m_invoking = true;
    size_t count = m_invokes.size();
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry& entry = m_invokes[i];
        if (entry.cancelled || !entry.life->alive) continue;
        if (entry.due > now + kDueTolerance || entry.lastFrame == frame) continue;
        if (entry.repeating) {
            entry.due += entry.rate;
            entry.lastFrame = frame;
        } else {
            entry.cancelled = true;
        }
        // The entry may move while the method runs (it can schedule more).
        Behaviour* owner = entry.owner;
        std::string name = entry.name;
        owner->ReceiveMessage(name, nullptr);
    }
    m_invoking = false;
    std::erase_if(m_invokes, [](const InvokeEntry& entry) { return entry.cancelled || !entry.life->alive; });
}

void World::CancelInvoke(const Behaviour* behaviour, const std::string* methodName) {
    for (InvokeEntry& entry : m_invokes) {
        if (entry.owner == behaviour && entry.life->alive && (methodName == nullptr || entry.name == *methodName)) {
            entry.cancelled = true;
        }
    }
    if (!m_invoking) {
        std::erase_if(m_invokes, [](const InvokeEntry& entry) { return entry.cancelled || !entry.life->alive; });
    }
}

bool World::IsInvoking(const Behaviour* behaviour, const std::string* methodName) const {
    for (const InvokeEntry& entry : m_invokes) {
        if (entry.owner == behaviour && entry.life->alive && !entry.cancelled &&
            (methodName == nullptr || entry.name == *methodName)) {
            return true;
        }
    }
    return false;
}

bool World::CanRunRoutines(const Behaviour* behaviour) const {
    return !behaviour->m_destroying && behaviour->m_gameObject->ActiveInHierarchy();
}

// Scenes ----------------------------------------------------------------------

SceneData& World::NewScene(std::string name, int32_t buildIndex) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = m_nextSceneHandle++;
    scene->name = std::move(name);
    scene->buildIndex = buildIndex;
    SceneData& result = *scene;
    m_scenes.push_back(std::move(scene));
    m_loadOrder.push_back(result.handle);
    return result;
}

SceneData& World::KeptScene() {
    if (m_keptScene != 0) return *FindScene(m_keptScene);
    auto scene = std::make_unique<SceneData>();
    scene->handle = m_nextSceneHandle++;
    scene->name = "DontDestroyOnLoad";
    scene->keepsAcrossLoads = true;
    m_keptScene = scene->handle;
    SceneData& result = *scene;
    m_scenes.push_back(std::move(scene));
    return result;
}

SceneData* World::FindScene(int32_t handle) noexcept {
    for (auto& scene : m_scenes) {
        if (scene->handle == handle) return scene.get();
    }
    return nullptr;
}

void World::RegisterScene(std::string name, SceneManager::SceneBuilder builder) {
    for (auto& entry : m_builders) {
        if (entry.first == name) {
            entry.second = std::move(builder);
            return;
        }
    }
    m_builders.emplace_back(std::move(name), std::move(builder));
}

int32_t World::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < m_builders.size(); ++i) {
        if (m_builders[i].first == name) return static_cast<int32_t>(i);
    }
    return -1;
}

std::shared_ptr<AsyncOperation> World::RequestLoad(int32_t buildIndex, LoadSceneMode mode, bool wantOperation) {
    if (buildIndex < 0 || buildIndex >= static_cast<int32_t>(m_builders.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been registered.");
        return nullptr;
    }
    SceneRequest request;
    request.load = true;
    request.buildIndex = buildIndex;
    request.mode = mode;
    request.operation = std::make_shared<AsyncOperation>();
    std::shared_ptr<AsyncOperation> operation = request.operation;
    m_sceneRequests.push_back(std::move(request));
    return wantOperation ? operation : nullptr;
}

std::shared_ptr<AsyncOperation> World::RequestUnload(Scene scene) {
    SceneData* data = FindScene(scene.Handle());
    if (data == nullptr || !data->loaded || data->keepsAcrossLoads) {
        Debug::LogError("Unloading the scene failed: it is not a loaded scene.");
        return nullptr;
    }
    if (m_loadOrder.size() <= 1) {
        Debug::LogError("Unloading the last loaded scene '" + data->name +
                        "' is not supported. Load another scene in its place instead.");
        return nullptr;
    }
    SceneRequest request;
    request.load = false;
    request.sceneHandle = data->handle;
    request.operation = std::make_shared<AsyncOperation>();
    std::shared_ptr<AsyncOperation> operation = request.operation;
    m_sceneRequests.push_back(std::move(request));
    return operation;
}

void World::ProcessSceneRequests() {
    // Requests made while these run wait for the next frame.
    size_t count = m_sceneRequests.size();
    for (size_t i = 0; i < count && !m_sceneRequests.empty(); ++i) {
        SceneRequest& front = m_sceneRequests.front();
        if (front.load && front.operation && !front.operation->AllowSceneActivation()) {
            front.operation->SetProgress(0.9f);
            break;
        }
        SceneRequest request = std::move(front);
        m_sceneRequests.pop_front();
        try {
            if (request.load) {
                ExecuteLoad(request);
            } else {
                ExecuteUnload(request);
            }
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void World::ExecuteLoad(const SceneRequest& request) {
    std::string name = m_builders[request.buildIndex].first;
    SceneManager::SceneBuilder builder = m_builders[request.buildIndex].second;
    Scene previousActive = ActiveScene();
    std::vector<int32_t> previous = m_loadOrder;
    SceneData& scene = NewScene(name, request.buildIndex);
    int32_t handle = scene.handle;
    if (request.mode == LoadSceneMode::Single) {
        for (int32_t old : previous) {
            if (SceneData* data = FindScene(old)) UnloadNow(*data);
        }
        m_activeScene = handle;
        Clock().levelLoadTime = Clock().scaledTime;
    }
    {
        ActivationHold hold(*this);
        int32_t previousBuilding = m_buildingScene;
        m_buildingScene = handle;
        try {
            if (builder) builder(Scene::FromHandle(handle));
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
        m_buildingScene = previousBuilding;
    }
    if (request.mode == LoadSceneMode::Single && !(previousActive == ActiveScene())) {
        RaiseLogged(activeSceneChanged, previousActive, ActiveScene());
    }
    RaiseLogged(sceneLoaded, Scene::FromHandle(handle), request.mode);
    if (request.operation) {
        request.operation->SetProgress(1.0f);
        request.operation->Complete();
    }
}

void World::ExecuteUnload(const SceneRequest& request) {
    SceneData* data = FindScene(request.sceneHandle);
    if (data != nullptr && data->loaded && m_loadOrder.size() > 1) {
        Scene previousActive = ActiveScene();
        UnloadNow(*data);
        if (!(previousActive == ActiveScene())) RaiseLogged(activeSceneChanged, previousActive, ActiveScene());
    } else {
        Debug::LogError("Unloading the scene failed: it is no longer loaded or it is the last one.");
    }
    if (request.operation) {
        request.operation->SetProgress(1.0f);
        request.operation->Complete();
    }
}

void World::UnloadNow(SceneData& scene) {
    for (int round = 0; round <= kTeardownRounds && !scene.roots.empty(); ++round) {
        std::vector<ObjectEntry> roots;
        for (auto& root : scene.roots) roots.emplace_back(root.get(), root->Life());
        for (auto& [root, life] : roots) {
            if (!life->alive) continue;
            if (round < kTeardownRounds) {
                DestroyGameObjectNow(root);
            } else {
                Debug::LogWarning("'" + root->Name() + "' was created while its scene was unloaded; freed unnotified.");
                FreeSilently(root);
            }
        }
    }
    scene.loaded = false;
    std::erase(m_loadOrder, scene.handle);
    if (m_activeScene == scene.handle) m_activeScene = m_loadOrder.empty() ? 0 : m_loadOrder.front();
    RaiseLogged(sceneUnloaded, Scene::FromHandle(scene.handle));
}

bool World::SetActiveScene(Scene scene) {
    SceneData* data = FindScene(scene.Handle());
    if (data == nullptr || !data->loaded || data->keepsAcrossLoads) return false;
    Scene previous = ActiveScene();
    if (previous == scene) return true;
    m_activeScene = data->handle;
    RaiseLogged(activeSceneChanged, previous, scene);
    return true;
}

std::vector<Scene> World::LoadedScenes() const {
    std::vector<Scene> scenes;
    for (int32_t handle : m_loadOrder) scenes.push_back(Scene::FromHandle(handle));
    return scenes;
}

void World::MoveToScene(GameObject* gameObject, Scene scene) {
    if (gameObject == nullptr) throw Runtime::ArgumentNullException("gameObject");
    SceneData* data = FindScene(scene.Handle());
    if (data == nullptr || !data->loaded || data->keepsAcrossLoads) {
        Debug::LogError("Cannot move '" + gameObject->Name() + "': the destination scene is not loaded.");
        return;
    }
    if (gameObject->m_parent != nullptr) {
        Debug::LogError("Cannot move '" + gameObject->Name() + "' to another scene: it is not a root object.");
        return;
    }
    if (gameObject->m_sceneHandle == data->handle) return;
    std::unique_ptr<GameObject> owned = Detach(gameObject);
    gameObject->m_sceneHandle = data->handle;
    data->roots.push_back(std::move(owned));
}

}  // namespace Engine::Detail
