#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag and
// components, the first of which is always its Transform. Its parent and
// children are reached through the Transform.
//
// Ownership (see Object.h): the scene owns root objects, a parent owns its
// children, an object owns its components. Create answers a raw pointer for
// immediate use; keep a Ref<GameObject> to remember one.
//
// Active state: ActiveSelf() is the object's own flag; ActiveInHierarchy()
// holds when it and all its parents are active. Deactivating stops the frame
// routines of the behaviours in the subtree and sends OnDisable to the
// running ones; activating awakes the components that never were and sends
// OnEnable to the enabled ones, parents before children.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Scene.h"

namespace Engine {

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active root object in the active scene (or in the scene being
    // built), with a Transform. Throws InvalidOperationException when no
    // EngineLoop exists.
    static GameObject* Create(std::string name = "New Game Object");

    Engine::Transform* Transform() const noexcept { return m_transform; }
    Engine::Scene Scene() const;

    const std::string& Tag() const noexcept { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return m_tag == tag; }
    // 0..31; anything else throws ArgumentOutOfRangeException.
    int32_t Layer() const noexcept { return m_layer; }
    void SetLayer(int32_t layer);

    bool ActiveSelf() const noexcept { return m_activeSelf; }
    bool ActiveInHierarchy() const noexcept;
    void SetActive(bool active);

    // Adds a component of type T (default constructible, derived from
    // Component). On an object active in the hierarchy it is awoken and, when
    // enabled, enabled before this returns (unless a tree or scene is being
    // built; then once it is complete).
    template <class T>
    requires std::is_base_of_v<Component, T> T* AddComponent() {
        return static_cast<T*>(AddComponent(ComponentType::Of<T>()));
    }
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(FindComponent(&CastTo<T>));
    }
    template <class T>
    bool TryGetComponent(T*& component) const {
        component = GetComponent<T>();
        return component != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return CastAll<T>(FindComponents(&CastTo<T>));
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FindComponentInChildren(&CastTo<T>, includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return CastAll<T>(FindComponentsInChildren(&CastTo<T>, includeInactive));
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<T*>(FindComponentInParent(&CastTo<T>, includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        return CastAll<T>(FindComponentsInParent(&CastTo<T>, includeInactive));
    }
    size_t ComponentCount() const noexcept { return m_components.size(); }

    // See Component.
    void SendMessage(const std::string& methodName,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(const std::string& methodName, const std::any& argument,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(const std::string& methodName,
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(const std::string& methodName, const std::any& argument,
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(const std::string& methodName,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(const std::string& methodName, const std::any& argument,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // An object active in the hierarchy of a loaded scene, by name, or by path
    // ("a/b/c": an object named a anywhere with a child b with a child c;
    // "/a/b": a must be a root). Null when there is none.
    static GameObject* Find(std::string_view name);
    // The first active object with the tag, or null; all of them.
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Detail::World;
    friend class Detail::ComponentLifecycle;
    friend class Detail::ObjectStore;
    friend class Detail::SceneStore;
    friend class Detail::MessageRouter;
    friend class Engine::Transform;
    friend class Engine::Component;

    explicit GameObject(std::string name);

    template <class T>
    static std::vector<T*> CastAll(const std::vector<void*>& found) {
        std::vector<T*> result;
        result.reserve(found.size());
        for (void* item : found) result.push_back(static_cast<T*>(item));
        return result;
    }
    void* FindComponent(Detail::ComponentCaster caster) const;
    std::vector<void*> FindComponents(Detail::ComponentCaster caster) const;
    void* FindComponentInChildren(Detail::ComponentCaster caster, bool includeInactive) const;
    std::vector<void*> FindComponentsInChildren(Detail::ComponentCaster caster, bool includeInactive) const;
    void* FindComponentInParent(Detail::ComponentCaster caster, bool includeInactive) const;
    std::vector<void*> FindComponentsInParent(Detail::ComponentCaster caster, bool includeInactive) const;

    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
    Engine::Transform* m_transform = nullptr;
    GameObject* m_parent = nullptr;
    // Meaningful for roots: the handle of the scene that owns the object.
    int32_t m_sceneHandle = 0;
    std::string m_tag = "Untagged";
    int32_t m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroying = false;
};

}  // namespace Engine
