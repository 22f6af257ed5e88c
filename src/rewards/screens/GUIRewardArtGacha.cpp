/*
 * Drives a gacha chest's animator: Init stores the type, and OpenFlow reads it to pick the opening
 * trigger.
 */
#include "rewards/screens/GUIRewardArtGacha.h"

namespace Brask::Tezra::Rewards::Screens {

using GameServer::Common::Models::Rewards::RewardType;

void GUIRewardArtGacha::Init(RewardType gachaType) {
    m_gachaType = gachaType;
    if (auto* animator = m_animator.Get()) animator->Play("GachaIdle 0");
}

Engine::Routine GUIRewardArtGacha::OpenFlow(Engine::GameObject* rewardObject, std::function<void()> onDone,
                                            bool deactivate) {
    // The object may go while the chest opens.
    Engine::Ref<Engine::GameObject> target(rewardObject);
    if (auto* animator = m_animator.Get())
        animator->SetTrigger(m_gachaType == RewardType::LegendaryGacha ? "OpenGachaLegendaryAndStayOpen"
                                                                       : "OpenGachaAndStayOpen");
    // With a 1.5 s opening and a 0.5 s removal delay, onDone runs at 1.5 s and the deactivation at
    // 2 s.
    co_yield Engine::WaitForSeconds(m_openAnimationDuration);
    if (onDone) onDone();
    co_yield Engine::WaitForSeconds(m_durationUntilRemove);
    // Looked up again after the waits; a destroyed object is skipped.
    if (deactivate)
        if (auto* object = target.Get()) object->SetActive(false);
}

}  // namespace Brask::Tezra::Rewards::Screens
