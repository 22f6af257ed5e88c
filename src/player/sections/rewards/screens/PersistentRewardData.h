#pragma once
// The player's reward presentation state (section "PD_RewardData"). Only the
// member the player state reads is declared so far; the rest are kept as read
// and written back, and a merge keeps the local copy.

#include "bootstrap/commons/persistence/PersistedRecord.h"

namespace Brask::Tezra::Rewards::Screens {

class PersistentRewardData final : public Commons::Persistence::PersistedRecord {
public:
    // Avatars granted as rewards that the player has not seen yet.
    bool HasUnseenRewardedAvatars = false;

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("HasUnseenRewardedAvatars", s.HasUnseenRewardedAvatars);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Rewards::Screens
