/*
 * Forwards scene requests to the scene store of the running world. Loading by name first turns the
 * name into a build index, so both forms end in the same RequestLoad, whose last argument tells an
 * async request from a plain one. Lookups by name, build index or position go through the store's
 * loaded scenes and hand out Scene handles by value.
 */
#include "engine/scene/SceneManager.h"

#include "engine/Debug.h"
#include "engine/detail/World.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

// A negative index means the name is unknown; the error is logged here, so callers only have to
// stop.
int32_t RegisteredIndex(Detail::World& world, const std::string& name) {
    int32_t index = world.Scenes().BuildIndexOf(name);
    if (index < 0) Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return index;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    Detail::World::Require().Scenes().RegisterScene(std::move(name), std::move(builder));
}

int32_t SceneManager::SceneCountInBuildSettings() {
    return Detail::World::Require().Scenes().SceneCountInBuildSettings();
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Detail::World& world = Detail::World::Require();
    int32_t index = RegisteredIndex(world, name);
    if (index >= 0) world.Scenes().RequestLoad(index, mode, false);
}

void SceneManager::LoadScene(int32_t buildIndex, LoadSceneMode mode) {
    // The index is not checked here: turning down an unregistered one is left to the store.
    Detail::World::Require().Scenes().RequestLoad(buildIndex, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    Detail::World& world = Detail::World::Require();
    int32_t index = RegisteredIndex(world, name);
    // Null here means nothing was requested, so test the result before using it.
    return index >= 0 ? world.Scenes().RequestLoad(index, mode, true) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int32_t buildIndex, LoadSceneMode mode) {
    return Detail::World::Require().Scenes().RequestLoad(buildIndex, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    // A name that matches no loaded scene becomes a default Scene with handle 0, which the store
    // then has to refuse.
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    return Detail::World::Require().Scenes().RequestUnload(scene);
}

Scene SceneManager::GetActiveScene() { return Detail::World::Require().Scenes().ActiveScene(); }

bool SceneManager::SetActiveScene(Scene scene) { return Detail::World::Require().Scenes().SetActiveScene(scene); }

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (Scene scene : Detail::World::Require().Scenes().LoadedScenes()) {
        // With two loaded scenes of the same name, the first in the list wins.
        if (scene.Name() == name) return scene;
    }
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int32_t buildIndex) {
    for (Scene scene : Detail::World::Require().Scenes().LoadedScenes()) {
        // Scenes without a builder report -1, so passing -1 finds the first such scene if one is
        // loaded.
        if (scene.BuildIndex() == buildIndex) return scene;
    }
    return Scene();
}

Scene SceneManager::GetSceneAt(int32_t index) {
    std::vector<Scene> scenes = Detail::World::Require().Scenes().LoadedScenes();
    // With three scenes loaded, 0 to 2 pass and 3 throws; a position can shift once an earlier
    // scene is unloaded.
    if (index < 0 || static_cast<size_t>(index) >= scenes.size()) {
        throw Runtime::ArgumentOutOfRangeException("index", "The scene index is out of range.");
    }
    return scenes[static_cast<size_t>(index)];
}

int32_t SceneManager::SceneCount() {
    return static_cast<int32_t>(Detail::World::Require().Scenes().LoadedScenes().size());
}

void SceneManager::MoveGameObjectToScene(GameObject* gameObject, Scene scene) {
    Detail::World::Require().Scenes().MoveToScene(gameObject, scene);
}

Runtime::EventSource<Scene, LoadSceneMode>& SceneManager::SceneLoaded() {
    return Detail::World::Require().Scenes().SceneLoaded();
}

Runtime::EventSource<Scene>& SceneManager::SceneUnloaded() { return Detail::World::Require().Scenes().SceneUnloaded(); }

Runtime::EventSource<Scene, Scene>& SceneManager::ActiveSceneChanged() {
    return Detail::World::Require().Scenes().ActiveSceneChanged();
}

}  // namespace Engine
