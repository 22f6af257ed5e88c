// Run modifiers and their typed configurations.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/events/run_modifiers/RunModifier.h"

namespace RunModifierTestTypes {

using namespace Brask::Tezra::GameServer::Common::Models::Events::RunModifiers;

// Covers the way from a run modifier, a kind with optional text, to a typed configuration:
// ToRunModifier checks that the kind fits the requested class, and Configuration then builds the
// object from the text. A registry links kinds to classes, and this empty class serves as a second
// claimant for a kind that is already taken. It sits in a named namespace because its full name
// appears in an expected error message.
class ExtraCardListTestConfiguration final : public IRunModifierConfiguration {
public:
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

// Passing std::nullopt leaves Data absent, which the conversions treat differently from text that
// is present but empty.
RunModifier ModifierOf(RunModifierType type, std::optional<std::string> data) {
    RunModifier modifier;
    modifier.Type = type;
    modifier.Data = std::move(data);
    return modifier;
}

// Joins the exception's type name and message so that one comparison checks both. Without an
// exception it returns "no failure", which then shows in the mismatch. Exceptions outside
// Runtime::Exception pass through and fail the test.
std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Runtime::Exception& error) {
        return std::string(error.TypeName()) + ": " + error.Message();
    }
    return "no failure";
}

TEST(RunModifierTest, CardListsSplitAtEveryComma) {
    struct Case {
        RunModifierType type;
        std::optional<std::string> data;
        std::vector<std::string> cards;
    };
    // Present text with n commas gives n + 1 cards: "a,,b" has two commas and gives three, the
    // middle one empty. Spaces are kept, and only absent data gives an empty list.
    const Case cases[] = {
        {RunModifierType::OrderCards, "birdA,birdB", {"birdA", "birdB"}},
        {RunModifierType::DisallowCards, "birdA,", {"birdA", ""}},
        {RunModifierType::AllowCards, "a,,b", {"a", "", "b"}},
        {RunModifierType::OverrideCards, " a , b", {" a ", " b"}},
        {RunModifierType::OverrideCards, "", {""}},
        {RunModifierType::OrderCards, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const auto typed = ModifierOf(c.type, c.data).ToRunModifier<CardListModifierConfiguration>();
        const auto configuration = typed.Configuration();
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->Cards, c.cards) << c.data.value_or("(absent)");
        // The second call must return the same object, so the configuration is built once and then
        // kept.
        EXPECT_EQ(typed.Configuration(), configuration);
    }
}

TEST(RunModifierTest, KindsResolveToTheirClass) {
    // The kind and its class spell the name differently, so the link comes from registration and
    // not from matching names.
    EXPECT_EQ(RunModifier::GetRunModifierType(RunModifierType::DisableDestructoMeter),
              typeid(DisableDestructometerModifierConfiguration));
    for (RunModifierType kind : {RunModifierType::OverrideCards, RunModifierType::OrderCards,
                                 RunModifierType::AllowCards, RunModifierType::DisallowCards}) {
        EXPECT_EQ(RunModifier::GetRunModifierType(kind), typeid(CardListModifierConfiguration)) << ToString(kind);
    }
    // Four card kinds share one class, so five kinds give two entries. The entries are pointers
    // and are dereferenced below to compare the types themselves.
    const std::vector<const std::type_info*> classes = RunModifier::GetRunModifierTypes();
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(*classes[0], typeid(DisableDestructometerModifierConfiguration));
    EXPECT_EQ(*classes[1], typeid(CardListModifierConfiguration));

    // Through the marker interface the data is parsed as JSON into the kind's class.
    const auto typed =
        ModifierOf(RunModifierType::DisableDestructoMeter, std::nullopt).ToRunModifier<IRunModifierConfiguration>();
    // The static type is only the marker interface, so dynamic_cast is needed to see which class
    // was built. Absent data still gives an object.
    EXPECT_NE(dynamic_cast<DisableDestructometerModifierConfiguration*>(typed.Configuration().get()), nullptr);
    EXPECT_TRUE(ModifierOf(RunModifierType::AllowCards, "x").Is<IRunModifierConfiguration>());
    // A registered kind of another class gives false, while the same mismatch in ToRunModifier
    // throws.
    EXPECT_FALSE(ModifierOf(RunModifierType::AllowCards, "x").Is<DisableDestructometerModifierConfiguration>());
}

