/*
 * Keeps the scenes of a world and carries out queued loads and unloads. RequestLoad and
 * RequestUnload check their arguments and append to m_requests; ProcessRequests takes the requests
 * in order and hands them to ExecuteLoad or ExecuteUnload, which both end scenes through
 * UnloadNow. Scenes are referred to by handle, with 0 standing for none. A SceneData stays in
 * m_scenes after its unload, so references to it hold as long as the store does, and users of
 * FindScene have to check the loaded flag themselves.
 */
#include "engine/detail/SceneStore.h"

#include "engine/Debug.h"
#include "engine/detail/ComponentLifecycle.h"
#include "engine/detail/Logged.h"
#include "engine/detail/ObjectStore.h"
#include "engine/detail/TimeState.h"
#include "engine/detail/World.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"

#include <algorithm>

namespace Engine::Detail {

// Roots ------------------------------------------------------------------------

void RootList::Add(std::unique_ptr<GameObject> root) {
    root->m_rootSlot = m_items.size();
    m_items.push_back(std::move(root));
}

std::unique_ptr<GameObject> RootList::Take(GameObject* root) {
    size_t slot = root->m_rootSlot;
    // The slot stored in the object may be stale or belong to another list, so it counts only if
    // this list holds that very root there.
    if (slot >= m_items.size() || m_items[slot].get() != root) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(m_items[slot]);
    root->m_rootSlot = SIZE_MAX;
    if (slot + 1 == m_items.size()) {
        m_items.pop_back();
    } else {
        ++m_gaps;
        // With five roots, taking out the first two leaves two gaps and the test 4 > 5 fails;
        // taking out the third makes it 6 > 5 and closes them.
        if (m_gaps * 2 > m_items.size()) Compact();
    }
    return owned;
}

std::vector<std::unique_ptr<GameObject>>& RootList::Ordered() {
    Compact();
    return m_items;
}

void RootList::Compact() {
    if (m_gaps == 0) return;
    std::erase(m_items, nullptr);
    m_gaps = 0;
    Reindex();
}

void RootList::Reindex() noexcept {
    // Each item is dereferenced, so the list must be free of gaps here.
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->m_rootSlot = i;
}

SceneStore::SceneStore(World& world) : m_world(world) { m_activeScene = NewScene("Untitled", -1).handle; }

// Defined here, where GameObject is a complete type, because the scenes own their roots through
// unique_ptr.
SceneStore::~SceneStore() = default;

SceneData& SceneStore::NewScene(std::string name, int32_t buildIndex) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = m_nextSceneHandle++;
    scene->name = std::move(name);
    scene->buildIndex = buildIndex;
    SceneData& result = *scene;
    m_scenes.push_back(std::move(scene));
    m_loadOrder.push_back(result.handle);
    return result;
}

SceneData& SceneStore::KeptScene() {
    if (m_keptScene != 0) return *FindScene(m_keptScene);
    auto scene = std::make_unique<SceneData>();
    scene->handle = m_nextSceneHandle++;
    scene->name = "DontDestroyOnLoad";
    scene->keepsAcrossLoads = true;
    m_keptScene = scene->handle;
    SceneData& result = *scene;
    // Not added to m_loadOrder, so a Single load does not unload this scene and LoadedScenes does
    // not list it.
    m_scenes.push_back(std::move(scene));
    return result;
}

SceneData& SceneStore::SceneForNewObject() {
    int32_t target = m_buildingScene != 0 ? m_buildingScene : m_activeScene;
    SceneData* scene = FindScene(target);
    if (scene == nullptr || !scene->loaded) scene = &KeptScene();
    return *scene;
}

std::vector<SceneData*> SceneStore::SearchOrder() {
    std::vector<SceneData*> scenes;
    for (int32_t handle : m_loadOrder) scenes.push_back(FindScene(handle));
    if (m_keptScene != 0) scenes.push_back(FindScene(m_keptScene));
    return scenes;
}

SceneData* SceneStore::FindScene(int32_t handle) noexcept {
    for (auto& scene : m_scenes) {
        if (scene->handle == handle) return scene.get();
    }
    return nullptr;
}

void SceneStore::RegisterScene(std::string name, SceneManager::SceneBuilder builder) {
    for (auto& entry : m_builders) {
        // Registering a name again replaces the builder in place, so build indices already handed
        // out or queued keep their meaning.
        if (entry.first == name) {
            entry.second = std::move(builder);
            return;
        }
    }
    m_builders.emplace_back(std::move(name), std::move(builder));
}

int32_t SceneStore::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < m_builders.size(); ++i) {
        if (m_builders[i].first == name) return static_cast<int32_t>(i);
    }
    return -1;
}

