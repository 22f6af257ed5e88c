#pragma once
// The public properties of a type, in declaration order, in place of
// reflection over properties. A type lists them once, as a static visitor
// naming each property and how to read it:
//
//     struct GameMasterSections {
//         ArenaConfig Arena;                              // a value member
//         std::shared_ptr<ShopConfig> Shop;               // a shared member
//         template <class V>
//         static void Properties(V& v) {
//             v("Arena", &GameMasterSections::Arena);
//             v("Shop", &GameMasterSections::Shop);
//         }
//     };
//     class IGatewayClients {                             // an interface: its getters
//     public:
//         virtual std::shared_ptr<IArenaClient> Arena() const = 0;
//         template <class V>
//         static void Properties(V& v) { v("Arena", &IGatewayClients::Arena); }
//     };
//
// A record without Properties has the members of its JsonFields, under their
// JSON names (its extension data and identifier value aside); listing them
// then default-constructs the record once.
//
// A property's type is the member's or getter's type with one shared_ptr
// removed (ShopConfig above, IArenaClient), so a property is read as a
// std::shared_ptr to that type: a value member shares ownership of its owner.
//
// Threads: tables are built on first use and immutable afterwards; any
// thread.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Commons::Reflection {

// One public property of a described type.
class PropertyInfo {
public:
    using Reader = std::function<std::shared_ptr<void>(const std::shared_ptr<void>& owner)>;

    PropertyInfo(std::string name, const Runtime::TypeInfo& propertyType, const Runtime::TypeInfo& declaringType,
                 Reader read)
        : m_name(std::move(name)),
          m_propertyType(&propertyType),
          m_declaringType(&declaringType),
          m_read(std::move(read)) {}

    const std::string& Name() const { return m_name; }
    const Runtime::TypeInfo& PropertyType() const { return *m_propertyType; }
    const Runtime::TypeInfo& DeclaringType() const { return *m_declaringType; }

    // The property of `owner`, as a P. InvalidCastException unless P is the
    // property type and Owner the declaring type; a null owner gives null.
    template <class P, class Owner>
    std::shared_ptr<P> GetValue(const std::shared_ptr<Owner>& owner) const {
        if (&Runtime::TypeOf<P>() != m_propertyType || &Runtime::TypeOf<Owner>() != m_declaringType) {
            throw Runtime::InvalidCastException("Property " + m_name + " of " + m_declaringType->Name() + " is a " +
                                                m_propertyType->Name() + ".");
        }
        if (!owner) return nullptr;
        std::shared_ptr<void> erased = std::const_pointer_cast<std::remove_const_t<Owner>>(owner);
        return std::static_pointer_cast<P>(m_read(erased));
    }

private:
    std::string m_name;
    const Runtime::TypeInfo* m_propertyType;
    const Runtime::TypeInfo* m_declaringType;
    Reader m_read;
};

namespace Detail {

template <class T>
inline constexpr bool IsShared = false;
template <class T>
inline constexpr bool IsShared<std::shared_ptr<T>> = true;

template <class T>
struct Unshared {
    using type = T;
};
template <class T>
struct Unshared<std::shared_ptr<T>> {
    using type = T;
};

template <class Pointer>
struct MemberTraits;
// A data member.
template <class T, class M>
    requires(!std::is_function_v<M>)
struct MemberTraits<M T::*> {
    using Owner = T;
    using Declared = std::remove_const_t<M>;
};
// A getter.
template <class T, class R>
struct MemberTraits<R (T::*)() const> {
    using Owner = T;
    using Declared = std::remove_cvref_t<R>;
};
template <class T, class R>
struct MemberTraits<R (T::*)() const noexcept> : MemberTraits<R (T::*)() const> {};

// The property type of a member or getter.
template <class Pointer>
using PropertyTypeOf = typename Unshared<typename MemberTraits<Pointer>::Declared>::type;

template <class T>
concept HasProperties = requires(int& visitor) {
    T::template Properties<int>(visitor);
};
template <class T>
concept HasJsonFields = requires(int& visitor, T& record) {
    T::template JsonFields<int, T>(visitor, record);
};

// A member read as a pointer: a shared member as it is, a value member as a
// pointer that shares its owner.
template <class M>
std::shared_ptr<void> Share(const std::shared_ptr<void>& owner, M& member) {
    using U = std::remove_const_t<M>;
    if constexpr (IsShared<U>) {
        return std::const_pointer_cast<std::remove_const_t<typename U::element_type>>(member);
    } else {
        return std::shared_ptr<void>(owner, const_cast<U*>(&member));
    }
}

// Hands each property type of a Properties list to `each` as
// `each.template operator()<P>(name)`.
template <class Each>
struct PropertyTypeVisitor {
    Each& each;
    template <class Pointer>
    void operator()(const char* name, Pointer) {
        each.template operator()<PropertyTypeOf<Pointer>>(name);
    }
};

// The same over the members of JsonFields.
template <class Each>
struct JsonFieldTypeVisitor {
    Each& each;
    template <class M>
    void operator()(const char* name, M&) {
        each.template operator()<typename Unshared<std::remove_const_t<M>>::type>(name);
    }
    template <class M>
    void ExtensionData(M&) {}
    template <class M>
    void Identifier(M&) {}
};

// The JsonFields member at one position.
struct JsonMemberFinder {
    size_t index;
    const std::shared_ptr<void>* owner;
    std::shared_ptr<void> found;
    size_t seen = 0;

