#pragma once
// How an initializer class declares when it runs, and how the scheduler reads
// that declaration back from a registered object.
//
// A class names its group, the initializer classes that must finish before it
// starts, or both, as annotations of its type description:
//
//     class UICoreInitializer final : public IAsyncInitializable {
//     public:
//         static void DescribeType(Runtime::TypeDescription<UICoreInitializer>& type) {
//             type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
//         }
//
//     class SplashOverlayInitializer final : public IAsyncInitializable {
//     public:
//         // Defined in the source, beside the include of UICoreInitializer.h.
//         static void DescribeType(Runtime::TypeDescription<SplashOverlayInitializer>& type);
//     ...
//     void SplashOverlayInitializer::DescribeType(Runtime::TypeDescription<SplashOverlayInitializer>& type) {
//         type.Annotate(InitializeAfter<UICoreInitializer>());
//     }
//
// A class named by InitializeAfter must be complete where the annotation is
// written, so a class with dependencies defines DescribeType in its source.
// Annotations are not inherited: each class declares its own.
//
// The description is read the first time the type is seen, which registering
// the initializer in the container under its own type does
// (builder.Register<UICoreInitializer>(...).As<IAsyncInitializable>(), or
// RegisterInstance of a std::shared_ptr to it). An object made by a factory
// registered only under an interface is of a type nobody has described: its
// declaration reads as unannotated, with Type null.

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializationGroup.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Bootstrap {

// The group of an initializer class. At most one per class.
class InitializeInGroupAttribute final : public Runtime::Annotation {
public:
    explicit InitializeInGroupAttribute(InitializationGroup group) : m_group(group) {}
    InitializationGroup Group() const noexcept { return m_group; }

private:
    InitializationGroup m_group;
};

// A concrete initializer class that must finish before the annotated one
// starts. A class may carry any number, kept in declaration order.
class InitializeAfterAttribute final : public Runtime::Annotation {
public:
    explicit InitializeAfterAttribute(const Runtime::TypeInfo& dependencyType) : m_dependencyType(&dependencyType) {}
    const Runtime::TypeInfo& DependencyType() const noexcept { return *m_dependencyType; }

private:
    const Runtime::TypeInfo* m_dependencyType;
};

inline InitializeInGroupAttribute InitializeInGroup(InitializationGroup group) {
    return InitializeInGroupAttribute(group);
}

template <class T>
InitializeAfterAttribute InitializeAfter() {
    static_assert(std::is_base_of_v<IAsyncInitializable, T> && !std::is_abstract_v<T>,
                  "InitializeAfter names a concrete initializer class");
    return InitializeAfterAttribute(Runtime::TypeOf<T>());
}

// What one initializer class declares.
struct InitializerDeclaration {
    // The class itself; null for a type that was never described.
    const Runtime::TypeInfo* Type = nullptr;
    // Its short name ("UICoreInitializer"), also for an undescribed type.
    std::string TypeName;
    // Absent without an InitializeInGroupAttribute.
    std::optional<InitializationGroup> Group;
    // The DependencyType of each InitializeAfterAttribute, in declaration order.
    std::vector<const Runtime::TypeInfo*> After;

    bool IsAnnotated() const { return Group.has_value() || !After.empty(); }
};

// The declaration of the object's exact run-time type (never of a base).
// A class with two InitializeInGroupAttributes raises InvalidOperationException.
InitializerDeclaration DeclarationOf(const IAsyncInitializable& initializer);
// The declaration of a class named by another's InitializeAfterAttribute.
InitializerDeclaration DeclarationOf(const Runtime::TypeInfo& type);

}  // namespace Brask::Tezra::Bootstrap
