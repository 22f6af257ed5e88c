#pragma once
// What the gacha shop (its cards, popup and start-screen button) uses of the gacha service: the
// daily gacha's availability and cooldown, the repeatable free gachas of a day and the pet-food
// bonus prepared for a bought chest. The gacha controller answers it through
// GachaShopControllerAdapter; the shop's tests fake it.
//
// Main thread only.

#include <cstdint>

#include "rewards/core/IReward.h"
#include "rewards/screens/GachaType.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Gacha::UI {

using Rewards::Screens::GachaType;
using GachaRewardSource = GameServer::Common::Models::Rewards::RewardSource;

class IGachaShopController {
public:
    virtual ~IGachaShopController() = default;

    virtual bool DailyGachaAvailable() const = 0;
    // Raised when DailyGachaAvailable changes value.
    virtual Runtime::EventSource<>& OnDailyGachaAvailabilityChanged() = 0;
    virtual void CheckIfDailyGachaIsAvailable() = 0;
    // Next free gacha time minus now (negative once available).
    virtual Runtime::TimeSpan GetTimeUntilNextGacha() const = 0;
    virtual void CollectDailyGacha() = 0;
    // Whether the stored next free gacha time lies before server time.
    virtual bool HasUnclaimedFreeGacha() const = 0;

    virtual bool IsRepeatableGachaRewardsEnabled() const = 0;
    virtual int32_t GetMaxRepeatableGachaRewardCount() const = 0;
    virtual int32_t GetRemainingRepeatableGachaCount() const = 0;
    virtual void SetRemainingRepeatableGachaCount(int32_t count) = 0;

    // Prepares FoodDrop for the chest being bought.
    virtual Runtime::Task<void> CacheFoodDropInGacha(GachaType gachaType, GachaRewardSource source) = 0;
    // The pet-food reward prepared for the chest being opened; null when none.
    virtual Rewards::RewardPtr FoodDrop() const = 0;
    virtual void ClearFoodDrop() = 0;
};

}  // namespace Brask::Tezra::Gacha::UI
