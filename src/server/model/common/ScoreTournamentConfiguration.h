#pragma once
// The score-tournament rules the game server publishes: experience and eagle
// coins by position, season coins by position and frame tier, the points of
// each frame tier, and the flock-power brackets of matchmaking. Position
// ranges are inclusive.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::GameServer::Common::Models::Configs {

struct ScoreTournamentRewardSlot {
    int32_t MinPosition = 0;
    int32_t MaxPosition = 0;
    // Points, or coins in a local tournament.
    int32_t Points = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MinPosition", s.MinPosition);
        v("MaxPosition", s.MaxPosition);
        v("Points", s.Points);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentRewardSlot);

struct SeasonPositionRewardSlot {
    int32_t MinPosition = 0;
    int32_t MaxPosition = 0;
    int32_t Coins = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MinPosition", s.MinPosition);
        v("MaxPosition", s.MaxPosition);
        v("Coins", s.Coins);
    }
};
TEZRA_JSON_RECORD(SeasonPositionRewardSlot);

struct ScoreTournamentFrameTier {
    // Points needed for the tier.
    int32_t Points = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Points", s.Points);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentFrameTier);

struct MatchmakingFlockpowerRange {
    int32_t MinFlockpower = 0;
    int32_t MaxFlockpower = std::numeric_limits<int32_t>::max();
    int32_t SubRangeSize = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MinFlockpower", s.MinFlockpower);
        v("MaxFlockpower", s.MaxFlockpower);
        v("SubRangeSize", s.SubRangeSize);
    }
};
TEZRA_JSON_RECORD(MatchmakingFlockpowerRange);

class ScoreTournamentConfiguration : public Brask::Commons::System::DataAccess::RepositoryItemBase<std::string> {
public:
    // Experience points by final position.
    std::vector<ScoreTournamentRewardSlot> ScoreTournamentRewardSlots;
    // Eagle coins by position in a local tournament.
    std::vector<ScoreTournamentRewardSlot> LocalScoreTournamentRewardSlots;
    std::vector<SeasonPositionRewardSlot> SeasonPositionRewardSlots;
    // Coins by frame tier.
    std::vector<int32_t> SeasonFrameRewards;
    // Lowest tier first.
    std::vector<ScoreTournamentFrameTier> FrameTiers;
    std::vector<MatchmakingFlockpowerRange> MatchmakingRanges;

    // The last slot holding the position, or null.
    static const ScoreTournamentRewardSlot* GetScoreTournamentRewardSlot(
        int32_t position, const std::vector<ScoreTournamentRewardSlot>& rewardSlots);
    const ScoreTournamentRewardSlot* GetScoreTournamentRewardSlot(int32_t position) const;
    // NullReferenceException("Empty slot for <position>") without a slot.
    int32_t GetXpForPosition(int32_t position) const;
    // EagleCoin, multiplier times the local slot's points; NullReferenceException
    // without a slot.
    Rewards::Reward GetLocalScoreTournamentReward(int32_t position, int32_t multiplier = 1) const;
    // The last slot holding the position, or null.
    const SeasonPositionRewardSlot* GetSeasonPositionRewardSlot(int32_t position) const;
    // The highest index whose points are at most xp; 0 when none is.
    int32_t GetFrameTierForXp(int32_t xp) const;
    // The season slot's coins for a position of 0 or more that has one, else
    // SeasonFrameRewards[frameTier] (ArgumentOutOfRangeException outside it).
    int32_t GetEagleCoinRewards(int32_t seasonPosition, int32_t frameTier) const;
    // The first range holding the target; InvalidOperationException when
    // none does.
    const MatchmakingFlockpowerRange& GetMatchmakingRangeByFlockpower(int32_t flockpowerTarget) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("ScoreTournamentRewardSlots", s.ScoreTournamentRewardSlots);
        v("LocalScoreTournamentRewardSlots", s.LocalScoreTournamentRewardSlots);
        v("SeasonPositionRewardSlots", s.SeasonPositionRewardSlots);
        v("SeasonFrameRewards", s.SeasonFrameRewards);
        v("FrameTiers", s.FrameTiers);
        v("MatchmakingRanges", s.MatchmakingRanges);
    }
};
TEZRA_JSON_RECORD(ScoreTournamentConfiguration);

}  // namespace Brask::Tezra::GameServer::Common::Models::Configs
