/*
 * Answers lookups on the score tournament's configured tables: reward slots by position, frame
 * tiers by experience and matchmaking ranges by flock power. Position lookups share FindLastSlot,
 * which returns null when nothing matches; callers then pass the null on, throw or fall back to
 * another table. Returned pointers and references point into the configuration's own lists, or the
 * caller's list in the static overload, so they last only while that list is alive and unchanged.
 */
#include "server/model/common/ScoreTournamentConfiguration.h"

#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::GameServer::Common::Models::Configs {

namespace {

// Both bounds are inclusive, and searching from the back lets a later slot override an earlier
// one: with slots 1-10 and 5-5 in that order, position 5 gets the second and position 6 the first.
template <class Slot>
const Slot* FindLastSlot(int32_t position, const std::vector<Slot>& slots) {
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        if (slot->MinPosition <= position && position <= slot->MaxPosition) return &*slot;
    }
    return nullptr;
}

}  // namespace

const ScoreTournamentRewardSlot* ScoreTournamentConfiguration::GetScoreTournamentRewardSlot(
    int32_t position, const std::vector<ScoreTournamentRewardSlot>& rewardSlots) {
    return FindLastSlot(position, rewardSlots);
}

const ScoreTournamentRewardSlot* ScoreTournamentConfiguration::GetScoreTournamentRewardSlot(int32_t position) const {
    return FindLastSlot(position, ScoreTournamentRewardSlots);
}

// Unlike the slot lookup, a position without a slot is an error here, so callers that expect gaps
// should ask for the slot first.
int32_t ScoreTournamentConfiguration::GetXpForPosition(int32_t position) const {
    const ScoreTournamentRewardSlot* slot = GetScoreTournamentRewardSlot(position);
    if (slot == nullptr) throw Runtime::NullReferenceException(Runtime::Format("Empty slot for {0}", position));
    return slot->Points;
}

Rewards::Reward ScoreTournamentConfiguration::GetLocalScoreTournamentReward(int32_t position,
                                                                            int32_t multiplier) const {
    // Searches the local slots, a separate table from the one GetXpForPosition uses.
    const ScoreTournamentRewardSlot* slot = FindLastSlot(position, LocalScoreTournamentRewardSlots);
    if (slot == nullptr) {
        throw Runtime::NullReferenceException(
            Runtime::Format("Can't get a valid local reward slot for position {0}, ", position) +
            "please check LocalScoreTournamentRewardSlots in score-tournament-config.json file.");
    }
    // The product is formed in 64 bits because overflow of a signed 32-bit product is undefined: 3
    // times 1,500,000,000 is 4,500,000,000, which narrows to 205,032,704.
    Rewards::Reward reward;
    reward.Type = Rewards::RewardType::EagleCoin;
    // Wraps as the server's 32-bit arithmetic does.
    reward.Quantity = static_cast<int32_t>(static_cast<int64_t>(multiplier) * slot->Points);
    return reward;
}

const SeasonPositionRewardSlot* ScoreTournamentConfiguration::GetSeasonPositionRewardSlot(int32_t position) const {
    return FindLastSlot(position, SeasonPositionRewardSlots);
}

// The loop never stops early, so the last tier whose Points are within xp wins, even in an
// unsorted list. With Points 0, 100 and 300, xp 150 gives tier 1. The result is also 0 when no
// tier is reached or the list is empty.
int32_t ScoreTournamentConfiguration::GetFrameTierForXp(int32_t xp) const {
    int32_t tier = 0;
    for (size_t i = 0; i < FrameTiers.size(); ++i) {
        if (FrameTiers[i].Points <= xp) tier = static_cast<int32_t>(i);
    }
    return tier;
}

int32_t ScoreTournamentConfiguration::GetEagleCoinRewards(int32_t seasonPosition, int32_t frameTier) const {
    // A negative position skips the slot search. That case and a position without a slot both fall
    // through to the frame reward.
    if (seasonPosition >= 0) {
        if (const SeasonPositionRewardSlot* slot = GetSeasonPositionRewardSlot(seasonPosition)) return slot->Coins;
    }
    // The sign is tested before the cast, since a negative tier would turn into a huge index. The
    // tier is not checked when a slot has already supplied the coins.
    if (frameTier < 0 || static_cast<size_t>(frameTier) >= SeasonFrameRewards.size()) {
        throw Runtime::ArgumentOutOfRangeException(
            "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return SeasonFrameRewards[static_cast<size_t>(frameTier)];
}

const MatchmakingFlockpowerRange& ScoreTournamentConfiguration::GetMatchmakingRangeByFlockpower(
    int32_t flockpowerTarget) const {
    // Searched from the front, so the first match wins, the opposite of the slot lookups: with
    // ranges 0-100 and 100-200, a target of 100 gets the first.
    for (const MatchmakingFlockpowerRange& range : MatchmakingRanges) {
        if (range.MinFlockpower <= flockpowerTarget && flockpowerTarget <= range.MaxFlockpower) return range;
    }
    throw Runtime::InvalidOperationException(Runtime::Format(
        "Can't find a compatible matchmaking range for flockpower {0}, check the score-tournament-config.json",
        flockpowerTarget));
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Configs
