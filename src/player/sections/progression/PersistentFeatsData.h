#pragma once
// The player's feats (section "PD_FeatsData"). Only what the player state
// reads is declared so far: each feat's tier, its other members kept as read;
// the section's other members are kept too, and a merge keeps the local copy.

#include <cstdint>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Progression {

struct PersistentFeatData {
    int32_t CurrentTierIndex = 0;
    Runtime::Json::JsonValue UnknownData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CurrentTierIndex", s.CurrentTierIndex);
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
