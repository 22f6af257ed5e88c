#include "runtime/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "runtime/Exception.h"

namespace Runtime::TypeRegistryTestTypes {

enum class Group { None = 0, Early = 1, Late = 5 };

struct InGroup : Annotation {
    explicit InGroup(Group group) : Value(group) {}
    Group Value;
};
struct After : Annotation {
    explicit After(const TypeInfo& (*type)()) : Type(type) {}
    const TypeInfo& (*Type)();  // resolved on use, so that cycles can be described
};
struct JsonKey : Annotation {
    explicit JsonKey(std::string key) : Key(std::move(key)) {}
    std::string Key;
};

class IStep {
public:
    virtual ~IStep() = default;
    virtual std::string Id() const = 0;
};
class INamed {
public:
    virtual ~INamed() = default;
};

class FirstStep;
class SecondStep;

// Describes itself; the description names SecondStep, which names it back.
class FirstStep : public INamed, public IStep {
public:
    static void DescribeType(TypeDescription<FirstStep>& type) {
        type.FullName("Brask.Tezra.Steps.FirstStep")
            .Annotate(InGroup(Group::Early))
            .Annotate(After(&TypeOf<SecondStep>))
            .Member("m_id", JsonKey("Id"))
            .Member("m_count")
            .Base<INamed>()
            .Base<IStep>()
            .Factory([] { return std::make_shared<FirstStep>("made"); });
        // Looking a type up while describing may come back here.
        (void)TypeOf<SecondStep>();
    }
    explicit FirstStep(std::string id) : m_id(std::move(id)) {}
    std::string Id() const override { return m_id; }

private:
    std::string m_id;
};

class SecondStep : public IStep {
public:
    static void DescribeType(TypeDescription<SecondStep>& type) {
        type.Annotate(After(&TypeOf<FirstStep>)).Annotate(After(&TypeOf<INamed>));
        (void)TypeOf<FirstStep>();
    }
    std::string Id() const override { return "second"; }
};

// Known only through its Interfaces member and default constructor.
class Plain : public IStep, public INamed {
public:
    using Interfaces = std::tuple<IStep, INamed>;
    std::string Id() const override { return "plain"; }
};

class Registered : public IStep {
public:
    explicit Registered(int value) : m_value(value) {}
    std::string Id() const override { return std::to_string(m_value); }

private:
    int m_value;
};

template <class T>
struct Holder {};

namespace Other {
class Plain {};
}  // namespace Other

}  // namespace Runtime::TypeRegistryTestTypes

