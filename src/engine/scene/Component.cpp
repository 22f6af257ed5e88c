/*
 * Answers a component's questions about name, tag, neighbours and messages by passing them to the
 * game object it sits on, so components of one object share those answers. The link is
 * m_gameObject, filled in by the constructor, which refuses to build a component without an owner;
 * the forwarding methods therefore dereference it unchecked. Typed searches in the header arrive
 * here as a caster function, and the untyped results go back up to be cast to the type that caster
 * was made for.
 */
#include "engine/scene/Component.h"

#include "engine/detail/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

namespace Detail {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // Given no buffer, __cxa_demangle allocates the text with malloc, so the owning pointer has to
    // release it with free rather than delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // A failed demangling falls back to the raw type name, so callers always get some text. The
    // string copies the characters before the buffer is freed on return.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace Detail

// The owner comes from the world because the factory in ComponentType calls `new T()` without
// arguments. Setting it in this base constructor makes it readable in derived constructors, and
// throwing here keeps their bodies from running.
Component::Component() : m_gameObject(Detail::World::ConstructingOwner()) {
    if (m_gameObject == nullptr) {
        throw Runtime::InvalidOperationException("A component can only be created with GameObject::AddComponent.");
    }
}

Component::~Component() = default;

Transform* Component::Transform() const { return m_gameObject->Transform(); }

const std::string& Component::Name() const { return m_gameObject->Name(); }

void Component::SetName(std::string name) { m_gameObject->SetName(std::move(name)); }

const std::string& Component::Tag() const { return m_gameObject->Tag(); }

void Component::SetTag(std::string tag) { m_gameObject->SetTag(std::move(tag)); }

bool Component::CompareTag(std::string_view tag) const { return m_gameObject->CompareTag(tag); }

// The pointer answered is the caster's T*, whose address can differ from the Component's under
// multiple inheritance, so cast it back to that same T only.
void* Component::FindComponent(Detail::ComponentCaster caster) const { return m_gameObject->FindComponent(caster); }

std::vector<void*> Component::FindComponents(Detail::ComponentCaster caster) const {
    return m_gameObject->FindComponents(caster);
}

void* Component::FindComponentInChildren(Detail::ComponentCaster caster, bool includeInactive) const {
    return m_gameObject->FindComponentInChildren(caster, includeInactive);
}

std::vector<void*> Component::FindComponentsInChildren(Detail::ComponentCaster caster, bool includeInactive) const {
    return m_gameObject->FindComponentsInChildren(caster, includeInactive);
}

void* Component::FindComponentInParent(Detail::ComponentCaster caster, bool includeInactive) const {
    return m_gameObject->FindComponentInParent(caster, includeInactive);
}

std::vector<void*> Component::FindComponentsInParent(Detail::ComponentCaster caster, bool includeInactive) const {
    return m_gameObject->FindComponentsInParent(caster, includeInactive);
}

void Component::SendMessage(const std::string& methodName, SendMessageOptions options) const {
    m_gameObject->SendMessage(methodName, options);
}

// An empty std::any passed here still counts as an argument, unlike the overload without one.
void Component::SendMessage(const std::string& methodName, const std::any& argument, SendMessageOptions options) const {
    m_gameObject->SendMessage(methodName, argument, options);
}

void Component::SendMessageUpwards(const std::string& methodName, SendMessageOptions options) const {
    m_gameObject->SendMessageUpwards(methodName, options);
}

void Component::SendMessageUpwards(const std::string& methodName, const std::any& argument,
                                   SendMessageOptions options) const {
    m_gameObject->SendMessageUpwards(methodName, argument, options);
}

void Component::BroadcastMessage(const std::string& methodName, SendMessageOptions options) const {
    m_gameObject->BroadcastMessage(methodName, options);
}

void Component::BroadcastMessage(const std::string& methodName, const std::any& argument,
                                 SendMessageOptions options) const {
    m_gameObject->BroadcastMessage(methodName, argument, options);
}

}  // namespace Engine
