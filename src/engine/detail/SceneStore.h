#pragma once
// Internal: the world's scenes, the registered scene builders and the queue
// of scene loads and unloads. Owned by the World; only engine sources include
// it.
//
// Contract:
// - A scene is a SceneData found by its handle; handles are never reused. The
//   load order lists the loaded scenes (not the DontDestroyOnLoad scene, made
//   on first use); the first one is active when the active one unloads.
// - A scene's root list is changed only by ObjectStore::AttachRoot and
//   ObjectStore::Detach; this store reads it.
// - Loads and unloads are queued by RequestLoad and RequestUnload and carried
//   out by ProcessRequests at the start of the next frame (a load whose
//   operation holds back activation waits at progress 0.9, and so does every
//   request after it). A load builds its scene under an activation hold, so
//   its objects awake once the builder has returned.
// - SceneLoaded, SceneUnloaded and ActiveSceneChanged are raised by this
//   store alone; everyone else connects to them. A handler's exception is
//   logged.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "runtime/Event.h"

namespace Engine {
class GameObject;
}

namespace Engine::Detail {

class World;

// The root objects of one scene, in order. Taking a root out is constant
// time: it leaves a gap, and the gaps are closed once they are the majority
// (or when the order is needed by position, Ordered), so ending a scene with
// many roots is linear. Each root knows its place (GameObject::m_rootSlot).
class RootList {
public:
    void Add(std::unique_ptr<GameObject> root);
    // The root, owned again by the caller; null when it is not in the list.
    std::unique_ptr<GameObject> Take(GameObject* root);
    size_t Count() const noexcept { return m_items.size() - m_gaps; }
    // `visit` must not add or take roots.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& item : m_items) {
            if (item) visit(item.get());
        }
    }
    template <class Visit>
    void ForEachReversed(Visit visit) const {
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
            if (*it) visit(it->get());
        }
    }
    // The roots without gaps, for changes by position; call Reindex after
    // reordering them.
    std::vector<std::unique_ptr<GameObject>>& Ordered();
    void Reindex() noexcept;

private:
    void Compact();

    std::vector<std::unique_ptr<GameObject>> m_items;
    size_t m_gaps = 0;
};

struct SceneData {
    int32_t handle = 0;
    std::string name;
    int32_t buildIndex = -1;
    bool loaded = true;
    bool keepsAcrossLoads = false;
    RootList roots;
};

class SceneStore {
public:
    // Starts with one loaded, active scene, "Untitled".
    explicit SceneStore(World& world);
    ~SceneStore();
    SceneStore(const SceneStore&) = delete;
    SceneStore& operator=(const SceneStore&) = delete;

    void RegisterScene(std::string name, SceneManager::SceneBuilder builder);
    int32_t SceneCountInBuildSettings() const noexcept { return static_cast<int32_t>(m_builders.size()); }
    int32_t BuildIndexOf(std::string_view name) const;
    std::shared_ptr<AsyncOperation> RequestLoad(int32_t buildIndex, LoadSceneMode mode, bool wantOperation);
    std::shared_ptr<AsyncOperation> RequestUnload(Scene scene);
    // Carries out the requests made before this frame.
    void ProcessRequests();
    // Drops the requests not carried out yet (the world is torn down).
    void ClearRequests() noexcept { m_requests.clear(); }

    SceneData* FindScene(int32_t handle) noexcept;
    Scene ActiveScene() const noexcept { return Scene::FromHandle(m_activeScene); }
    bool SetActiveScene(Scene scene);
    std::vector<Scene> LoadedScenes() const;
    void MoveToScene(GameObject* gameObject, Scene scene);
    // The DontDestroyOnLoad scene, made on first use.
    SceneData& KeptScene();
    // Where a new object goes: the scene being built, else the active one,
    // else (neither loaded) the DontDestroyOnLoad scene.
    SceneData& SceneForNewObject();
    // The loaded scenes in load order, then the DontDestroyOnLoad scene when
    // it exists: the order in which objects are searched.
    std::vector<SceneData*> SearchOrder();
    // Every scene, loaded or not (the world is torn down).
    const std::vector<std::unique_ptr<SceneData>>& AllScenes() const noexcept { return m_scenes; }

    Runtime::EventSource<Scene, LoadSceneMode>& SceneLoaded() noexcept { return m_sceneLoaded; }
    Runtime::EventSource<Scene>& SceneUnloaded() noexcept { return m_sceneUnloaded; }
    Runtime::EventSource<Scene, Scene>& ActiveSceneChanged() noexcept { return m_activeSceneChanged; }

private:
    struct Request {
        bool load = true;
        int32_t buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        int32_t sceneHandle = 0;
        std::shared_ptr<AsyncOperation> operation;
    };

    void ExecuteLoad(const Request& request);
    void ExecuteUnload(const Request& request);
    void UnloadNow(SceneData& scene);
    SceneData& NewScene(std::string name, int32_t buildIndex);

    World& m_world;
    std::vector<std::unique_ptr<SceneData>> m_scenes;
    std::vector<int32_t> m_loadOrder;
    int32_t m_activeScene = 0;
    int32_t m_keptScene = 0;
    int32_t m_buildingScene = 0;
    int32_t m_nextSceneHandle = 1;
    std::vector<std::pair<std::string, SceneManager::SceneBuilder>> m_builders;
    std::deque<Request> m_requests;
    Runtime::Event<Scene, LoadSceneMode> m_sceneLoaded;
    Runtime::Event<Scene> m_sceneUnloaded;
    Runtime::Event<Scene, Scene> m_activeSceneChanged;
};

}  // namespace Engine::Detail
