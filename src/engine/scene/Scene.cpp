/*
 * Looks the handle up in the current world on every call, so a Scene carries no state beyond a
 * number, and falls back to a neutral answer when nothing is found.
 */
#include "engine/scene/Scene.h"

#include "engine/detail/World.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

Detail::SceneData* Data(int32_t handle) {
    Detail::World* world = Detail::World::Current();
    return world != nullptr ? world->Scenes().FindScene(handle) : nullptr;
}

}  // namespace

bool Scene::IsValid() const {
    Detail::SceneData* data = Data(m_handle);
    // A record may still be found after unloading, which is why Name() can answer while this is
    // false.
    return data != nullptr && data->loaded;
}

bool Scene::IsLoaded() const { return IsValid(); }

std::string Scene::Name() const {
    Detail::SceneData* data = Data(m_handle);
    return data != nullptr ? data->name : std::string();
}

int32_t Scene::BuildIndex() const {
    Detail::SceneData* data = Data(m_handle);
    return data != nullptr ? data->buildIndex : -1;
}

int32_t Scene::RootCount() const {
    Detail::SceneData* data = Data(m_handle);
    return data != nullptr ? static_cast<int32_t>(data->roots.Count()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (Detail::SceneData* data = Data(m_handle)) {
        data->roots.ForEach([&](GameObject* root) { roots.push_back(root); });
    }
    return roots;
}

}  // namespace Engine
