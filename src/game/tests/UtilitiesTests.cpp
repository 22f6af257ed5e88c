/*
 * Checks the small helpers for enums, flag bits, list merging, data providers and JSON parsing by
 * calling them with fixed inputs. The enums and the annotation type at the top exist as inputs for
 * the enum tests. Two tests touch state outside themselves: one registers a type description, the
 * other swaps the debug log's sink and puts the earlier one back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "engine/Debug.h"
#include "game/orchestration/utilities/CustomJsonAd.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "game/orchestration/utilities/EnumExtensions.h"
#include "game/orchestration/utilities/MergeUtil.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::GameStates::UtilitiesTests {

enum class Step : int32_t { Zero = 0, One = 1, Two = 2 };
TEZRA_ENUM(Step, Zero, One, Two)

enum class Backwards : int32_t { Five = 5, One = 1 };
TEZRA_ENUM(Backwards, Five, One)

enum class Signed : int32_t { Minus = -1, Zero = 0, Three = 3 };
// Read as unsigned, -1 becomes 4294967295, so the numeric order is Zero, Three, Minus although
// Minus is declared first.
TEZRA_ENUM(Signed, Minus, Zero, Three)

struct Marker : Runtime::Annotation {
    explicit Marker(std::string text) : Text(std::move(text)) {}
    std::string Text;
};

namespace {

TEST(EnumExtensionsTests, NextStepsInUnsignedNumericOrderAndWraps) {
    EXPECT_EQ(EnumExtensions::Next(Step::Two), Step::Zero);
    EXPECT_EQ(EnumExtensions::Next(Step::One), Step::Two);
    EXPECT_EQ(EnumExtensions::Next(Backwards::One), Backwards::Five);
    EXPECT_EQ(EnumExtensions::Next(Backwards::Five), Backwards::One);
    // Negative values read as unsigned come last.
    EXPECT_EQ(EnumExtensions::Next(Signed::Three), Signed::Minus);
    // Minus is the highest value when read as unsigned, so its successor wraps round to the
    // lowest, Zero.
    EXPECT_EQ(EnumExtensions::Next(Signed::Minus), Signed::Zero);
    // A value that is no member gives the first.
    EXPECT_EQ(EnumExtensions::Next(static_cast<Step>(9)), Step::Zero);
    try {
        // A plain integer compiles here and is refused only at run time; FAIL is reached only if
        // nothing is thrown.
        EnumExtensions::Next(int32_t{1});
        FAIL();
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Argument " + Runtime::TypeOf<int32_t>().FullName() + " is not an Enum");
    }
}

TEST(EnumExtensionsTests, AttributesAreTheAnnotationsOfTheNamedMember) {
    // The annotations come from this registered description, so it has to be registered before the
    // first query below.
    Runtime::TypeRegistry::Register<Step>(
        Runtime::TypeDescription<Step>().Member("One", Marker("first"), Marker("second")));
    auto attributes = EnumExtensions::GetAttributes<Marker>(Step::One);
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0]->Text, "first");
    EXPECT_EQ(EnumExtensions::GetAttribute<Marker>(Step::One)->Text, "first");
    // Two is a real member without annotations, while 7 below is no member at all; neither lookup
    // throws.
    EXPECT_FALSE(EnumExtensions::IsAttributeDefined<Marker>(Step::Two));
    EXPECT_EQ(EnumExtensions::GetAttribute<Marker>(static_cast<Step>(7)), nullptr);
}

TEST(FlagsHelperTests, AnySharedBitCounts) {
    EXPECT_TRUE(FlagsHelper::IsSet(0b0101, 0b0110));
    // -1 has every bit set, yet an empty mask shares none of them, so the answer is false.
    EXPECT_FALSE(FlagsHelper::IsSet(-1, 0));
    int32_t flags = 0b0001;
    FlagsHelper::Set(flags, 0b0100);
    EXPECT_EQ(flags, 0b0101);
    FlagsHelper::Unset(flags, 0b0001);
    EXPECT_EQ(flags, 0b0100);
}

TEST(MergeUtilTests, KeepsTheFirstListWholeAndAddsWhatIsNewOfTheSecondOnce) {
    // The doubled "a" survives because the first list is taken as it is; "b" is already there, and
    // the second "c" repeats one just added.
    EXPECT_EQ(MergeUtil::MergeUnique<std::string>({"a", "a", "b"}, {"b", "c", "c"}),
              (std::vector<std::string>{"a", "a", "b", "c"}));
}

TEST(DataProviderTests, AReferenceProviderNeedsItsDataAndAFakeOneKeepsOneObject) {
    try {
        ReferenceDataProvider<std::string> provider(nullptr);
        FAIL();
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "data");
    }
    // Both serve the interface the controllers take the player document's
    // sections through.
    auto data = std::make_shared<std::string>("saved");
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<std::string>> reference =
        std::make_shared<ReferenceDataProvider<std::string>>(data);
    // This compares pointers, so the provider must hand out the very object it was given, not an
    // equal copy.
    EXPECT_EQ(reference->Value(), data);
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<std::vector<int>>> fake =
        std::make_shared<FakePersistentDataProvider<std::vector<int>>>();
    ASSERT_NE(fake->Value(), nullptr);
    EXPECT_EQ(fake->Value(), fake->Value());
}

std::vector<uint8_t> UtilitiesTestsBytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(CustomJsonAdTests, FaultyOrOversizedDataIsLoggedAndGivesTheDefault) {
    std::vector<std::string> logged;
    // The sink writes into the local `logged`, so each count below is the running total of
    // messages since this line.
    auto previous = Engine::Debug::SetSink(
        [&](Engine::LogType, std::string_view message, std::string_view) { logged.emplace_back(message); });
    using Ad = CustomJsonAd<std::vector<int32_t>>;
    EXPECT_EQ(Ad::Parse(UtilitiesTestsBytes("[1,2,3]")), (std::vector<int32_t>{1, 2, 3}));
    // Empty input counts as no data rather than faulty data: it gives the default and logs
    // nothing.
    EXPECT_TRUE(Ad::Parse({}).empty());
    EXPECT_TRUE(logged.empty());

    EXPECT_TRUE(Ad::Parse(UtilitiesTestsBytes("[1,2")).empty());
    EXPECT_EQ(logged.size(), 1u);
    // The brackets balance, so unlike the case before the text is not cut short; it must still add
    // exactly one message.
    EXPECT_TRUE(Ad::Parse(UtilitiesTestsBytes(std::string(100, '[') + std::string(100, ']'))).empty());
    EXPECT_EQ(logged.size(), 2u);
    // One byte past the limit is enough to be refused, and the message checked below shows that
    // size was the reason.
    EXPECT_TRUE(Ad::Parse(std::vector<uint8_t>(Ad::MaxDataBytes + 1, ' ')).empty());
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[2].find("above the limit"), std::string::npos);
    // The test's sink refers to a local vector, so the earlier sink has to be back before that
    // vector is destroyed.
    Engine::Debug::SetSink(previous);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates::UtilitiesTests
