/*
 * Shows one reward with its texts and keeps it on screen until the fast-forward flag is set.
 * Initialize has to run before Visualize: it creates the art, clears the flag and plays the tweens
 * forward. Visualize polls the flag, then runs HideText and Reset in that order, which leaves no
 * container behind.
 */
#include "events/content/personal_events/GUIPersonalEventAccessRewardVisualization.h"

#include <utility>

#include "bootstrap/localization/LocalizationStore.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/screens/HandoutServices.h"

namespace Brask::Tezra::Events::Content {

void GUIPersonalEventAccessRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, Rewards::RewardPtr reward,
                                                           int32_t renderQueue) {
    m_reward = std::move(reward);
    std::shared_ptr<Rewards::Screens::IRewardArt> art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (art && m_reward) {
        // The art is drawn 50 above the caller's queue, so a renderQueue of 100 gives 150.
        m_rewardContainer = Engine::Ref<Engine::GameObject>(art->CreateContainerWithAmountLabel(
            m_reward, Rewards::Size::Large, Rewards::RewardContainerType::WithArt, renderQueue + 50, ""));
    } else {
        // Also reached when the art service exists but the reward is null.
        Engine::Debug::LogError("There is no reward art; the personal event access shows its texts only.");
    }
    // A request left over from before would otherwise end the wait in Visualize at once.
    m_fastForward = false;
    for (const auto& tween : m_tweens)
        if (Engine::Tweener* tweener = tween.Get()) tweener->PlayForward();
    if (Engine::Widgets::Label* title = m_title.Get())
        title->SetText(Frameworks::Localization::LocalizationStore::Get("Local-EventUnlocked-Title", true));
    if (Engine::Widgets::Label* description = m_description.Get())
        description->SetText(
            Frameworks::Localization::LocalizationStore::Get("Local-FeatherFrenzy-Description2", true));
    if (Engine::GameObject* container = m_rewardContainer.Get()) {
        Engine::Transform* transform = container->Transform();
        // Passing false keeps the local values instead of the world placement; position and scale
        // are then set explicitly, so the art sits at the parent's origin at its scale.
        transform->SetParent(m_rewardContentParent.Get(), false);
        transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
        transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
}

Engine::Routine GUIPersonalEventAccessRewardVisualization::Visualize() {
    while (!m_fastForward) co_yield nullptr;
    // Yielding the nested routine holds Reset back until the fade is over; otherwise the art would
    // be destroyed while the texts are still visible.
    co_yield HideText();
    Reset();
}

Engine::Routine GUIPersonalEventAccessRewardVisualization::HideText() {
    for (const auto& tween : m_tweens) {
        if (Engine::Tweener* tweener = tween.Get()) {
            // Without a delay the reverse play starts at once and fits into the wait below.
            tweener->SetDelay(0.0f);
            tweener->SetDuration(0.1f);
            tweener->PlayReverse();
        }
    }
    // Keep this equal to the tween duration above. Real time makes the wait independent of the
    // time scale.
    const Engine::WaitForSecondsRealtime fade(0.1f);
    co_yield fade;
}

void GUIPersonalEventAccessRewardVisualization::Reset() {
    m_fastForward = false;
    // The reference is cleared too, so RewardContainer() returns null as soon as Reset is done.
    if (Engine::GameObject* container = m_rewardContainer.Get()) Engine::Object::Destroy(container);
    m_rewardContainer = Engine::Ref<Engine::GameObject>();
}

}  // namespace Brask::Tezra::Events::Content
