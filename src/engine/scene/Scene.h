#pragma once
// Scene: a value handle of a loaded (or once loaded) scene. Handles stay
// valid to compare and to read the name of after the scene is unloaded;
// IsLoaded() then answers false and it has no root objects.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene() = default;

    int32_t Handle() const noexcept { return m_handle; }
    // A handle of a scene of the running EngineLoop that is loaded.
    bool IsValid() const;
    bool IsLoaded() const;
    // Empty for an invalid handle.
    std::string Name() const;
    // The order in which the scene's builder was registered, -1 for a scene
    // without one.
    int32_t BuildIndex() const;
    int32_t RootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) noexcept { return a.m_handle == b.m_handle; }

    // For the engine: the handle with that number.
    static Scene FromHandle(int32_t handle) noexcept {
        Scene scene;
        scene.m_handle = handle;
        return scene;
    }

private:
    int32_t m_handle = 0;
};

}  // namespace Engine
