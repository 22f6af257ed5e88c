/*
 * Checks how reward data becomes a reward and how rewards are merged, reduced and multiplied. The
 * factory under test is given a recording replacement controller and a stub inner factory. A test
 * can therefore see whether a replacement was asked for and which data and source reached the
 * inner factory. Amounts are chosen so that a wrong order, a missed factor or an overflow gives a
 * different number. The last test covers the multiplier tables and their product without a
 * factory.
 */
#include <gtest/gtest.h>

#include "rewards/factory/RewardFactory.h"
#include "rewards/tests/RewardTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace RewardTesting {
namespace {

using Rewards::RewardFactory;

// The stub takes on just these types. Empty is left out, and the test for a missing inner factory
// relies on that; Spell is in, so a second factory for Spell collides.
std::shared_ptr<StubInnerFactory> AllTypes() {
    return std::make_shared<StubInnerFactory>(
        std::vector<RewardType>{RewardType::HardCurrency, RewardType::Feathers, RewardType::Costume, RewardType::Spell,
                                RewardType::BlackPearl, RewardType::EventCurrency, RewardType::Food});
}

// Without a type the factor holds for every type. With one, other types get 1, which leaves a
// product of several providers unchanged.
class FixedMultiplier final : public Rewards::IRewardMultiplierProvider {
public:
    FixedMultiplier(std::optional<RewardType> only, int32_t factor) : m_only(only), m_factor(factor) {}
    int32_t GetMultiplier(RewardType type) override { return !m_only || *m_only == type ? m_factor : 1; }

private:
    std::optional<RewardType> m_only;
    int32_t m_factor;
};

class RewardFactoryTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingReplacementController> replacements = std::make_shared<RecordingReplacementController>();
    std::shared_ptr<StubInnerFactory> inner = AllTypes();
    // The members above must be declared first, because this initializer reads them. The null
    // entry in the list makes each test of this fixture also check that the constructor accepts a
    // null inner factory.
    RewardFactory factory{replacements, {nullptr, inner}};
};

// Runs the action and returns the message of an exception of type E. An exception of another type
// is not caught here and fails the test on its own; when nothing is thrown, the failure is added
// below and an empty message is returned.
template <class E>
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    }
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

TEST_F(RewardFactoryTest, ABoxedTypeAndItsNameBuildTheSameReward) {
    RewardData boxed;
    boxed.insert_or_assign("RewardType", Box(RewardType::Spell));
    boxed.insert_or_assign("Amount", Box(int32_t{3}));
    const RewardPtr fromBox = factory.CreateReward(boxed, RewardSource::Feats);
    const RewardPtr fromName = factory.CreateReward(Data("Spell", 3), RewardSource::Feats);
    // A number written as text is read as the value of the type: "11" gives Costume.
    const RewardPtr fromNumber = factory.CreateReward(Data("11", 1), RewardSource::Feats);
    EXPECT_EQ(fromBox->RewardType(), RewardType::Spell);
    EXPECT_EQ(fromName->RewardType(), RewardType::Spell);
    EXPECT_EQ(fromBox->Amount(), fromName->Amount());
    EXPECT_EQ(fromNumber->RewardType(), RewardType::Costume);
    EXPECT_EQ(inner->calls.back().source, RewardSource::Feats);
}

TEST_F(RewardFactoryTest, InvalidDataFailsWithItsMessage) {
    RewardData noType;
    noType.insert_or_assign("Amount", Box(int32_t{1}));
    RewardData boxedWithoutAmount;
    boxedWithoutAmount.insert_or_assign("RewardType", Box(RewardType::Costume));
    RewardData textWithoutAmount;
    textWithoutAmount.insert_or_assign("RewardType", Box("Costume"));
    RewardData boxedInteger;
    boxedInteger.insert_or_assign("RewardType", Box(int32_t{5}));
    boxedInteger.insert_or_assign("Amount", Box(int32_t{1}));
    // The cases differ in how the type is given. A missing amount is reported with the type's name
    // only if the type came as text; for a boxed type the name is blank, hence the two spaces in
    // the message. A boxed integer is refused although the text "11" is accepted, and names are
    // matched by case, so "costume" fails.
    const struct {
        RewardData data;
        std::string message;
    } cases[] = {
        {noType, "Reward data must contain a reward type key RewardType"},
        {boxedWithoutAmount, "Reward  must contain amount with key Amount"},
        {textWithoutAmount, "Reward Costume must contain amount with key Amount"},
        {boxedInteger,
         "5 is not a reward type, did you accidentally pass the enum? RewardType is only supported as a "
         "string right now, use RewardType.5.ToString()"},
        {Data("costume", 1),
         "costume is not a reward type, did you accidentally pass the enum? RewardType is only "
         "supported as a string right now, use RewardType.costume.ToString()"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            MessageOf<Runtime::InvalidOperationException>([&] { factory.CreateReward(c.data, RewardSource::Feats); }),
            c.message);
    }
    // The checks come before the inner factory is called, so bad data leaves no trace there.
    EXPECT_TRUE(inner->calls.empty());
}

