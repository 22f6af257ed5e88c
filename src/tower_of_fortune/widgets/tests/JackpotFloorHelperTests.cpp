// The floor-reward list of the special floors and the jackpot egg's ratchet.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/Debug.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "player/sections/events/core/config/EventCurrencyConfiguration.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "server/model/events/EventConfigurations.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardData.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;
using Runtime::DateTime;
using Runtime::TimeSpan;

// A reward of a hat set, for telling the running costume event's hats apart.
class JackpotFloorHelperTestsHatReward final : public Rewards::BaseReward, public Rewards::ICostumeReward {
public:
    // The bird defaults to "red" because a description with only a "HatSet" names no bird. The
    // reward name is "hat" whatever the set, so Describe prints hats of different sets alike and
    // tests tell them apart by tier.
    JackpotFloorHelperTestsHatReward(int32_t amount, std::string setId, std::string birdId = "red")
        : BaseReward(RewardType::Costume, amount, "hat", "", ""),
          m_setId(std::move(setId)),
          m_birdId(std::move(birdId)) {}
    Costumes::CostumePartId CostumePartId() const override { return {m_setId, m_birdId}; }
    Rewards::RewardPtr ReplacementReward() const override { return nullptr; }

private:
    std::string m_setId;
    std::string m_birdId;
};

// Builds a reward of the description's type and amount ("HatSet" names a costume's set); the other
// forms are not used by the helper.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> JackpotFloorHelperTestsRecordingFactory() {
    using Fake = Rewards::Testing::FakeRewardFactory;
    auto factory = std::make_shared<Fake>();
    // Returns the exception instead of throwing it, so that each lambda below can throw it
    // whatever its own return type is. The lambdas capture it by value because they outlive this
    // function inside the factory.
    const auto unused = [] { return Runtime::InvalidOperationException("Not used by the helper."); };
    factory->build = [unused](const Fake::Call& call) -> Rewards::RewardPtr {
        // Only rewards described by a data dictionary are built; a call through another entry
        // point fails the test with the exception.
        if (call.entry != Fake::Entry::Data) throw unused();
        const Rewards::RewardData& data = call.data;
        const std::string type = Rewards::Unbox<std::string>(data.at("RewardType"));
        // A description without an amount counts as one piece.
        const int32_t amount = data.contains("Amount") ? Rewards::Unbox<int32_t>(data.at("Amount")) : 1;
        // A costume comes in two forms: a nested part id with set and bird, as the injected event
        // hats have, or the short "HatSet" written by Pair. The nested form is checked first, as
        // the short one would look up a key that is not there.
        if (type == "Costume" && data.contains("CostumePartId")) {
            const Costumes::CostumePartId part = Flock::CostumePartIdDictionary::FromDictionary(
                Rewards::Unbox<Rewards::RewardData>(data.at("CostumePartId")));
            return std::make_shared<JackpotFloorHelperTestsHatReward>(amount, part.SetId, part.BirdId);
        }
        if (type == "Costume")
            return std::make_shared<JackpotFloorHelperTestsHatReward>(amount,
                                                                      Rewards::Unbox<std::string>(data.at("HatSet")));
        // Any type other than the two named ones becomes HardCurrency, but the reward keeps the
        // type text as its name, and that text is what Describe prints.
        const RewardType kind = type == "Jackpot"    ? RewardType::Jackpot
                                : type == "Feathers" ? RewardType::Feathers
                                                     : RewardType::HardCurrency;
        return std::make_shared<Rewards::BaseReward>(kind, amount, type, "", "");
    };
    factory->buildList = [unused](const std::vector<Rewards::RewardData>&, RewardSource) -> Rewards::RewardList {
        throw unused();
    };
    factory->merge = [unused](const Rewards::RewardPtr&, const Rewards::RewardPtr&) -> Rewards::RewardPtr {
        throw unused();
    };
    factory->subtract = [unused](const Rewards::RewardPtr&, int32_t) -> Rewards::RewardPtr { throw unused(); };
    return factory;
}

// Keeps the stored egg floor and ratchet time in plain fields, so a test can set them before a
// call and read them after it. Floor -1 stands for a player who has no egg floor yet.
class EggData final : public IJackpotEggFloorData {
public:
    int32_t floor = -1;
    DateTime time;
    int32_t LastKnownJackpotEggFloor() const override { return floor; }
    void SetLastKnownJackpotEggFloor(int32_t value) override { floor = value; }
    DateTime LastJackpotRatchetTime() const override { return time; }
    void SetLastJackpotRatchetTime(DateTime value) override { time = value; }
};

// An unset id means that no tower costume event is running. The id is returned anew on each call,
// so a test can change it after the helper has been made.
class EventHat final : public IRunningTowerCostumeEventHat {
public:
    std::optional<std::string> setId;
    std::optional<std::string> RunningTowerCostumeEventHatSetId() override { return setId; }
};

