#pragma once
// SceneManager: scenes by name. A scene is a named builder registered with
// the running EngineLoop; loading it creates the scene and runs the builder,
// whose objects go into it and are awoken once the builder has returned.
//
// Loads and unloads are carried out at the start of the next frame (before
// its input), never in the middle of one: LoadScene called during frame N
// (or between frames) takes effect when frame N+1 begins. A Single load
// destroys every object of the loaded scenes except those kept with
// DontDestroyOnLoad, raises SceneUnloaded for each, builds the new scene,
// makes it active (ActiveSceneChanged) and raises SceneLoaded. An Additive
// load keeps the others and the active scene.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "runtime/Event.h"

namespace Engine {

class GameObject;

enum class LoadSceneMode : int32_t {
    Single = 0,
    Additive = 1,
};

class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene scene)>;

    // Registers (or replaces) the builder of the scene named `name`; its build
    // index is the order of first registration.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static int32_t SceneCountInBuildSettings();

    // An unregistered name or index logs an error and loads nothing
    // (LoadSceneAsync then answers null).
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int32_t buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloading the only loaded scene, or one that is not loaded, logs an
    // error and answers null.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    static Scene GetActiveScene();
    // False (with nothing changed) for a scene that is not loaded.
    static bool SetActiveScene(Scene scene);
    // Loaded scenes only; an invalid handle when there is none.
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int32_t buildIndex);
    // The loaded scenes in load order, without the one that keeps
    // DontDestroyOnLoad objects.
    static Scene GetSceneAt(int32_t index);
    static int32_t SceneCount();
    // Moves a root object into another loaded scene.
    static void MoveGameObjectToScene(GameObject* gameObject, Scene scene);

    // Raised with the scene and the mode once its builder has run.
    static Runtime::EventSource<Scene, LoadSceneMode>& SceneLoaded();
    // Raised after the scene's objects are destroyed.
    static Runtime::EventSource<Scene>& SceneUnloaded();
    // Raised with the previous and the new active scene.
    static Runtime::EventSource<Scene, Scene>& ActiveSceneChanged();
};

}  // namespace Engine
