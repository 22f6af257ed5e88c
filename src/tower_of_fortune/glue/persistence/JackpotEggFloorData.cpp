/*
 * Reads and writes the jackpot egg's floor and ratchet time directly in the tower section of the
 * player document. The accessors go through Section, which fetches the section anew at each call,
 * so no copy is held here.
 */
#include "tower_of_fortune/glue/persistence/JackpotEggFloorData.h"

#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::RezidEdUrereru::SaveState {

PersistentJackpotEggFloorData::PersistentJackpotEggFloorData(
    std::shared_ptr<IRezidEdUrereruDataProvider> tofDataProvider)
    : m_tofDataProvider(std::move(tofDataProvider)) {
    if (!m_tofDataProvider) throw Runtime::ArgumentNullException("tofDataProvider");
}

int32_t PersistentJackpotEggFloorData::LastKnownJackpotEggFloor() const { return Section()->LastKnownJackpotEggFloor; }

void PersistentJackpotEggFloorData::SetLastKnownJackpotEggFloor(int32_t floor) {
    Section()->LastKnownJackpotEggFloor = floor;
}

Runtime::DateTime PersistentJackpotEggFloorData::LastJackpotRatchetTime() const {
    return Section()->LastJackpotRatchetTime;
}

void PersistentJackpotEggFloorData::SetLastJackpotRatchetTime(Runtime::DateTime time) {
    Section()->LastJackpotRatchetTime = time;
}

// Do not cache the result: asking the provider each time lets a later call see a section that has
// been replaced or has gone missing.
std::shared_ptr<PersistentToFData> PersistentJackpotEggFloorData::Section() const {
    auto data = m_tofDataProvider->Get()->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document has no tower section.");
    return data;
}

}  // namespace Brask::Tezra::RezidEdUrereru::SaveState
