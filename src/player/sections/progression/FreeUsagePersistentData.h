#pragma once
// When each free-use feature was last used (section "FreeUsagePersistentData"):
// at most one status per feature, the moment in the binary date form (ticks in
// the low 62 bits, the date kind in the top two). Members this client does not
// know are kept as read.
//
// A merge keeps, per feature, the later use (the larger stored value) and adds
// the remote copy's features the local lacks.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "player/config/TuningRecords.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Progression {

struct FreeUsageStatus {
    Configuration::FreeUsageFeature Feature = Configuration::FreeUsageFeature::ShuffleDeck;
    int64_t LastTimestamp = 0;
    Runtime::Json::JsonValue UnknownData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Feature", s.Feature);
        v("LastTimestamp", s.LastTimestamp);
        v.ExtensionData(s.UnknownData);
    }
};

class FreeUsagePersistentData final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<FreeUsageStatus> FreeUsages;

    // Changes this record in place and gives it; unchanged for a remote copy of another kind.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    FreeUsageStatus* Find(Configuration::FreeUsageFeature feature);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("FreeUsages", s.FreeUsages);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Progression
