#pragma once
// The overlay that shows every reward of a costume chest multi-roll at once, one reward container
// per slot in roll order, until the player presses continue.
//
// Slots: the template holds one slot per reward of the largest multi-roll. A reward whose index
// has no slot is not shown (an error line; the reward was handed out already).
// Continue: the press only raises a flag; the overlay looks at it every 500 ms of unscaled time
// (a task delay), so it closes at the first look after the press, also while the game is paused
// or fast-forwarded.
//
// Ownership: the view belongs to its popup and is destroyed with it when it closes. The
// presenter holds it by engine reference; a view destroyed before the player continued ends the
// showing without a close. Main thread only.

#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "costumes/costume_chest/handout/CostumeChestRewardsHandler.h"
#include "engine/scene/Ref.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class IPopupView;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::CostumeChest {

class CostumeChestAllRewardsOverlayView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    static constexpr int32_t PollMilliseconds = 500;

    // Keeps the popup side of the same object and binds the continue button on its layer; the
    // popup stack calls it when it creates the view.
    void Initialize(UI::IPopupView& popupView) override;
    // Spawns the rewards into their slots, shows the popup, waits for continue and closes the
    // popup after its back tween. InvalidOperationException before Initialize.
    Runtime::Task<void> Show(Rewards::RewardList rewards, CostumeChestRollResults results);
    // Ends at the first 500 ms look that finds continue pressed (or the view destroyed).
    Runtime::Task<void> WaitForUserInput();
    // The continue button's click.
    std::shared_ptr<UI::UIOperation> ContinuePressed();

    Engine::Ref<UI::GUI::Button> continueButton;
    std::vector<Engine::Ref<Engine::Transform>> rewardsSlots;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("continueButton", s.continueButton);
        v("rewardsSlots", s.rewardsSlots);
    }

private:
    void SpawnRewards(const Rewards::RewardList& rewards, const CostumeChestRollResults& results);

    UI::IPopupView* m_popupView = nullptr;
    bool m_skipOverlay = false;
};

class CostumeChestAllRewardsOverlayPresenter {
public:
    explicit CostumeChestAllRewardsOverlayPresenter(Engine::Ref<CostumeChestAllRewardsOverlayView> view);

    // Keeps the rewards and shows them on the view; ends when the overlay has closed.
    // InvalidOperationException when the view is gone.
    Runtime::Task<void> Initialize(Rewards::RewardList rewards, CostumeChestRollResults results);
    const Rewards::RewardList& Rewards() const { return m_rewards; }

private:
    Engine::Ref<CostumeChestAllRewardsOverlayView> m_view;
    Rewards::RewardList m_rewards;
};

void RegisterCostumeChestHandoutSceneComponents();

}  // namespace Brask::Tezra::CostumeChest
