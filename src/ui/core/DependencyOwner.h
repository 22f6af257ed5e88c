#pragma once
// Who keeps an element with dependencies (an info bar, say) shown: an
// identity token, compared by identity, that no later object can take over.
// A scene object is known by its liveness token, which the listed owner keeps
// alive, so an object created later at the same address is a different owner;
// an owner that is not a scene object embeds a DependencyIdentity. A plain
// address is still accepted for callers that only have one: it names the
// same owner as a scene object at that address, but cannot tell a later
// object there from an earlier one.
//
// Main thread only.

#include <cstddef>
#include <memory>

#include "engine/scene/Object.h"

namespace Brask::Tezra::UI {

// The identity of an owner that is not a scene object. A copy is a new owner.
class DependencyIdentity {
public:
    DependencyIdentity() : m_token(std::make_shared<char>(0)) {}
    DependencyIdentity(const DependencyIdentity&) : DependencyIdentity() {}
    DependencyIdentity& operator=(const DependencyIdentity&) noexcept { return *this; }
    const std::shared_ptr<const void>& Token() const noexcept { return m_token; }

private:
    std::shared_ptr<const void> m_token;
};

class DependencyOwner {
public:
    DependencyOwner() noexcept = default;
    DependencyOwner(std::nullptr_t) noexcept {}
    DependencyOwner(const Engine::Object* object)
        : m_address(object), m_identity(object != nullptr ? object->Life() : nullptr) {}
    DependencyOwner(const DependencyIdentity& identity)
        : m_address(identity.Token().get()), m_identity(identity.Token()) {}
    DependencyOwner(const void* address) noexcept : m_address(address) {}

    bool IsNull() const noexcept { return m_address == nullptr; }
    // Same address, and the same identity when both sides carry one.
    friend bool operator==(const DependencyOwner& a, const DependencyOwner& b) noexcept {
        if (a.m_address != b.m_address) return false;
        return a.m_identity == nullptr || b.m_identity == nullptr || a.m_identity == b.m_identity;
    }

private:
    const void* m_address = nullptr;
    std::shared_ptr<const void> m_identity;
};

}  // namespace Brask::Tezra::UI
