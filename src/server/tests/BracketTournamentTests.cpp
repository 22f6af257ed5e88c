// The bracket layout of a knock-out tournament (round ranges, lazy match
// sequences, a player's slot in a round) and the JSON form of its records.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/time/DateTime.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/events/bracket_tournament/BracketTournamentCompleteContext.h"
#include "server/model/events/bracket_tournament/BracketTournamentEventConfiguration.h"
#include "server/model/events/bracket_tournament/BracketTournamentProgress.h"
#include "server/model/events/bracket_tournament/BracketTournamentRequests.h"

namespace {

using namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament;
using Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::Extensions::BracketTournamentExtensions;
using Brask::Tezra::GameServer::Common::Models::Players::PublicPlayer;
using ::testing::HasSubstr;
namespace Bodies = Brask::Tezra::GameServer::Common::Http::Events::BracketTournament;
using Brask::Tezra::GameServer::Common::EventPayloadJsonSettings;
using Brask::Tezra::GameServer::Common::WireJsonSettings;
using Brask::Tezra::GameServer::Common::Models::Events::BracketTournamentEventConfiguration;

// Lower-case, hyphenated Guid text, the form in which a Guid is written to JSON, so the expected
// strings can be built from it directly.
const char* const TicketText = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Sixteen players; slot i holds player i % 16 with score 100 + i.
BracketTournamentProgress ProgressOf(BracketTournamentState state, int slots) {
    BracketTournamentProgress progress;
    progress.State = state;
    for (int i = 0; i < 16; ++i) {
        PublicPlayer player;
        player.PlayerId = "p" + std::to_string(i);
        progress.Players.push_back(player);
    }
    for (int i = 0; i < slots; ++i) progress.BracketScores.push_back({i % 16, 100 + i});
    return progress;
}

// The match sequences are lazy, so their range checks run inside this loop and not where the
// sequence was requested. The forwarding reference accepts both a temporary and a moved sequence.
template <class G>
std::vector<BracketMatch> Walk(G&& generator) {
    std::vector<BracketMatch> matches;
    for (const BracketMatch& match : generator) matches.push_back(match);
    return matches;
}

// Catches only ArgumentOutOfRangeException; another exception passes through and fails the test.
// When nothing is thrown it returns a text that the expected message parts do not match.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        return error.what();
    }
    return "no error";
}

TEST(BracketTournament, RoundRangesFollowTheSlotLayout) {
    // Each range is half-open and half as long as the one before: 16, 8, 4 and 2 slots, 30
    // together. With two slots to a match, that makes 8, 4, 2 and 1 matches.
    const std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> rounds{
        {1, {0, 16}}, {2, {16, 24}}, {3, {24, 28}}, {4, {28, 30}}};
    for (const auto& [round, range] : rounds) {
        EXPECT_EQ(BracketTournamentProgress::GetStartEndIndicesForMatches(round), range) << round;
    }
    // Zero and five lie just outside the valid rounds.
    for (int32_t round : {0, 5, -1}) {
        EXPECT_THAT(
            MessageOf([round] { BracketTournamentProgress::GetStartEndIndicesForMatches(round); }),
            HasSubstr("Round argument must be in range [1, 4]. Received " + std::to_string(round) + " instead."));
    }
}

TEST(BracketTournament, RoundsAreListedFromTheirStateOn) {
    // 24 slots are the 16 of round 1 and the 8 of round 2, just what this state needs.
    const BracketTournamentProgress progress = ProgressOf(BracketTournamentState::Round2, 24);
    const std::vector<BracketMatch> round1 = Walk(progress.GetRound1Matches());
    ASSERT_EQ(round1.size(), 8u);
    // Match 1 takes slots 2 and 3, so its sides are players p2 and p3 with scores 102 and 103.
    EXPECT_EQ(round1[1].PlayerA.first.PlayerId, "p2");
    EXPECT_EQ(round1[1].PlayerA.second, 102);
    EXPECT_EQ(round1[1].PlayerB.first.PlayerId, "p3");
    EXPECT_EQ(round1[1].PlayerB.second, 103);
    const std::vector<BracketMatch> round2 = Walk(progress.GetRound2Matches());
    ASSERT_EQ(round2.size(), 4u);
    // Round 2 begins at slot 16, hence 100 + 16.
    EXPECT_EQ(round2[0].PlayerA.second, 116);
    // Slots 24 and up do not exist here, yet there is no error: a round later than the state is
    // left empty before its range is checked.
    EXPECT_TRUE(Walk(progress.GetRound3Matches()).empty());
    EXPECT_TRUE(Walk(progress.GetRound4Matches()).empty());

    // The grace period still lists the final, the one match in slots 28 and 29.
    const BracketTournamentProgress done = ProgressOf(BracketTournamentState::GracePeriod, 30);
    EXPECT_EQ(Walk(done.GetRound4Matches()).size(), 1u);
}

