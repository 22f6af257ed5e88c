#pragma once
// The season pass's section of the player document ("PD_SeasonPassData"): flags and markers the
// season screens and quest logic keep between sessions. A merge takes the other copy's fields as a
// whole (so a flag may go back), except the pending tier reward claims (see Resolve), and keeps
// the members either copy does not know. An absent TicketPurchaseExpirationDate is written as null
// and a null reads back absent; a section without that key keeps the initial minimum date.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::SeasonPass {

class SeasonPassData final : public Commons::Persistence::PersistedRecord {
public:
    // Season id (GUID text) whose premium-track unlock animation was played.
    std::optional<std::string> SeenVipTrackAnimationForSeasonId;
    // Claimable tier rewards existed at the last refresh of the rewards tab.
    bool HasUnClaimedRewards = false;
    std::optional<std::string> SeenGracePopupForSeasonId;
    bool HasSeenEndChestFtue = false;
    // End of the season whose premium pass was bought.
    std::optional<Runtime::DateTime> TicketPurchaseExpirationDate = Runtime::DateTime::MinValue();
    // Season id whose end chest was shown as unlocked; cleared when the last tier is reached.
    std::optional<std::string> UnlockedEndChestForSeasonId;
    // Season score at the last end-chest points check.
    int32_t SeasonPassEndChestCachedScore = 0;
    // The season, and the tier reward ids (GUID text) of it, of a claim sent whose outcome the
    // client has not learnt: saved before the claim goes out, cleared once a read of the server's
    // claims settles it. Those the server then holds claimed are handed out
    // once; the others were not claimed. Claims of further seasons pending at the same time are
    // kept in OtherSeasonsTierRewardClaimsPending, by season id.
    std::optional<std::string> TierRewardClaimsPendingForSeasonId;
    std::vector<std::string> TierRewardClaimsPending;
    std::map<std::string, std::vector<std::string>> OtherSeasonsTierRewardClaimsPending;

    // The season's pending tier reward claims, wherever they are kept (empty when none).
    std::vector<std::string> TierRewardClaimsPendingOf(const std::string& seasonId) const;
    // Replaces the season's pending claims; an empty list takes the season off the record.
    void SetTierRewardClaimsPending(const std::string& seasonId, const std::vector<std::string>& ids);
    // The seasons with pending claims.
    std::vector<std::string> SeasonsWithTierRewardClaimsPending() const;

    // Largest modification stamp (ticks) among the server-counted quests already announced.
    virtual int64_t LastServerQuestUpdateTimeStamp() const { return m_lastServerQuestUpdateTimeStamp; }
    virtual void SetLastServerQuestUpdateTimeStamp(int64_t value) { m_lastServerQuestUpdateTimeStamp = value; }

    // The other copy's fields replace this one's, except the pending tier reward claims: those of
    // both copies are united season by season (a claim either device has not settled stays to be
    // settled: settling hands out only what the server holds claimed, and a pending id dropped
    // here would be a reward granted and never given). Another kind of record changes nothing.
    // The result is this record.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SeenVipTrackAnimationForSeasonId", s.SeenVipTrackAnimationForSeasonId);
        v("HasUnClaimedRewards", s.HasUnClaimedRewards);
        v("SeenGracePopupForSeasonId", s.SeenGracePopupForSeasonId);
        v("HasSeenEndChestFtue", s.HasSeenEndChestFtue);
        v("LastServerQuestUpdateTimeStamp", s.m_lastServerQuestUpdateTimeStamp);
        v("TicketPurchaseExpirationDate", s.TicketPurchaseExpirationDate);
        if constexpr (requires { v.NullMakesAbsent(s.TicketPurchaseExpirationDate); })
            v.NullMakesAbsent(s.TicketPurchaseExpirationDate);
        v("UnlockedEndChestForSeasonId", s.UnlockedEndChestForSeasonId);
        v("SeasonPassEndChestCachedScore", s.SeasonPassEndChestCachedScore);
        v("TierRewardClaimsPendingForSeasonId", s.TierRewardClaimsPendingForSeasonId);
        v("TierRewardClaimsPending", s.TierRewardClaimsPending);
        v("OtherSeasonsTierRewardClaimsPending", s.OtherSeasonsTierRewardClaimsPending);
        v.ExtensionData(s.m_unknownData);
    }

private:
    int64_t m_lastServerQuestUpdateTimeStamp = 0;
};

}  // namespace Brask::Tezra::SeasonPass