    template <class M>
    void operator()(const char*, M& member) {
        if (seen++ == index) found = Share(*owner, member);
    }
    template <class M>
    void ExtensionData(M&) {}
    template <class M>
    void Identifier(M&) {}
};

// Calls `each.template operator()<P>(name)` for every property of T, in order.
template <class T, class Each>
void VisitPropertyTypes(Each& each) {
    if constexpr (HasProperties<T>) {
        PropertyTypeVisitor<Each> visitor{each};
        T::Properties(visitor);
    } else {
        static_assert(HasJsonFields<T>, "list the type's properties with a static Properties(V&) or JsonFields");
        JsonFieldTypeVisitor<Each> visitor{each};
        T sample{};
        T::JsonFields(visitor, sample);
    }
}

template <class T>
struct PropertyCollector {
    const Runtime::TypeInfo& owner;
    std::vector<PropertyInfo>& properties;

    template <class Pointer>
    void operator()(const char* name, Pointer pointer) {
        using Traits = MemberTraits<Pointer>;
        using Declared = typename Traits::Declared;
        static_assert(std::is_base_of_v<typename Traits::Owner, T>, "a property of the type or of its base");
        PropertyInfo::Reader read = [pointer](const std::shared_ptr<void>& erased) -> std::shared_ptr<void> {
            T& self = *static_cast<T*>(erased.get());
            if constexpr (std::is_member_object_pointer_v<Pointer>) {
                return Share(erased, self.*pointer);
            } else if constexpr (std::is_reference_v<decltype((self.*pointer)())>) {
                return Share(erased, (self.*pointer)());
            } else if constexpr (IsShared<Declared>) {
                return std::const_pointer_cast<std::remove_const_t<typename Declared::element_type>>((self.*pointer)());
            } else {
                return std::make_shared<Declared>((self.*pointer)());
            }
        };
        properties.emplace_back(name, Runtime::TypeOf<PropertyTypeOf<Pointer>>(), owner, std::move(read));
    }
};

template <class T>
struct JsonFieldCollector {
    const Runtime::TypeInfo& owner;
    std::vector<PropertyInfo>& properties;

    template <class P>
    void operator()(const char* name) {
        const size_t index = properties.size();
        PropertyInfo::Reader read = [index](const std::shared_ptr<void>& erased) {
            JsonMemberFinder finder{index, &erased, nullptr};
            T::JsonFields(finder, *static_cast<T*>(erased.get()));
            return finder.found;
        };
        properties.emplace_back(name, Runtime::TypeOf<P>(), owner, std::move(read));
    }
};

}  // namespace Detail

// The property table of one type.
class TypeProperties {
public:
    TypeProperties(const Runtime::TypeInfo& type, std::vector<PropertyInfo> properties)
        : m_type(&type), m_properties(std::move(properties)) {}

    template <class T>
    static const TypeProperties& Of() {
        static const TypeProperties table = Build<T>();
        return table;
    }

    const Runtime::TypeInfo& Type() const { return *m_type; }
    // In declaration order.
    const std::vector<PropertyInfo>& Properties() const { return m_properties; }

private:
    template <class T>
    static TypeProperties Build() {
        const Runtime::TypeInfo& owner = Runtime::TypeOf<T>();
        std::vector<PropertyInfo> properties;
        if constexpr (Detail::HasProperties<T>) {
            Detail::PropertyCollector<T> collector{owner, properties};
            T::Properties(collector);
        } else {
            Detail::JsonFieldCollector<T> collector{owner, properties};
            Detail::VisitPropertyTypes<T>(collector);
        }
        return TypeProperties(owner, std::move(properties));
    }

    const Runtime::TypeInfo* m_type;
    std::vector<PropertyInfo> m_properties;
};

}  // namespace Brask::Tezra::Commons::Reflection
