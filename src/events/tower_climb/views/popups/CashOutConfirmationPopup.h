#pragma once
// The confirmation asked before the selected bird's stash is collected, which ends its climb: the
// popup lists what the floors not yet won would still pay and answers whether the player confirmed.
// Its showing and closing go to the popup analytics. A presenter and its popup serve one asking;
// the factory makes both anew each time.
//
// The answer is the first of the two buttons pressed; a popup destroyed before either was pressed
// ends the asking cancelled. The presenter reaches the view component through an adapter that holds
// it by Engine::Ref. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "events/tower_climb/views/popups/PowerGrindPopupView.h"
#include "ui/core/Button.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::PowerGrind {
class IPowerGrindProgressionController;
class IRewardsProvider;
}  // namespace Brask::Tezra::PowerGrind

namespace Brask::Tezra::PowerGrind::UI {

class ICashOutConfirmationView {
public:
    virtual ~ICashOutConfirmationView() = default;
    // True for the confirming button, false for the declining one; the first press counts.
    virtual Runtime::Task<bool> WaitForResult() = 0;
    virtual Runtime::Task<void> ShowAsync() = 0;
    // The popup's closing tween.
    virtual Runtime::Task<void> CloseAsync() = 0;
    virtual void ShowMissingRewards(const Rewards::RewardList& rewards) = 0;
    virtual void ShowEarnedRewards(const Rewards::RewardList& rewards) = 0;
};

class CashOutConfirmationPresenter final : public std::enable_shared_from_this<CashOutConfirmationPresenter> {
public:
    static constexpr const char* POPUP_CONTEXT = "reward_collect_confirmation_popup";
    static constexpr const char* POPUP_ENTRY_POINT = "Event_PowerGrind";

    // ArgumentNullException for a missing service.
    CashOutConfirmationPresenter(std::shared_ptr<ICashOutConfirmationView> view,
                                 std::shared_ptr<IPowerGrindProgressionController> progressionController,
                                 std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
                                 std::shared_ptr<::Brask::Tezra::Analytics::IPopupAnalytics> popupAnalytics,
                                 std::shared_ptr<IRewardsProvider> rewardsProvider);

    // Shows the popup with what the rest of the selected bird's chapter would pay, waits for the
    // answer and the closing tween, and answers true when the player confirmed. A reward the
    // mapper refuses is left out of the list with an error logged.
    Runtime::Task<bool> WaitForResult();

private:
    Rewards::RewardList MissingRewards();

    std::shared_ptr<ICashOutConfirmationView> m_view;
    std::shared_ptr<IPowerGrindProgressionController> m_progressionController;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<::Brask::Tezra::Analytics::IPopupAnalytics> m_popupAnalytics;
    std::shared_ptr<IRewardsProvider> m_rewardsProvider;
};

// The popup's component on its template.
class CashOutConfirmationView final : public PowerGrindPopupView,
                                      public Tezra::UI::IPopupViewInitializable,
                                      public ICashOutConfirmationView {
public:
    CashOutConfirmationView();
    ~CashOutConfirmationView() override;

    // Keeps the popup and binds the two buttons, on the popup's layer, to the answer.
    void Initialize(Tezra::UI::IPopupView& popupView) override;

    Runtime::Task<bool> WaitForResult() override;
    Runtime::Task<void> ShowAsync() override;
    Runtime::Task<void> CloseAsync() override;
    // One container per reward, in order, under totalRewardsParent; then its grid repositions.
    void ShowMissingRewards(const Rewards::RewardList& rewards) override;
    // The same under stashParent.
    void ShowEarnedRewards(const Rewards::RewardList& rewards) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("ok", s.ok);
        v("close", s.close);
        v("totalRewardsParent", s.totalRewardsParent);
        v("stashParent", s.stashParent);
        v("renderQueue", s.renderQueue);
        v("containerType", s.containerType);
        v("rewardSize", s.rewardSize);
    }

    Engine::Ref<Tezra::UI::GUI::AnimatedButton> ok;
    Engine::Ref<Tezra::UI::GUI::AnimatedButton> close;
    Engine::Ref<Engine::Transform> totalRewardsParent;
    Engine::Ref<Engine::Transform> stashParent;
    int32_t renderQueue = 3310;
    Rewards::RewardContainerType containerType = Rewards::RewardContainerType::WithArtAndSideNumberThick;
    Rewards::Size rewardSize = Rewards::Size::Medium;

protected:
    void OnDestroy() override;

private:
    void ShowRewards(const Rewards::RewardList& rewards, Engine::Transform* parent);

    Runtime::TaskCompletionSource<bool> m_resultSource;
};

// The presenter's side of the view; once the component is destroyed the answer is cancelled and
// everything else does nothing.
class CashOutConfirmationViewAdapter final : public ICashOutConfirmationView {
public:
    explicit CashOutConfirmationViewAdapter(Engine::Ref<CashOutConfirmationView> view);
    Runtime::Task<bool> WaitForResult() override;
    Runtime::Task<void> ShowAsync() override;
    Runtime::Task<void> CloseAsync() override;
    void ShowMissingRewards(const Rewards::RewardList& rewards) override;
    void ShowEarnedRewards(const Rewards::RewardList& rewards) override;

private:
    Engine::Ref<CashOutConfirmationView> m_view;
    Runtime::Task<bool> m_result;
};

class CashOutConfirmationPopupFactory final {
public:
    // The popup on the UI core's full-screen popup stack; the reward mapper and the reward
    // multiplier from the service locator and the popup analytics from its factory, at Create.
    explicit CashOutConfirmationPopupFactory(std::shared_ptr<IPowerGrindProgressionController> progressionController);
    // With a popup stack of its own (tests); null falls back to the UI core's.
    CashOutConfirmationPopupFactory(std::shared_ptr<IPowerGrindProgressionController> progressionController,
                                    std::shared_ptr<Tezra::UI::IPopupStack> popupStack);

    // InvalidOperationException when a service is missing or the popup cannot be created.
    std::shared_ptr<CashOutConfirmationPresenter> Create();

private:
    std::shared_ptr<IPowerGrindProgressionController> m_progressionController;
    std::shared_ptr<Tezra::UI::IPopupStack> m_popupStack;
};

void RegisterCashOutConfirmationSceneComponents();

}  // namespace Brask::Tezra::PowerGrind::UI
