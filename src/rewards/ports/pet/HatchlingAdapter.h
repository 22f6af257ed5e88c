#pragma once
// The pet as the reward model reaches it: claiming the daily-food entries a food reward hands
// out, and refreshing the day's food list. Owned by the hatchling pet subsystem, which uses
// the reward model and implements this with its HatchlingAdapter; declared here in the owner's
// namespace so the food reward can take it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Hatchling {

class IHatchlingAdapter {
public:
    virtual ~IHatchlingAdapter() = default;
    // Fire and forget: `onDone` gets the claim's success, false when the claim fails.
    virtual void ClaimFoodsAsync(std::vector<Runtime::Guid> ids, std::function<void(bool)> onDone) = 0;
    virtual void ClaimFoodAsync(Runtime::Guid id, std::function<void(bool)> onDone) = 0;
    // Refreshes a stale (or, with overrideDateCheck, any) daily food list while the player has a
    // pet; the task completes when the refresh does, whatever its outcome. showConnectingPopup
    // is not used here.
    virtual Runtime::Task<void> CheckDailyFoodAsync(bool showConnectingPopup, bool overrideDateCheck) = 0;
};

// The player's hatchling food as a food reward shows it.
class IFoodProvider {
public:
    virtual ~IFoodProvider() = default;
    virtual int32_t GetCurrentFood() = 0;
};

}  // namespace Brask::Tezra::Hatchling
