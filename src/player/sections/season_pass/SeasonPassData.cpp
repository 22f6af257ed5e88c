/*
 * Merges two copies of the season pass record and manages the pending tier reward claims, which
 * are stored in two places: one season in a slot of id and list, further seasons in a map. The
 * claim methods hide that split, and Resolve gathers both copies' claims through the two readers
 * before it writes them back through the setter. The slot counts as filled when its list is
 * non-empty, whatever the id says.
 */
#include "player/sections/season_pass/SeasonPassData.h"

#include <algorithm>

namespace Brask::Tezra::SeasonPass {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> SeasonPassData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<SeasonPassData>(otherObject);
    if (!other) return Self();
    SeenVipTrackAnimationForSeasonId = other->SeenVipTrackAnimationForSeasonId;
    HasUnClaimedRewards = other->HasUnClaimedRewards;
    SeenGracePopupForSeasonId = other->SeenGracePopupForSeasonId;
    HasSeenEndChestFtue = other->HasSeenEndChestFtue;
    m_lastServerQuestUpdateTimeStamp = other->LastServerQuestUpdateTimeStamp();
    TicketPurchaseExpirationDate = other->TicketPurchaseExpirationDate;
    UnlockedEndChestForSeasonId = other->UnlockedEndChestForSeasonId;
    SeasonPassEndChestCachedScore = other->SeasonPassEndChestCachedScore;
    // This copy's first season keeps its place, else the other copy's.
    std::optional<std::string> first;
    if (!TierRewardClaimsPending.empty()) first = TierRewardClaimsPendingForSeasonId;
    else if (!other->TierRewardClaimsPending.empty()) first = other->TierRewardClaimsPendingForSeasonId;
    std::map<std::string, std::vector<std::string>> united;
    for (const SeasonPassData* copy :
         {static_cast<const SeasonPassData*>(this), static_cast<const SeasonPassData*>(other.get())})
        for (const std::string& season : copy->SeasonsWithTierRewardClaimsPending())
            for (const std::string& id : copy->TierRewardClaimsPendingOf(season)) {
                // Ids stay in the order first met, this copy's before the other's: [r1, r2] and
                // [r2, r3] give [r1, r2, r3].
                std::vector<std::string>& ids = united[season];
                if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
            }
    TierRewardClaimsPendingForSeasonId.reset();
    TierRewardClaimsPending.clear();
    OtherSeasonsTierRewardClaimsPending.clear();
    // After the clearing, the first non-empty list set takes the slot, so the chosen season goes
    // in before the loop, which runs in sorted id order. With "s9" first and "s2" also pending,
    // the loop alone would give the slot to "s2".
    if (first) SetTierRewardClaimsPending(*first, united[*first]);
    for (const auto& [season, ids] : united) SetTierRewardClaimsPending(season, ids);
    KeepUnknownMembersOf(otherObject);
    return Self();
}

std::vector<std::string> SeasonPassData::TierRewardClaimsPendingOf(const std::string& seasonId) const {
    if (!TierRewardClaimsPending.empty() && TierRewardClaimsPendingForSeasonId == seasonId)
        return TierRewardClaimsPending;
    auto found = OtherSeasonsTierRewardClaimsPending.find(seasonId);
    return found == OtherSeasonsTierRewardClaimsPending.end() ? std::vector<std::string>{} : found->second;
}

void SeasonPassData::SetTierRewardClaimsPending(const std::string& seasonId, const std::vector<std::string>& ids) {
    const bool heldFirst = !TierRewardClaimsPending.empty() && TierRewardClaimsPendingForSeasonId == seasonId;
    // An empty slot goes to whichever season is set next, even while the map holds others. Erasing
    // the map entry keeps the season from being stored twice.
    if (heldFirst || TierRewardClaimsPending.empty()) {
        OtherSeasonsTierRewardClaimsPending.erase(seasonId);
        TierRewardClaimsPending = ids;
        if (ids.empty()) TierRewardClaimsPendingForSeasonId.reset();
        else TierRewardClaimsPendingForSeasonId = seasonId;
        return;
    }
    if (ids.empty()) OtherSeasonsTierRewardClaimsPending.erase(seasonId);
    else OtherSeasonsTierRewardClaimsPending[seasonId] = ids;
}

std::vector<std::string> SeasonPassData::SeasonsWithTierRewardClaimsPending() const {
    std::vector<std::string> seasons;
    if (!TierRewardClaimsPending.empty() && TierRewardClaimsPendingForSeasonId)
        seasons.push_back(*TierRewardClaimsPendingForSeasonId);
    // Skips empty lists and a season already taken from the slot, so each season is listed once.
    for (const auto& [season, ids] : OtherSeasonsTierRewardClaimsPending)
        if (!ids.empty() && std::find(seasons.begin(), seasons.end(), season) == seasons.end())
            seasons.push_back(season);
    return seasons;
}

}  // namespace Brask::Tezra::SeasonPass
