#pragma once
// The tower-climb reward popup as its presenter drives it.
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Rewards::Screens {
class RewardContainer;
}

namespace Brask::Tezra::Events::PowerGrind::UI::Reward {

class IPowerGrindRewardView {
public:
    virtual ~IPowerGrindRewardView() = default;
    // The popup's show; true once it is up.
    virtual Runtime::Task<bool> ShowAsync() = 0;
    // Called once the popup has finished closing.
    virtual const std::function<void()>& OnClose() const = 0;
    virtual void SetOnClose(std::function<void()> onClose) = 0;
    // Puts the container, on its glow, into the popup's grid.
    virtual void AddReward(Rewards::Screens::RewardContainer* container) = 0;
    virtual int32_t RenderQueue() const = 0;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI::Reward