// The hat set is written only when one is given, so an ordinary description has exactly two
// entries, "RewardType" and "Amount"; the rainbow test counts on that.
RewardTierPairConfig Pair(int32_t tier, const std::string& type, int32_t amount, const std::string& hatSet = {}) {
    RewardTierPairConfig pair;
    pair.Tier = tier;
    pair.RewardData["RewardType"] = Runtime::Json::JsonValue(nlohmann::ordered_json(type));
    pair.RewardData["Amount"] = Runtime::Json::JsonValue(nlohmann::ordered_json(amount));
    if (!hatSet.empty()) pair.RewardData["HatSet"] = Runtime::Json::JsonValue(nlohmann::ordered_json(hatSet));
    return pair;
}

// Floors 5, 10 and 20, the egg on floor 20, ratchet floors 5, 10 and 20.
struct JackpotFloorHelperTestsFixture {
    // These objects are shared with the helper, so a test sees what the helper stored or asked
    // for. The clock stands still at its start time, which makes exact comparisons of times
    // possible.
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = JackpotFloorHelperTestsRecordingFactory();
    std::shared_ptr<Tezra::Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Tezra::Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime(2024, 3, 1, 12, 0, 0));
    std::shared_ptr<EggData> egg = std::make_shared<EggData>();
    std::shared_ptr<EventHat> eventHat = std::make_shared<EventHat>();
    RezidEdUrereruConfiguration config;
    ToFFloorConfiguration floorConfig;

    JackpotFloorHelperTestsFixture() {
        // The pairs are deliberately out of tier order on floors 5 and 20. After sorting, floor 20
        // reads tiers 2, 5 and 12, so its jackpot is at index 2, the last place, and several tests
        // reach it by that position.
        config.FloorRewardsData = {
            {5, {Pair(2, "Feathers", 52), Pair(1, "HardCurrency", 51)}},
            {10, {Pair(1, "HardCurrency", 101), Pair(3, "Feathers", 102)}},
            {20, {Pair(12, "Jackpot", 1), Pair(2, "HardCurrency", 201), Pair(5, "Feathers", 202)}},
        };
        floorConfig.AllowJackpotEggRatcheting = true;
        floorConfig.RatchetFloors = {5, 10, 20};
        floorConfig.RatchetDownDurationMinutes = 60;
    }
    // Makes a new helper on each call. What has to last from one call to the next lives in the
    // shared egg data, not in the helper.
    JackpotFloorHelper Helper() { return JackpotFloorHelper(config, floorConfig, egg, clock, factory, eventHat); }
    // Works from the configuration as it stands at the call, so changes to the rewards have to
    // come first. Each call also adds its rewards to the factory's recorded calls.
    std::vector<FloorRewardInfo> List() {
        return Helper().GenerateJackpotFloorRewardInfoFromConfig(config.FloorRewardsData);
    }
};

// Each pair of a floor as "type amount tier".
std::vector<std::string> Describe(const FloorRewardInfo& info) {
    // Keeps the order of the pairs, so comparing the result checks the sorting and the slots as
    // well as the rewards.
    std::vector<std::string> pairs;
    for (const RewardTierPair& pair : info.RewardTierPairs)
        pairs.push_back(pair.Reward->RewardName() + " " + std::to_string(pair.Reward->Amount()) + " " +
                        std::to_string(pair.Tier));
    return pairs;
}

// Collects the engine's warnings while it exists.
class WarningCapture {
public:
    std::vector<std::string> warnings;
    WarningCapture() {
        // SetSink hands back the sink that was in place, which is kept for passing on other
        // messages and for the destructor. The new sink holds this object's address, so the object
        // must stay where it is while it captures.
        m_previous =
            Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view trace) {
                // Warnings stop here and are copied, since the view need not outlive the call.
                // Errors and other messages go on to the previous sink, so other log checks still
                // see them.
                if (type == Engine::LogType::Warning) warnings.emplace_back(message);
                else if (m_previous) m_previous(type, message, trace);
            });
    }
    // Puts the previous sink back, so captures that overlap must end in the reverse order of their
    // start.
    ~WarningCapture() { Engine::Debug::SetSink(m_previous); }

private:
    Engine::Debug::Sink m_previous;
};

