#pragma once
// The popup that hands out what an ended tower-climb event (or one in its grace period) still held
// in its stash: it lists the rewards and, once the player has closed it, they are given out
// through the reward system, all in one call with the source PowerGrind.
//
// The presenter maps the stash into reward objects when it is made; they are a snapshot, so
// emptying the stash afterwards changes neither what shows nor what is given. RegisterRewards
// queues them with the reward system (which keeps them in the player document) ahead of the
// hand-out, so that a caller can empty the stash and save in one step without a window where the
// rewards are in neither place; GiveOutRewards then hands them out without queueing them again.
//
// One presenter and view per claim. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "events/tower_climb/views/popups/PowerGrindPopupView.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events {
struct PersistentRewardQuantity;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::Events::PowerGrind::UI {
class IPowerGrindRewardArt;
}

namespace Brask::Tezra::PowerGrind::Startup {

class IPowerGrindEventClaimRewardsView {
public:
    virtual ~IPowerGrindEventClaimRewardsView() = default;
    // Called once the popup has finished closing.
    virtual const std::function<void()>& OnClose() const = 0;
    virtual void SetOnClose(std::function<void()> onClose) = 0;
    virtual Runtime::Task<bool> ShowAsync() = 0;
    virtual void CreateRewardVisual(Rewards::RewardPtr reward) = 0;
};

class PowerGrindEventClaimRewardsPresenter final {
public:
    // Maps every stash entry, in order, with the source PowerGrind; an entry the mapper does not
    // know is left out with an error logged. ArgumentNullException for a missing service.
    PowerGrindEventClaimRewardsPresenter(std::shared_ptr<IPowerGrindEventClaimRewardsView> view,
                                         std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
                                         std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
                                         const std::vector<Events::PersistentRewardQuantity>& rewards);

    // One visual per reward, in order; completes (true) when the player has closed the popup.
    Runtime::Task<bool> ShowAsync();
    // Queues the rewards with the reward system, once; a second call does nothing.
    void RegisterRewards();
    // Gives every reward in one call: source PowerGrind, no callbacks, the reward system's default
    // render queue, no source information; the rewards are queued by the call unless
    // RegisterRewards has queued them already.
    Runtime::Task<void> GiveOutRewards();

    const Rewards::RewardList& RewardsToGive() const { return m_rewards; }

private:
    std::shared_ptr<IPowerGrindEventClaimRewardsView> m_view;
    std::shared_ptr<Rewards::IRewardSystem> m_rewardSystem;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
    Rewards::RewardList m_rewards;
    bool m_registered = false;
};

// The popup's component on its template.
class PowerGrindEventClaimRewardsView final : public PowerGrind::UI::PowerGrindPopupView,
                                              public IPowerGrindEventClaimRewardsView,
                                              public Tezra::UI::IPopupViewInitializable {
public:
    // Keeps the popup side and binds the close button on the popup's interaction layer.
    void Initialize(Tezra::UI::IPopupView& popupView) override;

    const std::function<void()>& OnClose() const override { return m_onClose; }
    void SetOnClose(std::function<void()> onClose) override { m_onClose = std::move(onClose); }
    // InvalidOperationException before Initialize.
    Runtime::Task<bool> ShowAsync() override;
    // A container with the reward's art and amount at rewardRenderQueue, under content.
    void CreateRewardVisual(Rewards::RewardPtr reward) override;
    // Plays the closing tween, then calls OnClose when set.
    Runtime::Task<void> Close();

    // The container art; the service locator's reward art when none was set.
    void SetRewardArt(std::shared_ptr<Events::PowerGrind::UI::IPowerGrindRewardArt> rewardArt) {
        m_rewardArt = std::move(rewardArt);
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("close", s.close);
        v("content", s.content);
        v("rewardRenderQueue", s.rewardRenderQueue);
    }
    Engine::Ref<Tezra::UI::GUI::Button> close;
    Engine::Ref<Engine::Widgets::Grid> content;
    int32_t rewardRenderQueue = 4000;

private:
    std::function<void()> m_onClose;
    std::shared_ptr<Events::PowerGrind::UI::IPowerGrindRewardArt> m_rewardArt;
};

// The view as the presenter holds it: an empty view once the component is destroyed (its showing
// then ends at once with false).
class PowerGrindEventClaimRewardsViewAdapter final : public IPowerGrindEventClaimRewardsView {
public:
    explicit PowerGrindEventClaimRewardsViewAdapter(Engine::Ref<PowerGrindEventClaimRewardsView> view)
        : m_view(std::move(view)) {}
    const std::function<void()>& OnClose() const override;
    void SetOnClose(std::function<void()> onClose) override;
    Runtime::Task<bool> ShowAsync() override;
    void CreateRewardVisual(Rewards::RewardPtr reward) override;

private:
    Engine::Ref<PowerGrindEventClaimRewardsView> m_view;
};

class PowerGrindEventClaimRewardsPresenterFactory {
public:
    // No stack: one over the UI core's full-screen popup stack, taken at each Create.
    explicit PowerGrindEventClaimRewardsPresenterFactory(std::shared_ptr<Tezra::UI::IPopupStack> popupStack = nullptr);

    // The reward system and mapper from the service locator; the view created, initialised and
    // not shown. InvalidOperationException when a service is missing or the popup cannot be made.
    std::shared_ptr<PowerGrindEventClaimRewardsPresenter> Create(
        const std::vector<Events::PersistentRewardQuantity>& rewards);

private:
    std::shared_ptr<Tezra::UI::IPopupStack> m_popupStack;
};

void RegisterPowerGrindEventClaimRewardsSceneComponents();

}  // namespace Brask::Tezra::PowerGrind::Startup
