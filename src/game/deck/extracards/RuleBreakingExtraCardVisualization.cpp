/*
 * Presents a rule-breaking extra card as a reward container with a text line and holds it until it
 * is fast-forwarded. Initialize must run before Visualize, because it makes the container and
 * clears the flag that Visualize polls each frame. Once SetFastForward has raised the flag,
 * HideText fades the text and Reset then destroys the container and readies the object for another
 * reward.
 */
#include "game/deck/extracards/RuleBreakingExtraCardVisualization.h"

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/deck/extracards/RuleBreakingExtraCards.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Cards::ExtraCards {

void GUIRuleBreakingExtraCardRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, Rewards::RewardPtr reward,
                                                             int32_t renderQueue) {
    // A reward of another type gives null here; the text then gets an empty name, while the
    // container is still made from the reward passed in.
    m_reward = std::dynamic_pointer_cast<RuleBreakingExtraCard>(reward);
    m_localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    std::shared_ptr<Rewards::Screens::IRewardArt> art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    // Without the art service the container stays empty, the parenting below is skipped and just
    // the text appears.
    m_container = art ? Engine::Ref<Engine::GameObject>(art->CreateContainerWithAmountLabel(
                            reward, Rewards::Size::Large, Rewards::RewardContainerType::WithArt,
                            renderQueue + RENDER_QUEUE_OFFSET, ""))
                      : Engine::Ref<Engine::GameObject>();
    m_fastForward = false;
    if (textTweenIn) textTweenIn->PlayForward();
    if (receivedText && m_localization) {
        const std::string name = m_reward ? m_reward->RewardName() : std::string();
        receivedText->SetText(m_localization->Format(LOCALIZATION_KEY, {Runtime::FormatArg(name)}));
    }
    if (m_container && rewardContentParent) {
        Engine::Transform* transform = m_container->Transform();
        // Parented first, because the position and scale set next are relative to the new parent.
        transform->SetParent(rewardContentParent.Get(), false);
        transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
        transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
}

Engine::Routine GUIRuleBreakingExtraCardRewardVisualization::Visualize() {
    while (!m_fastForward) co_yield nullptr;
    co_yield HideText();
    Reset();
}

Engine::Routine GUIRuleBreakingExtraCardRewardVisualization::HideText() {
    if (textTweenOut) {
        textTweenOut->SetDelay(0.0f);
        textTweenOut->SetDuration(0.1f);
        textTweenOut->PlayReverse();
    }
    // Matches the tween's duration of 0.1 seconds, so change both together; a shorter wait would
    // let Reset remove the container in mid-fade. Real time keeps it running while game time is
    // paused.
    const Engine::WaitForSecondsRealtime fade(0.1f);
    co_yield fade;
}

// Clearing the flag makes the next Visualize wait again, and emptying the reference keeps a second
// Reset from destroying the same container twice.
void GUIRuleBreakingExtraCardRewardVisualization::Reset() {
    m_fastForward = false;
    if (m_container) Engine::Object::Destroy(m_container.Get());
    m_container = Engine::Ref<Engine::GameObject>();
}

}  // namespace Brask::Tezra::Cards::ExtraCards
