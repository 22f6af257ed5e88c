/*
 * Pins the observable behaviour of the reward value types, the static helpers around them and the
 * JSON form of reward data. There is no fixture: each case builds its own rewards or RewardData
 * maps, so the cases do not depend on running order. Data goes in as boxed values under string
 * keys and comes out through typed readers, so the expectations cover the held type as well as the
 * value. One JSON case continues into RewardFactory, where data read from text must create the
 * same reward as the data it was written from. Exception types, and in places whole messages,
 * count as part of the behaviour.
 */
#include <gtest/gtest.h>

#include "rewards/core/RewardExtensions.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/core/RewardUtility.h"
#include "rewards/factory/RewardFactory.h"
#include "runtime/json/JsonException.h"
#include "rewards/tests/RewardTestSupport.h"

namespace RewardTesting {
namespace {

using Tier = Models::Costumes::CostumeEvolutionTier;

TEST(RewardContractTest, TheFirstRewardOfTheSameTypeIsStackable) {
    const RewardPtr spell = std::make_shared<TestReward>(RewardType::Spell, 1, RewardData());
    const RewardPtr gems = std::make_shared<TestReward>(RewardType::HardCurrency, 1, RewardData());
    const RewardPtr first = std::make_shared<TestReward>(RewardType::Spell, 2, RewardData());
    const RewardPtr second = std::make_shared<TestReward>(RewardType::Spell, 3, RewardData());
    RewardPtr found = gems;
    // The non-matching gems come first, so the match has to go by type and not by position. Both
    // first and second are spells; getting first back shows that list order decides between them.
    // RewardPtr equality compares addresses, not amounts.
    EXPECT_TRUE(spell->TryFindStackable({gems, first, second}, found));
    EXPECT_EQ(found, first);
    // found still holds first from the call above, so the null check shows that a failed search
    // clears the out argument instead of leaving a stale reward in it.
    EXPECT_FALSE(spell->TryFindStackable({}, found));
    EXPECT_EQ(found, nullptr);
}

TEST(RewardContractTest, ABaseRewardsDataHoldsTheEnumerationValueAndTheAmount) {
    const Rewards::BaseReward reward(RewardType::Spell, 3, "n", "d", "a");
    const RewardData data = reward.ToDictionary();
    // The exact size shows that the three strings given to the constructor stay out of the
    // dictionary.
    EXPECT_EQ(data.size(), 2u);
    // The type is boxed as the enumeration itself here; it turns into a name only when written as
    // JSON.
    EXPECT_EQ(Rewards::Unbox<RewardType>(data.at("RewardType")), RewardType::Spell);
    EXPECT_EQ(Rewards::Unbox<int32_t>(data.at("Amount")), 3);
}

TEST(RewardContractTest, SourcesReportWhatTheyWereMadeWith) {
    // The number 12 is reported as text, and the flag chooses between the contexts "paid" and
    // "free".
    const Rewards::SeasonPassRewardSource paid(RewardSource::SeasonPass, 12, true);
    const Rewards::SeasonPassRewardSource free(RewardSource::SeasonPass, 12, false);
    EXPECT_EQ(paid.Details(), "12");
    EXPECT_EQ(paid.Context(), "paid");
    EXPECT_EQ(free.Context(), "free");
    const Rewards::DefaultRewardSource feats(RewardSource::Feats);
    EXPECT_EQ(feats.Source(), RewardSource::Feats);
    EXPECT_EQ(feats.Details(), "");
    EXPECT_EQ(feats.Context(), "");
    const Rewards::RewardDataConfiguration configuration;
    EXPECT_TRUE(configuration.RewardData.empty());
    EXPECT_TRUE(configuration.RewardReplacementData.empty());
}

TEST(RewardContractTest, InAppPurchaseSources) {
    // The sources are raw numbers cast to the enumeration, so the table can include values such as
    // -1 and 1000, for which the checker has to answer false and not throw.
    const struct {
        int32_t source;
        bool purchase;
    } cases[] = {{8, true},   {10, true},  {21, true}, {30, true},  {31, true},  {57, true},   {69, true},
                 {22, false}, {51, false}, {0, false}, {-1, false}, {72, false}, {1000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Rewards::InAppPurchaseRewardChecker::IsInAppPurchaseReward(static_cast<RewardSource>(c.source)),
                  c.purchase)
            << c.source;
}

TEST(RewardContractTest, ChestsAndGachas) {
    // CustomGacha is the row that tells the two predicates apart: RewardUtility::IsGacha accepts
    // it, RewardExtensions::IsGachaReward does not. The chest column belongs to IsGachaReward, so
    // exchanging the two calls would break that row.
    const struct {
        RewardType type;
        bool chest;
        bool gacha;
    } cases[] = {{RewardType::PremiumGacha, true, true}, {RewardType::LegendaryGacha, true, true},
                 {RewardType::FreeGacha, true, true},    {RewardType::BlackBox, true, true},
                 {RewardType::CustomGacha, false, true}, {RewardType::Costume, false, false}};
    for (const auto& c : cases) {
        const TestReward reward(c.type, 1, RewardData());
        EXPECT_EQ(Rewards::RewardExtensions::IsGachaReward(reward), c.chest) << Runtime::EnumToString(c.type);
        EXPECT_EQ(Rewards::RewardUtility::IsGacha(reward), c.gacha) << Runtime::EnumToString(c.type);
    }
}

TEST(RewardContractTest, CostumeDataOfRewardsAndRecords) {
    // Starts at Final so that the reset to Basic is visible when the key is missing.
    Tier tier = Tier::Final;
    EXPECT_FALSE(Rewards::CostumeEvolutionRewardExtensions::TryGetEvolution(RewardData(), tier));
    EXPECT_EQ(tier, Tier::Basic);
    RewardData data;
    data.insert_or_assign("Evolution", Box("Final"));
    EXPECT_TRUE(Rewards::CostumeEvolutionRewardExtensions::TryGetEvolution(data, tier));
    EXPECT_EQ(tier, Tier::Final);
    // Tier names are case-sensitive. A missing key gives false, but a present value that does not
    // parse throws, so callers cannot treat the two alike.
    data.insert_or_assign("Evolution", Box("final"));
    EXPECT_THROW(Rewards::CostumeEvolutionRewardExtensions::TryGetEvolution(data, tier), Runtime::ArgumentException);

    const TestReward feathers(RewardType::Feathers, 1, RewardData());
    // A try block is used because the message is checked too. ADD_FAILURE catches the case where
    // the call returns normally, which would otherwise pass unnoticed.
    try {
        Rewards::CostumeRewardExtensions::GetCostumePartId(feathers);
        ADD_FAILURE();
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Argument reward on GetCostumePartId must be of type ICostumeReward");
    }
    try {
        Rewards::CostumeEvolutionRewardExtensions::GetEvolutionTier(feathers);
        ADD_FAILURE();
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Must be costume evolution reward but was Feathers");
    }

    Models::Rewards::Reward record;
    record.Type = RewardType::Costume;
    // The strings are read by position: set first, then bird.
    record.RewardData = {"Pirate", "VudariZizu"};
    EXPECT_EQ(Rewards::RewardExtensions::ToCostumePartId(record),
              Brask::Tezra::Costumes::CostumePartId("Pirate", "VudariZizu"));
}

TEST(RewardContractTest, ExclusionsAndCostumePartsReadByKeyName) {
    using Brask::Tezra::Events::ExcludeEventConfiguration;
    // A flag may arrive as a bool, a number or text. Text is trimmed and compared without regard
    // to case, so " TRUE " counts as true, while an empty Object counts as false.
    const struct {
        Rewards::Object value;
        bool flag;
    } flags[] = {{Box(true), true},
                 {Box(int32_t{1}), true},
                 {Box(" TRUE "), true},
                 {Box("false"), false},
                 {Rewards::Object(), false}};
    for (const auto& c : flags) {
        RewardData data;
        data.insert_or_assign("ExcludeMutableAmount", c.value);
        const ExcludeEventConfiguration read = ExcludeEventConfiguration::FromDictionary(data);
        EXPECT_EQ(read.ExcludeMutableAmount, c.flag) << Rewards::ValueText(c.value);
        // This key is absent from the data, so it must stay false whatever its neighbour holds.
        EXPECT_FALSE(read.ExcludeFeatherSwap);
    }
    RewardData text;
    text.insert_or_assign("IgnoreRewardReplacementEvents", Box("maybe"));
    EXPECT_THROW(ExcludeEventConfiguration::FromDictionary(text), Runtime::FormatException);
    // Replaces the text under the same key, so the second failure comes from the float alone.
    // Unreadable text is a format error; an unsupported type is a cast error.
    text.insert_or_assign("IgnoreRewardReplacementEvents", Box(1.0f));
    EXPECT_THROW(ExcludeEventConfiguration::FromDictionary(text), Runtime::InvalidCastException);
    EXPECT_TRUE(
        ExcludeEventConfiguration::FromDictionary(ExcludeEventConfiguration::CreateExcludeAll().ToDictionary()) ==
        ExcludeEventConfiguration::CreateExcludeAll());

    RewardData part;
    // With SetId absent, the set reads as an empty string instead of failing. The wrong type under
    // that key, added below, does throw.
    part.insert_or_assign("BirdId", Box("Bird"));
    EXPECT_EQ(Brask::Tezra::Flock::CostumePartIdDictionary::FromDictionary(part),
              Brask::Tezra::Costumes::CostumePartId("", "Bird"));
    part.insert_or_assign("SetId", Box(int32_t{3}));
    EXPECT_THROW(Brask::Tezra::Flock::CostumePartIdDictionary::FromDictionary(part), Runtime::InvalidCastException);
}

TEST(RewardDataJsonTest, ACostumeRewardsDataReadsBackAsTheSameReward) {
    RewardData data = Data("Costume", 1);
    data.insert_or_assign("RewardType", Box(RewardType::Costume));
    data.insert_or_assign("CostumePartId", Box(Brask::Tezra::Flock::CostumePartIdDictionary::ToDictionary(
                                               Brask::Tezra::Costumes::CostumePartId("Pirate", "VudariZizu"))));
    data.insert_or_assign("Tier", Box("3"));
    const std::string text = Rewards::RewardDataJson::Serialize(data);
    // Comparing the whole text pins the key order as well: RewardType stands before Amount, so the
    // keys are not sorted. The enumeration is written by name, and the tier stays quoted because
    // it was boxed as text.
    EXPECT_EQ(
        text,
        R"({"RewardType":"Costume","Amount":1,"CostumePartId":{"SetId":"Pirate","BirdId":"VudariZizu"},"Tier":"3"})");

    const RewardData back = Rewards::RewardDataJson::Deserialize(text);
    EXPECT_EQ(Rewards::Unbox<int32_t>(back.at("Amount")), 1);
    EXPECT_EQ(Brask::Tezra::Flock::CostumePartIdDictionary::FromDictionary(
                  Rewards::Unbox<RewardData>(back.at("CostumePartId"))),
              Brask::Tezra::Costumes::CostumePartId("Pirate", "VudariZizu"));

    auto inner = std::make_shared<StubInnerFactory>(std::vector<RewardType>{RewardType::Costume});
    Rewards::RewardFactory factory(std::make_shared<RecordingReplacementController>(), {inner});
    // The original data carries the type as a boxed enumeration, whereas the text carried just its
    // name. The factory has to accept both forms and give equal rewards.
    const RewardPtr before = factory.CreateReward(data, RewardSource::Empty);
    const RewardPtr after = factory.CreateReward(back, RewardSource::Empty);
    EXPECT_EQ(after->RewardType(), before->RewardType());
    EXPECT_EQ(after->Amount(), before->Amount());
    // The last recorded call belongs to the data read back, so this shows that the inner factory
    // received it with nothing lost or reordered.
    EXPECT_EQ(Rewards::RewardDataJson::Serialize(inner->calls.back().data), text);
}

TEST(RewardDataJsonTest, ValuesReadBackInTheirNarrowestForm) {
    const RewardData back = Rewards::RewardDataJson::Deserialize(
        R"({"a":3000000000,"b":-5,"c":1.5,"d":true,"e":null,"f":[1,"x"],"g":18446744073709551615})");
    // 3000000000 is above the int32_t maximum of 2147483647, so it widens to int64_t, while -5
    // stays an int32_t. The value under "g" is 2^64 - 1, too large for int64_t, and falls back to
    // double.
    EXPECT_EQ(Rewards::Unbox<int64_t>(back.at("a")), 3000000000);
    EXPECT_EQ(Rewards::Unbox<int32_t>(back.at("b")), -5);
    EXPECT_EQ(Rewards::Unbox<double>(back.at("c")), 1.5);
    EXPECT_TRUE(Rewards::Unbox<bool>(back.at("d")));
    // A JSON null keeps its key, with an empty Object as the value; at() would throw if the key
    // had been dropped.
    EXPECT_FALSE(back.at("e"));
    EXPECT_EQ(Rewards::Unbox<Rewards::RewardDataList>(back.at("f")).Items.size(), 2u);
    EXPECT_TRUE(back.at("g").Is<double>());
    // The 25 characters end inside the key "c", so the comparison covers the integers and leaves
    // out how doubles are written.
    EXPECT_EQ(Rewards::RewardDataJson::Serialize(back).substr(0, 25), R"({"a":3000000000,"b":-5,"c)");
    RewardData floats;
    // Widened to double, 0.1f is about 0.10000000149. Getting 0.1 means the float is written with
    // float precision.
    floats.insert_or_assign("m", Box(0.1f));
    EXPECT_EQ(Rewards::RewardDataJson::Serialize(floats), R"({"m":0.1})");
}

TEST(RewardDataJsonTest, RefusedInput) {
    // Valid JSON whose root is not an object is a format error, while broken syntax raises
    // JsonException.
    EXPECT_THROW(Rewards::RewardDataJson::Deserialize("[1]"), Runtime::FormatException);
    EXPECT_THROW(Rewards::RewardDataJson::Deserialize("{\"a\":"), Runtime::Json::JsonException);
    EXPECT_THROW(Rewards::RewardDataJson::Deserialize(std::string(100, '[').insert(0, "{\"a\":")),
                 Runtime::Json::JsonException);
    // One opening plus 70 more makes 71 nested objects, closed by 71 braces. The text is well
    // formed, so the refusal is about depth, and it comes as FormatException.
    std::string deep = "{\"a\":";
    for (int i = 0; i < 70; ++i) deep += "{\"a\":";
    deep += "1" + std::string(71, '}');
    EXPECT_THROW(Rewards::RewardDataJson::Deserialize(deep), Runtime::FormatException);
    RewardData unsupported;
    // The writer has no JSON form for this held type and must throw instead of skipping the entry.
    unsupported.insert_or_assign("x", Rewards::Object::From(std::make_shared<std::vector<int>>()));
    EXPECT_THROW(Rewards::RewardDataJson::Serialize(unsupported), Runtime::NotSupportedException);
}

}  // namespace
}  // namespace RewardTesting
