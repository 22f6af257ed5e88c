/*
 * Follows feather meters through their life: collecting, filling up, ending early and being handed
 * out, with the real controller logic run against a FeatherMeterWorld. Most tests add an event to
 * the world, feed an accumulator from MakeAccumulator and then look at three places: the returned
 * result, the birds added to guestBirds and the rewards registered with the fake reward system.
 * Ending the events switches the same calls to their after-the-end behaviour. The remaining tests
 * check the reward providers, the minimum level and an unreadable configuration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tests/EngineTestSupport.h"
#include "events/content/event_button/EventButtonControllers.h"
#include "events/content/feather_meter/FeatherMeterAccumulator.h"
#include "events/content/feather_meter/FeatherMeterExpiredUnlocker.h"
#include "events/content/feather_meter/FeatherMeterRewards.h"
#include "events/content/feather_meter/tests/FeatherMeterTestSupport.h"
#include "player/controller/PlayerController.h"
#include "player/sections/game/deck/PrioritizedGuestBirds.h"
#include "rewards/factories/CostumeAndFeatherRewardFactories.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Events::FeatherMeter::Testing {
namespace {

using FeatherMeterEventTestsSource = TestModels::Rewards::RewardSource;
using FeatherMeterEventTestsType = TestModels::Rewards::RewardType;

class FeatherMeterEventTestsLocked final : public Cards::IPrioritizedGuestBirdUnlockController {
public:
    bool HasUnlockableGuestBird() override { return false; }
    bool HasUnlockablePrioritizedGuestBird() override { return false; }
    bool HasPrioritizedGuestBirdKey() override { return false; }
    bool HasRegularGuestBirdKey() override { return false; }
    // The one answer that matters here: the expired unlocker takes its candidate birds from this
    // list, while the fixed answers around it only fill out the interface.
    std::vector<std::string> GetLockedPrioritizedBirds() override { return birds; }
    int32_t GetNumberOfPrioritizedGuestBirdKeys() override { return 0; }
    std::vector<std::string> birds;
};

class FeatherMeterEventTestsUnlocked final : public Player::IPlayerUnlockedBirds {
public:
    // No bird counts as unlocked, so whether the identifier provider names the bird or falls back
    // depends on the running event alone.
    bool UnlockedBird(const std::string&) override { return false; }
};

class FeatherMeterEventTestsFallback final : public Rewards::Factories::IFeatherRewardIdentifierProvider {
public:
    // A fixed word that is no bird id, so the test can tell a fallback from the meter's own
    // answer.
    std::string GetIdentifierForFeatherReward(const std::string&) override { return "Fallback"; }
};

class FeatherMeterEventTest : public ::testing::Test {
protected:
    // Takes world.controller as it is at the time of the call, so a test that swaps the controller
    // has to do so before calling this.
    std::shared_ptr<FeatherMeterAccumulator> MakeAccumulator() {
        return std::make_shared<FeatherMeterAccumulator>(world.controller, guestBirds, rewardSystem,
                                                         std::make_shared<FeatherMeterRewardProvider>(factory),
                                                         std::make_shared<FeatherMeterBonusRewardProvider>(converter));
    }
    // Renders the registered rewards in order as "type amount identifier", for example "feathers
    // 130 Lyssa". A reward with another source than FeatherMeter, or with its first flag set, gets
    // a suffix that makes the comparison fail.
    std::vector<std::string> Registered() const {
        std::vector<std::string> all;
        for (const auto& entry : rewardSystem->registered) {
            auto* reward = dynamic_cast<FeatherMeterTestsReward*>(entry.reward.get());
            all.push_back(
                std::string(reward->RewardType() == FeatherMeterEventTestsType::Feathers ? "feathers " : "gems ") +
                std::to_string(reward->Amount()) + " " + reward->Identifier() +
                (entry.source == FeatherMeterEventTestsSource::FeatherMeter && !entry.first ? "" : " (wrong source)"));
        }
        return all;
    }

    FeatherMeterWorld world;
    std::shared_ptr<FeatherMeterTestsGuestBirds> guestBirds = std::make_shared<FeatherMeterTestsGuestBirds>();
    std::shared_ptr<FeatherMeterTestsRewardSystem> rewardSystem = std::make_shared<FeatherMeterTestsRewardSystem>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = FeatherMeterTestsRewardFactory();
    std::shared_ptr<FeatherMeterTestsConverter> converter = std::make_shared<FeatherMeterTestsConverter>();
};

TEST_F(FeatherMeterEventTest, AFullMeterUnlocksTheBirdWithAllItsFeathersAndTheBonusRewardsInOrder) {
    struct Case {
        const char* name;
        int32_t first, second;
        bool unlocked;
    };
    // The requirement is 100, so the sums 99, 100 and 130 lie just below it, on it and beyond it.
    for (const Case& c :
         {Case{"one short", 60, 39, false}, Case{"exactly full", 60, 40, true}, Case{"overshoot", 60, 70, true}}) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty meter; with a shared one, the 99 feathers of the first case
        // would already count towards the second. The fixture's world takes over the fresh meters
        // and controller before MakeAccumulator reads them.
        FeatherMeterWorld fresh;
        world.meters = fresh.meters;
        world.controller = fresh.controller;
        fresh.AddEvent("Lyssa", 100);
        // These two fakes belong to the fixture and outlive a case, so what the previous case
        // recorded has to go first.
        guestBirds->added.clear();
        rewardSystem->registered.clear();
        auto accumulator = MakeAccumulator();

        // The first 60 feathers never fill the meter, so any unlock must come from the second
        // call.
        ASSERT_TRUE(accumulator->Accumulate("Lyssa", c.first).has_value());
        auto result = accumulator->Accumulate("Lyssa", c.second);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->PreviousAccumulatedAmount, c.first);
        EXPECT_EQ(result->CurrentAccumulatedAmount, c.first + c.second);
        EXPECT_EQ(result->Required, 100);
        EXPECT_EQ(result->BirdWasUnlocked, c.unlocked);
        // At 99 of 100 neither the bird nor any reward may be handed out, the bonus included.
        if (!c.unlocked) {
            EXPECT_TRUE(guestBirds->added.empty());
            EXPECT_TRUE(rewardSystem->registered.empty());
            continue;
        }
        ASSERT_EQ(guestBirds->added.size(), 1u);
        EXPECT_EQ(guestBirds->added[0].first, "Lyssa");
        EXPECT_EQ(static_cast<int32_t>(guestBirds->added[0].second), 5);
        // The reward carries the full sum and is not cut at the requirement: 60 and 70 give 130
        // feathers, not 100.
        const std::string whole = "feathers " + std::to_string(c.first + c.second) + " Lyssa";
        // Order counts: the collected feathers come first, then the bonus rewards of 40 feathers
        // and 5 gems.
        EXPECT_EQ(Registered(), (std::vector<std::string>{whole, "feathers 40 Lyssa", "gems 5 "}));
        EXPECT_TRUE(fresh.meters->EventDatas[0]->HasParticipated);
    }
}

TEST_F(FeatherMeterEventTest, TheFeatherRewardIgnoresEveryEventAndComesFromTheFeatherMeter) {
    FeatherMeterRewardProvider provider(factory);
    Content::FeatherMeterEventData record;
    record.FeathersAccumulated = 75;
    Rewards::RewardList rewards = provider.CreateRewards(record, "Lyssa");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->Amount(), 75);
    ASSERT_EQ(factory->calls.size(), 1u);
    const Rewards::RewardData& data = factory->calls[0].data;
    const auto source = factory->calls[0].source;
    // Compares the number and not the enum name, so renumbering the enum is caught here.
    EXPECT_EQ(static_cast<int32_t>(source), 54);
    EXPECT_EQ(Rewards::Unbox<std::string>(data.find("RewardType")->second), "Feathers");
    EXPECT_EQ(Rewards::Unbox<std::string>(data.find("Identifier")->second), "Lyssa");
    // The exclusions travel as a nested dictionary inside the reward data, so they are unboxed and
    // parsed back before being compared.
    auto exclusions = Rewards::Unbox<Rewards::RewardData>(data.find("ExcludeEvents")->second);
    EXPECT_EQ(ExcludeEventConfiguration::FromDictionary(exclusions), ExcludeEventConfiguration::CreateExcludeAll());
}

TEST_F(FeatherMeterEventTest, TheBonusFeatherAmountIsTheBirdsFeatherRewardAndZeroWithALogWithoutOne) {
    FeatherMeterBonusRewardProvider provider(converter);
    FeatherMeterConfiguration configuration;
    configuration.BirdIdentifier = "Lyssa";
    // The entry for the other bird comes first with a different amount, so taking the first
    // feather reward would give 12, and adding them up would give 52.
    configuration.BonusRewards = {{FeatherMeterEventTestsType::Feathers, 12, {"Other"}},
                                  {FeatherMeterEventTestsType::Feathers, 40, {"Lyssa"}}};
    EXPECT_EQ(provider.GetFeatherRewardAmount(configuration), 40);
    // Two entries show that both configured rewards go through the converter, not just the one
    // that matches the bird.
    EXPECT_EQ(converter->sources,
              (std::vector<FeatherMeterEventTestsSource>{FeatherMeterEventTestsSource::FeatherMeter,
                                                         FeatherMeterEventTestsSource::FeatherMeter}));
    EXPECT_EQ(converter->exclusions.front(), ExcludeEventConfiguration::CreateExcludeAll());

    // With only gems left there is no feather reward to find. The expectation is set up before the
    // call so that it is in place when the error is logged.
    configuration.BonusRewards = {{FeatherMeterEventTestsType::HardCurrency, 5, {}}};
    TestSupport::ExpectLoggedErrors expected("No Lyssa feather reward available.");
    EXPECT_EQ(provider.GetFeatherRewardAmount(configuration), 0);
}

TEST_F(FeatherMeterEventTest, BelowTheMinimumSagaLevelTheBirdHasNoEventButtonOrMeterAndRewardsFallBack) {
    // The third argument is the minimum level; the world's progress starts below 11, so the event
    // exists but does not count as running for this player.
    Events::SourceEventPtr event = world.AddEvent("Lyssa", 100, 11);
    Rewards::Factories::FeatherMeterIdentifierProvider identifiers(std::make_shared<FeatherMeterEventTestsFallback>(),
                                                                   world.controller,
                                                                   std::make_shared<FeatherMeterEventTestsUnlocked>());

    EXPECT_FALSE(world.controller->HasRunningEvent("Lyssa"));
    EXPECT_FALSE(Content::FeatherMeterEventButtonController(event, world.controller).CanDisplayEventButton());
    EXPECT_EQ(identifiers.GetIdentifierForFeatherReward("Lyssa"), "Fallback");
    // The feathers are refused with an empty result, which is different from a result that shows
    // no progress.
    EXPECT_FALSE(MakeAccumulator()->Accumulate("Lyssa", 30).has_value());

    // Reaching exactly level 11 is enough. The identifier provider is the same object as before,
    // so it has to ask the controller each time and not keep its first answer.
    world.progress->SetLastLevelUnlocked(11);
    EXPECT_TRUE(world.controller->IsEventRunningFor("Lyssa"));
    EXPECT_TRUE(Content::FeatherMeterEventButtonController(event, world.controller).CanDisplayEventButton());
    EXPECT_EQ(identifiers.GetIdentifierForFeatherReward("Lyssa"), "Lyssa");
}

TEST_F(FeatherMeterEventTest, ATabOnlyParticipantGetsTheBirdAfterTheEndWithoutFeathersOrBonus) {
    Events::SourceEventPtr event = world.AddEvent("Lyssa", 100);
    // Marking the event as seen also stores its end date and requirement in the record, and the
    // checks below read them from there.
    auto seen = world.controller->SetEventSeen(event->ToEvent<FeatherMeterConfiguration>());
    EXPECT_TRUE(seen->HasParticipated);
    EXPECT_EQ(seen->EndDate, event->EndDate);
    EXPECT_EQ(seen->MeterRequirement, 100);
    auto locked = std::make_shared<FeatherMeterEventTestsLocked>();
    // The other bird is listed first but has no participation, so the unlocker has to pass over it
    // to reach Lyssa.
    locked->birds = {"Other", "Lyssa"};
    FeatherMeterExpiredUnlocker unlocker(locked, world.controller);
    // While the event still runs nothing has expired, even though the bird is locked and the
    // player took part.
    EXPECT_FALSE(unlocker.GetExpiredUnlock().has_value());

    world.EndEvents();
    auto unlock = unlocker.GetExpiredUnlock();
    ASSERT_TRUE(unlock.has_value());
    EXPECT_EQ(unlock->BirdId, "Lyssa");
    EXPECT_EQ(unlock->EventData, seen);

    // The 25 new feathers are not added once the event is over. The bird is still unlocked, but
    // the meter stands at 0, so no feather reward is registered.
    auto result = MakeAccumulator()->Accumulate("Lyssa", 25);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->BirdWasUnlocked);
    EXPECT_EQ(result->CurrentAccumulatedAmount, 0);
    ASSERT_EQ(guestBirds->added.size(), 1u);
    EXPECT_TRUE(rewardSystem->registered.empty());
}

TEST_F(FeatherMeterEventTest, AfterTheEndACollectorsNextRewardUnlocksWithTheMeterAsItStood) {
    world.AddEvent("Lyssa", 100);
    auto accumulator = MakeAccumulator();
    accumulator->Accumulate("Lyssa", 30);
    world.EndEvents();

    // The late 25 feathers trigger the unlock but do not count: the meter stays at 30 of 100, and
    // those 30 are the only reward, without the bonus of a full meter.
    auto result = accumulator->Accumulate("Lyssa", 25);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->PreviousAccumulatedAmount, 30);
    EXPECT_EQ(result->CurrentAccumulatedAmount, 30);
    EXPECT_TRUE(result->BirdWasUnlocked);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"feathers 30 Lyssa"}));
    // A bird nobody took part for keeps nothing, and asking made its record.
    EXPECT_FALSE(accumulator->Accumulate("Stranger", 10).has_value());
    EXPECT_EQ(world.meters->EventDatas.size(), 2u);
}

TEST_F(FeatherMeterEventTest, AnEventWhoseConfigurationCannotBeReadIsSkippedWithAnErrorLine) {
    // The broken entry, JSON cut off after a key, is added ahead of the good one, so the search
    // has to get past it to find Lyssa.
    world.events.Add(TestModels::Events::EventType::GamePlayFeatherMeter, R"({"BirdIdentifier":)");
    world.AddEvent("Lyssa", 100);
    TestSupport::ExpectLoggedErrors expected("unreadable configuration");
    std::shared_ptr<const FeatherMeterEvent> running = world.controller->GetRunningEvent("Lyssa");
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->Configuration()->MeterRequirement, 100);
    // At least one line, since the test does not fix how often the configuration is read.
    EXPECT_GE(expected.Count(), 1u);
}

TEST_F(FeatherMeterEventTest, AMeterNearTheLargestCountStaysThereInsteadOfWrapping) {
    world.AddEvent("Lyssa", 2147483647);
    auto accumulator = MakeAccumulator();
    accumulator->Accumulate("Lyssa", 2147483640);
    // The first call leaves the meter 7 short of the int32_t maximum, so adding 100 would
    // overflow. The sum has to stop at 2147483647, which is also the requirement, and so the bird
    // unlocks.
    auto result = accumulator->Accumulate("Lyssa", 100);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->CurrentAccumulatedAmount, 2147483647);
    EXPECT_TRUE(result->BirdWasUnlocked);
}

}  // namespace
}  // namespace Brask::Tezra::Events::FeatherMeter::Testing
