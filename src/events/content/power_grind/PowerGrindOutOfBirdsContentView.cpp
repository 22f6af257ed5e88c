/*
 * Builds the block of rewards shown with the out-of-birds offer. The free function creates the
 * view from its template and passes it the rewards one by one; the view asks the reward art for a
 * widget and hangs it under its own parent transform. Failures are logged and never replaced by a
 * placeholder.
 */
#include "events/content/power_grind/PowerGrindOutOfBirdsContentView.h"

#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Exception.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::PowerGrind {

void PowerGrindOutOfBirdsContentView::AddReward(const Rewards::RewardPtr& reward) {
    // A null reward is dropped without a log entry, unlike a reward that gets no widget.
    if (!reward) return;
    std::shared_ptr<Rewards::Screens::IRewardArt> art =
        m_rewardArt ? m_rewardArt : ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    Engine::GameObject* widget =
        art ? art->CreateContainerWithAmountLabel(reward, Rewards::Size::Medium,
                                                  Rewards::RewardContainerType::WithArtAndSideNumberThick, 0, "")
            : nullptr;
    if (widget == nullptr) {
        Engine::Debug::LogError("[PowerGrindOutOfBirdsContentView] A reward at stake has no widget.");
        return;
    }
    widget->Transform()->SetParent(m_rewardsParent.Get(), false);
}

Engine::GameObject* CreatePowerGrindOutOfBirdsContent(const std::vector<Rewards::RewardPtr>& rewards) {
    PowerGrindOutOfBirdsContentView* view = nullptr;
    // Only Runtime::Exception becomes a null result here; other exceptions reach the caller.
    try {
        view = Tezra::UI::UI::Create<PowerGrindOutOfBirdsContentView>(nullptr);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[PowerGrindOutOfBirdsContentView] The rewards at stake cannot be shown: " +
                                error.Message());
        return nullptr;
    }
    if (view == nullptr) {
        Engine::Debug::LogError("[PowerGrindOutOfBirdsContentView] The rewards at stake cannot be shown.");
        return nullptr;
    }
    // A reward that cannot be shown does not stop the others, so the view may hold fewer widgets
    // than there are rewards, or none.
    for (const Rewards::RewardPtr& reward : rewards) view->AddReward(reward);
    return view->GameObject();
}

void RegisterPowerGrindOutOfBirdsContentSceneComponents() {
    // Registers the view under the type name by which a template can refer to it.
    Engine::ComponentRegistry::Register<PowerGrindOutOfBirdsContentView>("PowerGrind.PowerGrindOutOfBirdsContentView");
    (void)Tezra::UI::TypeRef::Of<PowerGrindOutOfBirdsContentView>();
}

}  // namespace Brask::Tezra::PowerGrind
