#pragma once
// Component: what a GameObject is made of. Components are created only by
// GameObject::AddComponent (the constructor of a component can already read
// GameObject() and Transform()) and destroyed with Object::Destroy.
//
// Lifecycle, as the frame loop delivers it (see EngineLoop.h for the order
// within a frame):
// - Awake: once, when the component first exists on an object that is active
//   in the hierarchy (at AddComponent, at activation, or, for a copied tree or
//   a scene being built, once the whole tree exists).
// - OnEnable / OnDisable: each time the component starts or stops running,
//   i.e. enabled and its object active in the hierarchy (the first OnEnable
//   right after Awake). A destroyed component gets OnDisable first, if it was
//   running.
// - Start: once, before the first FixedUpdate, Update or LateUpdate the
//   component gets, at the beginning of the next fixed or update pass after it
//   first ran; a component added during a pass starts in a later pass.
// - FixedUpdate, Update, LateUpdate: each fixed step and frame while running.
// - OnDestroy: once, when destroyed, if it had been awoken.
// - OnApplicationPause(bool), OnApplicationFocus(bool), OnApplicationQuit: to
//   every awoken component of an object active in the hierarchy.
// An exception escaping any of these is logged and the loop goes on.
//
// In a component class `GameObject` and `Transform` name the accessors below;
// write Engine::GameObject and Engine::Transform for the types.

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"

namespace Engine {

class ComponentType;

enum class SendMessageOptions : int32_t {
    // No receiver is an error (logged).
    RequireReceiver = 0,
    DontRequireReceiver = 1,
};

class Component : public Object {
public:
    ~Component() override;

    Engine::GameObject* GameObject() const noexcept { return m_gameObject; }
    Engine::Transform* Transform() const;
    const std::string& Name() const override;
    void SetName(std::string name) override;
    const std::string& Tag() const;
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const;
    // The type it was created as (used to copy it).
    const ComponentType& Type() const noexcept { return *m_type; }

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
        return Cast<T>(FindComponents(&CastTo<T>));
    }
    // Depth first from this object; only objects active in the hierarchy
    // unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FindComponentInChildren(&CastTo<T>, includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return Cast<T>(FindComponentsInChildren(&CastTo<T>, includeInactive));
    }
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<T*>(FindComponentInParent(&CastTo<T>, includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        return Cast<T>(FindComponentsInParent(&CastTo<T>, includeInactive));
    }

    // Calls the method registered under `methodName` on every behaviour of
    // this object (see Behaviour::RegisterInvokable); the argument, when given,
    // is passed to methods that take one.
    void SendMessage(const std::string& methodName,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(const std::string& methodName, const std::any& argument,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    // This object and then each of its parents.
    void SendMessageUpwards(const std::string& methodName,
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(const std::string& methodName, const std::any& argument,
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    // This object and all its descendants.
    void BroadcastMessage(const std::string& methodName,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(const std::string& methodName, const std::any& argument,
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // Whether the component wants to run; plain components always do.
    virtual bool WantsToRun() const noexcept { return true; }

private:
    friend class Detail::World;
    friend class Detail::ComponentLifecycle;
    friend class Detail::ObjectStore;
    friend class Detail::SceneStore;
    friend class Detail::MessageRouter;
    friend class Engine::GameObject;
    friend class Engine::ComponentType;
    friend class Behaviour;

    // The frame passes a component class takes part in (bits of
    // Detail::PassBit): those whose callback it or a base between it and
    // Component overrides. A callback not overridden keeps Component's own
    // member pointer type; one overridden out of this class's reach (not
    // public) cannot be named and counts as overridden.
    template <class T>
    static constexpr uint8_t PassesOf() noexcept {
        using Base = void (Component::*)();
        uint8_t passes = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Base>; }) passes |= 1u;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Base>; }) passes |= 2u;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Base>; }) passes |= 4u;
        return passes;
    }

    template <class T>
    static std::vector<T*> Cast(const std::vector<void*>& found) {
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

    Engine::GameObject* m_gameObject = nullptr;
    const ComponentType* m_type = nullptr;
    // Lifecycle state, kept by the world.
    bool m_awoken = false;
    bool m_running = false;  // OnEnable delivered, OnDisable not yet
    bool m_started = false;
    bool m_destroying = false;
    bool m_destroyed = false;  // OnDestroy delivered
    bool m_startQueued = false;
    // Position in the world's list of components, and in its list of each
    // frame pass (FixedUpdate, Update, LateUpdate) the component takes part in.
    size_t m_registryIndex = SIZE_MAX;
    std::array<uint32_t, 3> m_passSlots{UINT32_MAX, UINT32_MAX, UINT32_MAX};
};

// The component as a T* (carried as void* through the untyped searches and
// cast back to T* by the caller), or null.
template <class T>
void* Object::CastTo(Component* component) {
    return static_cast<void*>(dynamic_cast<T*>(component));
}

}  // namespace Engine
