#pragma once
// The player's reward presentation state (section "PD_RewardData"). Members
// not declared here are kept as read and written back. A merge keeps the
// local copy (so the unclaimed rewards are always this device's), except the
// three jackpot members, which come from the copy that drew its egg later
// (the remote one on the same date and time).

#include <memory>
#include <vector>

#include "backend/PellickServerTime.h"
#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Rewards::Screens {

class PersistentRewardData final : public Commons::Persistence::PersistedRecord {
public:
    // Avatars granted as rewards that the player has not seen yet.
    bool HasUnseenRewardedAvatars = false;
    // The reward queue of a handout that has not ended yet, in queue order:
    // one reward data object per reward with its "RewardSource" (and, for a
    // card repick, its "RepickInfo"). The reward system reads and writes it.
    std::vector<Runtime::Json::JsonValue> UnclaimedRewards;
    // The daily jackpot egg: the drawn regular egg, the running override
    // (-1 for none) and when the egg was last drawn (never: the saved
    // timers' default date).
    int32_t CurrentJackPotIndex = 0;
    int32_t OverrideJackpotIndex = -1;
    Runtime::DateTime LastJackpotRewardDate = ::Brask::Tezra::Backend::PellickServerTime::BraskDefaultTime();

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        auto remote = std::dynamic_pointer_cast<PersistentRewardData>(otherObject);
        if (remote && !(remote->LastJackpotRewardDate < LastJackpotRewardDate)) {
            CurrentJackPotIndex = remote->CurrentJackPotIndex;
            OverrideJackpotIndex = remote->OverrideJackpotIndex;
            LastJackpotRewardDate = remote->LastJackpotRewardDate;
        }
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("HasUnseenRewardedAvatars", s.HasUnseenRewardedAvatars);
        v("UnclaimedRewards", s.UnclaimedRewards);
        v("CurrentJackPotIndex", s.CurrentJackPotIndex);
        v("OverrideJackpotIndex", s.OverrideJackpotIndex);
        v("LastJackpotRewardDate", s.LastJackpotRewardDate);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Rewards::Screens
