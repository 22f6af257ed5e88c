#pragma once
// The player's costumes (section "PD_CostumeData", public). Only the members
// the player state reads are declared so far, their entries kept as read; the
// rest are kept and written back, and a merge keeps the local copy.

#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Costumes {

class PersistentCostumeData final : public Commons::Persistence::PersistedRecord {
public:
    // The owned costume parts.
    std::vector<Runtime::Json::JsonValue> OwnedParts;
    // The hat sets whose completion reward was handed out.
    std::vector<Runtime::Json::JsonValue> SetsReceivedRewardFor;

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("OwnedParts", s.OwnedParts);
        v("SetsReceivedRewardFor", s.SetsReceivedRewardFor);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Costumes
