/*
 * Turns a resource path into a shared template object, building it on first request and answering
 * from a cache after that. Paths are normalised first, so different spellings of one resource
 * share a template.
 */
#include "game/level/construction/LevelPrefabs.h"

#include <algorithm>

#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Level {

TemplatePrefabLoader::~TemplatePrefabLoader() = default;

std::string TemplatePrefabLoader::ResourcePath(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    const size_t slash = result.find_last_of('/');
    const size_t dot = result.find_last_of('.');
    // A dot counts as an extension only in the last path part: "a\Wood.v2.prefab" gives
    // "a/Wood.v2", while "a.b/Wood" stays whole.
    if (dot == std::string::npos || dot == 0 || (slash != std::string::npos && dot < slash)) return result;
    return result.substr(0, dot);
}

Engine::GameObject* TemplatePrefabLoader::Holder() {
    if (m_holder.Get() == nullptr) {
        Engine::GameObject* holder = Engine::GameObject::Create("LevelPrefabs");
        holder->SetActive(false);
        Engine::Object::DontDestroyOnLoad(holder);
        m_holder = holder;
    }
    return m_holder.Get();
}

Engine::GameObject* TemplatePrefabLoader::Load(const std::string& path) {
    const std::string resource = ResourcePath(path);
    auto found = m_loaded.find(resource);
    // A cached template that has since been destroyed is built again.
    if (found != m_loaded.end() && found->second.Get() != nullptr) return found->second.Get();
    Engine::GameObject* loaded = nullptr;
    try {
        loaded = Engine::Templates::Instantiate(resource, Holder()->Transform());
    } catch (const Runtime::FileNotFoundException&) {
        return nullptr;
    }
    // Failures are not cached, so a later call tries again.
    if (loaded == nullptr) return nullptr;
    m_loaded[resource] = loaded;
    return loaded;
}

Runtime::Task<Engine::GameObject*> TemplatePrefabLoader::LoadAsync(std::string path) { co_return Load(path); }

}  // namespace Brask::Tezra::Level
