/*
 * Checks that the group and the after-types a class declares in DescribeType can be read back
 * through DeclarationOf, either from an object resolved from a container or from its type alone.
 * The small step classes each stand for one combination of annotations, and RegisteredInitializers
 * sends six of them through the container by different registration routes. Other tests follow
 * after-types from class to class, including round a cycle, refuse a class with two groups, and
 * fix the names and numbers of the groups.
 */
#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializationGroup.h"
#include "bootstrap/InitializerMetadata.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::Bootstrap {
namespace {

using Runtime::TypeOf;
using Runtime::DI::ContainerBuilder;
using Runtime::DI::Lifetime;

// Completes at once and does no work, since the tests read only the declarations and do not run
// the steps.
class TestInitializer : public IAsyncInitializable {
public:
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

class LocalizationStep final : public TestInitializer {
public:
    static void DescribeType(Runtime::TypeDescription<LocalizationStep>& type) {
        type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
    }
};

class LoginStep final : public TestInitializer {
public:
    static void DescribeType(Runtime::TypeDescription<LoginStep>& type) {
        type.Annotate(InitializeInGroup(InitializationGroup::PlayerAuthentication));
    }
};

// Only after-types: its group is for the scheduler to work out.
class ForceUpdateStep final : public TestInitializer {
public:
    static void DescribeType(Runtime::TypeDescription<ForceUpdateStep>& type) {
        type.Annotate(InitializeAfter<LoginStep>());
    }
};

// The group stands between the two after-types on purpose: the expected list is still
// ForceUpdateStep, then LoginStep, in the order of annotation.
class LateStep final : public TestInitializer {
public:
    static void DescribeType(Runtime::TypeDescription<LateStep>& type) {
        type.Annotate(InitializeAfter<ForceUpdateStep>())
            .Annotate(InitializeInGroup(InitializationGroup::LateInitialization))
            .Annotate(InitializeAfter<LoginStep>());
    }
};

// Each names the other: the declarations must still be readable, so that the
// scheduler can report the cycle.
class MetadataCycleB;
class MetadataCycleA final : public TestInitializer {
public:
    // Only declared here, because MetadataCycleB is still an incomplete type; the body follows
    // once both classes are defined.
    static void DescribeType(Runtime::TypeDescription<MetadataCycleA>& type);
};
class MetadataCycleB final : public TestInitializer {
public:
    static void DescribeType(Runtime::TypeDescription<MetadataCycleB>& type) {
        type.Annotate(InitializeAfter<MetadataCycleA>());
    }
};
void MetadataCycleA::DescribeType(Runtime::TypeDescription<MetadataCycleA>& type) {
    type.Annotate(InitializeAfter<MetadataCycleB>());
}

// Has no DescribeType but is registered under its own type, so its Type is still known while its
// group and after-types are empty.
class UnannotatedStep final : public TestInitializer {};

// Made by a factory registered only under the interface: never described.
class HiddenStep final : public TestInitializer {};

// Compiles without complaint; the conflict is expected to surface when the declaration is read.
class TwoGroupsStep final : public TestInitializer {
public:
    static void DescribeType(Runtime::TypeDescription<TwoGroupsStep>& type) {
        type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization))
            .Annotate(InitializeInGroup(InitializationGroup::LateInitialization));
    }
};

// The initializers as the scheduler gets them: every IAsyncInitializable of
// the container, in registration order.
std::vector<std::shared_ptr<IAsyncInitializable>> RegisteredInitializers(
    std::shared_ptr<Runtime::DI::LifetimeScope>& scope) {
    ContainerBuilder builder;
    // Registered first although it must run after two later entries: the list keeps registration
    // order and is not sorted by dependency.
    builder.Register<LateStep>(Lifetime::Singleton).As<IAsyncInitializable>();
    builder.Register<LocalizationStep>(Lifetime::Singleton).As<IAsyncInitializable>();
    builder.Register<ForceUpdateStep>(Lifetime::Transient).As<IAsyncInitializable>();
    // A ready-made instance must keep its exact type just as the container-built singletons and
    // transients do.
    builder.RegisterInstance(std::make_shared<LoginStep>()).As<IAsyncInitializable>();
    builder.Register<UnannotatedStep>(Lifetime::Singleton).As<IAsyncInitializable>();
    // The lambda's result is known to the container only as the interface, so the expected Type is
    // null. The name HiddenStep must still be found from the object itself.
    builder.Register<IAsyncInitializable>([](Runtime::DI::IObjectResolver&) { return std::make_shared<HiddenStep>(); },
                                          Lifetime::Transient);
    // The scope goes out through the parameter, so the caller holds it while using the returned
    // initializers.
    scope = builder.Build();
    return scope->ResolveAll<IAsyncInitializable>();
}