TEST(JackpotFloorHelperTest, TheListKeepsTheFloorsOrderAndSortsEachFloorByTierStably) {
    JackpotFloorHelperTestsFixture fixture;
    // Tiers 4, 2, 4, 2 with amounts 1 to 4 must come out as amounts 2, 4, 1, 3: sorted by tier,
    // with equal tiers in configured order.
    fixture.config.FloorRewardsData.push_back(
        {30, {Pair(4, "Feathers", 1), Pair(2, "HardCurrency", 2), Pair(4, "HardCurrency", 3), Pair(2, "Feathers", 4)}});
    std::vector<FloorRewardInfo> list = fixture.List();

    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Floor, 5);
    EXPECT_EQ(list[3].Floor, 30);
    EXPECT_EQ(Describe(list[0]), (std::vector<std::string>{"HardCurrency 51 1", "Feathers 52 2"}));
    EXPECT_EQ(Describe(list[3]),
              (std::vector<std::string>{"HardCurrency 2 2", "Feathers 4 2", "Feathers 1 4", "HardCurrency 3 4"}));
    for (const auto& call : fixture.factory->calls) EXPECT_EQ(call.source, RewardSource::RezidEdUrereru);

    // A long floor, where an unstable sort would mix equal tiers: amounts give the configured order.
    FloorRewardInfoConfig longFloor{40, {}};
    // As 7 % 3 is 1, the tiers run 0, 1, 2, 0 and so on; i = 5 gives 35 % 3 = 2. Sorting has to
    // gather fourteen pairs of tier 0 (amounts 0, 3, up to 39), then thirteen each of tiers 1 and
    // 2.
    for (int32_t i = 0; i < 40; ++i) longFloor.RewardTierPairsData.push_back(Pair((i * 7) % 3, "Feathers", i));
    fixture.config.FloorRewardsData = {longFloor};
    const std::vector<FloorRewardInfo> sorted = fixture.List();
    const std::vector<RewardTierPair>& pairs = sorted.at(0).RewardTierPairs;
    ASSERT_EQ(pairs.size(), 40u);
    for (size_t i = 1; i < pairs.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_LE(pairs[i - 1].Tier, pairs[i].Tier);
        // The amount is the pair's place in the configuration, so within a tier it must rise
        // strictly.
        if (pairs[i - 1].Tier == pairs[i].Tier) {
            EXPECT_LT(pairs[i - 1].Reward->Amount(), pairs[i].Reward->Amount());
        }
    }
}

TEST(JackpotFloorHelperTest, OnlyAJackpotDescriptionTellsWhetherFeathersTurnRainbow) {
    // Both feather types are tried because the flag must be present on the jackpot either way, as
    // true for rainbow feathers and as false for ordinary ones.
    for (RewardType featherType : {RewardType::RainbowFeathers, RewardType::Feathers}) {
        JackpotFloorHelperTestsFixture fixture;
        fixture.config.FeatherRewardType = featherType;
        JackpotFloorHelper helper = fixture.Helper();
        const RewardTierPairConfig jackpot = Pair(12, "Jackpot", 1);
        // The returned reward does not matter here; the test reads the data that the helper passed
        // to the factory.
        helper.CreateReward(jackpot.RewardData);
        helper.CreateReward(Pair(1, "Feathers", 5).RewardData);

        ASSERT_EQ(fixture.factory->calls.size(), 2u);
        const Rewards::RewardData& jackpotData = fixture.factory->calls[0].data;
        ASSERT_TRUE(jackpotData.contains("SwapAllFeathersToRainbow"));
        EXPECT_EQ(Rewards::Unbox<bool>(jackpotData.at("SwapAllFeathersToRainbow")),
                  featherType == RewardType::RainbowFeathers);
        // The flag goes into a copy of the description. Writing it into the original would change
        // the configuration that later lists are made from.
        EXPECT_FALSE(jackpot.RewardData.contains("SwapAllFeathersToRainbow"));
        const Rewards::RewardData& feathersData = fixture.factory->calls[1].data;
        // The two entries are the type and the amount, so nothing at all was added for feathers.
        EXPECT_EQ(feathersData.size(), 2u);
        EXPECT_FALSE(feathersData.contains("SwapAllFeathersToRainbow"));
    }
}

TEST(JackpotFloorHelperTest, AFloorIsFoundOnlyWhenGivenAndListed) {
    JackpotFloorHelperTestsFixture fixture;
    std::vector<FloorRewardInfo> list = fixture.List();
    // Starts on a real entry so that a failed search can be seen to reset the pointer to null
    // instead of leaving the old value.
    const FloorRewardInfo* info = &list[0];
    EXPECT_FALSE(JackpotFloorHelper::TryGetRewardForFloor(list, std::nullopt, info));
    EXPECT_EQ(info, nullptr);
    EXPECT_FALSE(JackpotFloorHelper::TryGetRewardForFloor(list, 7, info));
    EXPECT_EQ(info, nullptr);
    EXPECT_TRUE(JackpotFloorHelper::TryGetRewardForFloor(list, 10, info));
    // The result points into the list itself, so it stays valid only as long as the list lives and
    // its elements are not moved.
    EXPECT_EQ(info, &list[1]);
}

