/*
 * Puts a rule-breaking bird's container on the handout screen and removes it once the screen is
 * fast-forwarded. Initialize builds the container and has its display setter draw the card;
 * Visualize then waits for the flag and destroys the container. Both share m_rewardContainer and
 * m_fastForward, so Initialize has to run first.
 */
#include "game/deck/rulebreaking/GUIRuleBreakingBirdRewardVisualization.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/deck/rulebreaking/RuleBreakingBirdDisplaySetter.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cards::RuleBreaking {

void GUIRuleBreakingBirdRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, Rewards::RewardPtr reward,
                                                        int32_t) {
    // The type is checked before any member changes, so a wrong reward throws and leaves the
    // earlier reward and container in place.
    auto bird = std::dynamic_pointer_cast<RuleBreakingBirdReward>(reward);
    if (!bird) throw Runtime::ArgumentException("Reward is not of type RuleBreakingBirdReward");
    m_reward = std::move(bird);
    m_fastForward = false;
    if (m_rewardContainer) Engine::Object::Destroy(m_rewardContainer.Get());
    // Cleared here because the early returns below would otherwise keep a reference to the
    // destroyed container.
    m_rewardContainer = Engine::Ref<Engine::GameObject>();

    std::shared_ptr<Rewards::Screens::IRewardArt> art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (!art) {
        Engine::Debug::LogError("No reward art to show the rule-breaking bird " + m_reward->BirdIdentifier() + ".");
        return;
    }
    m_rewardContainer = Engine::Ref<Engine::GameObject>(art->CreateContainerWithAmountLabel(
        reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArt, BIRD_RENDER_QUEUE, ""));
    Engine::GameObject* container = m_rewardContainer.Get();
    if (container == nullptr) return;
    if (rewardContentParent) container->Transform()->SetParent(rewardContentParent.Get(), false);
    // The setter must already have received its reward through Init, or CreateCardWithTimer throws
    // InvalidOperationException.
    if (auto* setter = container->GetComponentInChildren<RuleBreakingBirdDisplaySetter>(true)) {
        setter->CreateCardWithTimer();
    } else {
        Engine::Debug::LogError("The rule-breaking bird's container has no display setter; it shows no card.");
    }
}

Engine::Routine GUIRuleBreakingBirdRewardVisualization::Visualize() {
    Engine::Ref<GUIRuleBreakingBirdRewardVisualization> self(this);
    while (!m_fastForward) {
        co_yield nullptr;
        // The object may be destroyed while the routine is suspended, so this test has to come
        // before the loop reads m_fastForward again.
        if (!self) co_return;
    }
    m_fastForward = false;
    if (m_rewardContainer) Engine::Object::Destroy(m_rewardContainer.Get());
    m_rewardContainer = Engine::Ref<Engine::GameObject>();
}

}  // namespace Brask::Tezra::Cards::RuleBreaking
