#pragma once
// The black-pearl whirl's section of the player document (section "PD_BlackPearlWhirlData"): the
// spins used since the last daily reset and when the last one was made. Members not declared here
// are kept as read and written back.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "backend/PellickServerTime.h"
#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Events::Currency {

class BlackPearlWhirlData final : public Commons::Persistence::PersistedRecord {
public:
    // Free spins used since the last reset.
    int32_t FreeSpinCount = 0;
    // Paid spins used since the last reset.
    int32_t PaidSpinCount = 0;
    // Server time of the last spin; the saved timers' "never" until the first spin.
    Runtime::DateTime LastSpinTime = ::Brask::Tezra::Backend::PellickServerTime::BraskDefaultTime();

    // Merges a remote copy into this one: each count becomes the larger of the two and the time the
    // later of the two, independently; the kept members of both copies survive. Anything but a
    // whirl section leaves the counts and the time as they are.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("FreeSpinCount", s.FreeSpinCount);
        v("PaidSpinCount", s.PaidSpinCount);
        v("LastSpinTime", s.LastSpinTime);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Events::Currency