TEST(JackpotFloorHelperTest, TheListMustHoldExactlyOneJackpot) {
    JackpotFloorHelperTestsFixture fixture;
    JackpotFloorHelper helper = fixture.Helper();
    std::vector<FloorRewardInfo> list = fixture.List();
    WarningCapture capture;
    EXPECT_TRUE(helper.ValidateFloorConfiguration(list));
    EXPECT_TRUE(capture.warnings.empty());

    std::vector<FloorRewardInfo> two = list;
    // Copies the jackpot from the end of floor 20 over the lowest pair of floor 5, which gives two
    // eggs. Taking the last pair off floor 20 below gives none, and both counts must be refused.
    two[0].RewardTierPairs[0] = two[2].RewardTierPairs[2];
    EXPECT_FALSE(helper.ValidateFloorConfiguration(two));
    list[2].RewardTierPairs.pop_back();
    EXPECT_FALSE(helper.ValidateFloorConfiguration(list));
    // One warning for each refused list, with the same text for too many eggs and for none.
    EXPECT_EQ(
        capture.warnings,
        std::vector<std::string>(
            2, "Floor reward configuration is invalid for jackpot egg ratcheting! Can only contain one jackpot egg!"));
}

TEST(JackpotFloorHelperTest, APlayerWithoutAnEggFloorGetsTheEggOnTheFirstRatchetFloor) {
    JackpotFloorHelperTestsFixture fixture;
    // An old time without a stored floor must not count as an expired timer: the first set-up
    // places the egg on floor 5 and starts the time at now.
    fixture.egg->time = DateTime(2020, 1, 1);
    std::vector<FloorRewardInfo> list = fixture.List();
    fixture.Helper().InitializeJackpotEggRatcheting(list);

    EXPECT_EQ(fixture.egg->floor, 5);
    EXPECT_EQ(fixture.egg->time, fixture.clock->now);
    // The egg keeps its tier 12 but takes the first slot, overwriting "HardCurrency 51 1". The
    // floor is not sorted again, so after the set-up the order no longer follows the tiers.
    EXPECT_EQ(Describe(list[0]), (std::vector<std::string>{"Jackpot 1 12", "Feathers 52 2"}));
    EXPECT_EQ(Describe(list[1]), (std::vector<std::string>{"HardCurrency 101 1", "Feathers 102 3"}));
    // The egg's slot gets floor 20's best reward, which now stands there twice.
    EXPECT_EQ(Describe(list[2]), (std::vector<std::string>{"HardCurrency 201 2", "Feathers 202 5", "Feathers 202 5"}));
}

TEST(JackpotFloorHelperTest, TheEggSinksOneStepOnlyAfterMoreThanTheConfiguredTime) {
    // The stored time is worked out as the clock's time minus sinceRatchet. timeRenewed tells
    // whether the set-up must move it to now or leave it exactly as it was.
    struct Case {
        TimeSpan sinceRatchet;
        int32_t storedFloor;
        int32_t floorAfter;
        bool timeRenewed;
    };
    // The limit is strict: at exactly 60 minutes the egg stays on 10 and keeps its old time, and
    // one tick more takes it down to 5. The time is renewed whenever the limit has passed, even if
    // the egg cannot go lower.
    const Case cases[] = {
        {TimeSpan::FromMinutes(60), 10, 10, false},
        {TimeSpan::FromMinutes(60) + TimeSpan(1), 10, 5, true},
        {TimeSpan::FromDays(30), 20, 10, true},  // one step per set-up, however long
        {TimeSpan::FromDays(30), 5, 5, true},    // the lowest floor only restarts the timer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored floor " << c.storedFloor << ", ticks " << c.sinceRatchet.Ticks());
        JackpotFloorHelperTestsFixture fixture;
        fixture.egg->floor = c.storedFloor;
        fixture.egg->time = fixture.clock->now - c.sinceRatchet;
        const DateTime before = fixture.egg->time;
        std::vector<FloorRewardInfo> list = fixture.List();
        fixture.Helper().InitializeJackpotEggRatcheting(list);

        EXPECT_EQ(fixture.egg->floor, c.floorAfter);
        EXPECT_EQ(fixture.egg->time, c.timeRenewed ? fixture.clock->now : before);
        const FloorRewardInfo* target = nullptr;
        ASSERT_TRUE(JackpotFloorHelper::TryGetRewardForFloor(list, c.floorAfter, target));
        // Whichever floor the egg ends on, it has to be in the first slot there.
        EXPECT_EQ(target->RewardTierPairs[0].Reward->RewardType(), RewardType::Jackpot);
    }
}

TEST(JackpotFloorHelperTest, OnTheEggsOwnFloorTheEggTakesTheLowestValidPair) {
    JackpotFloorHelperTestsFixture fixture;
    fixture.egg->floor = 20;
    // No time has passed since the last ratchet, so the egg stays on 20 and only the trade of
    // places is tested.
    fixture.egg->time = fixture.clock->now;
    std::vector<FloorRewardInfo> list = fixture.List();
    fixture.Helper().InitializeJackpotEggRatcheting(list);
    // The trade is made even though the egg is already on its floor. Its old slot gets a copy of
    // "Feathers 202 5", the highest valid pair, and the egg then overwrites "HardCurrency 201 2",
    // the lowest.
    EXPECT_EQ(Describe(list[2]), (std::vector<std::string>{"Jackpot 1 12", "Feathers 202 5", "Feathers 202 5"}));
}

