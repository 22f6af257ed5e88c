#pragma once
// Internal: everything an EngineLoop holds, and the lifecycle rules of scene
// objects (see Component.h and EngineLoop.h for the contract). Only engine
// sources include this header.

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/detail/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "runtime/Event.h"

namespace Engine {
class Behaviour;
class EngineLoop;
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::Detail {

class EngineDelayScheduler;

struct SceneData {
    int32_t handle = 0;
    std::string name;
    int32_t buildIndex = -1;
    bool loaded = true;
    bool keepsAcrossLoads = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

enum class MessageScope { Self, Upwards, Broadcast };

class World {
public:
    explicit World(EngineLoop& loop);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() noexcept;
    // The current world; InvalidOperationException when there is none.
    static World& Require();
    // The owner handed to the component under construction, or null.
    static GameObject* ConstructingOwner() noexcept;

    EngineLoop& Loop() noexcept { return m_loop; }

    // Frames.
    void Step(double frameSeconds);
    bool InFrame() const noexcept { return m_inFrame; }
    bool IsRunning() const noexcept { return m_running; }
    void Quit();
    void DeliverPause(bool paused);
    void DeliverFocus(bool focused);
    Runtime::Event<> inputUpdate;
    Runtime::Event<float> physicsUpdate;
    // The 2D physics world (engine/physics/), made on first use; it goes
    // after every object, so colliders and bodies can leave it on destroy.
    std::shared_ptr<void> physics;
    // Counts additions and removals of components and changes of parent, so
    // caches of "who is on this object" can tell that they are stale.
    uint64_t StructureVersion() const noexcept { return m_structureVersion; }

    // Objects.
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
    void Destroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* target);
    GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                            const std::pair<Vector3, Quaternion>* pose);
    SceneData& SceneOf(const GameObject* gameObject);
    // The first component (in creation order) that `caster` accepts, or, with
    // `all`, every one of them.
    void* FindComponent(ComponentCaster caster, bool includeInactive, std::vector<void*>* all);
    GameObject* FindGameObject(std::string_view path);
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag, bool firstOnly);

    // Messages and invokes.
    void SendMessage(const GameObject* gameObject, const std::string& methodName, const std::any* argument,
                     SendMessageOptions options, MessageScope scope);
    void Invoke(Behaviour* behaviour, const std::string& methodName, float time, float repeatRate, bool repeating);
    void CancelInvoke(const Behaviour* behaviour, const std::string* methodName);
    bool IsInvoking(const Behaviour* behaviour, const std::string* methodName) const;

    RoutineScheduler& Routines() noexcept { return m_routines; }
    // Whether the behaviour's object lets routines start (active, not being destroyed).
    bool CanRunRoutines(const Behaviour* behaviour) const;

    // Scenes.
    void RegisterScene(std::string name, SceneManager::SceneBuilder builder);
    int32_t SceneCountInBuildSettings() const noexcept { return static_cast<int32_t>(m_builders.size()); }
    int32_t BuildIndexOf(std::string_view name) const;
    std::shared_ptr<AsyncOperation> RequestLoad(int32_t buildIndex, LoadSceneMode mode, bool wantOperation);
    std::shared_ptr<AsyncOperation> RequestUnload(Scene scene);
    SceneData* FindScene(int32_t handle) noexcept;
    Scene ActiveScene() const noexcept { return Scene::FromHandle(m_activeScene); }
    bool SetActiveScene(Scene scene);
    std::vector<Scene> LoadedScenes() const;
    void MoveToScene(GameObject* gameObject, Scene scene);
    Runtime::Event<Scene, LoadSceneMode> sceneLoaded;
    Runtime::Event<Scene> sceneUnloaded;
    Runtime::Event<Scene, Scene> activeSceneChanged;

private:
    struct InvokeEntry {
        Behaviour* owner = nullptr;
        std::shared_ptr<ObjectLife> life;
        std::string name;
        double due = 0.0;
        double rate = 0.0;
        bool repeating = false;
        bool cancelled = false;
        int32_t lastFrame = -1;
    };
    struct DestroyRequest {
        Object* object = nullptr;
        std::shared_ptr<ObjectLife> life;
        double due = 0.0;
    };
    struct SceneRequest {
        bool load = true;
        int32_t buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        int32_t sceneHandle = 0;
        std::shared_ptr<AsyncOperation> operation;
    };
    // While held, activation changes are recorded and carried out when the
    // outermost hold ends, so a copied tree or a scene being built is awoken
    // only once it is complete.
    class ActivationHold {
    public:
        explicit ActivationHold(World& world);
        ~ActivationHold();
        ActivationHold(const ActivationHold&) = delete;
        ActivationHold& operator=(const ActivationHold&) = delete;

    private:
        World& m_world;
    };

    // Lifecycle.
    template <class... Args>
    void Notify(Component* component, void (Component::*callback)(Args...), Args... args);
    void Sync(Component* component);
    void SyncObject(GameObject* gameObject);
    void SyncSubtree(GameObject* gameObject);
    void Defer(GameObject* gameObject);
    void ReleaseHold();
    void QueueStart(Component* component);
    void RunStarts();
    template <class Call>
    void ForEachRunning(Call call);
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject* gameObject);
    void DestroyComponentNow(Component* component);
    void Unregister(Component* component);
    void ProcessDestroyQueue();
    void CompactRegistry();
    void DestroyEverything();
    void FreeSilently(GameObject* gameObject);
    std::unique_ptr<GameObject> Detach(GameObject* gameObject);
    std::vector<std::unique_ptr<GameObject>>& Siblings(const GameObject* gameObject);
    GameObject* CloneTree(const GameObject* source, GameObject* parent, CloneMap& map,
                          std::vector<std::pair<const Component*, Component*>>& components);
    template <class Call>
    void DeliverToAwoken(Call call);

    // Frame phases.
    void RunInvokes();
    void ProcessSceneRequests();
    void ExecuteLoad(const SceneRequest& request);
    void ExecuteUnload(const SceneRequest& request);
    void UnloadNow(SceneData& scene);
    SceneData& NewScene(std::string name, int32_t buildIndex);
    SceneData& KeptScene();

    EngineLoop& m_loop;
    bool m_running = true;
    bool m_inFrame = false;
    bool m_quitRequested = false;

    std::vector<Component*> m_components;
    bool m_registryHasGaps = false;
    std::vector<std::pair<Component*, std::shared_ptr<ObjectLife>>> m_pendingStarts;
    int32_t m_holds = 0;
    std::vector<std::pair<GameObject*, std::shared_ptr<ObjectLife>>> m_deferred;
    std::vector<DestroyRequest> m_destroyQueue;
    std::vector<InvokeEntry> m_invokes;
    bool m_invoking = false;
    RoutineScheduler m_routines;

    std::vector<std::unique_ptr<SceneData>> m_scenes;
    std::vector<int32_t> m_loadOrder;
    int32_t m_activeScene = 0;
    int32_t m_keptScene = 0;
    int32_t m_buildingScene = 0;
    int32_t m_nextSceneHandle = 1;
    std::vector<std::pair<std::string, SceneManager::SceneBuilder>> m_builders;
    std::deque<SceneRequest> m_sceneRequests;

    std::shared_ptr<EngineDelayScheduler> m_delayScheduler;
    uint64_t m_structureVersion = 0;
};

}  // namespace Engine::Detail