TEST_F(RewardFactoryTest, AnAmountMustBeABoxedInt32) {
    // The amount is not converted: a 64-bit 5, a float 5 and the text "5" each fail the unboxing.
    // An empty object is a different error, as the last check shows.
    for (Rewards::Object amount : {Box(int64_t{5}), Box(5.0f), Box("5")}) {
        RewardData data = Data("Spell", 0);
        data.insert_or_assign("Amount", amount);
        EXPECT_THROW(factory.CreateReward(data, RewardSource::Feats), Runtime::InvalidCastException);
    }
    RewardData empty = Data("Spell", 0);
    empty.insert_or_assign("Amount", Rewards::Object());
    EXPECT_THROW(factory.CreateReward(empty, RewardSource::Feats), Runtime::NullReferenceException);
}

TEST_F(RewardFactoryTest, RegistrationAndMissingFactoriesFailWithTheirMessages) {
    // "Empty" is a valid type name, so parsing succeeds and the failure comes from the lookup of
    // an inner factory.
    EXPECT_EQ(
        MessageOf<Runtime::ArgumentException>([&] { factory.CreateReward(Data("Empty", 1), RewardSource::Feats); }),
        "Can't create Empty reward, no inner factory has been registered.");
    const auto second = std::make_shared<StubInnerFactory>(std::vector<RewardType>{RewardType::Spell});
    // The text of a type name depends on the compiler, so the expected message is built with the
    // same function instead of being written out.
    const std::string name = Rewards::Object::SafeTypeName(typeid(StubInnerFactory));
    // Both factories claim Spell, and the constructor itself throws, so no factory with an
    // ambiguous type comes into being.
    EXPECT_EQ(MessageOf<Runtime::ArgumentException>([&] {
                  RewardFactory(replacements, {inner, second});
              }),
              "Can't register " + name + " for Spell, " + name + " was already registered.");
}

TEST_F(RewardFactoryTest, ExclusionsDecideWhetherTheReplacementControllerIsAsked) {
    RewardData ignoring = Data("HardCurrency", 1);
    Brask::Tezra::Events::ExcludeEventConfiguration exclusion;
    exclusion.IgnoreRewardReplacementEvents = true;
    // The exclusion travels inside the reward data as a dictionary. Plain text under the same key
    // is not understood and throws, as the next case shows.
    ignoring.insert_or_assign("ExcludeEvents", Box(exclusion.ToDictionary()));
    factory.CreateReward(ignoring, RewardSource::LevelPickup);
    EXPECT_EQ(replacements->calls, 0);

    RewardData asText = Data("HardCurrency", 1);
    asText.insert_or_assign("ExcludeEvents", Box("IgnoreRewardReplacementEvents"));
    EXPECT_THROW(factory.CreateReward(asText, RewardSource::LevelPickup), Runtime::InvalidCastException);

    replacements->replace = [](const RewardData&, RewardSource) { return Data("BlackPearl", 9); };
    const RewardPtr replaced = factory.CreateReward(Data("HardCurrency", 1), RewardSource::LevelPickup);
    // The counter runs over the whole test, so 1 also proves that the text case above threw before
    // the controller was asked.
    EXPECT_EQ(replacements->calls, 1);
    // The data returned by the controller takes the place of the request completely: HardCurrency
    // 1 goes in, BlackPearl 9 comes out.
    EXPECT_EQ(replaced->RewardType(), RewardType::BlackPearl);
    EXPECT_EQ(replaced->Amount(), 9);
}

TEST_F(RewardFactoryTest, TheCallsAmountWinsAndTheCallersDataStaysAsItWas) {
    // The metadata contradicts the call in both type and amount. The call's Spell and 3 must win,
    // the other keys must be passed on, and the caller's map must still say Feathers and 5
    // afterwards.
    RewardData metadata = Data("Feathers", 5);
    metadata.insert_or_assign("Identifier", Box("Bird"));
    const RewardPtr reward = factory.CreateReward(RewardType::Spell, 3, RewardSource::Feats, &metadata);
    EXPECT_EQ(reward->Amount(), 3);
    EXPECT_EQ(reward->RewardType(), RewardType::Spell);
    EXPECT_EQ(Rewards::Unbox<std::string>(inner->calls.back().data.at("Identifier")), "Bird");
    EXPECT_EQ(Rewards::Unbox<int32_t>(metadata.at("Amount")), 5);
    EXPECT_EQ(Rewards::Unbox<std::string>(metadata.at("RewardType")), "Feathers");
}

