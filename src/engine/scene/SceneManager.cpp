#include "engine/scene/SceneManager.h"

#include "engine/Debug.h"
#include "engine/detail/World.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

int32_t RegisteredIndex(Detail::World& world, const std::string& name) {
    int32_t index = world.BuildIndexOf(name);
    if (index < 0) Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return index;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    Detail::World::Require().RegisterScene(std::move(name), std::move(builder));
}

int32_t SceneManager::SceneCountInBuildSettings() { return Detail::World::Require().SceneCountInBuildSettings(); }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Detail::World& world = Detail::World::Require();
    int32_t index = RegisteredIndex(world, name);
    if (index >= 0) world.RequestLoad(index, mode, false);
}

void SceneManager::LoadScene(int32_t buildIndex, LoadSceneMode mode) {
    Detail::World::Require().RequestLoad(buildIndex, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    Detail::World& world = Detail::World::Require();
    int32_t index = RegisteredIndex(world, name);
    return index >= 0 ? world.RequestLoad(index, mode, true) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int32_t buildIndex, LoadSceneMode mode) {
    return Detail::World::Require().RequestLoad(buildIndex, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    return Detail::World::Require().RequestUnload(scene);
}

Scene SceneManager::GetActiveScene() { return Detail::World::Require().ActiveScene(); }

bool SceneManager::SetActiveScene(Scene scene) { return Detail::World::Require().SetActiveScene(scene); }

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (Scene scene : Detail::World::Require().LoadedScenes()) {
        if (scene.Name() == name) return scene;
    }
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int32_t buildIndex) {
    for (Scene scene : Detail::World::Require().LoadedScenes()) {
        if (scene.BuildIndex() == buildIndex) return scene;
    }
    return Scene();
}

Scene SceneManager::GetSceneAt(int32_t index) {
    std::vector<Scene> scenes = Detail::World::Require().LoadedScenes();
    if (index < 0 || static_cast<size_t>(index) >= scenes.size()) {
        throw Runtime::ArgumentOutOfRangeException("index", "The scene index is out of range.");
    }
    return scenes[static_cast<size_t>(index)];
}

int32_t SceneManager::SceneCount() {
    return static_cast<int32_t>(Detail::World::Require().LoadedScenes().size());
}

void SceneManager::MoveGameObjectToScene(GameObject* gameObject, Scene scene) {
    Detail::World::Require().MoveToScene(gameObject, scene);
}

Runtime::EventSource<Scene, LoadSceneMode>& SceneManager::SceneLoaded() {
    return Detail::World::Require().sceneLoaded;
}

Runtime::EventSource<Scene>& SceneManager::SceneUnloaded() { return Detail::World::Require().sceneUnloaded; }

Runtime::EventSource<Scene, Scene>& SceneManager::ActiveSceneChanged() {
    return Detail::World::Require().activeSceneChanged;
}

}  // namespace Engine
