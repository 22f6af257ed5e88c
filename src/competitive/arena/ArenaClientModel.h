/*
 * Carries arena data to the screens as value types that own their strings and lists and do no
 * checking of what they are given. The summaries can be built empty and filled field by field, or
 * built whole through a constructor that moves the lists in. The empty form is also what a failed
 * ArenaBackendResponse needs for its answer, as with the season and weekly-challenge data that
 * IArenaBackendController returns.
 */
#pragma once
// What the arena's screens show, as plain values: season and weekly-challenge summaries, ticket
// ids, the opponent-search preference and a player's league badge.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "competitive/arena/UiArenaLeague.h"
#include "player/account/ProfileHelpers.h"
#include "player/config/TuningRecords.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Competitive::Arena {

using RewardDictionary = Configuration::RewardDictionary;

struct ArenaPlayerAvatarData {
    PlayerProfile::PlayerAvatarData BaseAvatarData;
    // A plain number here, while UiArenaLeague holds its skill rating as text ready to show.
    int32_t SkillRating = 0;

    ArenaPlayerAvatarData() = default;
    ArenaPlayerAvatarData(PlayerProfile::PlayerAvatarData baseAvatarData, int32_t skillRating)
        : BaseAvatarData(std::move(baseAvatarData)), SkillRating(skillRating) {}
};

struct ArenaSearchForPlayerData {
    // None is zero and the default, so an object built without a choice forces neither kind of
    // opponent.
    enum class ForceSearchType { None = 0, ForceRealOpponent = 1, ForceFakeOpponent = 2 };
    // The device preference that forces the kind of opponent.
    static constexpr const char* ForceOpponentPlayerPrefKey = "ForceOpponentOnArena";

    ForceSearchType ForceSearch = ForceSearchType::None;

    ArenaSearchForPlayerData() = default;
    explicit ArenaSearchForPlayerData(ForceSearchType forceSearch) : ForceSearch(forceSearch) {}
};

struct ArenaSeasonData {
    Runtime::DateTime SeasonEndTime;
    int32_t SeasonId = 0;
    std::vector<ArenaPlayerAvatarData> SeasonLeaderboard;
    // Stays 0 in a default-built object, so 0 alone does not tell a real position from one that
    // was not set.
    int32_t PlayerLeaderboardPosition = 0;

    ArenaSeasonData() = default;
    ArenaSeasonData(Runtime::DateTime seasonEndTime, int32_t seasonId,
                    std::vector<ArenaPlayerAvatarData> seasonLeaderboard, int32_t playerLeaderboardPosition)
        : SeasonEndTime(seasonEndTime),
          SeasonId(seasonId),
          SeasonLeaderboard(std::move(seasonLeaderboard)),
          PlayerLeaderboardPosition(playerLeaderboardPosition) {}
};

struct ArenaTicketId {
    Runtime::Guid TicketId;
    // False unless set, so a default-built id does not count as a free ticket.
    bool IsFreeTicket = false;

    ArenaTicketId() = default;
    ArenaTicketId(Runtime::Guid ticketId, bool isFreeTicket) : TicketId(ticketId), IsFreeTicket(isFreeTicket) {}
};

struct ArenaWeeklyChallengeInfo {
    std::vector<ArenaPlayerAvatarData> Players;
    std::vector<RewardDictionary> RewardConfigurations;
    Runtime::DateTime EndChallengeTime;
    // 64 bits wide, unlike the season's 32-bit leaderboard position; copying from here to there
    // narrows the value.
    int64_t PlayerPosition = 0;
    int32_t Id = 0;

    ArenaWeeklyChallengeInfo() = default;
    ArenaWeeklyChallengeInfo(std::vector<ArenaPlayerAvatarData> players,
                             std::vector<RewardDictionary> rewardConfigurations, Runtime::DateTime endChallengeTime,
                             int64_t playerPosition, int32_t id)
        : Players(std::move(players)),
          RewardConfigurations(std::move(rewardConfigurations)),
          EndChallengeTime(endChallengeTime),
          PlayerPosition(playerPosition),
          Id(id) {}
};

// The rewards of the leaderboard positions up to and including MaxPositionInclusive.
class PositionRewards {
public:
    // Keeps the upper bound alone: with 10, position 10 is covered and 11 is not. Where the range
    // starts has to come from the neighbouring entries or the caller. Without a default
    // constructor, an entry cannot exist without its bound.
    PositionRewards(int32_t maxPositionInclusive, std::vector<RewardDictionary> rewards)
        : m_maxPositionInclusive(maxPositionInclusive), m_rewards(std::move(rewards)) {}
    int32_t MaxPositionInclusive() const noexcept { return m_maxPositionInclusive; }
    // Refers to the list inside this object, so the reference must not outlive it; copy the list
    // to keep it longer.
    const std::vector<RewardDictionary>& Rewards() const noexcept { return m_rewards; }

private:
    int32_t m_maxPositionInclusive;
    std::vector<RewardDictionary> m_rewards;
};

// A player's league badge with its texts, visuals and rewards.
class UiArenaLeague {
public:
    UiArenaLeagueKey Key;
    std::string LocalizedLeagueName;
    std::string PositionInfo;
    UiArenaLeagueVisualData VisualData;
    std::string SkillRating;
    std::vector<RewardDictionary> SeasonRewards;
    // Two levels of lists, as for the weekly rewards below: an outer entry is itself a list of
    // reward dictionaries, and may be empty.
    std::vector<std::vector<RewardDictionary>> StreakRewards;
    std::vector<std::vector<RewardDictionary>> WeeklyRewards;
};

class IArenaPlayerTitleProvider {
public:
    // Virtual, so that a provider can be destroyed through a pointer to this interface.
    virtual ~IArenaPlayerTitleProvider() = default;
};

// No titles are given yet: the provider has neither state nor operations.
class ArenaPlayerTitleProvider final : public IArenaPlayerTitleProvider {};

}  // namespace Brask::Tezra::Competitive::Arena