namespace Runtime {
namespace {

using namespace TypeRegistryTestTypes;

TEST(TypeRegistryTests, SelfDescribedTypeCarriesItsMetadata) {
    const TypeInfo& info = TypeOf<FirstStep>();
    EXPECT_EQ(&info, &TypeOf<const FirstStep&>());
    EXPECT_EQ(info.Index(), std::type_index(typeid(FirstStep)));
    EXPECT_EQ(info.FullName(), "Brask.Tezra.Steps.FirstStep");
    EXPECT_EQ(info.Name(), "FirstStep");

    ASSERT_NE(info.GetAnnotation<InGroup>(), nullptr);
    EXPECT_EQ(info.GetAnnotation<InGroup>()->Value, Group::Early);
    auto after = info.GetAnnotations<After>();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(&after[0]->Type(), &TypeOf<SecondStep>());
    EXPECT_EQ(info.Annotations().size(), 2u);
    EXPECT_EQ(info.GetAnnotation<JsonKey>(), nullptr);

    ASSERT_EQ(info.Members().size(), 2u);
    EXPECT_EQ(info.Members()[0].Name(), "m_id");
    EXPECT_EQ(info.Members()[0].GetAnnotation<JsonKey>()->Key, "Id");
    EXPECT_EQ(info.Members()[1].Name(), "m_count");
    EXPECT_TRUE(info.Members()[1].Annotations().empty());
    EXPECT_EQ(info.FindMember("m_count"), &info.Members()[1]);
    EXPECT_EQ(info.FindMember("m_other"), nullptr);

    EXPECT_EQ(info.BaseTypes(), (std::vector<const TypeInfo*>{&TypeOf<INamed>(), &TypeOf<IStep>()}));
    EXPECT_TRUE(info.IsAssignableTo(TypeOf<IStep>()));
    EXPECT_FALSE(TypeOf<IStep>().IsAssignableTo(info));

    // The second base sits at another address inside the object: the cast adjusts.
    auto step = info.Create<IStep>();
    EXPECT_EQ(step->Id(), "made");
    EXPECT_NE(dynamic_cast<FirstStep*>(step.get()), nullptr);
}

TEST(TypeRegistryTests, DescriptionsThatNameEachOtherComplete) {
    const TypeInfo& second = TypeOf<SecondStep>();
    auto after = second.GetAnnotations<After>();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(&after[0]->Type(), &TypeOf<FirstStep>());
    EXPECT_EQ(&after[1]->Type(), &TypeOf<INamed>());
    EXPECT_EQ(TypeOf<FirstStep>().GetAnnotation<InGroup>()->Value, Group::Early);
    EXPECT_TRUE(second.HasFactory());
    EXPECT_EQ(second.Create<SecondStep>()->Id(), "second");      // default constructor
    EXPECT_THROW(second.Create<IStep>(), InvalidCastException);  // a base it did not declare
}

TEST(TypeRegistryTests, UndescribedTypeGetsCompilerNameInterfacesAndDefaultFactory) {
    const TypeInfo& info = TypeOf<Plain>();
    EXPECT_EQ(info.FullName(), "Runtime.TypeRegistryTestTypes.Plain");
    EXPECT_EQ(info.Name(), "Plain");
    EXPECT_TRUE(info.Annotations().empty());
    EXPECT_EQ(info.BaseTypes(), (std::vector<const TypeInfo*>{&TypeOf<IStep>(), &TypeOf<INamed>()}));
    EXPECT_EQ(info.Create<IStep>()->Id(), "plain");
    EXPECT_EQ(TypeOf<Holder<int>>().Name(), "Holder<int>");
    EXPECT_FALSE(TypeOf<IStep>().HasFactory());
    EXPECT_THROW(TypeOf<IStep>().Create<IStep>(), InvalidOperationException);
    EXPECT_THROW(info.Create<Registered>(), InvalidCastException);
}

TEST(TypeRegistryTests, ExplicitRegistrationKeepsIdentityAndHappensOnce) {
    const TypeInfo& before = TypeOf<Registered>();  // seen before it is registered
    EXPECT_FALSE(before.HasFactory());
    const TypeInfo& info =
        TypeRegistry::Register<Registered>(TypeDescription<Registered>()
                                               .FullName("Brask.Tezra.Registered")
                                               .Annotate(InGroup(Group::Late))
                                               .Base<IStep>()
                                               .Factory([] { return std::make_shared<Registered>(7); }));
    EXPECT_EQ(&info, &before);
    EXPECT_EQ(info.FullName(), "Brask.Tezra.Registered");
    EXPECT_EQ(info.GetAnnotation<InGroup>()->Value, Group::Late);
    EXPECT_EQ(info.Create<IStep>()->Id(), "7");
    EXPECT_THROW(TypeRegistry::Register<Registered>(TypeDescription<Registered>()), InvalidOperationException);

    EXPECT_EQ(TypeRegistry::Find(typeid(Registered)), &info);
    EXPECT_EQ(TypeRegistry::Find("Brask.Tezra.Registered"), &info);
    EXPECT_EQ(TypeRegistry::Find("Registered"), &info);
    // The compiler's name was replaced by the described one.
    EXPECT_EQ(TypeRegistry::Find("Runtime.TypeRegistryTestTypes.Registered"), nullptr);
}

TEST(TypeRegistryTests, FindAnswersNullForUnknownAndRefusesAmbiguousShortNames) {
    struct NeverSeen {};
    EXPECT_EQ(TypeRegistry::Find(typeid(NeverSeen)), nullptr);
    EXPECT_EQ(TypeRegistry::Find("NoSuchType"), nullptr);

    (void)TypeOf<Plain>();
    (void)TypeOf<Other::Plain>();
    EXPECT_EQ(TypeRegistry::Find("Runtime.TypeRegistryTestTypes.Other.Plain"), &TypeOf<Other::Plain>());
    EXPECT_THROW(TypeRegistry::Find("Plain"), InvalidOperationException);
}

TEST(TypeRegistryTests, FullNameOfNamesSeenAndUnseenTypesWithoutRegisteringThem) {
    struct NeverSeen {};
    TypeOf<FirstStep>();
    EXPECT_EQ(TypeRegistry::FullNameOf(typeid(FirstStep)), "Brask.Tezra.Steps.FirstStep");  // described name
    std::string unseen = TypeRegistry::FullNameOf(typeid(NeverSeen));
    EXPECT_NE(unseen.find("NeverSeen"), std::string::npos);
    EXPECT_EQ(unseen.find("::"), std::string::npos);
    EXPECT_EQ(TypeRegistry::Find(typeid(NeverSeen)), nullptr);
}

}  // namespace

namespace NameForms {
struct Top {};
struct Top2 {
    struct Nested {};
};
enum class Tint { Red };
template <class T>
struct Box {};
}  // namespace NameForms

namespace {

struct AnonymousForm {};

// Names read straight from the mangled form agree with the demangler's in
// every form the shortcut takes, and the forms it leaves alone still read.
TEST(TypeRegistryTests, FullNameOfReadsEveryFormOfCompilerName) {
    struct Local {};
    const std::pair<std::type_index, std::string> cases[] = {
        {typeid(NameForms::Top), "Runtime.NameForms.Top"},
        {typeid(NameForms::Top2::Nested), "Runtime.NameForms.Top2.Nested"},
        {typeid(NameForms::Tint), "Runtime.NameForms.Tint"},
        {typeid(NameForms::Box<NameForms::Top>), "Runtime.NameForms.Box<Runtime.NameForms.Top>"},
        {typeid(Other::Plain), "Runtime.TypeRegistryTestTypes.Other.Plain"},
        {typeid(std::string), "std.__cxx11.basic_string<char, std.char_traits<char>, std.allocator<char> >"},
        {typeid(int), "int"},
        {typeid(AnonymousForm), "Runtime.(anonymous namespace).AnonymousForm"},
    };
    for (const auto& [type, name] : cases) {
        EXPECT_EQ(TypeRegistry::FullNameOf(type), name);
        EXPECT_EQ(TypeRegistry::FullNameOf(type), name);  // again, from what the first reading kept
    }
    EXPECT_NE(TypeRegistry::FullNameOf(typeid(Local)).find("Local"), std::string::npos);
}

}  // namespace
}  // namespace Runtime