TEST(JackpotFloorHelperTest, TheRunningCostumeEventsHatsNeverTradePlacesWithTheEgg) {
    JackpotFloorHelperTestsFixture fixture;
    fixture.eventHat->setId = "event";
    // The event's hat now has the lowest tier on floor 5, so the egg has to pass over it and take
    // the slot of the feathers.
    fixture.config.FloorRewardsData[0].RewardTierPairsData = {Pair(1, "Costume", 1, "event"), Pair(2, "Feathers", 52)};
    // Floor 20 sorts to tiers 2, 5, 8, 9 and 12. The event's hat at 9 is nearest to the egg but
    // may not be copied, so the other hat at 8 is the best one left.
    fixture.config.FloorRewardsData[2].RewardTierPairsData.push_back(Pair(9, "Costume", 1, "event"));
    fixture.config.FloorRewardsData[2].RewardTierPairsData.push_back(Pair(8, "Costume", 1, "other"));
    std::vector<FloorRewardInfo> list = fixture.List();
    JackpotFloorHelper helper = fixture.Helper();

    EXPECT_FALSE(helper.IsValidJackpotEggReplacement(list[0].RewardTierPairs[0].Reward));
    EXPECT_FALSE(helper.IsValidJackpotEggReplacement(list[2].RewardTierPairs.back().Reward));  // the jackpot
    EXPECT_TRUE(helper.IsValidJackpotEggReplacement(list[2].RewardTierPairs[2].Reward));       // the other hat
    EXPECT_FALSE(helper.IsValidJackpotEggReplacement(nullptr));

    helper.InitializeJackpotEggRatcheting(list);
    // The event's hat stays first and the egg takes the second slot, so the lowest valid pair need
    // not be the first of the floor.
    EXPECT_EQ(Describe(list[0]), (std::vector<std::string>{"hat 1 1", "Jackpot 1 12"}));
    // The last entry is the egg's former slot, now holding a copy of the other hat together with
    // its tier 8. The event's hat at 9 is still there once.
    EXPECT_EQ(Describe(list[2]),
              (std::vector<std::string>{"HardCurrency 201 2", "Feathers 202 5", "hat 1 8", "hat 1 9", "hat 1 8"}));

    // Without a running event every hat may trade places.
    fixture.eventHat->setId.reset();
    // The same helper now accepts the same reward, so the running event has to be asked for at
    // each check and not remembered from an earlier one.
    EXPECT_TRUE(helper.IsValidJackpotEggReplacement(list[0].RewardTierPairs[0].Reward));
}

TEST(JackpotFloorHelperTest, RatchetStepsAlongTheFloorsAndRenewsTheTime) {
    struct Case {
        int32_t stored;
        bool up;
        int32_t after;
    };
    // A step past either end stays put: 20 up gives 20 and 5 down gives 5. A floor that is not on
    // the ratchet list, whether the unset -1 or 7, goes to the first one, 5, in either direction.
    const Case cases[] = {{5, true, 10}, {10, true, 20}, {20, true, 20}, {20, false, 10},
                          {5, false, 5}, {-1, true, 5},  {-1, false, 5}, {7, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << (c.up ? " up" : " down"));
        JackpotFloorHelperTestsFixture fixture;
        fixture.egg->floor = c.stored;
        fixture.Helper().Ratchet(c.up);
        EXPECT_EQ(fixture.egg->floor, c.after);
        // Holds for the rows where the floor does not change as well: a step that cannot move the
        // egg still restarts the timer.
        EXPECT_EQ(fixture.egg->time, fixture.clock->now);
    }
}

TEST(JackpotFloorHelperTest, RatchetingWhileOffIsRefused) {
    JackpotFloorHelperTestsFixture fixture;
    // Only the switch is turned off. The ratchet floors and the rewards stay valid, so the refusal
    // can come from nothing else.
    fixture.floorConfig.AllowJackpotEggRatcheting = false;
    std::vector<FloorRewardInfo> list = fixture.List();
    JackpotFloorHelper helper = fixture.Helper();
    try {
        helper.InitializeJackpotEggRatcheting(list);
        // Reached only if the call returns normally; without it, a missing exception would let the
        // test pass.
        ADD_FAILURE() << "no exception";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Don't call this when ratcheting is not on!");
    }
    try {
        helper.Ratchet(true);
        ADD_FAILURE() << "no exception";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Don't call this when the feature isn't on!");
    }
    // Both calls have to throw before they store anything, so the player still has no egg floor.
    EXPECT_EQ(fixture.egg->floor, -1);
}

