// The flock view's data for the local player and for a recorded opponent run.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "competitive/arena/FlockViewData.h"

namespace Brask::Tezra::Competitive::Arena {
namespace {

using Tier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

// Stands in for the live player state. Tests change its fields between enumerations to see whether
// the view data reads them afresh.
struct FlockViewDataTestsPlayer {
    std::unordered_map<std::string, int32_t> levels{{"red", 5}, {"bomb", 3}};
    std::unordered_map<std::string, int32_t> power{{"red", 12}, {"bomb", 3}};
    std::set<std::string> unlocked{"red", "bomb"};
    std::set<std::string> boosted{"red"};
    std::set<std::string> ruleBreaking{"chuck"};
    // The pair is the costume set and the bird; bomb's empty set makes its part invalid.
    std::unordered_map<std::string, Costumes::CostumePartId> equipped{{"red", {"Pirate", "red"}},
                                                                      {"bomb", {"", "bomb"}}};
    int32_t hatchling = 4;

    // The callbacks capture this, so the player must outlive the provider and any data still being
    // enumerated from it.
    FlockViewDataProvider Provider() {
        FlockViewPlayerSources s;
        s.CardLevels = [this] { return levels; };
        // at() throws for an unknown id. A bird without a card, such as chuck at first, must
        // therefore get its zero bonus without this being asked.
        s.TotalFlockPower = [this](const std::string& id) { return power.at(id); };
        s.IsBirdPowerBoosted = [this](const std::string& id) { return boosted.count(id) > 0; };
        s.IsRuleBreaking = [this](const std::string& id) { return ruleBreaking.count(id) > 0; };
        s.IsBirdUnlocked = [this](const std::string& id) { return unlocked.count(id) > 0; };
        s.EquippedCostume = [this](const std::string& id) {
            const auto found = equipped.find(id);
            return found == equipped.end() ? Costumes::CostumePartId() : found->second;
        };
        s.OwnedEvolutionTier = [](const Costumes::CostumePartId&) { return std::optional<Tier>(Tier::Upgraded); };
        s.HatchlingLevel = [this] { return hatchling; };
        s.SlingshotLevel = [] { return 2; };
        return FlockViewDataProvider(std::move(s));
    }
};

TEST(FlockViewData, TheLocalPlayersFlockReadsCardsLocksAndHats) {
    FlockViewDataTestsPlayer player;
    FlockViewDataProvider provider = player.Provider();
    const FlockViewData data = provider.GetLocalPlayerViewDataForFlock({"red", "chuck", "bomb"});

    // The bonus is total power less card level: 12 - 5 = 7 for red and 3 - 3 = 0 for bomb. Entries
    // keep the order of the requested flock, and a locked bird still gets one.
    EXPECT_EQ(data.Birds.Enumerate(),
              (std::vector<FlockViewBirdData>{
                  {"red", 5, 7, true, false}, {"chuck", 0, 0, false, true}, {"bomb", 3, 0, false, false}}));
    EXPECT_EQ(data.LockedBirdIds.Enumerate(), (std::vector<std::string>{"chuck"}));
    // Only valid parts give an entry (bomb's has no set).
    EXPECT_EQ(data.Costumes.Enumerate(),
              (std::vector<FlockViewCostumeData>{{Costumes::CostumePartId("Pirate", "red"), Tier::Upgraded}}));
    EXPECT_EQ(data.HatchlingLevel, 4);
    EXPECT_EQ(data.SlingshotLevel, 2);

    // A second enumeration reads the player again: an upgrade and an unlock in between show.
    player.levels["red"] = 6;
    player.levels["chuck"] = 1;
    // Once chuck has a card its total power is looked up, so the entry has to exist before the
    // next enumeration.
    player.power["chuck"] = 2;
    player.unlocked.insert("chuck");
    EXPECT_EQ(data.Birds.Enumerate()[0].Level, 6);
    // Power stays at 12 while the level rises to 6, so the bonus drops from 7 to 6.
    EXPECT_EQ(data.Birds.Enumerate()[0].BonusMultiplier, 6);
    EXPECT_EQ(data.Birds.Enumerate()[1], (FlockViewBirdData{"chuck", 1, 1, false, true}));
    EXPECT_TRUE(data.LockedBirdIds.Enumerate().empty());
}

TEST(FlockViewData, ARecordingShowsOnlyTheBirdsItHasDataFor) {
    ArenaRunRecording recording;
    ArenaBirdData red;
    red.CardLevel = 9;
    red.BonusMultiplier = 4;
    red.IsBoosted = true;
    red.CostumeId = "Pirate";
    red.CostumeEvolutionTier = Tier::Final;
    recording.AllBirds.insert_or_assign("red", red);
    recording.AllBirds.insert_or_assign("bomb", ArenaBirdData{});
    // The ghost bird has no entry in AllBirds and is dropped. The rest follow this list, so bomb
    // precedes red although red was recorded first.
    recording.BirdsBroughtIntoRun = {"ghost", "bomb", "red"};
    recording.HatchlingLevel = 7;
    recording.SlingshotLevel = 3;

    FlockViewDataTestsPlayer player;
    // The provider is a temporary that is gone after this statement, so the enumerations below
    // must work without it.
    const FlockViewData data = player.Provider().GetFromRunRecording(recording);
    // The local player has red at level 5 with a bonus of 7; getting 9 and 4 shows that the
    // recording is the source.
    EXPECT_EQ(data.Birds.Enumerate(),
              (std::vector<FlockViewBirdData>{{"bomb", 0, 0, false, false}, {"red", 9, 4, true, false}}));
    // Every recorded bird gives a hat entry, an empty costume id included.
    EXPECT_EQ(data.Costumes.Enumerate(),
              (std::vector<FlockViewCostumeData>{{Costumes::CostumePartId("", "bomb"), Tier::Basic},
                                                 {Costumes::CostumePartId("Pirate", "red"), Tier::Final}}));
    // A recording yields no locked birds, even for birds the local player does not own.
    EXPECT_TRUE(data.LockedBirdIds.Enumerate().empty());
    EXPECT_EQ(data.HatchlingLevel, 7);
    EXPECT_EQ(data.SlingshotLevel, 3);
}

}  // namespace
}  // namespace Brask::Tezra::Competitive::Arena