TEST(RunModifierTest, FailuresCarryTheFixedMessages) {
    // The mismatch is reported by the conversion itself; Configuration is never called here.
    EXPECT_EQ(
        FailureOf([] {
            ModifierOf(RunModifierType::DisableDestructoMeter, "{}").ToRunModifier<CardListModifierConfiguration>();
        }),
        "InvalidCastException: Modifier with RunModifierType DisableDestructoMeter can not be converted to "
        "RunModifier<CardListModifierConfiguration>");
    EXPECT_EQ(FailureOf([] { RunModifier::GetRunModifierType(static_cast<RunModifierType>(5)); }),
              "InvalidOperationException: Failed to get RunModifierConfiguration type from Run Modifier type '5'. "
              "Make sure the corresponding RunModifierConfiguration class has the RunModifierType attribute set.");
    // For a kind without a registered class even Is throws, so it cannot be used to probe unknown
    // kinds.
    EXPECT_THROW(ModifierOf(static_cast<RunModifierType>(5), "{}").Is<IRunModifierConfiguration>(),
                 Runtime::InvalidOperationException);

    // A local registry keeps the duplicate registration away from the one RunModifier uses.
    RunModifierConfigurationRegistry registry;
    registry.Add<CardListModifierConfiguration>({RunModifierType::OrderCards});
    registry.Add<ExtraCardListTestConfiguration>({RunModifierType::OrderCards});
    // Add accepts the second class, and the conflict surfaces only in Get. The message lists both
    // classes in the order they were added.
    EXPECT_EQ(FailureOf([&] { registry.Get(RunModifierType::OrderCards); }),
              "InvalidOperationException: RunModifierType Attribute should only be used with one class,Attribute "
              "with Type OrderCards has been used for multiple classes "
              "Brask.Tezra.GameServer.Common.Models.Events.RunModifiers.CardListModifierConfiguration, "
              "RunModifierTestTypes.ExtraCardListTestConfiguration.");
}

TEST(RunModifierTest, MalformedJsonDataFailsAndIsNotKept) {
    // Conversion succeeds although "{" is not valid JSON, because the text is parsed only when
    // Configuration is called.
    auto typed = ModifierOf(RunModifierType::DisableDestructoMeter, "{").ToRunModifier<IRunModifierConfiguration>();
    EXPECT_THROW(typed.Configuration(), Runtime::Json::JsonException);
    // After the failure the same object gets valid text and must parse it, so a failed attempt may
    // not be remembered.
    typed.Data = "{}";
    EXPECT_NE(typed.Configuration(), nullptr);
}

TEST(RunModifierTest, TravelsAsKindAndData) {
    using Brask::Tezra::GameServer::Common::WireJsonSettings;
    // Kinds are read from numbers as well as names but written as names: 2 comes in and
    // "OrderCards" goes out.
    const auto modifier = Runtime::Json::Deserialize<RunModifier>(R"({"Type":2,"Data":"a,b"})", WireJsonSettings);
    EXPECT_EQ(modifier.Type, RunModifierType::OrderCards);
    EXPECT_EQ(Runtime::Json::Serialize(modifier, WireJsonSettings), R"({"Type":"OrderCards","Data":"a,b"})");
    // Absent Data leaves no key, while the default kind is still written.
    EXPECT_EQ(Runtime::Json::Serialize(RunModifier(), WireJsonSettings), R"({"Type":"DisableDestructoMeter"})");
}

}  // namespace RunModifierTestTypes
