/*
 * Checks how the jackpot egg controller draws an egg from the day of the year, prefers overrides,
 * picks hats and falls back, together with the random sequence under the draw and the merge of two
 * saved records. The fixture shares its game data, clock and saved record with the controller, so
 * a test can alter them between calls and read the stored choice back. Rewards come from a real
 * RewardFactory over stub inner factories, published through a locator slot because the
 * controller's constructor takes no factory.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/system/SystemRandom.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "rewards/factory/RewardFactory.h"
#include "rewards/jackpot/JackpotEggController.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "rewards/tests/FakeGameData.h"
#include "rewards/tests/RewardTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace RewardTesting;
namespace JackpotEgg = Rewards::JackpotEgg;
using ::Brask::Tezra::Commons::System::SystemRandom;
using ::Brask::Tezra::Configuration::JackpotRewardConfiguration;
using ::Brask::Tezra::Configuration::RewardDictionary;
using Brask::Tezra::Costumes::CostumePartId;
using ::Brask::Tezra::Gachas::OverrideJackpotRewardConfiguration;
using ::Brask::Tezra::Rewards::Screens::PersistentRewardData;

class RewardDataSection final : public JackpotEgg::JackpotEggController::RewardDataProvider {
public:
    // Hands out the fixture's own record, so what the controller stores is at once visible to the
    // test, and the other way round.
    std::shared_ptr<PersistentRewardData> Value() const override { return data; }
    std::shared_ptr<PersistentRewardData> data = std::make_shared<PersistentRewardData>();
};

// The hats of the tier the controller asks for that the player lacks.
class JackpotEggControllerTestsCostumes final : public ::Brask::Tezra::Costumes::ICostumeController {
public:
    std::string GetLocalizedSetName(const std::string& setId, bool) override { return "SetName-" + setId; }
    bool IsSetPurchaseAbleInHatShop(const std::string&) override { return false; }
    bool AreAllCostumesTiersOwned() override { return false; }
    float GetScoreMultiplierForSet(const std::string&, bool) override { return 1; }
    // Equal bounds mean one tier per request, and the multiplier doubles as the tier number: 2.0
    // looks up tier 2. The list does not shrink when a hat is given out, so avoiding repeats
    // within one egg is left to the controller. An unknown tier gives an empty list.
    std::vector<CostumePartId> GetPartsAvailableForPlayerByWeight(const Runtime::OrderedDictionary<std::string, float>&,
                                                                  ::Brask::Tezra::Player::IPlayerController&,
                                                                  float minMultiplier, float maxMultiplier,
                                                                  bool filterOwnedHats) override {
        EXPECT_EQ(minMultiplier, maxMultiplier);
        EXPECT_TRUE(filterOwnedHats);
        auto found = byTier.find(static_cast<int>(minMultiplier));
        return found == byTier.end() ? std::vector<CostumePartId>{} : found->second;
    }
    std::map<int, std::vector<CostumePartId>> byTier;
};

RewardDictionary Entry(const std::string& json) {
    RewardDictionary entry;
    // Kept in a variable because items() merely refers to the JSON; iterating over a temporary
    // would leave the loop with a dangling reference. The ordered type keeps the keys as written.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json);
    for (const auto& [key, value] : parsed.items()) entry.insert_or_assign(key, Runtime::Json::JsonValue(value));
    return entry;
}

// Each string is one reward entry in JSON. Without entries the egg still takes part in the draw
// through its weight.
JackpotRewardConfiguration Egg(int32_t weight, std::vector<std::string> entries) {
    JackpotRewardConfiguration egg;
    egg.Weight = weight;
    for (const auto& e : entries) egg.Rewards.push_back(Entry(e));
    return egg;
}

// The player as the hat choice sees it: nobody in particular.
class JackpotEggControllerTestsAnyPlayer final : public Brask::Tezra::Player::IPlayerController {
public:
    std::string CustomerId() const override { return "player"; }
    std::shared_ptr<Brask::Tezra::Player::IGameCardRepository> CardRepository() override { return nullptr; }
};

class JackpotEggControllerTest : public ::testing::Test {
protected:
    // One stub serves one type, so the type of a built reward shows where RewardFactory routed the
    // request. The slot is filled last because it needs the finished factory, and it must be in
    // place before a controller builds rewards.
    JackpotEggControllerTest() {
        for (RewardType type : {RewardType::HardCurrency, RewardType::Costume, RewardType::Feathers,
                                RewardType::RainbowFeathers, RewardType::BlackPearl})
            stubs.push_back(std::make_shared<StubInnerFactory>(std::vector{type}));
        std::vector<std::shared_ptr<Rewards::UI::IInnerRewardFactory>> inner(stubs.begin(), stubs.end());
        factory = std::make_shared<Rewards::RewardFactory>(std::make_shared<RecordingReplacementController>(), inner);
        factorySlot = std::make_unique<LocatorSlot<Rewards::IRewardFactory>>(factory);
    }

    // Each call makes a new controller over the same shared objects, so data a test changes
    // afterwards still reaches it.
    JackpotEgg::JackpotEggController Controller() {
        return JackpotEgg::JackpotEggController(std::make_shared<JackpotEggControllerTestsAnyPlayer>(), gameData,
                                                costumes, section, clock);
    }
    PersistentRewardData& Data() { return *section->data; }
    // Day 1 is 1 January itself, hence the minus 1; day 100 is 99 days later, 10 April. The time
    // of day goes back to midnight.
    void OnDay(int32_t dayOfYear) { clock->now = Runtime::DateTime(2026, 1, 1).AddDays(dayOfYear - 1); }

    std::vector<std::shared_ptr<StubInnerFactory>> stubs;
    std::shared_ptr<Rewards::RewardFactory> factory;
    // Declared after the factory and so destroyed before it.
    std::unique_ptr<LocatorSlot<Rewards::IRewardFactory>> factorySlot;
    std::shared_ptr<FakeGameData> gameData = std::make_shared<FakeGameData>();
    std::shared_ptr<JackpotEggControllerTestsCostumes> costumes = std::make_shared<JackpotEggControllerTestsCostumes>();
    std::shared_ptr<RewardDataSection> section = std::make_shared<RewardDataSection>();
    std::shared_ptr<::Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<::Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2026, 1, 1));
};

// The draw depends on these exact numbers, so a change in the generator would change the day's
// egg. The first results in 0 to 100 for seeds 1 and 100, which are 25 and 97, are the r values
// the weighted draw test relies on.
TEST(SystemRandomTest, ReproducesTheSubtractiveSequence) {
    SystemRandom zero(0);
    EXPECT_EQ(zero.Next(), 1559595546);
    EXPECT_EQ(zero.Next(), 1755192844);
    EXPECT_EQ(zero.Next(), 1649316166);
    EXPECT_EQ(SystemRandom(42).Next(), 1434747710);
    SystemRandom day1(1);
    EXPECT_EQ(day1.Next(0, 101), 25);
    EXPECT_EQ(day1.Next(0, 101), 11);
    EXPECT_EQ(day1.Next(0, 101), 47);
    SystemRandom day100(100);
    EXPECT_EQ(day100.Next(0, 101), 97);
    EXPECT_EQ(day100.Next(0, 101), 16);
    EXPECT_EQ(day100.Next(0, 101), 67);
}

TEST_F(JackpotEggControllerTest, WeightedDrawDependsOnlyOnTheDayOfYear) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // The weights add up to 100, with the eggs ending at 50, 80 and 100. A draw of 25 falls in the
    // first egg and 97 in the third.
    gameData->rewards->JackpotRewardConfigurations = {Egg(50, {}), Egg(30, {}), Egg(20, {})};
    auto controller = Controller();
    OnDay(1);  // r = 25
    EXPECT_EQ(controller.GetRandomJackpotRewardIndex(), 0);
    EXPECT_EQ(controller.GetRandomJackpotRewardIndex(), 0);
    OnDay(100);  // r = 97
    EXPECT_EQ(controller.GetRandomJackpotRewardIndex(), 2);
    // The repeat shows that the generator is seeded afresh for each call. Going on with the old
    // one would draw 16 on day 100 and give egg 0.
    EXPECT_EQ(controller.GetRandomJackpotRewardIndex(), 2);

    // A sum that the draw cannot bound gives the first egg.
    gameData->rewards->JackpotRewardConfigurations = {Egg(std::numeric_limits<int32_t>::max(), {}), Egg(5, {})};
    // The largest int32 plus 5 no longer fits an int32, so the weights' sum cannot serve as a
    // limit for the draw.
    EXPECT_EQ(controller.GetRandomJackpotRewardIndex(), 0);
}

TEST_F(JackpotEggControllerTest, DailyChoiceChangesOnlyOnALaterServerDate) {
    gameData->rewards->JackpotRewardConfigurations = {Egg(50, {}), Egg(30, {}), Egg(20, {})};
    auto controller = Controller();
    OnDay(100);
    controller.RefreshRandomDailyJackpotRewardIndex();
    // The refresh stores the draw together with the server time it was made at. An override index
    // of -1 stands for no override.
    EXPECT_EQ(Data().CurrentJackPotIndex, 2);
    EXPECT_EQ(Data().LastJackpotRewardDate, clock->now);
    EXPECT_EQ(Data().OverrideJackpotIndex, -1);

    // Day 100 draws egg 2, so a stored 1 that survives the next refresh proves that nothing was
    // drawn again. Five hours later is still the same date, and the date is what counts.
    Data().CurrentJackPotIndex = 1;  // the same day keeps the stored choice
    clock->now = clock->now.AddHours(5);
    controller.RefreshRandomDailyJackpotRewardIndex();
    EXPECT_EQ(Data().CurrentJackPotIndex, 1);
    EXPECT_EQ(controller.GetJackpotEggIndex(), 1);

    OnDay(101);
    controller.RefreshRandomDailyJackpotRewardIndex();
    // The stored time moving on shows that a new day was noticed.
    EXPECT_EQ(Data().LastJackpotRewardDate, clock->now);
}

TEST_F(JackpotEggControllerTest, OverridesWinInsideTheirDatesAndAShrunkListFallsBackToARegularEgg) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // The three eggs hold 1, 0 and 0 entries, which lets the reward count below tell the first one
    // from the others.
    gameData->rewards->JackpotRewardConfigurations = {Egg(1, {R"({"RewardType":"HardCurrency","Amount":1})"}),
                                                      Egg(1, {}), Egg(1, {})};
    OverrideJackpotRewardConfiguration past;
    past.StartDate = Runtime::DateTime(2025, 1, 1);
    past.EndDate = Runtime::DateTime(2025, 2, 1);
    OverrideJackpotRewardConfiguration current;
    current.StartDate = Runtime::DateTime(2025, 12, 1);
    current.EndDate = Runtime::DateTime(2026, 2, 1);
    current.Rewards = {Entry(R"({"RewardType":"BlackPearl","Amount":3})"),
                       Entry(R"({"RewardType":"BlackPearl","Amount":4})")};
    // The first period ended in February 2025, while 1 January 2026 lies inside the second, so the
    // override at index 1 is chosen.
    gameData->rewards->OverrideJackpotRewardConfigurations = {past, current};
    auto controller = Controller();
    OnDay(1);
    controller.RefreshRandomDailyJackpotRewardIndex();
    EXPECT_EQ(Data().OverrideJackpotIndex, 1);
    // The override at index 1 is reported as 3, whereas a regular choice comes back as stored.
    EXPECT_EQ(controller.GetJackpotEggIndex(), 1 + 2);
    // Counts the egg's entries and not their amounts, which would add up to 7.
    EXPECT_EQ(controller.GetDailyJackpotRewardAmount(), 2);

    gameData->rewards->OverrideJackpotRewardConfigurations = {past};  // the list shrank
    // The stored override index 1 now points past the one override left. Regular egg 0 takes over,
    // and its single entry gives the 1 expected below. The stale index is also reset to -1, so it
    // does not come back if the list grows again.
    Data().CurrentJackPotIndex = 0;
    EXPECT_EQ(controller.GetDailyJackpotRewardAmount(), 1);
    EXPECT_EQ(Data().OverrideJackpotIndex, -1);

    // A stored regular index past a shrunk list is drawn again the same day.
    Data().CurrentJackPotIndex = 7;
    // Called for its effect on the stored index. Which egg is drawn does not matter here, just
    // that 7 is replaced by an index within the three eggs.
    controller.GetDailyJackpotRewardAmount();
    EXPECT_GE(Data().CurrentJackPotIndex, 0);
    EXPECT_LT(Data().CurrentJackPotIndex, 3);

    // With no eggs left there is nothing to fall back to, and the result is an empty reward list,
    // not an exception.
    gameData->rewards->JackpotRewardConfigurations.clear();
    EXPECT_EQ(controller.GetDailyJackpotRewardAmount(), 0);
    EXPECT_TRUE(controller.GetDailyJackpotRewards(false).empty());
}

TEST_F(JackpotEggControllerTest, HatEntriesNeverRepeatAndFallBackToTheTiersGems) {
    const CostumePartId hatA{"SetA", "DarEzid"}, hatB{"SetB", "DarEzid"}, only{"SetC", "ZoruDevu"};
    // Three entries will ask for tier 2, which has two hats; one asks for tier 3, which has one,
    // and one for tier 5, which has none.
    costumes->byTier = {{2, {hatA, hatB}}, {3, {only}}};
    gameData->rewards->Tier2CostumeFallbackGemsAmount = 40;
    // Named eggs live in a table of their own and are fetched by key, so the weight of 0 does not
    // keep this one from being given.
    gameData->tweak->JackpotRewards.insert_or_assign(
        "Hats",
        Egg(0, {R"({"RewardType":"Costume","Amount":1,"Tier":2})", R"({"RewardType":"Costume","Amount":1,"Tier":2})",
                R"({"RewardType":"Costume","Amount":1,"Tier":2})", R"({"RewardType":"Costume","Amount":1,"Tier":3})",
                R"({"RewardType":"Costume","Amount":1,"Tier":5})"}));
    auto controller = Controller();
    Rewards::RewardList rewards = controller.GetJackpotRewards("Hats", false);
    ASSERT_EQ(rewards.size(), 5u);
    // Reads the chosen hat from the data the stub built the reward from. It fits costume rewards,
    // as the gems that replace a hat come from no costume part. The pointer made by the cast ends
    // with its statement, but the reward passed in keeps the object alive.
    auto hatOf = [](const RewardPtr& reward) {
        const auto& built = std::dynamic_pointer_cast<TestReward>(reward)->BuiltFrom();
        return Rewards::Unbox<RewardData>(built.at("CostumePartId"));
    };
    // Either hat may come first, so the two are compared as a set. A repeated hat would leave one
    // name in it.
    std::set<std::string> sets;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rewards[i]->RewardType(), RewardType::Costume);
        sets.insert(Rewards::ValueText(hatOf(rewards[i]).at("SetId")));
    }
    EXPECT_EQ(sets, (std::set<std::string>{"SetA", "SetB"}));
    // Both tier 2 hats are used up by the first two entries, so the third becomes the 40 gems
    // configured for that tier.
    EXPECT_EQ(rewards[2]->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(rewards[2]->Amount(), 40);
    EXPECT_EQ(rewards[3]->RewardType(), RewardType::Costume);  // the tier's only hat
    EXPECT_EQ(Rewards::ValueText(hatOf(rewards[3]).at("SetId")), "SetC");
    // This test sets no gem amount for tier 5, so the entry turns into gems with amount 0. It
    // still keeps its place, and the list has one reward per entry.
    EXPECT_EQ(rewards[4]->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(rewards[4]->Amount(), 0);
}

TEST_F(JackpotEggControllerTest, FeathersBecomeRainbowFeathersOnlyWhenAskedAndUnknownEggsGiveTheDailyOne) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    gameData->rewards->JackpotRewardConfigurations = {
        Egg(1, {R"({"RewardType":"Feathers","Amount":30})", R"({"RewardType":"Costume","Amount":1})"})};
    auto controller = Controller();
    // No refresh was requested beforehand: asking for the daily rewards is enough to get an egg.
    Rewards::RewardList kept = controller.GetDailyJackpotRewards(false);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->RewardType(), RewardType::Feathers);
    EXPECT_EQ(kept[1]->RewardType(), RewardType::Costume);  // no tier: through the factory as it is

    Rewards::RewardList swapped = controller.GetJackpotRewards("", true);
    // The swap changes the type and leaves the amount of 30 alone.
    EXPECT_EQ(swapped[0]->RewardType(), RewardType::RainbowFeathers);
    EXPECT_EQ(swapped[0]->Amount(), 30);

    // Created just before the call so that the error it finds comes from the unknown name. The two
    // rewards returned are those of the daily egg.
    LogCapture log;
    Rewards::RewardList unknown = controller.GetJackpotRewards("NoSuchEgg", false);
    EXPECT_EQ(unknown.size(), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "NoSuchEgg"));
}

TEST_F(JackpotEggControllerTest, WithoutAServerRecordTheBuiltInEggsDrawAndAnOwnedOutTopTierGivesItsGems) {
    // The built-in record: five eggs, and no hat of tier 10 left for this player.
    auto controller = Controller();
    OnDay(1);  // r = 25 of 0..95: the second egg (10 + 15)
    controller.RefreshRandomDailyJackpotRewardIndex();
    EXPECT_EQ(Data().CurrentJackPotIndex, 1);
    Rewards::RewardList rewards = controller.GetDailyJackpotRewards(false);
    // The fixture has no hats in any tier, so the first entry, a tier 10 hat, is replaced by 2000
    // gems. The other five entries are feathers and come through unchanged.
    ASSERT_EQ(rewards.size(), 6u);
    EXPECT_EQ(rewards[0]->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(rewards[0]->Amount(), 2000);
    for (size_t i = 1; i < rewards.size(); ++i) {
        EXPECT_EQ(rewards[i]->RewardType(), RewardType::Feathers);
        EXPECT_EQ(rewards[i]->Amount(), 10000);
    }
}

}  // namespace

namespace {

TEST(PersistentRewardDataTest, MergeTakesTheJackpotFromTheLaterDrawAndTheQueueFromThisDevice) {
    // Builds one side of the merge. The queue holds a single text naming its side, so the merged
    // record shows whose queue survived.
    auto copy = [](int32_t day, int32_t index, int32_t overrideIndex, const char* queued) {
        auto data = std::make_shared<PersistentRewardData>();
        data->LastJackpotRewardDate = Runtime::DateTime(2026, 3, day, 0, 0, 0, Runtime::DateTimeKind::Utc);
        data->CurrentJackPotIndex = index;
        data->OverrideJackpotIndex = overrideIndex;
        data->UnclaimedRewards = {Runtime::Json::JsonValue(nlohmann::ordered_json(queued))};
        return data;
    };
    struct Case {
        int32_t localDay, remoteDay;
        int32_t expectedIndex;
    };
    // Local holds egg 1 without an override, remote holds egg 2 with override 3. Days 5 and 7 give
    // the remote egg, days 7 and 5 the local one.
    for (const Case& c : {Case{5, 7, 2}, Case{7, 5, 1}, Case{6, 6, 2}}) {  // equal dates: the remote copy
        auto local = copy(c.localDay, 1, -1, "local");
        auto remote = copy(c.remoteDay, 2, 3, "remote");
        // The two sides are not interchangeable: Resolve is called on this device's record, which
        // supplies the queue, while the argument wins when the dates are equal.
        auto merged = std::dynamic_pointer_cast<PersistentRewardData>(local->Resolve(remote));
        ASSERT_TRUE(merged);
        EXPECT_EQ(merged->CurrentJackPotIndex, c.expectedIndex) << c.localDay << " " << c.remoteDay;
        // The override index has to come from the same side as the egg index. A mix such as egg 1
        // with override 3 would describe a draw neither device made.
        EXPECT_EQ(merged->OverrideJackpotIndex, c.expectedIndex == 2 ? 3 : -1);
        EXPECT_EQ(merged->LastJackpotRewardDate.Day(), std::max(c.localDay, c.remoteDay));
        ASSERT_EQ(merged->UnclaimedRewards.size(), 1u);
        // The local queue stays even when the remote draw wins, and the remote entries are not
        // appended to it.
        EXPECT_EQ(merged->UnclaimedRewards[0].Get().get<std::string>(), "local");
    }
}

}  // namespace
