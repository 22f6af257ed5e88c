#pragma once
// The score bonus that the running Tower of Fortune costume event adds to a hat for each
// duplicate of it. The Tower of Fortune implements it (RunningEventDuplicateCostumeBonus) and the
// client's tower installer registers it in the root container, where the service locator finds it;
// without such an event the bonus is 0.
//
// Main thread only.

#include <cstdint>

namespace Brask::Tezra::RezidEdUrereru {

class IDuplicateCostumeBonus {
public:
    virtual ~IDuplicateCostumeBonus() = default;
    // 0 without a running costume event or without duplication info.
    virtual int32_t GetBonusMultiplierForDuplicateCostume() = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru
