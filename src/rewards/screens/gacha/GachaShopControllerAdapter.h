#pragma once
// The gacha shop's view of the gacha controller: forwards each call to the controller's member of
// the same name. A template over the controller type so that the shop stays free of the
// controller's dependencies; the gachas installer makes it over GachaController, whose data
// handler answers HasUnclaimedFreeGacha.
//
// Main thread only.

#include <functional>
#include <memory>
#include <utility>

#include "rewards/screens/gacha/GachaShopController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Gacha::UI {

template <class Controller>
class GachaShopControllerAdapter final : public IGachaShopController {
public:
    // Both are required (ArgumentNullException).
    GachaShopControllerAdapter(std::shared_ptr<Controller> controller, std::function<bool()> hasUnclaimedFreeGacha)
        : m_controller(std::move(controller)), m_hasUnclaimedFreeGacha(std::move(hasUnclaimedFreeGacha)) {
        if (!m_controller) throw Runtime::ArgumentNullException("controller");
        if (!m_hasUnclaimedFreeGacha) throw Runtime::ArgumentNullException("hasUnclaimedFreeGacha");
    }

    bool DailyGachaAvailable() const override { return m_controller->DailyGachaAvailable(); }
    Runtime::EventSource<>& OnDailyGachaAvailabilityChanged() override {
        return m_controller->OnDailyGachaAvailabilityChanged();
    }
    void CheckIfDailyGachaIsAvailable() override { m_controller->CheckIfDailyGachaIsAvailable(); }
    Runtime::TimeSpan GetTimeUntilNextGacha() const override { return m_controller->GetTimeUntilNextGacha(); }
    void CollectDailyGacha() override { m_controller->CollectDailyGacha(); }
    bool HasUnclaimedFreeGacha() const override { return m_hasUnclaimedFreeGacha(); }

    bool IsRepeatableGachaRewardsEnabled() const override { return m_controller->IsRepeatableGachaRewardsEnabled(); }
    int32_t GetMaxRepeatableGachaRewardCount() const override {
        return m_controller->GetMaxRepeatableGachaRewardCount();
    }
    int32_t GetRemainingRepeatableGachaCount() const override {
        return m_controller->GetRemainingRepeatableGachaCount();
    }
    void SetRemainingRepeatableGachaCount(int32_t count) override {
        m_controller->SetRemainingRepeatableGachaCount(count);
    }

    Runtime::Task<void> CacheFoodDropInGacha(GachaType gachaType, GachaRewardSource source) override {
        return m_controller->CacheFoodDropInGacha(gachaType, source);
    }
    Rewards::RewardPtr FoodDrop() const override { return m_controller->FoodDrop(); }
    void ClearFoodDrop() override { m_controller->SetFoodDrop(nullptr); }

private:
    std::shared_ptr<Controller> m_controller;
    std::function<bool()> m_hasUnclaimedFreeGacha;
};

template <class Controller>
std::shared_ptr<IGachaShopController> MakeGachaShopController(std::shared_ptr<Controller> controller,
                                                              std::function<bool()> hasUnclaimedFreeGacha) {
    return std::make_shared<GachaShopControllerAdapter<Controller>>(std::move(controller),
                                                                    std::move(hasUnclaimedFreeGacha));
}

}  // namespace Brask::Tezra::Gacha::UI
