#pragma once
// The reward model's way to the pet (IHatchlingAdapter): claiming daily-food entries for a reward
// and refreshing the day's food list. It reaches the pet controller and the food controller
// through two functions each time it needs them, so it can be made before either exists.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "game/deck/ports/pet/HatchlingScoreMultiplier.h"
#include "rewards/ports/pet/HatchlingAdapter.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Hatchling {

// What the adapter uses of the food controller.
class IFoodClaims {
public:
    virtual ~IFoodClaims() = default;
    // The date of the stored daily food list; none when no list is stored.
    virtual std::optional<Runtime::DateTime> DailyFoodDate() = 0;
    // Fetches and stores the day's food list (or marks it unavailable); completes either way.
    virtual Runtime::Task<void> GetDailyFoodList() = 0;
    // Whether the entries were claimed.
    virtual Runtime::Task<bool> TryClaimFoodAsync(std::vector<Runtime::Guid> ids) = 0;
};

class HatchlingAdapter final : public IHatchlingAdapter {
public:
    using HatchlingGetter = std::function<std::shared_ptr<Hatchlings::IHatchlingController>()>;
    using FoodGetter = std::function<std::shared_ptr<IFoodClaims>()>;

    HatchlingAdapter(HatchlingGetter hatchlingGetter, FoodGetter foodGetter,
                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);

    void ClaimFoodsAsync(std::vector<Runtime::Guid> ids, std::function<void(bool)> onDone) override;
    void ClaimFoodAsync(Runtime::Guid id, std::function<void(bool)> onDone) override;
    Runtime::Task<void> CheckDailyFoodAsync(bool showConnectingPopup, bool overrideDateCheck) override;

private:
    static Runtime::Task<void> Claim(FoodGetter foodGetter, std::vector<Runtime::Guid> ids,
                                     std::function<void(bool)> onDone);

    HatchlingGetter m_hatchlingGetter;
    FoodGetter m_foodGetter;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

}  // namespace Brask::Tezra::Hatchling
