#pragma once
// ServiceLocator<T>: the system-wide typed service lookup for code that the
// container does not build (scene components, static helpers).
//
// Every T has one slot. Service() answers what the slot holds; an empty slot
// is filled on that read from the application's root container scope (see
// WireworkStaticResolver.h) when the scope registers T, and stays empty
// otherwise, so the next read asks again. SetService replaces the slot's
// content; storing null empties it. A filled slot keeps its service until it
// is written, even after the scope that made it is gone.
//
// A scene object type (derived from Engine::Object) is held through an
// Engine::Ref<T>: a component that has been destroyed since it was stored
// still occupies the slot (the container is not asked again), but reads as an
// empty handle, never as a dangling pointer. Every other T is held through a
// std::shared_ptr<T>, which keeps the service alive while it is in the slot.
//
// Threads: a shared_ptr slot may be read and written from any thread. Two
// threads reading one empty slot at once may both ask the container; the
// later store wins (single-instance registrations give both the same object).
// A scene object slot belongs to the main thread, as scene objects do.
//
// ForgetAllServices empties every slot at once: for a program that ends one
// root scope and builds another in the same process (the test programs do,
// test after test), so that no slot answers from the scope that is gone.
//
// Inside the namespaces Brask::Tezra::Commons::..., write ::ServiceLocator<T>:
// the namespace Brask::Tezra::Commons::ServiceLocator hides the template there.

#include <atomic>
#include <memory>
#include <type_traits>

#include "commons/system/WireworkStaticResolver.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Commons::ServiceLocator {

// Empties every slot that has ever been written, scene object slots included.
// Forget the root scope first (WireworkStaticResolver::SetRootScope(nullptr)):
// a service released here may read the locator on its way out, and would
// otherwise fill a slot again from that scope. The slots are emptied one by
// one outside any lock; a slot written meanwhile may keep what it got. Main
// thread, as the scene object slots are.
void ForgetAllServices();

}  // namespace Brask::Tezra::Commons::ServiceLocator

namespace Brask::Tezra::Commons::ServiceLocator::Detail {

// Makes a slot known to ForgetAllServices; called once per slot, on its first
// write. Any thread.
void EnlistSlot(void (*empty)());

// Holds a value that is never destroyed. A slot may keep a service until the
// process exits; destroying it during static destruction would run service
// destructors after the statics they use are gone.
template <class V>
union Immortal {
    constexpr Immortal() : value() {}
    ~Immortal() {}
    V value;
};

template <class T>
class SharedSlot {
public:
    using Pointer = std::shared_ptr<T>;

    static bool TryLoad(Pointer& service) {
        service = s_slot.value.load(std::memory_order_acquire);
        return static_cast<bool>(service);
    }
    static Pointer Load() { return s_slot.value.load(std::memory_order_acquire); }
    static void Store(Pointer service) {
        if (!s_enlisted.exchange(true, std::memory_order_acq_rel)) EnlistSlot(&Empty);
        s_slot.value.store(std::move(service), std::memory_order_release);
    }
    static Pointer FromResolved(std::shared_ptr<T> resolved) { return resolved; }

private:
    static void Empty() { s_slot.value.store(nullptr, std::memory_order_release); }

    static constinit inline Immortal<std::atomic<std::shared_ptr<T>>> s_slot{};
    static constinit inline std::atomic<bool> s_enlisted = false;
};

template <class T>
class SceneObjectSlot {
public:
    using Pointer = Engine::Ref<T>;

    static bool TryLoad(Pointer& service) {
        service = s_slot.value;
        return s_held;
    }
    static Pointer Load() { return s_slot.value; }
    // A handle that already reads empty stores nothing.
    static void Store(Pointer service) {
        if (!s_enlisted) {
            s_enlisted = true;
            EnlistSlot(&Empty);
        }
        s_held = static_cast<bool>(service);
        s_slot.value = s_held ? std::move(service) : Pointer();
    }
    static Pointer FromResolved(const std::shared_ptr<T>& resolved) { return Pointer(resolved.get()); }

private:
    static void Empty() {
        s_held = false;
        s_slot.value = Pointer();
    }

    static constinit inline Immortal<Engine::Ref<T>> s_slot{};
    static constinit inline bool s_held = false;
    static constinit inline bool s_enlisted = false;
};

template <class T>
using SlotOf = std::conditional_t<std::is_base_of_v<Engine::Object, T>, SceneObjectSlot<T>, SharedSlot<T>>;

}  // namespace Brask::Tezra::Commons::ServiceLocator::Detail

template <class T>
class ServiceLocator {
    using Slot = Brask::Tezra::Commons::ServiceLocator::Detail::SlotOf<T>;

public:
    // std::shared_ptr<T>, or Engine::Ref<T> for a scene object type.
    using Pointer = typename Slot::Pointer;

    ServiceLocator() = delete;

    // The service for T, or null when none can be had.
    static Pointer Service() {
        Pointer held;
        if (Slot::TryLoad(held)) return held;
        Pointer resolved;
        if (TryResolveServiceFromWirework(resolved) && resolved) Slot::Store(std::move(resolved));
        return Slot::Load();
    }

    static void SetService(Pointer service) { Slot::Store(std::move(service)); }

private:
    static bool TryResolveServiceFromWirework(Pointer& service) {
        std::shared_ptr<T> resolved;
        bool found = Brask::Tezra::Commons::ServiceLocator::WireworkStaticResolver::TryResolve(resolved);
        service = Slot::FromResolved(std::move(resolved));
        return found;
    }
};