std::shared_ptr<AsyncOperation> SceneStore::RequestLoad(int32_t buildIndex, LoadSceneMode mode, bool wantOperation) {
    if (buildIndex < 0 || buildIndex >= static_cast<int32_t>(m_builders.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been registered.");
        return nullptr;
    }
    Request request;
    request.load = true;
    request.buildIndex = buildIndex;
    request.mode = mode;
    request.operation = std::make_shared<AsyncOperation>();
    std::shared_ptr<AsyncOperation> operation = request.operation;
    m_requests.push_back(std::move(request));
    // A null result is therefore no proof of failure: without wantOperation a load that was queued
    // returns null too.
    return wantOperation ? operation : nullptr;
}

std::shared_ptr<AsyncOperation> SceneStore::RequestUnload(Scene scene) {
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
    Request request;
    request.load = false;
    request.sceneHandle = data->handle;
    request.operation = std::make_shared<AsyncOperation>();
    std::shared_ptr<AsyncOperation> operation = request.operation;
    m_requests.push_back(std::move(request));
    return operation;
}

void SceneStore::ProcessRequests() {
    // Requests made while these run wait for the next frame.
    size_t count = m_requests.size();
    for (size_t i = 0; i < count && !m_requests.empty(); ++i) {
        Request& front = m_requests.front();
        if (front.load && front.operation && !front.operation->AllowSceneActivation()) {
            front.operation->SetProgress(0.9f);
            break;
        }
        // Taken off the queue before it runs, since a builder or an event handler may add requests
        // or clear the queue meanwhile.
        Request request = std::move(front);
        m_requests.pop_front();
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

void SceneStore::ExecuteLoad(const Request& request) {
    std::string name = m_builders[request.buildIndex].first;
    // Copied, because the builder may call RegisterScene, which can reallocate m_builders or
    // replace the very function that is running.
    SceneManager::SceneBuilder builder = m_builders[request.buildIndex].second;
    Scene previousActive = ActiveScene();
    std::vector<int32_t> previous = m_loadOrder;
    // Made after the load order is copied, so that previous lacks it, and before the old scenes
    // go, so that the load order never runs empty and UnloadNow always finds a scene to make
    // active.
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
        // Released at the end of this block, after m_buildingScene has been put back, so objects
        // made from then on go to the active scene even when the load is additive.
        ComponentLifecycle::Hold hold(m_world.Lifecycle());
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
        RaiseLogged(m_activeSceneChanged, previousActive, ActiveScene());
    }
    RaiseLogged(m_sceneLoaded, Scene::FromHandle(handle), request.mode);
    if (request.operation) {
        request.operation->SetProgress(1.0f);
        request.operation->Complete();
    }
}

void SceneStore::ExecuteUnload(const Request& request) {
    SceneData* data = FindScene(request.sceneHandle);
    // Checked again because things may have changed since the request. With two scenes loaded,
    // requests to unload both pass RequestUnload in the same frame; the first leaves one scene, so
    // the second is refused here. Its operation still completes, so code waiting on it goes on.
    if (data != nullptr && data->loaded && m_loadOrder.size() > 1) {
        Scene previousActive = ActiveScene();
        UnloadNow(*data);
        if (!(previousActive == ActiveScene())) RaiseLogged(m_activeSceneChanged, previousActive, ActiveScene());
    } else {
        Debug::LogError("Unloading the scene failed: it is no longer loaded or it is the last one.");
    }
    if (request.operation) {
        request.operation->SetProgress(1.0f);
        request.operation->Complete();
    }
}

void SceneStore::UnloadNow(SceneData& scene) {
    m_world.Objects().DestroyRoots(
        [&scene] {
            std::vector<ObjectEntry> roots;
            scene.roots.ForEach([&](GameObject* root) { roots.emplace_back(root, root->Life()); });
            return roots;
        },
        "its scene was unloaded");
    scene.loaded = false;
    std::erase(m_loadOrder, scene.handle);
    // ActiveSceneChanged is left to the callers, which compare before and after. A Single load
    // over scenes A and B, with A active, passes through B here before the new scene becomes
    // active, and that step is not announced.
    if (m_activeScene == scene.handle) m_activeScene = m_loadOrder.empty() ? 0 : m_loadOrder.front();
    RaiseLogged(m_sceneUnloaded, Scene::FromHandle(scene.handle));
}

bool SceneStore::SetActiveScene(Scene scene) {
    SceneData* data = FindScene(scene.Handle());
    if (data == nullptr || !data->loaded || data->keepsAcrossLoads) return false;
    Scene previous = ActiveScene();
    // A scene that is already active counts as success, but raises no event.
    if (previous == scene) return true;
    m_activeScene = data->handle;
    RaiseLogged(m_activeSceneChanged, previous, scene);
    return true;
}

std::vector<Scene> SceneStore::LoadedScenes() const {
    std::vector<Scene> scenes;
    for (int32_t handle : m_loadOrder) scenes.push_back(Scene::FromHandle(handle));
    return scenes;
}

void SceneStore::MoveToScene(GameObject* gameObject, Scene scene) {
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
    // Returning here keeps the object's place in the root order, which detaching and attaching it
    // again could change.
    if (gameObject->m_sceneHandle == data->handle) return;
    ObjectStore& objects = m_world.Objects();
    objects.AttachRoot(*data, objects.Detach(gameObject));
}

}  // namespace Engine::Detail
