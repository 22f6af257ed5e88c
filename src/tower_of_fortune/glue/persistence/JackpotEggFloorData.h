#pragma once
// The jackpot egg's place as the tower's section of the current player document holds it; changes
// are saved with the document.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>

#include "runtime/time/DateTime.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"

namespace Brask::Tezra::RezidEdUrereru::SaveState {

class PersistentJackpotEggFloorData final : public IJackpotEggFloorData {
public:
    using Interfaces = std::tuple<IJackpotEggFloorData>;
    using Dependencies = std::tuple<std::shared_ptr<IRezidEdUrereruDataProvider>>;

    explicit PersistentJackpotEggFloorData(std::shared_ptr<IRezidEdUrereruDataProvider> tofDataProvider);

    // Each raises InvalidOperationException while the player document has no tower section.
    int32_t LastKnownJackpotEggFloor() const override;
    void SetLastKnownJackpotEggFloor(int32_t floor) override;
    Runtime::DateTime LastJackpotRatchetTime() const override;
    void SetLastJackpotRatchetTime(Runtime::DateTime time) override;

private:
    std::shared_ptr<PersistentToFData> Section() const;

    std::shared_ptr<IRezidEdUrereruDataProvider> m_tofDataProvider;
};

}  // namespace Brask::Tezra::RezidEdUrereru::SaveState
