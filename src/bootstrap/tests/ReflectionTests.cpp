/*
 * Tests property lookup, type discovery and container registration over descriptions that the
 * types give of themselves in code. The types in ReflectionTestTypes are the input: they list
 * properties, bases and annotations through static functions or a tuple of interfaces. The
 * installer tests turn the properties of a source type into provider registrations. The finder
 * tests pick a property by type and name, then read it from an owner, and the discovery tests
 * query types loaded under assembly names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/reflection/AppDomainExtensions.h"
#include "bootstrap/commons/reflection/CustomAttributeTypeFinder.h"
#include "bootstrap/commons/reflection/LoadedTypes.h"
#include "bootstrap/commons/reflection/ReflectionProviderInstaller.h"
#include "bootstrap/commons/reflection/SerializablePropertyInfoFinder.h"
#include "bootstrap/commons/reflection/TypeExtensions.h"
#include "bootstrap/commons/reflection/TypeProperties.h"
#include "bootstrap/commons/reflection/TypeProvider.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/time/DateTime.h"

namespace ReflectionTestTypes {

struct Section {
    virtual ~Section() = default;
};
// Interfaces names the base for the subtype searches below, which must find this type when asked
// for Section.
struct ArenaSection : Section {
    using Interfaces = std::tuple<Section>;
    int32_t Level = 0;
};
// Has no base, so a search for Section must pass it over.
struct ShopSection {
    std::string Name;
};

// Two properties of one type and a third of another.
struct Sections {
    ArenaSection First;
    // A property held through a shared pointer counts as the type it points to. First and Second
    // are therefore both ArenaSection properties.
    std::shared_ptr<ArenaSection> Second = std::make_shared<ArenaSection>();
    ShopSection Third;
    template <class V>
    static void Properties(V& v) {
        // The order of these calls is the order of the property list, and it decides which
        // property is found when several fit.
        v("First", &Sections::First);
        v("Second", &Sections::Second);
        v("Third", &Sections::Third);
    }
};

// The same shape, listed through its JSON members.
struct SectionsRecord {
    ArenaSection First;
    std::shared_ptr<ArenaSection> Second = std::make_shared<ArenaSection>();
    ShopSection Third;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The visitor receives members of an instance here, where Sections hands over member
        // pointers. Both ways must produce the same properties in the same order.
        v("First", s.First);
        v("Second", s.Second);
        v("Third", s.Third);
    }
};

class IShopClient {
public:
    virtual ~IShopClient() = default;
};
class ShopClient final : public IShopClient {};
// Empty, because the tests need nothing but its template argument. Coin and Gem are likewise plain
// tags to tell two repositories apart.
template <class R>
class Repository {};
struct Coin {};
struct Gem {};

// An interface whose properties are getters.
class IClients {
public:
    virtual ~IClients() = default;
    virtual std::shared_ptr<IShopClient> Shop() const = 0;
    virtual std::shared_ptr<Repository<Coin>> Coins() const = 0;
    virtual std::shared_ptr<Repository<Gem>> Gems() const = 0;
    template <class V>
    static void Properties(V& v) {
        // The pointers name virtual getters, so reading a property through the interface runs the
        // override of the actual object.
        v("Shop", &IClients::Shop);
        v("Coins", &IClients::Coins);
        v("Gems", &IClients::Gems);
    }
};
class Clients final : public IClients {
public:
    std::shared_ptr<IShopClient> Shop() const override { return m_shop; }
    // Coins and Gems may return null because the tests use their declared types and never read
    // their values.
    std::shared_ptr<Repository<Coin>> Coins() const override { return nullptr; }
    std::shared_ptr<Repository<Gem>> Gems() const override { return nullptr; }
    std::shared_ptr<IShopClient> m_shop = std::make_shared<ShopClient>();
};

template <class T>
class IProvider {
public:
    virtual ~IProvider() = default;
    virtual std::string Served() const = 0;
};
template <class T>
class Provider final : public IProvider<T> {
public:
    // Gives the name of T, which lets a test see what argument a provider was created for.
    std::string Served() const override { return Runtime::TypeOf<T>().Name(); }
};

// Repository<R> properties serve R.
template <class P>
struct RepositoryArgument {
    using type = P;
};
// Chosen for repository properties: Repository<Coin> becomes Coin. IShopClient does not match this
// form, so the general template passes it through unchanged.
template <class R>
struct RepositoryArgument<Repository<R>> {
    using type = R;
};

// Carries a text, so the tests can tell a type's own annotation from an inherited one. Marker
// below carries nothing.
struct Presenter : Runtime::Annotation {
    std::string Screen;
    explicit Presenter(std::string screen) : Screen(std::move(screen)) {}
};
struct Marker : Runtime::Annotation {};

struct BasePresenter {
    virtual ~BasePresenter() = default;
    static void DescribeType(Runtime::TypeDescription<BasePresenter>& type) {
        // Name() returns the last part of the full name, which is why the tests see
        // "BasePresenter" without its prefix.
        type.FullName("Brask.Tezra.UI.BasePresenter").Annotate(Presenter("base"));
    }
};
struct ShopPresenter : BasePresenter {
    static void DescribeType(Runtime::TypeDescription<ShopPresenter>& type) {
        // Base repeats the C++ inheritance in the type description. The assignable-from query and
        // the inherited "base" annotation rely on it.
        type.FullName("Brask.Tezra.UI.ShopPresenter").Annotate(Presenter("shop")).Base<BasePresenter>();
    }
};
// Declares no base and carries Marker alone, so it must stay out of the results for Presenter and
// BasePresenter.
struct PlainWidget {
    static void DescribeType(Runtime::TypeDescription<PlainWidget>& type) {
        type.FullName("Brask.Tezra.UI.PlainWidget").Annotate(Marker());
    }
};

}  // namespace ReflectionTestTypes

namespace Brask::Tezra::Commons::Reflection {
namespace {

using namespace ReflectionTestTypes;

TEST(ReflectionInstallerTests, OnlyTypesOfOnePropertyAreRegistered) {
    Runtime::DI::ContainerBuilder builder;
    // Takes the interface and the implementation as templates and fills in the property types:
    // ShopSection leads to Provider<ShopSection> registered as IProvider<ShopSection>.
    Wirework::ReflectionProviderInstaller<Sections, IProvider, Provider>().Install(builder);
    auto scope = builder.Build();

    auto shop = scope->Resolve<IProvider<ShopSection>>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Served(), "ShopSection");
    // A second request returns the same provider, so the registration is shared within the scope.
    EXPECT_EQ(shop, scope->Resolve<IProvider<ShopSection>>());
    std::shared_ptr<IProvider<ArenaSection>> arena;
    // Sections has two ArenaSection properties, so that type is ambiguous and gets no provider.
    // TryResolve reports this with false instead of an exception.
    EXPECT_FALSE(scope->TryResolve(arena));
}

TEST(ReflectionInstallerTests, ConverterPicksTheArgumentAndReceiverRefines) {
    std::vector<std::string> received;
    // The parameter is auto because each provider has its own registration type. The list is
    // captured by reference, so the calls can be counted after Install.
    auto receiver = [&received](auto& registration) {
        // Adds the concrete type beside the interface; resolving Provider<Gem> directly below
        // depends on it.
        registration.AsSelf();
        received.push_back("seen");
    };
    Runtime::DI::ContainerBuilder builder;
    // The receiver's type has to be spelled out, since C++ does not deduce the remaining arguments
    // of a class template once some are given.
    Wirework::ReflectionProviderInstaller<IClients, IProvider, Provider, RepositoryArgument, decltype(receiver)>(
        receiver)
        .Install(builder);
    auto scope = builder.Build();

    // One call for each property of IClients: Shop, Coins and Gems.
    EXPECT_EQ(received.size(), 3u);
    EXPECT_EQ(scope->Resolve<IProvider<Coin>>()->Served(), "Coin");
    // Interface and concrete type lead to one shared instance, not to one object each.
    EXPECT_EQ(scope->Resolve<IProvider<Gem>>(), scope->Resolve<Provider<Gem>>());
    EXPECT_NE(scope->Resolve<IProvider<IShopClient>>(), nullptr);
}

template <class Source>
class ReflectionFinderTests : public ::testing::Test {};
using SourceKinds = ::testing::Types<Sections, SectionsRecord>;
// Runs the tests below once for the type with member pointers and once for the one with JSON
// members.
TYPED_TEST_SUITE(ReflectionFinderTests, SourceKinds);

TYPED_TEST(ReflectionFinderTests, FindsByTypeNameAndSubtype) {
    using Finder = SerializablePropertyInfoFinder;
    EXPECT_EQ((Finder::FindProperty<TypeParam, ShopSection>().Name()), "Third");
    // Two properties have this type and no name is given, so the first listed one is returned.
    EXPECT_EQ((Finder::FindProperty<TypeParam, ArenaSection>()).Name(), "First");
    EXPECT_EQ((Finder::FindProperty<TypeParam, ArenaSection>("Second").Name()), "Second");
    // The last argument lets subtypes match. No property has the type Section itself, but
    // ArenaSection declares it as a base, so First is found again.
    EXPECT_EQ((Finder::FindProperty<TypeParam, Section>("", true).Name()), "First");
    EXPECT_EQ((Finder::FindProperty<TypeParam, Section>("Second", true).Name()), "Second");

    const std::string source = Runtime::TypeOf<TypeParam>().Name();
    struct Miss {
        void (*find)();
        std::string message;
    };
    // The first case fails because subtypes are not asked for. The second fails although a
    // property called First exists, because its type is ArenaSection: name and type must both fit.
    // The unary plus turns each lambda into a plain function pointer that fits the find member.
    for (const Miss& miss : {Miss{+[] { Finder::FindProperty<TypeParam, Section>(); }, "Section"},
                             Miss{+[] { Finder::FindProperty<TypeParam, ShopSection>("First"); }, "ShopSection"}}) {
        try {
            miss.find();
            // Reached when the call did not throw; without it such a case would pass unnoticed.
            ADD_FAILURE() << "no exception for " << miss.message;
        } catch (const Runtime::Exception& error) {
            EXPECT_EQ(error.Message(), "Couldn't find " + miss.message + " property for type " + source);
        }
    }
}

TYPED_TEST(ReflectionFinderTests, PropertiesReadTheOwnersValues) {
    auto owner = std::make_shared<TypeParam>();
    owner->First.Level = 4;
    owner->Second->Level = 9;
    owner->Third.Name = "gems";
    const std::vector<PropertyInfo>& properties = TypeProperties::Of<TypeParam>().Properties();
    ASSERT_EQ(properties.size(), 3u);

    auto first = properties[0].GetValue<ArenaSection>(owner);
    // A member held by value is returned as a pointer into the owner, not as a copy, so changes
    // made through it would reach the owner.
    EXPECT_EQ(first.get(), &owner->First);
    // A member that is already a shared pointer is returned as that pointer.
    EXPECT_EQ(properties[1].GetValue<ArenaSection>(owner), owner->Second);
    EXPECT_EQ(properties[2].GetValue<ShopSection>(owner)->Name, "gems");
    // Asking for the wrong type throws; the value is not reinterpreted.
    EXPECT_THROW(properties[2].GetValue<ArenaSection>(owner), Runtime::InvalidCastException);

    owner.reset();
    EXPECT_EQ(first->Level, 4);  // a value member keeps its owner alive
}

TEST(ReflectionPropertyTests, GettersAreReadOnTheInstance) {
    auto clients = std::make_shared<Clients>();
    // The property was declared on IClients, so the owner is passed as that interface while the
    // object behind it is a Clients.
    std::shared_ptr<IClients> asInterface = clients;
    const PropertyInfo& shop = SerializablePropertyInfoFinder::FindProperty<IClients, IShopClient>();
    EXPECT_EQ(shop.GetValue<IShopClient>(asInterface), clients->m_shop);
    // Type descriptions are compared by address here and below, which works because TypeOf returns
    // the same object for a type every time.
    EXPECT_EQ(&shop.DeclaringType(), &Runtime::TypeOf<IClients>());
}

class ReflectionDiscoveryTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The load order matters to the tests. ShopPresenter is loaded before its base, so results
        // in load order differ from base-first order, and two of the assembly names lie outside
        // Brask.Tezra.
        m_types.Load<Runtime::DateTime>("Runtime");
        m_types.Load<ShopPresenter, PlainWidget>("Brask.Tezra.UI");
        m_types.Load<ArenaSection>("Engine");
        m_types.Load<BasePresenter>("Brask.Tezra.Core");
    }

    LoadedTypes m_types;
};

TEST_F(ReflectionDiscoveryTests, AttributeTypesAreFoundInLoadOrderWithInheritedOnes) {
    std::vector<std::string> found;
    for (const auto& info : CustomAttributeTypeFinder::FindTypesWithAttribute<Presenter>(m_types)) {
        std::string screens;
        // A type's own annotations come before inherited ones, which gives "shop;base;" for
        // ShopPresenter.
        for (const Presenter* presenter : info.Attributes) screens += presenter->Screen + ";";
        found.push_back(info.Type->Name() + ":" + screens);
    }
    EXPECT_EQ(found, (std::vector<std::string>{"ShopPresenter:shop;base;", "BasePresenter:base;"}));

    auto sequence = CustomAttributeTypeFinder::FindTypesWithAttribute<Marker>(m_types);
    // Loads PlainWidget again under a second assembly name, after the query was made but before
    // its result is walked. A type is reported once per load, so the count below reaches 2;
    // Sections has no Marker and adds nothing.
    m_types.Load<PlainWidget, Sections>("Brask.Tezra.Late");
    size_t markers = 0;
    for (const auto& info : sequence) {
        EXPECT_EQ(info.Type, &Runtime::TypeOf<PlainWidget>());
        ++markers;
    }
    EXPECT_EQ(markers, 2u);  // the scan starts with the walk, so it sees the later load
}

TEST_F(ReflectionDiscoveryTests, AppDomainQueriesFollowDeclaredBasesAndAnnotations) {
    using System::AppDomainExtensions;
    // A type counts as assignable to itself, so BasePresenter is part of its own result, after
    // ShopPresenter as loaded.
    EXPECT_EQ(
        AppDomainExtensions::GetTypesAssignableFrom<BasePresenter>(m_types),
        (std::vector<const Runtime::TypeInfo*>{&Runtime::TypeOf<ShopPresenter>(), &Runtime::TypeOf<BasePresenter>()}));
    // Section was never loaded, so it is absent here although it would match itself.
    EXPECT_EQ(AppDomainExtensions::GetTypesAssignableFrom<Section>(m_types),
              (std::vector<const Runtime::TypeInfo*>{&Runtime::TypeOf<ArenaSection>()}));
    EXPECT_EQ(AppDomainExtensions::GetTypesWithAttribute<Marker>(m_types),
              (std::vector<const Runtime::TypeInfo*>{&Runtime::TypeOf<PlainWidget>()}));
    EXPECT_TRUE(System::TypeExtensions::HasAttribute(Runtime::TypeOf<ShopPresenter>(), Runtime::TypeOf<Presenter>()));
    EXPECT_FALSE(System::TypeExtensions::HasAttribute(Runtime::TypeOf<PlainWidget>(), Runtime::TypeOf<Presenter>()));
}

TEST_F(ReflectionDiscoveryTests, TypeProviderKeepsOnlyTheSystemsAssemblies) {
    System::TypeProvider provider(m_types);
    // The assembly name given to Load decides. DateTime and ArenaSection were loaded as "Runtime"
    // and "Engine" and are dropped; the rest keep their load order.
    EXPECT_EQ(provider.GetAll(),
              (std::vector<const Runtime::TypeInfo*>{&Runtime::TypeOf<ShopPresenter>(), &Runtime::TypeOf<PlainWidget>(),
                                                     &Runtime::TypeOf<BasePresenter>()}));
}

}  // namespace
}  // namespace Brask::Tezra::Commons::Reflection