TEST(InitializerMetadataTests, RegisteredObjectsGiveTheirExactTypeGroupAndAfterTypesInOrder) {
    std::shared_ptr<Runtime::DI::LifetimeScope> scope;
    auto initializers = RegisteredInitializers(scope);
    // Ends the test on a wrong count, which keeps the index into the six expected rows below
    // within bounds.
    ASSERT_EQ(initializers.size(), 6u);

    // Types are held and compared by address, which relies on TypeOf giving the same TypeInfo
    // object for a type each time.
    struct Expected {
        const Runtime::TypeInfo* type;
        std::string name;
        std::optional<InitializationGroup> group;
        std::vector<const Runtime::TypeInfo*> after;
    };
    // The rows must follow the registration order in RegisteredInitializers, because the loop
    // pairs them by index.
    const Expected expected[] = {
        {&TypeOf<LateStep>(),
         "LateStep",
         InitializationGroup::LateInitialization,
         {&TypeOf<ForceUpdateStep>(), &TypeOf<LoginStep>()}},
        {&TypeOf<LocalizationStep>(), "LocalizationStep", InitializationGroup::EarlyInitialization, {}},
        {&TypeOf<ForceUpdateStep>(), "ForceUpdateStep", std::nullopt, {&TypeOf<LoginStep>()}},
        {&TypeOf<LoginStep>(), "LoginStep", InitializationGroup::PlayerAuthentication, {}},
        {&TypeOf<UnannotatedStep>(), "UnannotatedStep", std::nullopt, {}},
        {nullptr, "HiddenStep", std::nullopt, {}},
    };
    for (size_t i = 0; i < initializers.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        InitializerDeclaration declaration = DeclarationOf(*initializers[i]);
        EXPECT_EQ(declaration.Type, expected[i].type);
        EXPECT_EQ(declaration.TypeName, expected[i].name);
        EXPECT_EQ(declaration.Group, expected[i].group);
        EXPECT_EQ(declaration.After, expected[i].after);
        // One kind of annotation is enough: ForceUpdateStep has no group but counts as annotated
        // through its after-type, while UnannotatedStep and HiddenStep do not count.
        EXPECT_EQ(declaration.IsAnnotated(), expected[i].group.has_value() || !expected[i].after.empty());
    }
}

TEST(InitializerMetadataTests, AfterTypesCanBeFollowedByTypeAndCyclesStayReadable) {
    // The scheduler walks dependencies by type, without objects of them.
    InitializerDeclaration forceUpdate = DeclarationOf(TypeOf<ForceUpdateStep>());
    ASSERT_EQ(forceUpdate.After.size(), 1u);
    // Two lookups in a row, ForceUpdateStep to LoginStep to its group, with no object of either
    // class.
    EXPECT_EQ(DeclarationOf(*forceUpdate.After[0]).Group, InitializationGroup::PlayerAuthentication);

    // Each call moves one edge along: A gives B, and B gives the address of A's TypeInfo again.
    // That matching address is how a walk can tell that it has come back to its start.
    InitializerDeclaration a = DeclarationOf(TypeOf<MetadataCycleA>());
    ASSERT_EQ(a.After.size(), 1u);
    InitializerDeclaration b = DeclarationOf(*a.After[0]);
    EXPECT_EQ(b.TypeName, "MetadataCycleB");
    ASSERT_EQ(b.After.size(), 1u);
    EXPECT_EQ(b.After[0], &TypeOf<MetadataCycleA>());
}

TEST(InitializerMetadataTests, TwoGroupsOnOneClassAreRefused) {
    try {
        DeclarationOf(TypeOf<TwoGroupsStep>());
        // Reached only when nothing was thrown; an exception of another type passes the handler
        // and fails the test as well.
        FAIL() << "two groups were accepted";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Initializer TwoGroupsStep declares more than one InitializeInGroupAttribute");
    }
}

TEST(InitializerMetadataTests, GroupNamesAndValues) {
    const std::pair<InitializationGroup, const char*> groups[] = {
        {InitializationGroup::None, "None"},
        {InitializationGroup::EarlyInitialization, "EarlyInitialization"},
        {InitializationGroup::PlayerAuthentication, "PlayerAuthentication"},
        {InitializationGroup::ContentDelivery, "ContentDelivery"},
        {InitializationGroup::GameSingletonInitialization, "GameSingletonInitialization"},
        {InitializationGroup::LateInitialization, "LateInitialization"},
    };
    // The groups must be numbered without gaps from None = 0 to LateInitialization = 5, so
    // inserting one in the middle or reordering them fails here. Each name must also parse back to
    // its own value.
    int32_t value = 0;
    for (const auto& [group, name] : groups) {
        EXPECT_EQ(static_cast<int32_t>(group), value++);
        EXPECT_EQ(Runtime::EnumToString(group), name);
        EXPECT_EQ(Runtime::EnumParse<InitializationGroup>(name), group);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Bootstrap
