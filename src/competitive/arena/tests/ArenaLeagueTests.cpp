// League order and the league record's wire form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competitive/arena/ArenaLeagueSorting.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"

namespace {

using namespace Brask::Tezra::Competitive::Arena;
using Brask::Tezra::GameServer::Common::WireJsonSettings;

// Builds a league with just the fields the sorting looks at, plus a demotion threshold. The
// threshold is always assigned, 0 by default, and serves to tell apart leagues whose name and rank
// are equal.
ArenaLeague League(LeagueName name, int rank, int demotion = 0) {
    ArenaLeague league;
    league.Name = name;
    league.Rank = rank;
    league.DemotionThreshold = demotion;
    return league;
}

// Reduces each league to its "Name_Rank" text so that a whole order can be compared at once.
// Thresholds do not show in it, so the stability check below reads them directly.
std::vector<std::string> ArenaLeagueTestsTexts(const std::vector<ArenaLeague>& leagues) {
    std::vector<std::string> out;
    for (const auto& league : leagues) out.push_back(league.ToString());
    return out;
}

// Names are ordered by their place in the enum and not alphabetically: Vanilla precedes Bronze.
// Rank decides only within one name, which puts Gold_1 before Gold_2.
TEST(ArenaLeagueSorting, OrdersByNameThenRankStablyWithoutTouchingTheInput) {
    const std::vector<ArenaLeague> input{League(LeagueName::Gold, 2), League(LeagueName::Bronze, 1),
                                         League(LeagueName::Master, 1), League(LeagueName::Gold, 1),
                                         League(LeagueName::Vanilla, 3)};
    EXPECT_EQ(ArenaLeagueTestsTexts(ArenaLeagueSorting::DefaultOrder(input)),
              (std::vector<std::string>{"Vanilla_3", "Bronze_1", "Gold_1", "Gold_2", "Master_1"}));
    EXPECT_EQ(ArenaLeagueTestsTexts(input),
              (std::vector<std::string>{"Gold_2", "Bronze_1", "Master_1", "Gold_1", "Vanilla_3"}));

    // Equal name and rank: told apart by their thresholds, in input order.
    const auto same = ArenaLeagueSorting::DefaultOrder(
        {League(LeagueName::Silver, 1, 30), League(LeagueName::Bronze, 1, 5), League(LeagueName::Silver, 1, 10)});
    ASSERT_EQ(same.size(), 3u);
    // Bronze moves to index 0 and the two Silver leagues keep their input order, 30 before 10. A
    // sort that broke ties by threshold would swap them.
    EXPECT_EQ(same[1].DemotionThreshold, 30);
    EXPECT_EQ(same[2].DemotionThreshold, 10);

    EXPECT_TRUE(ArenaLeagueSorting::DefaultOrder({}).empty());
}

TEST(ArenaLeague, WritesNamesAndLeavesAbsentThresholdsOut) {
    ArenaLeague league = League(LeagueName::Diamond, 2, 1800);
    league.MinFlockPower = 400;
    const std::string text = Runtime::Json::Serialize(league, WireJsonSettings);
    // The exact text fixes the member order, writes the league as a name instead of a number, and
    // has no key for the unset PromotionThreshold and MaxFlockPower.
    EXPECT_EQ(text, R"({"Name":"Diamond","Rank":2,"DemotionThreshold":1800,"MinFlockPower":400})");

    league.PromotionThreshold = 2000;
    const auto back =
        Runtime::Json::Deserialize<ArenaLeague>(Runtime::Json::Serialize(league, WireJsonSettings), WireJsonSettings);
    EXPECT_EQ(back.Name, LeagueName::Diamond);
    EXPECT_EQ(back.PromotionThreshold, 2000);
    // A key missing from the text reads back as an empty optional, so "no threshold" stays
    // distinct from a threshold of 0.
    EXPECT_FALSE(back.MaxFlockPower.has_value());
}

}  // namespace
