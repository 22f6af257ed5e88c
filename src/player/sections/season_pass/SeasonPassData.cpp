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
    if (TierRewardClaimsPendingForSeasonId == other->TierRewardClaimsPendingForSeasonId) {
        for (const std::string& id : other->TierRewardClaimsPending)
            if (std::find(TierRewardClaimsPending.begin(), TierRewardClaimsPending.end(), id) ==
                TierRewardClaimsPending.end())
                TierRewardClaimsPending.push_back(id);
    } else if (!other->TierRewardClaimsPending.empty()) {
        TierRewardClaimsPendingForSeasonId = other->TierRewardClaimsPendingForSeasonId;
        TierRewardClaimsPending = other->TierRewardClaimsPending;
    }
    KeepUnknownMembersOf(otherObject);
    return Self();
}

}  // namespace Brask::Tezra::SeasonPass
