#pragma once
// The piggy bank's and the ad usage's sections of the player document. The delayed purchases
// have a header of their own. Members this version does not know are kept through load, save
// and merge.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "player/sections/store/billing/DelayedPurchasePersistentData.h"
#include "runtime/Enum.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Store::Billing {

// Section "PiggyBankPersistentData": the gems in the bank and the end of its rest after a purchase
// (device UTC; the minimum date-time when it never rested).
class PiggyBankPersistentData final : public Commons::Persistence::PersistedRecord {
public:
    int32_t GemsCollected = 0;
    Runtime::DateTime CooledDownTime;

    // The copy with more gems wins whole; on a tie, or for another kind of record, this copy.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("GemsCollected", s.GemsCollected);
        v("CooledDownTime", s.CooledDownTime);
        v.ExtensionData(s.m_unknownData);
    }
};

enum class AdUsageFeature : int32_t { AQBPlay = 0 };
TEZRA_ENUM(AdUsageFeature, AQBPlay)

struct AdUsageStatus {
    AdUsageFeature Feature = AdUsageFeature::AQBPlay;
    // The last ad-paid use in the 64-bit binary date form (ticks in the low 62 bits, the kind in the
    // top two).
    int64_t LastTimestamp = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Feature", s.Feature);
        v("LastTimestamp", s.LastTimestamp);
    }
};

// Section "AdUsagePersistentData": one entry per feature that was used after an ad.
class AdUsagePersistentData final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<AdUsageStatus> AdUsages;

    // Merges the other copy into this one: per feature the larger stored timestamp, features this
    // copy lacks added. Answers this copy; another kind of record leaves it unchanged.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AdUsages", s.AdUsages);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Store::Billing