TEST(BracketTournament, BadRangeFailsOnFirstAdvanceOnly) {
    // The state has reached round 3, which needs slots 24 to 27, but the bracket ends at slot 23.
    // Unlike a round still to come, this is an error.
    const BracketTournamentProgress progress = ProgressOf(BracketTournamentState::Round3, 24);
    auto round3 = progress.GetRound3Matches();  // not walked yet: no error
    EXPECT_THAT(MessageOf([&] { Walk(std::move(round3)); }),
                HasSubstr("Invalid argument indices: startIndex = 24 endIndex = 28 in a list of 24 bracket scores"));
    // A start beyond the end is refused even though both indices lie within the 24 scores.
    EXPECT_THAT(MessageOf([&] { Walk(progress.GetRoundMatches(4, 2)); }), HasSubstr("startIndex = 4 endIndex = 2"));
    // A player index outside the players fails when its match is built.
    BracketTournamentProgress broken = ProgressOf(BracketTournamentState::Round1, 16);
    // Slot 3 is the second side of match 1, and 16 is one past the last of the sixteen players.
    broken.BracketScores[3].PlayerIndex = 16;
    auto matches = broken.GetRound1Matches();
    // begin() builds match 0 from slots 0 and 1, which are in order; only the step to match 1
    // meets the bad index.
    auto it = matches.begin();
    EXPECT_THROW(++it, Runtime::ArgumentOutOfRangeException);
}

TEST(BracketTournament, RoundOfState) {
    EXPECT_EQ(BracketTournamentExtensions::GetRound(BracketTournamentState::SignUp), 0);
    EXPECT_EQ(BracketTournamentExtensions::GetRound(BracketTournamentState::Round3), 3);
    // Shares round 4 with the final. The state's own number is 5, as the JSON test below shows, so
    // a cast of the state is no substitute for GetRound.
    EXPECT_EQ(BracketTournamentExtensions::GetRound(BracketTournamentState::GracePeriod), 4);
}

TEST(BracketTournament, PlayerSlotInRound) {
    std::vector<PlayerBracketScore> scores(30, PlayerBracketScore{0, 0});
    // Slot 29 is the last of round 4 (slots 28 and 29) and the only one player 7 holds.
    scores[29].PlayerIndex = 7;
    int32_t index = -1;
    EXPECT_TRUE(BracketTournamentExtensions::TryGetPlayerScoreIndexAtRound(scores, 7, 4, index));
    // The index counts from the start of the whole list, not from the start of the round, where it
    // would be 1.
    EXPECT_EQ(index, 29);
    EXPECT_FALSE(BracketTournamentExtensions::TryGetPlayerScoreIndexAtRound(scores, 9, 4, index));
    // A failed search sets the index to 0 and does not keep the earlier 29. Since 0 is also a real
    // slot, callers must go by the returned bool.
    EXPECT_EQ(index, 0);
    // Sixteen scores end where round 2 begins, so its range of 16 to 24 is outside the list. The
    // exception here is IndexOutOfRangeException, which MessageOf does not catch, hence the
    // separate try block.
    scores.resize(16);
    try {
        BracketTournamentExtensions::TryGetPlayerScoreIndexAtRound(scores, 7, 2, index);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::IndexOutOfRangeException& error) {
        EXPECT_EQ(error.Message(),
                  "Range startindex: 16 excludedEndIndex: 24 is outside of playerBracketScores length: 16 "
                  "(currentRound: 2).");
    }
}

TEST(BracketTournament, FreshProgress) {
    const BracketTournamentProgress progress;
    EXPECT_EQ(progress.TournamentId, Runtime::Guid());
    // A default progress counts as sign-up, for which GetRound gives 0, so it has no round to list
    // yet.
    EXPECT_EQ(progress.State, BracketTournamentState::SignUp);
    EXPECT_TRUE(progress.Players.empty());
    EXPECT_TRUE(progress.BracketScores.empty());
}

