// The bracket layout of a knock-out tournament: round ranges, lazy match
// sequences and a player's slot in a round.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "server/model/events/bracket_tournament/BracketTournamentProgress.h"

namespace {

using namespace Brask::Tezra::GameServer::Common::Models::Events::BracketTournament;
using Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::Extensions::BracketTournamentExtensions;
using Brask::Tezra::GameServer::Common::Models::Players::PublicPlayer;
using ::testing::HasSubstr;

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

template <class G>
std::vector<BracketMatch> Walk(G&& generator) {
    std::vector<BracketMatch> matches;
    for (const BracketMatch& match : generator) matches.push_back(match);
    return matches;
}

std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        return error.what();
    }
    return "no error";
}

TEST(BracketTournament, RoundRangesFollowTheSlotLayout) {
    const std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> rounds{
        {1, {0, 16}}, {2, {16, 24}}, {3, {24, 28}}, {4, {28, 30}}};
    for (const auto& [round, range] : rounds) {
        EXPECT_EQ(BracketTournamentProgress::GetStartEndIndicesForMatches(round), range) << round;
    }
    for (int32_t round : {0, 5, -1}) {
        EXPECT_THAT(MessageOf([round] { BracketTournamentProgress::GetStartEndIndicesForMatches(round); }),
                    HasSubstr("Round argument must be in range [1, 4]. Received " + std::to_string(round) +
                              " instead."));
    }
}

TEST(BracketTournament, RoundsAreListedFromTheirStateOn) {
    const BracketTournamentProgress progress = ProgressOf(BracketTournamentState::Round2, 24);
    const std::vector<BracketMatch> round1 = Walk(progress.GetRound1Matches());
    ASSERT_EQ(round1.size(), 8u);
    EXPECT_EQ(round1[1].PlayerA.first.PlayerId, "p2");
    EXPECT_EQ(round1[1].PlayerA.second, 102);
    EXPECT_EQ(round1[1].PlayerB.first.PlayerId, "p3");
    EXPECT_EQ(round1[1].PlayerB.second, 103);
    const std::vector<BracketMatch> round2 = Walk(progress.GetRound2Matches());
    ASSERT_EQ(round2.size(), 4u);
    EXPECT_EQ(round2[0].PlayerA.second, 116);
    EXPECT_TRUE(Walk(progress.GetRound3Matches()).empty());
    EXPECT_TRUE(Walk(progress.GetRound4Matches()).empty());

    const BracketTournamentProgress done = ProgressOf(BracketTournamentState::GracePeriod, 30);
    EXPECT_EQ(Walk(done.GetRound4Matches()).size(), 1u);
}

TEST(BracketTournament, BadRangeFailsOnFirstAdvanceOnly) {
    const BracketTournamentProgress progress = ProgressOf(BracketTournamentState::Round3, 24);
    auto round3 = progress.GetRound3Matches();  // not walked yet: no error
    EXPECT_THAT(MessageOf([&] { Walk(std::move(round3)); }),
                HasSubstr("Invalid argument indices: startIndex = 24 endIndex = 28 in a list of 24 bracket scores"));
    EXPECT_THAT(MessageOf([&] { Walk(progress.GetRoundMatches(4, 2)); }), HasSubstr("startIndex = 4 endIndex = 2"));
    // A player index outside the players fails when its match is built.
    BracketTournamentProgress broken = ProgressOf(BracketTournamentState::Round1, 16);
    broken.BracketScores[3].PlayerIndex = 16;
    auto matches = broken.GetRound1Matches();
    auto it = matches.begin();
    EXPECT_THROW(++it, Runtime::ArgumentOutOfRangeException);
}

TEST(BracketTournament, RoundOfState) {
    EXPECT_EQ(BracketTournamentExtensions::GetRound(BracketTournamentState::SignUp), 0);
    EXPECT_EQ(BracketTournamentExtensions::GetRound(BracketTournamentState::Round3), 3);
    EXPECT_EQ(BracketTournamentExtensions::GetRound(BracketTournamentState::GracePeriod), 4);
}

TEST(BracketTournament, PlayerSlotInRound) {
    std::vector<PlayerBracketScore> scores(30, PlayerBracketScore{0, 0});
    scores[29].PlayerIndex = 7;
    int32_t index = -1;
    EXPECT_TRUE(BracketTournamentExtensions::TryGetPlayerScoreIndexAtRound(scores, 7, 4, index));
    EXPECT_EQ(index, 29);
    EXPECT_FALSE(BracketTournamentExtensions::TryGetPlayerScoreIndexAtRound(scores, 9, 4, index));
    EXPECT_EQ(index, 0);
    scores.resize(16);
    EXPECT_THAT(MessageOf([&] { BracketTournamentExtensions::TryGetPlayerScoreIndexAtRound(scores, 7, 2, index); }),
                HasSubstr("Range startindex: 16 excludedEndIndex: 24 is outside of playerBracketScores length: 16 "
                          "(currentRound: 2)."));
}

TEST(BracketTournament, FreshProgress) {
    const BracketTournamentProgress progress;
    EXPECT_EQ(progress.TournamentId, Runtime::Guid());
    EXPECT_EQ(progress.State, BracketTournamentState::SignUp);
    EXPECT_TRUE(progress.Players.empty());
    EXPECT_TRUE(progress.BracketScores.empty());
}

}  // namespace
