#pragma once
// Run-time descriptions of types, in place of reflection: a type's short and
// full name, its members in declaration order, its annotations (the system's
// attributes as typed metadata objects), its base types and a factory.
//
// TypeOf<T>() gives the one TypeInfo of T (usable as a key, compared by
// address); TypeRegistry::Find looks a type up by std::type_index or by name.
// A type is known from the first TypeOf<T>() on. Its details come either from
// the type itself, through a static member
//
//     static void DescribeType(Runtime::TypeDescription<Foo>& type) {
//         type.Annotate(InitializeInGroup{InitializationGroup::EarlyInitialization});
//     }
//
// which runs on the first TypeOf<Foo>(), or from one explicit
// TypeRegistry::Register<Foo>(description) for types that cannot carry it.
// Without either, the name comes from the compiler, the base types from a
// `using Interfaces = std::tuple<...>` member when the type has one, and the
// factory is std::make_shared<T>() when T is default constructible.
//
// Threads: lookups are safe from any thread. A description is complete when
// TypeOf returns, except inside a DescribeType that (directly or through
// others) asks for its own type: that sees the TypeInfo being described.
// Register explicitly at start-up, before the type is read elsewhere.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Runtime {

// Base of every annotation kind. An annotation is an immutable value.
class Annotation {
public:
    virtual ~Annotation() = default;
};

using AnnotationList = std::vector<std::shared_ptr<const Annotation>>;

class TypeInfo;
template <class T>
const TypeInfo& TypeOf();

namespace Detail {

template <class A>
const A* FirstAnnotation(const AnnotationList& annotations) {
    for (const auto& annotation : annotations) {
        if (auto* typed = dynamic_cast<const A*>(annotation.get())) return typed;
    }
    return nullptr;
}

template <class A>
std::vector<const A*> AllAnnotations(const AnnotationList& annotations) {
    std::vector<const A*> result;
    for (const auto& annotation : annotations) {
        if (auto* typed = dynamic_cast<const A*>(annotation.get())) result.push_back(typed);
    }
    return result;
}

// Turns a pointer to an object of one type into a pointer to one of its
// bases, sharing ownership.
using Upcast = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);

template <class T, class B>
std::shared_ptr<void> UpcastTo(const std::shared_ptr<void>& object) {
    return std::shared_ptr<void>(object, static_cast<B*>(static_cast<T*>(object.get())));
}

struct BaseEntry {
    const TypeInfo& (*type)();
    Upcast upcast;
};

struct MemberDetails {
    std::string name;
    AnnotationList annotations;
};

struct TypeDetails {
    std::string fullName;  // empty: from the compiler
    std::vector<MemberDetails> members;
    AnnotationList annotations;
    std::vector<BaseEntry> bases;
    std::function<std::shared_ptr<void>()> factory;
};

}  // namespace Detail

// A member (field or property) of a described type.
class MemberInfo {
public:
    MemberInfo(std::string name, AnnotationList annotations)
        : m_name(std::move(name)), m_annotations(std::move(annotations)) {}

    const std::string& Name() const { return m_name; }
    const AnnotationList& Annotations() const { return m_annotations; }
    template <class A>
    const A* GetAnnotation() const {
        return Detail::FirstAnnotation<A>(m_annotations);
    }

private:
    std::string m_name;
    AnnotationList m_annotations;
};

// What is known of a type. One per type; never copied or moved.
class TypeInfo {
public:
    explicit TypeInfo(std::type_index index);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    std::type_index Index() const { return m_index; }
    // "DateTime" for Runtime::DateTime; a described full name gives its last
    // segment.
    const std::string& Name() const { return m_name; }
    // "Runtime.DateTime" for Runtime::DateTime, or the described full name.
    const std::string& FullName() const { return m_fullName; }

    const std::vector<MemberInfo>& Members() const { return m_members; }
    const MemberInfo* FindMember(std::string_view name) const;

    // In declaration order.
    const AnnotationList& Annotations() const { return m_annotations; }
    // The first annotation of kind A, or null.
    template <class A>
    const A* GetAnnotation() const {
        return Detail::FirstAnnotation<A>(m_annotations);
    }
    // Every annotation of kind A, in declaration order.
    template <class A>
    std::vector<const A*> GetAnnotations() const {
        return Detail::AllAnnotations<A>(m_annotations);
    }

    // The direct base types (interfaces) the type declared, in order.
    std::vector<const TypeInfo*> BaseTypes() const;
    // Whether this is `other` or derives from it through declared bases.
    bool IsAssignableTo(const TypeInfo& other) const;

    bool HasFactory() const { return static_cast<bool>(m_factory); }
    // A new object of this type, seen as B (this type or a declared base of
    // it, directly or not). Throws InvalidOperationException without a
    // factory, InvalidCastException when B is not reachable.
    template <class B>
    std::shared_ptr<B> Create() const {
        return std::static_pointer_cast<B>(CreateAs(TypeOf<B>()));
    }

private:
    friend class TypeRegistry;
    std::shared_ptr<void> CreateAs(const TypeInfo& target) const;
    // Walks declared bases to `target`; null when it is not one.
    std::shared_ptr<void> CastTo(const std::shared_ptr<void>& self, const TypeInfo& target) const;
    void Apply(Detail::TypeDetails details);