TEST(BracketTournamentJson, ProgressRoundTripsUnderItsDeclaredKeys) {
    // Two slots do not fill a round 2 bracket; writing and reading the JSON does not check the
    // scores against the state.
    BracketTournamentProgress progress = ProgressOf(BracketTournamentState::Round2, 2);
    progress.Players.resize(2);
    progress.TournamentId = Runtime::Guid::Parse(TicketText);
    progress.HasSignedUp = true;
    // The UTC kind is what puts the Z at the end of the written time.
    progress.NextAvailableRun = Runtime::DateTime(2024, 5, 1, 12, 30, 0, Runtime::DateTimeKind::Utc);
    const std::string text = Runtime::Json::Serialize(progress, WireJsonSettings);
    EXPECT_THAT(text,
                HasSubstr(std::string(R"({"TournamentId":")") + TicketText + R"(","State":"Round2","Players":[)"));
    // The expected text runs up to the closing brace, so NextAvailableRun must stay the last key,
    // and the order of the keys before it matters too.
    EXPECT_THAT(text, HasSubstr(R"("BracketScores":[{"PlayerIndex":0,"Score":100},{"PlayerIndex":1,"Score":101}],)"
                                R"("HasSignedUp":true,"HasClaimedRewards":false,)"
                                R"("NextAvailableRun":"2024-05-01T12:30:00Z"})"));
    // No winner yet: the key is left out.
    EXPECT_EQ(text.find("TournamentWinner"), std::string::npos) << text;

    const auto back = Runtime::Json::Deserialize<BracketTournamentProgress>(text, WireJsonSettings);
    EXPECT_EQ(back.TournamentId, progress.TournamentId);
    EXPECT_EQ(back.State, BracketTournamentState::Round2);
    EXPECT_EQ(back.BracketScores, progress.BracketScores);
    EXPECT_EQ(back.Players[1].PlayerId, "p1");
    EXPECT_EQ(back.NextAvailableRun, progress.NextAvailableRun);
    EXPECT_FALSE(back.TournamentWinner.has_value());

    // States and tiers are read by name or by number.
    const auto numbered = Runtime::Json::Deserialize<BracketTournamentProgress>(
        R"({"State":5,"TournamentWinner":{"PlayerId":"w"}})", WireJsonSettings);
    // Reading by number ties the enum's values to the JSON: moving GracePeriod away from 5 would
    // change the meaning of such text.
    EXPECT_EQ(numbered.State, BracketTournamentState::GracePeriod);
    ASSERT_TRUE(numbered.TournamentWinner.has_value());
    EXPECT_EQ(numbered.TournamentWinner->PlayerId, "w");
}

TEST(BracketTournamentJson, MatchSidesTravelAsItemPairs) {
    const BracketTournamentProgress progress = ProgressOf(BracketTournamentState::Round1, 16);
    auto matches = progress.GetRound1Matches();
    // Copies the first match out of the sequence, so it does not depend on the iterator
    // afterwards.
    const BracketMatch first = *matches.begin();
    const std::string text = Runtime::Json::Serialize(first, WireJsonSettings);
    // A side is a pair and is written as an object, with the player under Item1 and the score
    // under Item2. The trailing comma leaves room for the player's further keys.
    EXPECT_THAT(text, HasSubstr(R"({"PlayerA":{"Item1":{"PlayerId":"p0",)"));
    EXPECT_THAT(text, HasSubstr(R"("Item2":100},"PlayerB":{"Item1":{"PlayerId":"p1",)"));
    const auto back = Runtime::Json::Deserialize<BracketMatch>(text, WireJsonSettings);
    EXPECT_EQ(back.PlayerB.first.PlayerId, "p1");
    EXPECT_EQ(back.PlayerB.second, 101);
}

TEST(BracketTournamentJson, Bodies) {
    Bodies::BracketTournamentCompleteRequest complete;
    complete.Context = BracketTournamentCompleteContext{
        Runtime::Guid::Parse(TicketText), 4200,
        Brask::Tezra::GameServer::Common::Models::Shared::RunValidationEncodedData{"encoded"}};
    // Compares the whole text, so an added, renamed or reordered key in the request fails here.
    EXPECT_EQ(
        Runtime::Json::Serialize(complete, WireJsonSettings),
        std::string(R"({"Context":{"Ticket":")") + TicketText + R"(","Score":4200,"RunData":{"Data":"encoded"}}})");
    // Without run data the key is left out.
    complete.Context->RunData.reset();
    EXPECT_EQ(Runtime::Json::Serialize(complete, WireJsonSettings).find("RunData"), std::string::npos);

    const auto start = Runtime::Json::Deserialize<Bodies::BracketTournamentStartResponse>(
        std::string(R"({"Ticket":")") + TicketText + R"(","RunSettings":{"LevelId":7,"TerrainSeeds":[1,2]}})",
        WireJsonSettings);
    EXPECT_EQ(start.Ticket, Runtime::Guid::Parse(TicketText));
    // ASSERT ends the test here if the settings are absent; the lines below dereference the
    // optional.
    ASSERT_TRUE(start.RunSettings.has_value());
    EXPECT_EQ(start.RunSettings->LevelId, 7);
    EXPECT_EQ(start.RunSettings->TerrainSeeds, (std::vector<int32_t>{1, 2}));

    const auto progress = Runtime::Json::Deserialize<Bodies::BracketTournamentProgressResponse>(
        R"({"Progress":{"State":"Round4","HasClaimedRewards":true}})", WireJsonSettings);
    ASSERT_TRUE(progress.Progress.has_value());
    EXPECT_EQ(progress.Progress->State, BracketTournamentState::Round4);
    EXPECT_TRUE(progress.Progress->HasClaimedRewards);
    // An empty body leaves Progress absent and does not produce a default one, so a caller has to
    // check before reading it.
    EXPECT_FALSE(Runtime::Json::Deserialize<Bodies::BracketTournamentProgressResponse>("{}", WireJsonSettings)
                     .Progress.has_value());

    // The tier's value is the number of rounds won.
    const std::pair<const char*, BracketTournamentRewardTier> tiers[] = {
        {R"({"RewardTier":"Round1"})", BracketTournamentRewardTier::Round1},
        {R"({"RewardTier":"SecondPlace"})", BracketTournamentRewardTier::SecondPlace},
        {R"({"RewardTier":4})", BracketTournamentRewardTier::FirstPlace},
        {"{}", BracketTournamentRewardTier::Round1},
    };
    // The last row has no RewardTier at all and reads as Round1, so an empty answer cannot be told
    // from one that names that tier.
    for (const auto& [json, tier] : tiers) {
        EXPECT_EQ(Runtime::Json::Deserialize<Bodies::BracketTournamentClaimRewardsResponse>(json, WireJsonSettings)
                      .RewardTier,
                  tier)
            << json;
    }
    // Numbers are accepted when reading, but the tier is written by name.
    EXPECT_EQ(Runtime::Json::Serialize(
                  Bodies::BracketTournamentClaimRewardsResponse{BracketTournamentRewardTier::Round3}, WireJsonSettings),
              R"({"RewardTier":"Round3"})");
}

TEST(BracketTournamentJson, ConfigurationRewardsAreAbsentUntilNamed) {
    const auto empty = Runtime::Json::Deserialize<BracketTournamentEventConfiguration>("{}", EventPayloadJsonSettings);
    EXPECT_FALSE(empty.Reward1stPlace.has_value());
    EXPECT_FALSE(empty.Reward2ndPlace.has_value());
    EXPECT_FALSE(empty.RewardRound3.has_value());
    EXPECT_FALSE(empty.RewardRound2.has_value());
    EXPECT_FALSE(empty.RewardRound1.has_value());
    // Absent rewards are left out and not written as null, so no key containing this word may
    // appear.
    EXPECT_EQ(Runtime::Json::Serialize(empty, EventPayloadJsonSettings).find("Reward"), std::string::npos);

    const auto config = Runtime::Json::Deserialize<BracketTournamentEventConfiguration>(
        R"({"RetryCooldownInSeconds":5000000000,"RunSeeds":[3,4],"RewardRound1":[{"Type":"Feathers","Quantity":5}],)"
        R"("Reward1stPlace":[]})",
        EventPayloadJsonSettings);
    // Five billion is above the 32-bit maximum of 2147483647, so the field has to stay 64 bits
    // wide.
    EXPECT_EQ(config.RetryCooldownInSeconds, 5000000000);
    EXPECT_EQ(config.RunSeeds, (std::optional<std::vector<int32_t>>(std::vector<int32_t>{3, 4})));
    ASSERT_TRUE(config.RewardRound1.has_value());
    // The size is asserted first because at(0) on an empty list would throw.
    ASSERT_EQ(config.RewardRound1->size(), 1u);
    EXPECT_EQ(config.RewardRound1->at(0).Quantity, 5);
    // An empty list is present, unlike an absent one.
    ASSERT_TRUE(config.Reward1stPlace.has_value());
    EXPECT_TRUE(config.Reward1stPlace->empty());
    EXPECT_FALSE(config.RewardRound2.has_value());
}

}  // namespace
