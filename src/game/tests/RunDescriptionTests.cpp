/*
 * Checks run descriptions and the data beside them: cloning a description with new seeds, reading
 * typed metadata, and the state of a freshly made spell campaign. The clone test fills a
 * description with stub strategies, clones it and compares the two, which sorts the checked fields
 * into those carried over, those replaced by the argument and those reset. The other tests build
 * their own data and share no state with it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/birds/RunConfig.h"
#include "game/orchestration/runs/BonusRunCompletedScreen.h"
#include "game/orchestration/runs/BrandedSpellData.h"
#include "game/orchestration/runs/StartEventRunInfo.h"

namespace Brask::Tezra::GameStates {
namespace {

// Logic, Outcome and Pickups do nothing because the clone test compares pointers only; distinct
// objects are enough to tell a shared strategy from a dropped one.
class Logic final : public IRunLogic {};
class Outcome final : public IRunOutcome {};
class Pickups final : public Run::IRunPickupHandler {
public:
    void SpawnPickups(::Engine::GameObject&) override {}
};

TEST(StartEventRunInfoTests, ACloneSharesTheStrategiesAndPlaysTheNewSeedsWithFreshMetadata) {
    StartEventRunInfo info;
    EXPECT_TRUE(info.UseUniqueTowersPerRoom);
    EXPECT_TRUE(info.EventId.empty());
    info.EventId = "event-1";
    info.EventType = EventRunType::ScoreEvent;
    info.RunLogic = std::make_shared<Logic>();
    info.RunOutcome = std::make_shared<Outcome>();
    info.RunPickupHandler = std::make_shared<Pickups>();
    info.Metadata["HighScore"] = int32_t{1200};
    info.ActiveModifierEvents.push_back(GameServer::Common::Models::Events::EventType::BigDayEvent);
    info.TotalLevelNumber = 42;
    info.RestartAllowed = true;
    info.RandomizationSeeds = {Run::RunSeed(1)};

    // The cast gives null unless the clone is itself a StartEventRunInfo, so it also proves that
    // the event type survives cloning. ASSERT then stops the test before a null pointer is
    // dereferenced.
    auto cloned = std::dynamic_pointer_cast<StartEventRunInfo>(info.CreateCloneWithNewSeed({Run::RunSeed(7)}));
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->RunLogic, info.RunLogic);
    EXPECT_EQ(cloned->RunOutcome, info.RunOutcome);
    EXPECT_EQ(cloned->EventId, "event-1");
    EXPECT_EQ(cloned->EventType, EventRunType::ScoreEvent);
    EXPECT_EQ(cloned->TotalLevelNumber, 42);
    EXPECT_TRUE(cloned->RestartAllowed);
    ASSERT_EQ(cloned->RandomizationSeeds.size(), 1u);
    EXPECT_EQ(cloned->RandomizationSeeds[0], Run::RunSeed(7));
    EXPECT_TRUE(cloned->Metadata.empty());
    EXPECT_TRUE(cloned->ActiveModifierEvents.empty());
    EXPECT_EQ(cloned->RunPickupHandler, nullptr);

    // The plain description leaves out the pickup handler too.
    Run::StartRunInfo plain;
    plain.RunPickupHandler = info.RunPickupHandler;
    plain.TotalLevelNumber = 3;
    // An empty seed list is accepted, and the level number 3 still carries over.
    auto plainClone = plain.CreateCloneWithNewSeed({});
    EXPECT_EQ(plainClone->RunPickupHandler, nullptr);
    EXPECT_EQ(plainClone->TotalLevelNumber, 3);
}

TEST(MetadataTests, ReadersSeeAValueOnlyUnderItsKeyAndOfItsKind) {
    Metadata metadata{{"HighScore", int32_t{5}}, {"level_id", std::string("3")}};
    ASSERT_NE(TryGetMetadata<int32_t>(metadata, "HighScore"), nullptr);
    EXPECT_EQ(*TryGetMetadata<int32_t>(metadata, "HighScore"), 5);
    // An int32_t asked for as a string gives null, not converted text. An absent key gives null as
    // well, so a reader can't tell the two cases apart.
    EXPECT_EQ(TryGetMetadata<std::string>(metadata, "HighScore"), nullptr);
    EXPECT_EQ(TryGetMetadata<int32_t>(metadata, "EndDate"), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::GameStates {
namespace {

TEST(BrandedSpellDataTests, ACampaignIsMadeWithItsSpellBrandingAndThreeSeparatePopups) {
    BrandedSpellData campaign;
    ASSERT_TRUE(campaign.spellData && campaign.eventPopup && campaign.infoPopup && campaign.payoffPopup);
    EXPECT_NE(campaign.eventPopup, campaign.infoPopup);
    EXPECT_NE(campaign.infoPopup, campaign.payoffPopup);
    EXPECT_TRUE(campaign.assets.empty());
    EXPECT_FALSE(campaign.useLocalization);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
