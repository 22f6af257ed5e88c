#pragma once
// The player's feats (section "PD_FeatsData"): each feat's current tier and
// the value and claim of each tier reached; members this client does not know
// are kept as read.
//
// A merge with the cloud copy keeps a local feat whose tier is ahead of the
// remote one; otherwise it takes the remote tier index, the larger value per
// tier and a claim from either side; feats only one side has are kept. Unknown
// members of the local copy stay, and the remote copy's ones the local lacks
// are added.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Progression {

struct PersistentFeatTierData {
    int32_t CurrentValue = 0;
    bool HasClaimedReward = false;
    Runtime::Json::JsonValue UnknownData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CurrentValue", s.CurrentValue);
        v("HasClaimedReward", s.HasClaimedReward);
        v.ExtensionData(s.UnknownData);
    }
};

struct PersistentFeatData {
    std::string Id;
    int32_t CurrentTierIndex = 0;
    std::vector<PersistentFeatTierData> Tiers;
    Runtime::Json::JsonValue UnknownData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("CurrentTierIndex", s.CurrentTierIndex);
        v("Tiers", s.Tiers);
        v.ExtensionData(s.UnknownData);
    }
};

class PersistentFeatsData final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<PersistentFeatData> Feats;

    // This record unchanged for a remote copy of another kind (or none); else a new record.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Feats", s.Feats);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Progression
