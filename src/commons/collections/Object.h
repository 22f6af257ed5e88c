#pragma once
// Object: a reference to a value of any type, for the members that take
// values whose type is known only at run time (the type dictionary's untyped
// members, untyped equality comparers, notification payloads).
//
// A reference is absent (the default) or shares ownership of a value; View
// makes one that does not own it. It knows the type it was made from and the
// value's run-time type (the most-derived type of a polymorphic class).
//
// "Is a T" (As<T>) means: T is the type the reference was made from, or the
// value's run-time type. Other base classes of the value are not seen: C++
// cannot tell at run time whether one type derives from another unless both
// are known when compiling.
//
// Constness is not kept: a reference to a const value hands it out through
// As<T>() as a T; code that made it from a const value must not write
// through it.
//
// Threads: a plain value; copies refer to the same value. Reading type names
// is safe from any thread.

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "runtime/TypeRegistry.h"

namespace Brask::Commons::System::Collections {

class Object {
public:
    Object() noexcept = default;

    // A reference sharing ownership of `value`; a null pointer is absent.
    template <class T>
    static Object From(std::shared_ptr<T> value) {
        using U = std::remove_cv_t<T>;
        Object object;
        if (!value) return object;
        Runtime::TypeOf<U>();  // known by name from here on (see TypeName)
        U* typed = const_cast<U*>(value.get());
        object.m_value = std::shared_ptr<void>(std::move(value), typed);
        object.m_madeAs = &typeid(U);
        if constexpr (std::is_polymorphic_v<U>) {
            object.m_complete = dynamic_cast<void*>(typed);
            object.m_type = &typeid(*typed);
        } else {
            object.m_complete = typed;
            object.m_type = &typeid(U);
        }
        object.m_equals = &EqualsAs<U>;
        return object;
    }

    // A reference that does not own `value` (null: absent); valid while the
    // value lives.
    template <class T>
    static Object View(T* value) {
        return From(std::shared_ptr<T>(std::shared_ptr<T>(), value));
    }

    explicit operator bool() const noexcept { return m_value != nullptr; }
    friend bool operator==(const Object& object, std::nullptr_t) noexcept { return !object; }

    // The value as a T when it is one (see above); null otherwise.
    template <class T>
    std::shared_ptr<T> As() const {
        using U = std::remove_cv_t<T>;
        if (!m_value) return nullptr;
        if (*m_madeAs == typeid(U)) return std::static_pointer_cast<U>(m_value);
        if (*m_type == typeid(U)) return std::shared_ptr<U>(m_value, static_cast<U*>(m_complete));
        return nullptr;
    }
    template <class T>
    bool Is() const {
        return m_value && (*m_madeAs == typeid(std::remove_cv_t<T>) || *m_type == typeid(std::remove_cv_t<T>));
    }

    // The run-time type of the value; void for an absent object.
    std::type_index Type() const noexcept { return std::type_index(*m_type); }
    // The full name of the run-time type in the system's dotted form (the
    // platform's names for the built-in kinds, as TypeExtensions::GetSafeName
    // gives them).
    std::string TypeName() const { return SafeTypeName(Type()); }
    // The address of the whole value (null when absent): two references to
    // one value have the same address.
    const void* Address() const noexcept { return m_complete; }

    // The same value (same address and run-time type), or both absent.
    static bool ReferenceEquals(const Object& x, const Object& y) noexcept {
        return x.m_complete == y.m_complete && *x.m_type == *y.m_type;
    }
    // The value's own equality: the same value, or both absent, or `other`
    // is a value of the type this one was made from and the two compare
    // equal with that type's operator== (a type without one compares by
    // identity only).
    bool Equals(const Object& other) const {
        if (ReferenceEquals(*this, other)) return true;
        if (!m_value || !other.m_value) return false;
        return m_equals(*this, other);
    }

    // The full dotted name of a type, as TypeName gives it.
    static std::string SafeTypeName(std::type_index type);

private:
    template <class U>
    static bool EqualsAs(const Object& self, const Object& other) {
        if constexpr (std::equality_comparable<U>) {
            const std::shared_ptr<U> mine = self.As<U>();
            const std::shared_ptr<U> theirs = other.As<U>();
            return theirs != nullptr && static_cast<bool>(*mine == *theirs);
        } else {
            return false;
        }
    }

    std::shared_ptr<void> m_value;  // points at the part of the made-from type
    void* m_complete = nullptr;     // points at the whole value
    const std::type_info* m_madeAs = &typeid(void);
    const std::type_info* m_type = &typeid(void);
    bool (*m_equals)(const Object&, const Object&) = nullptr;
};

}  // namespace Brask::Commons::System::Collections