TEST_F(RewardFactoryTest, IgnoringReplacementsMarksTheCallersDataOnce) {
    // Unlike the creation with metadata above, this call writes its marker into the caller's map.
    // A map can therefore be used only once: the second call finds the key already there and
    // throws.
    RewardData metadata;
    factory.CreateRewardIgnoringReplacements(RewardType::Spell, 1, RewardSource::Feats, &metadata);
    EXPECT_TRUE(Rewards::Unbox<bool>(metadata.at("IgnoreReplacements")));
    EXPECT_FALSE(inner->calls.back().data.contains("RewardType"));
    EXPECT_THROW(factory.CreateRewardIgnoringReplacements(RewardType::Spell, 1, RewardSource::Feats, &metadata),
                 Runtime::ArgumentException);
    EXPECT_EQ(replacements->calls, 0);
}

TEST_F(RewardFactoryTest, TryCreateRewardAnswersFalseForANameThatIsNoType) {
    // The pointer starts out filled, so the test can tell that a failed attempt clears it and does
    // not just leave it alone.
    RewardPtr reward = std::make_shared<TestReward>(RewardType::Spell, 1, RewardData());
    EXPECT_FALSE(factory.TryCreateReward("Nope", 1, RewardSource::Feats, nullptr, reward));
    EXPECT_EQ(reward, nullptr);
    EXPECT_TRUE(inner->calls.empty());
    EXPECT_TRUE(factory.TryCreateReward("Spell", 2, RewardSource::Feats, nullptr, reward));
    EXPECT_EQ(reward->Amount(), 2);
}

TEST_F(RewardFactoryTest, AddedMultipliersMultiplyCreationsButNotMerges) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    const auto gems = std::make_shared<FixedMultiplier>(RewardType::HardCurrency, 2);
    const auto all = std::make_shared<FixedMultiplier>(std::nullopt, 3);
    factory.AddRewardMultipliers(gems);
    factory.AddRewardMultipliers(all);
    const RewardPtr created = factory.CreateReward(Data("HardCurrency", 10), RewardSource::Feats);
    // Both providers apply: 10 * 2 * 3 = 60. For Spell the first one answers 1, so 10 * 1 * 3 =
    // 30.
    EXPECT_EQ(created->Amount(), 60);
    EXPECT_EQ(factory.CreateReward(Data("Spell", 10), RewardSource::Feats)->Amount(), 30);
    // Built directly and not through the factory, so its amount is a plain 10. Merging gives 20
    // and subtracting 3 gives 7; a multiplier applied again would show as 120 or 42.
    const RewardPtr ten = std::make_shared<TestReward>(RewardType::HardCurrency, 10, RewardData());
    EXPECT_EQ(factory.MergeRewards(ten, ten, RewardSource::Empty, false)->Amount(), 20);
    EXPECT_EQ(factory.SubtractFromReward(ten, 3, RewardSource::Empty, false)->Amount(), 7);

    factory.RemoveRewardMultipliers(gems);
    factory.RemoveRewardMultipliers(all);
    EXPECT_EQ(factory.CreateReward(Data("HardCurrency", 10), RewardSource::Feats)->Amount(), 10);
    // The capture begins after the two valid removals, so the error it finds comes from removing a
    // provider that is no longer registered. That case is logged and does not throw.
    LogCapture log;
    factory.RemoveRewardMultipliers(all);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Reward multiplier not found on remove"));
}

