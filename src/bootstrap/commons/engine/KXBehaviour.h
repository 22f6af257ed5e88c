#pragma once
// KXBehaviour: the base of the game's scene components. It remembers the
// sibling components that gameplay reads every frame, and offers the
// engine's invoke-by-name and message-by-name calls typed by the method
// itself.
//
// Cached siblings: the first read of a kind looks the component up on the
// scene object and remembers the answer, none included, so a component of
// that kind added later is not seen. A remembered component that has been
// destroyed since reads as none. Accessors of a component kind include the
// engine's header for that kind where they are used.
//
// The transform is cached the same way until the master configuration is
// loaded and its KXBehaviourConfiguration section switches caching off; from
// then on it is read afresh on every access.
//
// By-method calls: the method must be one of this component's own, registered
// by name (Behaviour::RegisterInvokable); only that name is used. A method
// that is not registered is logged as an error and nothing is scheduled or
// sent.
//
// Main thread only. Inside a derived class write Engine::Transform,
// Engine::Renderer and so on for the types.

#include <any>
#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Renderer;
class Collider;
class Rigidbody2D;
class Collider2D;
class AudioSource;
}  // namespace Engine

class KXBehaviour : public Engine::Behaviour {
public:
    enum class CachedComponent : int32_t {
        None = 0,
        Transform = 1,
        RigidBody = 2,
        RigidBody2D = 4,
        Animation = 8,
        Collider = 16,
        Collider2D = 32,
        Camera = 64,
        Renderer = 128,
        Audio = 256,
    };

    Engine::Transform* Transform() const;

    template <class T = Engine::Rigidbody2D>
    T* Rigidbody2D() const {
        return Cached<T>(CachedComponent::RigidBody2D, m_cachedRigidbody2D);
    }
    template <class T = Engine::Collider>
    T* Collider() const {
        return Cached<T>(CachedComponent::Collider, m_cachedCollider);
    }
    template <class T = Engine::Collider2D>
    T* Collider2D() const {
        return Cached<T>(CachedComponent::Collider2D, m_cachedCollider2D);
    }
    template <class T = Engine::Renderer>
    T* Renderer() const {
        return Cached<T>(CachedComponent::Renderer, m_cachedRenderer);
    }
    template <class T = Engine::AudioSource>
    T* Audio() const {
        return Cached<T>(CachedComponent::Audio, m_cachedAudioSource);
    }

    using Engine::Behaviour::CancelInvoke;
    using Engine::Behaviour::Invoke;
    using Engine::Behaviour::InvokeRepeating;
    using Engine::Behaviour::IsInvoking;
    using Engine::Component::SendMessage;
    using Engine::Component::SendMessageUpwards;

    // Calls `action` on this component after `time` seconds of game time.
    template <class T>
    void Invoke(void (T::*action)(), float time) {
        if (const std::string* name = NameOf(action, "Invoke")) Invoke(*name, time);
    }
    template <class T>
    void InvokeRepeating(void (T::*action)(), float start, float repeatRate) {
        if (const std::string* name = NameOf(action, "InvokeRepeating")) InvokeRepeating(*name, start, repeatRate);
    }
    template <class T>
    bool IsInvoking(void (T::*action)()) const {
        const std::string* name = InvokableName(action);
        return name != nullptr && IsInvoking(*name);
    }
    template <class T>
    void CancelInvoke(void (T::*action)()) {
        if (const std::string* name = NameOf(action, "CancelInvoke")) CancelInvoke(*name);
    }
    // Calls the method of that name on every component of this scene object.
    template <class T>
    void SendMessage(void (T::*action)()) {
        if (const std::string* name = NameOf(action, "SendMessage")) SendMessage(*name);
    }
    // On this scene object and then each of its parents.
    template <class T>
    void SendMessageUpwards(void (T::*action)()) {
        if (const std::string* name = NameOf(action, "SendMessageUpwards")) SendMessageUpwards(*name);
    }
    template <class T>
    void SendMessageUpwards(void (T::*action)(), const std::any& obj) {
        if (const std::string* name = NameOf(action, "SendMessageUpwards")) SendMessageUpwards(*name, obj);
    }

    // A copy of `go` at the world origin, without rotation.
    static void InstantiateAtOrigin(const Engine::GameObject* go);

protected:
    KXBehaviour() = default;

private:
    bool IsCached(CachedComponent kind) const noexcept {
        return (m_cachedComponents & static_cast<int32_t>(kind)) != 0;
    }
    void MarkCached(CachedComponent kind) const noexcept { m_cachedComponents |= static_cast<int32_t>(kind); }

    template <class T>
    T* Cached(CachedComponent kind, Engine::Ref<Engine::Component>& slot) const {
        if (!IsCached(kind)) {
            slot = GetComponent<T>();
            MarkCached(kind);
        }
        return dynamic_cast<T*>(slot.Get());
    }

    template <class T>
    const std::string* NameOf(void (T::*action)(), const char* operation) const {
        const std::string* name = InvokableName(action);
        if (name == nullptr) ReportUnregistered(operation);
        return name;
    }
    void ReportUnregistered(const char* operation) const;

    mutable int32_t m_cachedComponents = 0;
    mutable Engine::Ref<Engine::Transform> m_cachedTransform;
    mutable Engine::Ref<Engine::Component> m_cachedRigidbody2D;
    mutable Engine::Ref<Engine::Component> m_cachedCollider;
    mutable Engine::Ref<Engine::Component> m_cachedCollider2D;
    mutable Engine::Ref<Engine::Component> m_cachedRenderer;
    mutable Engine::Ref<Engine::Component> m_cachedAudioSource;
};
