#pragma once
// The reward handout screen as the reward system drives it, and where the
// system gets it. The screen belongs to the reward presentation; the UI core
// pools it (as its IGUIRewardVisualizationScreen) and the reward system finds
// this face of it there.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/routines/Routine.h"
#include "rewards/core/RewardRecords.h"

namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::Rewards::Screens {

class IRewardHandoutScreen {
public:
    virtual ~IRewardHandoutScreen() = default;
    // True while the handout popup is open.
    virtual bool IsOpen() const = 0;
    // Opens the popup (with its highlight tween).
    virtual void Show() = 0;
    // Hides the popup after its closing tween.
    virtual Engine::Routine HideAfterTween() = 0;
    // A negative value selects the screen's default drawing order.
    virtual void PrepareRenderQueue(int32_t renderQueue) = 0;
    // Shows one reward with the visualization that resolves it;
    // InvalidOperationException "Open the screen before trying to handout
    // the flow!" while the screen is closed.
    virtual Engine::Routine VisualizeReward(RewardPtr reward, const RewardCallbackData* callbackData) = 0;
};

class IRewardHandoutScreenProvider {
public:
    virtual ~IRewardHandoutScreenProvider() = default;
    // The screen, spawned on first use.
    virtual IRewardHandoutScreen& GetOrSpawnRewardVisualizationScreen() = 0;
};

// The screen the UI core pools. InvalidOperationException when the UI core
// gives none, or one that cannot hand out rewards.
class UICoreRewardHandoutScreenProvider final : public IRewardHandoutScreenProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<Tezra::UI::IUICore>>;
    using Interfaces = std::tuple<IRewardHandoutScreenProvider>;

    explicit UICoreRewardHandoutScreenProvider(std::shared_ptr<Tezra::UI::IUICore> uiCore)
        : m_uiCore(std::move(uiCore)) {}
    IRewardHandoutScreen& GetOrSpawnRewardVisualizationScreen() override;

private:
    std::shared_ptr<Tezra::UI::IUICore> m_uiCore;
};

}  // namespace Brask::Tezra::Rewards::Screens
