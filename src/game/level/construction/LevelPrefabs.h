#pragma once
// Level object templates by resource path: the blocks, pigs, props and boxes of a room are copied
// from a template object that is loaded once and kept switched off. A loader answers that kept
// template (null when there is no such resource); placing code copies it with
// Engine::Object::Instantiate.
//
// Main thread only.

#include <string>
#include <unordered_map>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Level {

class ILevelPrefabLoader {
public:
    virtual ~ILevelPrefabLoader() = default;
    // The template at `path` (its extension is ignored), or null when there is none.
    virtual Engine::GameObject* Load(const std::string& path) = 0;
    // The same, completing on the main thread.
    virtual Runtime::Task<Engine::GameObject*> LoadAsync(std::string path) = 0;
};

// Builds templates from the engine's object templates and keeps each under one switched-off root
// object that survives scene loads, so that a template's components never run.
class TemplatePrefabLoader final : public ILevelPrefabLoader {
public:
    using Interfaces = std::tuple<ILevelPrefabLoader>;

    ~TemplatePrefabLoader() override;

    Engine::GameObject* Load(const std::string& path) override;
    Runtime::Task<Engine::GameObject*> LoadAsync(std::string path) override;

    // The path without its last extension and with slashes for backslashes.
    static std::string ResourcePath(const std::string& path);

private:
    Engine::GameObject* Holder();

    Engine::Ref<Engine::GameObject> m_holder;
    std::unordered_map<std::string, Engine::Ref<Engine::GameObject>> m_loaded;
};

}  // namespace Brask::Tezra::Level
