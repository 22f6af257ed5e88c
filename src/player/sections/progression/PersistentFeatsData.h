#pragma once
// The player's feats (section "PD_FeatsData"): each feat's current tier and
// the value and claim of each tier reached; other members are kept as read,
// and a merge keeps the local copy.

#include <cstdint>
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

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Feats", s.Feats);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Progression