TEST(JackpotFloorHelperTest, ABrokenRatchetConfigurationChangesNothing) {
    struct Case {
        std::vector<int32_t> ratchetFloors;
        std::string warning;
    };
    // In the second row the egg would go to floor 5, which is listed, yet the missing floor 15
    // must stop the set-up. So the whole ratchet list has to be checked before anything is stored
    // or traded.
    const Case cases[] = {
        {{}, "No ratchet floors are configured"},
        {{5, 15, 20}, "no entry for the ratchet floor 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        JackpotFloorHelperTestsFixture fixture;
        fixture.floorConfig.RatchetFloors = c.ratchetFloors;
        const std::vector<FloorRewardInfo> configured = fixture.List();
        // The helper changes the list in place, so an untouched copy is kept for the comparison at
        // the end.
        std::vector<FloorRewardInfo> list = configured;
        JackpotFloorHelper helper = fixture.Helper();
        WarningCapture capture;
        helper.InitializeJackpotEggRatcheting(list);

        ASSERT_EQ(capture.warnings.size(), 1u);
        EXPECT_NE(capture.warnings[0].find(c.warning), std::string::npos);
        EXPECT_EQ(fixture.egg->floor, -1);
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(Describe(list[i]), Describe(configured[i]));
    }
    JackpotFloorHelperTestsFixture fixture;
    fixture.floorConfig.RatchetFloors.clear();
    WarningCapture capture;
    // Unlike the switched-off feature, an empty ratchet list does not throw here: the call warns
    // once and leaves the floor unset.
    fixture.Helper().Ratchet(true);
    EXPECT_EQ(fixture.egg->floor, -1);
    EXPECT_EQ(capture.warnings.size(), 1u);
}

TEST(JackpotFloorHelperTest, AnEggWithoutAPlaceToTradeLeavesTheListAsConfigured) {
    struct Case {
        std::vector<RewardTierPairConfig> floor5;
        std::vector<RewardTierPairConfig> floor20;
        std::string error;
    };
    // In the first row floor 20 has nothing but the event's hat to fill the egg's old slot; in the
    // second, floor 5 has only the event's hat, so there is no slot to put the egg in.
    const Case cases[] = {
        {{Pair(1, "HardCurrency", 51)},
         {Pair(12, "Jackpot", 1), Pair(9, "Costume", 1, "event")},
         "Can't find a non-event hat reward to replace jackpot egg with"},
        {{Pair(1, "Costume", 1, "event")},
         {Pair(12, "Jackpot", 1), Pair(2, "HardCurrency", 201)},
         "Can't find a non-event hat reward to inject jackpot egg in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        JackpotFloorHelperTestsFixture fixture;
        fixture.eventHat->setId = "event";
        fixture.config.FloorRewardsData[0].RewardTierPairsData = c.floor5;
        fixture.config.FloorRewardsData[2].RewardTierPairsData = c.floor20;
        const std::vector<FloorRewardInfo> configured = fixture.List();
        std::vector<FloorRewardInfo> list = configured;
        // Has to exist before the helper runs, since it takes in the errors logged during its
        // lifetime.
        TestSupport::ExpectLoggedErrors expected(c.error);
        fixture.Helper().InitializeJackpotEggRatcheting(list);

        EXPECT_EQ(expected.Count(), 1u);
        // The floor is stored before the trade is tried, so it stays at 5 although the trade
        // fails.
        EXPECT_EQ(fixture.egg->floor, 5);
        // Both slots must be found before either is written. In the second row the filler for
        // floor 20 exists, and writing it first would lose the only egg.
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(Describe(list[i]), Describe(configured[i]));
    }
}

namespace Ev = GameServer::Common::Models::Events;
using GameServer::Common::Models::Costumes::CostumeTierId;

// What the costume controller answers about the running tower costume event and the hats.
class CostumeEvents final : public ITowerCostumeEventHats {
public:
    Events::LiveEventPtr event;
    // Ownership goes by the bird alone and ignores the set, which is enough because the drops in
    // these tests share one set.
    std::set<std::string> ownedBirds;
    bool duplicates = false;
    // Records each set whose tier is looked up, so a test can tell for how many drops the helper
    // got that far.
    std::vector<std::string> tierAsked;

    std::optional<std::string> RunningTowerCostumeEventHatSetId() override { return std::nullopt; }
    Events::LiveEventPtr GetRunningTOFCostumeEvent() override { return event; }
    bool IsPartOwned(const Costumes::CostumePartId& partId) override { return ownedBirds.contains(partId.BirdId); }
    bool CanGetDuplicateRewardForEventCostume(const Costumes::CostumePartId&) override { return duplicates; }
    bool IsEventHat(const std::string&) override { return false; }
    CostumeTierId GetTierIdByCostumeName(const std::string& setId) override {
        tierAsked.push_back(setId);
        return CostumeTierId::Magical;
    }
};

// Magical hats show at rarity 4, any other tier at 1.
class JackpotFloorHelperTestsTiers final : public Costumes::ICostumeTierProvider {
public:
    Flock::CostumeTier GetTier(CostumeTierId tierId) override {
        Flock::CostumeTier tier;
        tier.TierId = tierId;
        // The rarity becomes the tier of the injected pair, which is why the tests expect a 4
        // behind a Crown hat.
        tier.RarityLevelForVisual = tierId == CostumeTierId::Magical ? 4 : 1;
        return tier;
    }
};

class RunningEvents final : public Events::IEventFetcher {
public:
    std::vector<Events::LiveEventPtr> events;

protected:
    // Filters by type only and ignores the flag, so an event is returned whatever its dates are.
    // Whether a shop is still open therefore has to be worked out by the code under test from the
    // end date and the grace period.
    std::vector<Events::LiveEventPtr> GetRunningEventsWhere(
        const std::function<bool(const Events::LiveEvent&)>& isOfType, bool) override {
        std::vector<Events::LiveEventPtr> running;
        for (const auto& event : events)
            if (isOfType(*event)) running.push_back(event);
        return running;
    }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Fills a typed event and then copies only its base part into the shared pointer. What the helper
// sees is therefore a plain Event, with just the settings that are held in the base.
template <class C>
Events::LiveEventPtr MakeEvent(Ev::EventType type, std::shared_ptr<C> configuration, DateTime end, TimeSpan grace) {
    Ev::TypedEvent<C> typed;
    typed.SetId(Runtime::Guid::NewGuid());
    typed.Type = type;
    typed.EndDate = end;
    typed.GracePeriod = grace;
    typed.SetConfiguration(std::move(configuration));
    return std::make_shared<Ev::Event>(static_cast<const Ev::Event&>(typed));
}

// A drop without a floor names no place in the tower, so the injection has to pass over it.
Ev::HatDropInfo JackpotFloorHelperTestsDrop(const std::string& bird, std::optional<int32_t> floor) {
    Ev::HatDropInfo drop;
    drop.BirdId = bird;
    drop.Floor = floor;
    return drop;
}

// The tower list of the fixture above, a "Crown" tower costume event and every bird unlocked but
// "locked".
struct HatFixture {
    // Must stay above the list, which is generated from it during construction. Changes made to
    // the tower's configuration afterwards do not reach that list.
    JackpotFloorHelperTestsFixture tower;
    std::vector<FloorRewardInfo> list = tower.List();
    CostumeEvents costumes;
    RunningEvents events;
    JackpotFloorHelperTestsTiers tiers;
    FakeConfigurationDataProvider<Events::EventCurrencyConfiguration> currency;
    std::vector<std::string> unlocked = {"red", "blue", "green", "pink", "black", "white"};

    // Replaces any earlier costume event. The event ends one day after the fixture's clock and has
    // no grace period.
    void CostumeEvent(std::vector<Ev::HatDropInfo> drops) {
        auto configuration = std::make_shared<Ev::TOFCostumeEventConfiguration>();
        configuration->SetHatSetId("Crown");
        configuration->SetHatDropInfos(std::move(drops));
        costumes.event = MakeEvent(Ev::EventType::TOFCostumeEvent, configuration,
                                   tower.clock->now + TimeSpan::FromDays(1), TimeSpan());
    }
    // A currency event whose shop sells the Crown of `bird`, ending `end` from now with a day of
    // grace.
    void ShopSelling(const std::string& bird, TimeSpan end) {
        auto configuration = std::make_shared<Ev::CurrencyEventConfiguration>();
        Ev::CurrencyShopItemConfiguration item;
        GameServer::Common::Models::Rewards::Reward hat;
        hat.Type = GameServer::Common::Models::Rewards::RewardType::Costume;
        hat.Quantity = 1;
        // The hat is described by two strings in a fixed order, first the set and then the bird.
        hat.RewardData = {"Crown", bird};
        item.Reward = std::move(hat);
        Ev::CurrencyShopConfiguration shop;
        shop.Items.push_back(std::move(item));
        configuration->Shop = std::move(shop);
        // The day of grace is the last day before the end date. An end three days ahead leaves the
        // shop open for two more days, while an end twelve hours ahead means that the grace period
        // has already begun.
        events.events.push_back(
            MakeEvent(Ev::EventType::CurrencyEvent, configuration, tower.clock->now + end, TimeSpan::FromDays(1)));
    }
    // Changes the fixture's list in place. The arguments are read at this moment, so a test sets
    // up its events, birds and switches first.
    void Inject() {
        JackpotFloorHelper::InjectEventHatsIntoConfiguration(list, costumes, events, unlocked, tiers, *tower.clock,
                                                             currency, *tower.factory);
    }
    // The lowest pair of a floor as "set/bird tier" for a hat, else "type amount tier".
    std::string Lowest(int32_t floor) const {
        for (const FloorRewardInfo& info : list) {
            if (info.Floor != floor) continue;
            // Takes the first pair without comparing tiers, so it shows the slot that was lowest
            // when the list was sorted. An injected hat stays there even when its tier 4 is above
            // the next pair's 2. The floor must hold at least one pair.
            const RewardTierPair& pair = info.RewardTierPairs.front();
            // An ordinary reward does not implement the costume interface, so the cast gives null
            // and the text below is used.
            if (const auto* hat = dynamic_cast<const Rewards::ICostumeReward*>(pair.Reward.get()))
                return hat->CostumePartId().SetId + "/" + hat->CostumePartId().BirdId + " " + std::to_string(pair.Tier);
            return pair.Reward->RewardName() + " " + std::to_string(pair.Reward->Amount()) + " " +
                   std::to_string(pair.Tier);
        }
        return "not listed";
    }
};

TEST(JackpotFloorHelperTest, EventHatsTakeTheLowestPairOfTheFloorsTheyName) {
    HatFixture f;
    // Two drops can be placed, on floors 5 and 10. The black one names no floor and the white one
    // names 7, which the list does not have; both are skipped without an error.
    f.CostumeEvent({JackpotFloorHelperTestsDrop("red", 5), JackpotFloorHelperTestsDrop("black", std::nullopt),
                    JackpotFloorHelperTestsDrop("white", 7), JackpotFloorHelperTestsDrop("blue", 10)});
    // The factory has already recorded the rewards of the list itself, so the hats are counted
    // from here.
    const std::size_t generated = f.tower.factory->calls.size();
    f.Inject();

    EXPECT_EQ(f.Lowest(5), "Crown/red 4");
    EXPECT_EQ(f.Lowest(10), "Crown/blue 4");
    EXPECT_EQ(f.Lowest(20), "HardCurrency 201 2");
    EXPECT_EQ(Describe(f.list[0])[1], "Feathers 52 2");  // only the lowest pair changes
    // Two look-ups for four drops: the skipped ones never get as far as the tier.
    EXPECT_EQ(f.costumes.tierAsked, (std::vector<std::string>{"Crown", "Crown"}));
    ASSERT_EQ(f.tower.factory->calls.size(), generated + 2);
    // The hats are made in the order of the drops, so the first new call is the red one for floor
    // 5.
    const Rewards::RewardData& hat = f.tower.factory->calls[generated].data;
    EXPECT_EQ(f.tower.factory->calls[generated].source, RewardSource::RezidEdUrereru);
    EXPECT_EQ(Rewards::Unbox<std::string>(hat.at("RewardType")), "Costume");
    EXPECT_EQ(Rewards::Unbox<int32_t>(hat.at("Amount")), 1);
    const Costumes::CostumePartId part =
        Flock::CostumePartIdDictionary::FromDictionary(Rewards::Unbox<Rewards::RewardData>(hat.at("CostumePartId")));
    EXPECT_EQ(part.SetId, "Crown");
    EXPECT_EQ(part.BirdId, "red");
}

TEST(JackpotFloorHelperTest, AnEventHatIsLeftOutWhenItCannotBeWonInTheTower) {
    struct Case {
        const char* name;
        std::function<void(HatFixture&)> setUp;
        bool injected;
    };
    // Each row changes one thing about the same plain drop, so the result can be put down to that
    // change. The first row changes nothing and shows that the drop would otherwise be placed.
    const Case cases[] = {
        {"a plain drop", [](HatFixture&) {}, true},
        {"no costume event", [](HatFixture& f) { f.costumes.event = nullptr; }, false},
        {"a locked bird", [](HatFixture& f) { f.unlocked = {"red"}; }, false},
        {"sold in the open shop", [](HatFixture& f) { f.ShopSelling("pink", TimeSpan::FromDays(3)); }, false},
        {"another bird's hat in the shop", [](HatFixture& f) { f.ShopSelling("red", TimeSpan::FromDays(3)); }, true},
        {"the shop in its grace period", [](HatFixture& f) { f.ShopSelling("pink", TimeSpan::FromHours(12)); }, true},
        {"currency events off",
         [](HatFixture& f) {
             // The shop is the same as in the row where the hat is left out. With currency events
             // switched off it no longer counts, so the hat goes into the tower.
             f.ShopSelling("pink", TimeSpan::FromDays(3));
             f.currency.value.AllowCurrencyEvent = false;
         },
         true},
        {"owned, no duplicates", [](HatFixture& f) { f.costumes.ownedBirds = {"pink"}; }, false},
        {"owned, duplicates allowed",
         [](HatFixture& f) {
             f.costumes.ownedBirds = {"pink"};
             // Owning the bird's hat blocks the drop only while duplicates are refused; this
             // switch alone turns the result of the row above.
             f.costumes.duplicates = true;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HatFixture f;
        // Comes before the row's own set-up, which may then take the event away again.
        f.CostumeEvent({JackpotFloorHelperTestsDrop("pink", 10)});
        c.setUp(f);
        f.Inject();
        // A hat that is left out must leave the configured lowest pair of floor 10 exactly as it
        // was, both reward and tier.
        EXPECT_EQ(f.Lowest(10), c.injected ? "Crown/pink 4" : "HardCurrency 101 1");
        // No drop names floor 5, so it keeps its configured pair in each row.
        EXPECT_EQ(f.Lowest(5), "HardCurrency 51 1");
    }
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
