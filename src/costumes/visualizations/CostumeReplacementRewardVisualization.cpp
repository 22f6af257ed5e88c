/*
 * Plays the card sequence for a replaced hat in two stages: Initialize checks and keeps the
 * reward, and Visualize later builds the card and hands over to the provider's replacement
 * routine. Visualize depends on the check made by Initialize and ends at once when no reward was
 * kept.
 */
#include "costumes/visualizations/CostumeReplacementRewardVisualization.h"

#include "costumes/RewardCostumeCardVisualProvider.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Costumes {

void CostumeReplacementRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, Rewards::RewardPtr reward,
                                                       int32_t) {
    auto context = std::dynamic_pointer_cast<Rewards::Mapping::CostumeReplacementContext>(reward);
    // A null reward, or a context whose source is null, also fails these casts and throws. The
    // member is assigned after the check, so a refused reward leaves the earlier context in place.
    if (!context || dynamic_cast<const Rewards::ICostumeReward*>(context->From().get()) == nullptr) {
        throw Runtime::ArgumentException("CostumeReplacementRewardVisualization initialized with invalid reward");
    }
    m_costumeReplacementContext = std::move(context);
}

Engine::Routine CostumeReplacementRewardVisualization::Visualize() {
    // The local copy lives in the coroutine's frame and keeps the context alive across the wait,
    // even if Initialize stores another one meanwhile.
    std::shared_ptr<Rewards::Mapping::CostumeReplacementContext> context = m_costumeReplacementContext;
    if (!context) co_return;
    const Rewards::RewardPtr& from = context->From();
    const auto* evolution = dynamic_cast<const Rewards::ICostumeEvolutionReward*>(from.get());
    const RewardCostumeCardVisualProvider::CostumeEvolutionTier tier =
        evolution ? evolution->TargetEvolutionTier() : RewardCostumeCardVisualProvider::CostumeEvolutionTier::Basic;
    // The reference cast would throw for another kind of reward; Initialize has already ruled that
    // out.
    const CostumePartId partId = dynamic_cast<const Rewards::ICostumeReward&>(*from).CostumePartId();
    RewardCostumeCardVisualProvider::CardPtr card = RewardCostumeCardVisualProvider::CreateMadnessCard(
        m_renderQueue, nullptr, cardParent.Get(), Engine::Vector3(CardScale, CardScale, CardScale));
    if (!card) co_return;  // no card factory: logged by the provider
    // The intro tween is optional: without it the provider is given an empty reference.
    Engine::Ref<Engine::GameObject> introObject(m_introTween ? m_introTween->GameObject() : nullptr);
    auto replacement = std::make_shared<Engine::Routine>(RewardCostumeCardVisualProvider::ShowCostumeReplacementReward(
        partId, card, cardTween, introObject, context->To(), tier));
    // Yielding the routine makes this one wait until the replacement has finished.
    co_yield replacement;
}

void RegisterCostumeReplacementRewardVisualizationComponents() {
    Engine::ComponentRegistry::Register<CostumeReplacementRewardVisualization>("CostumeReplacementRewardVisualization");
}

}  // namespace Brask::Tezra::Costumes
