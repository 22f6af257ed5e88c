#pragma once
// The UI's reward icons as reward displays of this subsystem: the row of
// reward icons and the event glow read a reward as a RewardDisplayInfo, which
// these fill from the reward and its display context. Templates name them
// "SpriteRewardDisplaySetter" and "EventGlowHandler"; the names belong to these
// classes (RegisterRewardDisplayComponents), so an art's setters are found as
// IRewardDisplaySetter. The same call registers the reward widgets by name
// ("Rewards.RewardContainer", "Rewards.GUIRewardList", "Rewards.GUIRewardArtGacha",
// "Rewards.GUIRewardStreakNode", "Rewards.GachaCardContainer",
// "Rewards.HideParentContainerLabel").
//
// Main thread only.

#include <cstdint>

#include "rewards/core/IReward.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ui/RewardDisplay.h"
#include "ui/ports/rewards/RewardDisplayInfo.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::Rewards::UI {

// The reward's type and amount, the bird of a feathers reward, its generic
// sprite name (empty when it has none) and, for a reward whose amount may
// follow running events, whether it does.
RewardDisplayInfo ToRewardDisplayInfo(const IReward& reward);
RewardDisplaySource ToRewardDisplaySource(const RewardDisplayContext& context);

class SpriteRewardDisplaySetter final : public ::Brask::Tezra::UI::SpriteRewardDisplaySetter,
                                        public IRewardDisplaySetter {
public:
    using ::Brask::Tezra::UI::SpriteRewardDisplaySetter::Init;
    void Init(const IReward& reward, int32_t renderQueue, const RewardDisplayContext& context) override;
};

class EventGlowHandler final : public ::Brask::Tezra::UI::EventGlowHandler, public IRewardDisplaySetter {
public:
    using ::Brask::Tezra::UI::EventGlowHandler::Init;
    void Init(const IReward& reward, int32_t renderQueue, const RewardDisplayContext& context) override;
};

void RegisterRewardDisplayComponents();

}  // namespace Brask::Tezra::Rewards::UI
