#pragma once
// One player's side of one bracket match as the bracket screens draw it.

#include <cstdint>
#include <utility>

#include "player/sections/events/core/EventDataRecords.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::Competitive::Bracket {

using Events::BracketMatchState;

class BracketTournamentPlayerInMatch {
public:
    using PublicPlayerType = GameServer::Common::Models::Players::PublicPlayer;

    BracketTournamentPlayerInMatch(int32_t matchRound, PublicPlayerType publicPlayer, bool isLocalPlayer,
                                   int32_t matchScore, BracketMatchState matchResult, bool comesFromLocalPlayerMatches)
        : m_matchRound(matchRound),
          m_publicPlayer(std::move(publicPlayer)),
          m_isLocalPlayer(isLocalPlayer),
          m_matchScore(matchScore),
          m_matchResult(matchResult),
          m_comesFromLocalPlayerMatches(comesFromLocalPlayerMatches) {}

    // 1 to 4.
    int32_t MatchRound() const noexcept { return m_matchRound; }
    const PublicPlayerType& PublicPlayer() const noexcept { return m_publicPlayer; }
    bool IsLocalPlayer() const noexcept { return m_isLocalPlayer; }
    int32_t MatchScore() const noexcept { return m_matchScore; }
    // Draw also stands for a match not decided yet.
    BracketMatchState MatchResult() const noexcept { return m_matchResult; }
    // The side lies on the local player's branch of the bracket.
    bool ComesFromLocalPlayerMatches() const noexcept { return m_comesFromLocalPlayerMatches; }

private:
    int32_t m_matchRound;
    PublicPlayerType m_publicPlayer;
    bool m_isLocalPlayer;
    int32_t m_matchScore;
    BracketMatchState m_matchResult;
    bool m_comesFromLocalPlayerMatches;
};

}  // namespace Brask::Tezra::Competitive::Bracket