    std::type_index m_index;
    std::string m_name;
    std::string m_fullName;
    std::vector<MemberInfo> m_members;
    AnnotationList m_annotations;
    std::vector<Detail::BaseEntry> m_bases;
    std::function<std::shared_ptr<void>()> m_factory;
    bool m_described = false;   // defaults or a description applied
    bool m_describing = false;  // DescribeType running
    bool m_registered = false;  // TypeRegistry::Register applied
};

// Builds the description of T for DescribeType or TypeRegistry::Register.
template <class T>
class TypeDescription {
public:
    TypeDescription() = default;

    // The full name in the system's dotted form ("Brask.Tezra.Foo"); the
    // short name is its last segment.
    TypeDescription& FullName(std::string fullName) {
        m_details.fullName = std::move(fullName);
        return *this;
    }

    template <class A>
    TypeDescription& Annotate(A annotation) {
        static_assert(std::is_base_of_v<Annotation, A>, "an annotation derives from Runtime::Annotation");
        m_details.annotations.push_back(std::make_shared<const A>(std::move(annotation)));
        return *this;
    }

    // Members are listed in declaration order, each with its annotations.
    template <class... A>
    TypeDescription& Member(std::string name, A... annotations) {
        static_assert((std::is_base_of_v<Annotation, A> && ...), "an annotation derives from Runtime::Annotation");
        m_details.members.push_back({std::move(name), {std::make_shared<const A>(std::move(annotations))...}});
        return *this;
    }

    // Declares B as a direct base type (replacing the Interfaces member's
    // list once any is given here).
    template <class B>
    TypeDescription& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>() names a base class of the type");
        m_details.bases.push_back({&TypeOf<B>, &Detail::UpcastTo<T, B>});
        return *this;
    }

    TypeDescription& Factory(std::function<std::shared_ptr<T>()> factory) {
        m_details.factory = [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); };
        return *this;
    }

    Detail::TypeDetails Take() && { return std::move(m_details); }

private:
    Detail::TypeDetails m_details;
};

namespace Detail {

template <class T, class = void>
struct HasDescribeType : std::false_type {};
template <class T>
struct HasDescribeType<T, std::void_t<decltype(T::DescribeType(std::declval<TypeDescription<T>&>()))>>
    : std::true_type {};

template <class T, class = void>
struct HasInterfaces : std::false_type {};
template <class T>
struct HasInterfaces<T, std::void_t<typename T::Interfaces>> : std::true_type {};

template <class T, class Tuple>
struct InterfaceBases;
template <class T, class... I>
struct InterfaceBases<T, std::tuple<I...>> {
    static std::vector<BaseEntry> Make() {
        static_assert((std::is_base_of_v<I, T> && ...), "every type in Interfaces is a base of the type");
        return {BaseEntry{&TypeOf<I>, &UpcastTo<T, I>}...};
    }
};

// The details of T that do not come from a description.
template <class T>
TypeDetails DefaultDetails() {
    TypeDetails details;
    if constexpr (HasInterfaces<T>::value) details.bases = InterfaceBases<T, typename T::Interfaces>::Make();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        details.factory = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
    return details;
}

// Defaults, overridden by what a description gives.
template <class T>
TypeDetails Merge(TypeDetails described) {
    TypeDetails details = DefaultDetails<T>();
    details.fullName = std::move(described.fullName);
    details.members = std::move(described.members);
    details.annotations = std::move(described.annotations);
    if (!described.bases.empty()) details.bases = std::move(described.bases);
    if (described.factory) details.factory = std::move(described.factory);
    return details;
}

template <class T>
TypeDetails Describe() {
    if constexpr (HasDescribeType<T>::value) {
        TypeDescription<T> description;
        T::DescribeType(description);
        return Merge<T>(std::move(description).Take());
    } else {
        return DefaultDetails<T>();
    }
}

template <class T>
struct TypeSlot {
    static inline std::atomic<const TypeInfo*> info{nullptr};
};

}  // namespace Detail

class TypeRegistry {
public:
    // Registers the description of T. Throws InvalidOperationException when
    // T was registered before.
    template <class T>
    static const TypeInfo& Register(TypeDescription<T> description) {
        static_assert(!Detail::HasDescribeType<T>::value, "the type describes itself with DescribeType");
        return RegisterDetails(typeid(T), Detail::Merge<T>(std::move(description).Take()));
    }

    // The type, or null when it has not been seen.
    static const TypeInfo* Find(std::type_index type);
    // By full name, else by short name when one type has it; null when none
    // has. Throws InvalidOperationException for a short name two types share.
    static const TypeInfo* Find(std::string_view name);
    // The full name of a type whether or not it has been seen: the known
    // type's FullName(), else the compiler's name in the dotted form. For
    // naming an object's dynamic type (typeid(object)) in messages.
    static std::string FullNameOf(std::type_index type);

    // Use TypeOf<T>(). `describe` fills in a type seen for the first time;
    // `complete` tells whether its description has finished.
    static const TypeInfo& Obtain(std::type_index type, Detail::TypeDetails (*describe)(), bool& complete);

private:
    static const TypeInfo& RegisterDetails(std::type_index type, Detail::TypeDetails details);
};

template <class T>
const TypeInfo& TypeOf() {
    using U = std::remove_cvref_t<T>;
    auto& slot = Detail::TypeSlot<U>::info;
    if (const TypeInfo* known = slot.load(std::memory_order_acquire)) return *known;
    bool complete = false;
    const TypeInfo& info = TypeRegistry::Obtain(typeid(U), &Detail::Describe<U>, complete);
    if (complete) slot.store(&info, std::memory_order_release);
    return info;
}

}  // namespace Runtime
