/*
 * Turns rewards and their display context into the plain records the UI's icon widgets read, and
 * registers the reward components by name. Both setters take the same path: their Init converts
 * its arguments and passes them to the Init inherited from the UI class of the same name.
 */
#include "rewards/ui/RewardIconDisplaySetters.h"

#include "engine/content/ComponentRegistry.h"
#include "rewards/screens/GUIRewardArtGacha.h"
#include "rewards/screens/GUIRewardList.h"
#include "rewards/screens/GUIRewardStreakNode.h"
#include "rewards/screens/GachaCardContainer.h"
#include "rewards/screens/RewardContainer.h"
#include "rewards/ui/RewardDisplay.h"
#include "rewards/ui/RewardGrid.h"
#include "rewards/ui/SmallRewardProviders.h"

namespace Brask::Tezra::Rewards::UI {

RewardDisplayInfo ToRewardDisplayInfo(const IReward& reward) {
    RewardDisplayInfo info;
    info.rewardType = reward.RewardType();
    info.amount = reward.Amount();
    // Only a feathers reward passes its identifier on; other rewards that have one leave the field
    // at its default.
    if (info.rewardType == RewardModels::RewardType::Feathers) {
        if (const auto* identified = dynamic_cast<const IRewardWithIdentifier*>(&reward))
            info.identifier = identified->Identifier();
    }
    // The pointer casts give null for a reward without the interface, so the field keeps its
    // default and nothing is thrown.
    if (const auto* sprite = dynamic_cast<const IGenericRewardSpriteType*>(&reward))
        info.spriteName = sprite->SpriteName();
    if (const auto* mutableAmount = dynamic_cast<const IMutableAmountReward*>(&reward))
        info.mutableAmountEnabled = mutableAmount->MutableAmountEnabled();
    return info;
}

RewardDisplaySource ToRewardDisplaySource(const RewardDisplayContext& context) {
    return RewardDisplaySource{context.RewardSource()};
}

void SpriteRewardDisplaySetter::Init(const IReward& reward, int32_t renderQueue, const RewardDisplayContext& context) {
    // The converted argument types select the UI base's overload. The using-declaration in the
    // class keeps that overload visible; without it this override would hide it.
    Init(ToRewardDisplayInfo(reward), renderQueue, ToRewardDisplaySource(context));
}

void EventGlowHandler::Init(const IReward& reward, int32_t renderQueue, const RewardDisplayContext& context) {
    Init(ToRewardDisplayInfo(reward), renderQueue, ToRewardDisplaySource(context));
}

void RegisterRewardDisplayComponents() {
    // Inside this namespace the two unqualified setter names mean the classes defined here, not
    // their UI bases, so components created by these names also implement IRewardDisplaySetter.
    Engine::ComponentRegistry::Register<SpriteRewardDisplaySetter>("SpriteRewardDisplaySetter");
    Engine::ComponentRegistry::Register<EventGlowHandler>("EventGlowHandler");
    Engine::ComponentRegistry::Register<RewardGrid>("Rewards.RewardGrid");
    Engine::ComponentRegistry::Register<HideParentContainerLabel>("Rewards.HideParentContainerLabel");
    Engine::ComponentRegistry::Register<Screens::RewardContainer>("Rewards.RewardContainer");
    Engine::ComponentRegistry::Register<Screens::GUIRewardList>("Rewards.GUIRewardList");
    Engine::ComponentRegistry::Register<Screens::GUIRewardArtGacha>("Rewards.GUIRewardArtGacha");
    Engine::ComponentRegistry::Register<Screens::GUIRewardStreakNode>("Rewards.GUIRewardStreakNode");
    Engine::ComponentRegistry::Register<Screens::GachaCardContainer>("Rewards.GachaCardContainer");
    Engine::ComponentRegistry::Register<ArenaPointsRewardContainer>("Rewards.ArenaPointsRewardContainer");
}

}  // namespace Brask::Tezra::Rewards::UI