TEST_F(RewardFactoryTest, MergeKeepsTheKindsOwnState) {
    RewardData foodA = Data("Food", 1);
    foodA.insert_or_assign("ClaimIds", Box("00000000-0000-0000-0000-00000000000a"));
    RewardData foodB = Data("Food", 2);
    foodB.insert_or_assign("ClaimIds",
                           Box("00000000-0000-0000-0000-00000000000b,00000000-0000-0000-0000-00000000000c"));
    // Amounts add up to 1 + 2 = 3 and the claim ids are joined with commas, those of the left
    // reward first. Merged with true as the last argument, the data also carries the exclusion
    // from replacement events, checked below.
    const RewardPtr food =
        factory.MergeRewards(factory.CreateReward(foodA, RewardSource::Feats),
                             factory.CreateReward(foodB, RewardSource::Feats), RewardSource::Empty, true);
    EXPECT_EQ(food->Amount(), 3);
    const RewardData built = std::static_pointer_cast<TestReward>(food)->BuiltFrom();
    EXPECT_EQ(Rewards::Unbox<std::string>(built.at("ClaimIds")),
              "00000000-0000-0000-0000-00000000000a,00000000-0000-0000-0000-00000000000b,"
              "00000000-0000-0000-0000-00000000000c");
    EXPECT_TRUE(Rewards::ExcludeEventConfigurationRewardProvider::GetExcludeEventConfiguration(built)
                    .IgnoreRewardReplacementEvents);

    const RewardPtr left = std::make_shared<EventCurrencyReward>(RewardType::EventCurrency, 4, RewardData());
    const RewardPtr right = std::make_shared<EventCurrencyReward>(RewardType::EventCurrency, 6, RewardData());
    const size_t callsBefore = inner->calls.size();
    // Event currency is merged in place: the right reward takes in the left one's amount, 4 + 6 =
    // 10, and is itself returned. No new reward is built, so whoever else holds the right reward
    // sees its amount change.
    EXPECT_EQ(factory.MergeRewards(left, right, RewardSource::Empty, false), right);
    EXPECT_EQ(right->Amount(), 10);
    EXPECT_EQ(inner->calls.size(), callsBefore);

    RewardData birdA = Data("Feathers", 1);
    birdA.insert_or_assign("Identifier", Box("A"));
    RewardData birdB = Data("Feathers", 1);
    birdB.insert_or_assign("Identifier", Box("B"));
    const RewardPtr feathers =
        factory.MergeRewards(factory.CreateReward(birdA, RewardSource::Feats),
                             factory.CreateReward(birdB, RewardSource::Feats), RewardSource::Empty, false);
    // Feathers of two different birds still merge, and the result keeps the identifier of the left
    // one.
    EXPECT_EQ(std::dynamic_pointer_cast<Rewards::IRewardWithIdentifier>(feathers)->Identifier(), "A");

    EXPECT_EQ(MessageOf<Runtime::InvalidOperationException>(
                  [&] { factory.MergeRewards(food, feathers, RewardSource::Empty, false); }),
              "Cannot merge rewards with different types! Food, Feathers");
}

TEST_F(RewardFactoryTest, SumsKeepToTheInt32RangeWhileDifferencesMayGoNegative) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    const RewardPtr four = std::make_shared<TestReward>(RewardType::HardCurrency, 4, RewardData());
    EXPECT_EQ(factory.SubtractFromReward(four, 10, RewardSource::Empty, false)->Amount(), -6);
    const RewardPtr big = std::make_shared<TestReward>(RewardType::HardCurrency, 2'000'000'000, RewardData());
    // Starts after the subtraction, so the single error counted belongs to the merge.
    // 2,000,000,000 twice is 4,000,000,000, above the int32 maximum, and the sum stops at
    // 2,147,483,647.
    LogCapture log;
    EXPECT_EQ(factory.MergeRewards(big, big, RewardSource::Empty, false)->Amount(), 2147483647);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

TEST(RewardMultiplierControllerTest, TablesAndProducts) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    Rewards::RewardMultiplierController table;
    table.SetMultipliers({RewardType::Feathers, RewardType::Spell}, 2);
    EXPECT_EQ(table.GetMultiplier(RewardType::Feathers), 2);
    EXPECT_EQ(table.GetMultiplier(RewardType::HardCurrency), 1);
    // Setting replaces the table. With no types listed, Feathers falls back to 1 although the
    // stored multiplier is 5.
    table.SetMultipliers({}, 5);
    EXPECT_EQ(table.GetMultiplier(RewardType::Feathers), 1);
    EXPECT_EQ(table.Multiplier(), 5);
    // A type given twice is refused rather than silently taken once.
    EXPECT_THROW(table.SetMultipliers({RewardType::Spell, RewardType::Spell}, 2), Runtime::ArgumentException);

    auto two = std::make_shared<Rewards::RewardMultiplierController>();
    two->SetMultipliers({RewardType::Feathers}, 2);
    auto three = std::make_shared<Rewards::RewardMultiplierController>();
    three->SetMultipliers({RewardType::Feathers}, 3);
    Rewards::AggregateRewardMultiplierController aggregate;
    // An aggregate without providers answers 1, the neutral factor, so amounts pass through
    // unchanged.
    EXPECT_EQ(aggregate.GetMultiplier(RewardType::Feathers), 1);
    aggregate.Add(two);
    aggregate.Add(three);
    EXPECT_EQ(aggregate.GetMultiplier(RewardType::Feathers), 6);
    EXPECT_EQ(aggregate.GetMultiplier(RewardType::Spell), 1);
    auto huge = std::make_shared<Rewards::RewardMultiplierController>();
    huge->SetMultipliers({RewardType::Feathers}, 1'000'000'000);
    aggregate.Add(huge);
    // 2 * 3 * 1,000,000,000 is 6,000,000,000, which does not fit an int32; the product is held at
    // the maximum instead of wrapping around.
    EXPECT_EQ(aggregate.GetMultiplier(RewardType::Feathers), 2147483647);
}

}  // namespace
}  // namespace RewardTesting
