#pragma once
// Ref<T>: a handle to a scene object or component (or to an interface that a
// component implements) that reads empty once the object is destroyed: after
// the end of the frame for Destroy, at once for DestroyImmediate. Reading
// through an empty handle throws NullReferenceException, so no dangling
// pointer survives a destroy.
//
// Two handles are equal when they lead to the same live object; every empty
// handle equals nullptr and every other empty handle, as destroyed objects
// compare equal to null in the engine.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"
#include "runtime/Check.h"
#include "runtime/Exception.h"

namespace Engine {

namespace Detail {

template <class T>
std::shared_ptr<ObjectLife> LifeOf(T* object) {
    if (object == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
        return object->Life();
    } else {
        static_assert(std::is_polymorphic_v<T>, "Ref<T> of an interface needs a polymorphic interface");
        auto* engineObject = dynamic_cast<const Object*>(object);
        if (engineObject == nullptr) {
            throw Runtime::ArgumentException("A handle can only refer to an engine object.", "object");
        }
        return engineObject->Life();
    }
}

[[noreturn]] void ThrowEmptyRef();

}  // namespace Detail

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* object) : m_object(object), m_life(Detail::LifeOf(object)) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : m_object(other.Get()), m_life(m_object ? other.m_life : nullptr) {}

    // The object, or null once it has been destroyed.
    T* Get() const noexcept { return (m_life && m_life->alive) ? m_object : nullptr; }
    T* operator->() const {
        TEZRA_CHECK_MAIN_THREAD();
        T* object = Get();
        if (object == nullptr) Detail::ThrowEmptyRef();
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    void Reset() noexcept {
        m_object = nullptr;
        m_life.reset();
    }

    friend bool operator==(const Ref& ref, std::nullptr_t) noexcept { return ref.Get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
        return a.Get() == b.Get();
    }
    friend bool operator==(const Ref& ref, const T* object) noexcept { return ref.Get() == object; }

private:
    template <class U>
    friend class Ref;

    T* m_object = nullptr;
    std::shared_ptr<Detail::ObjectLife> m_life;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace Engine
