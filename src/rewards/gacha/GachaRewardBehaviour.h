#pragma once
// The part of every chest that fills it on the first pick, hands each picked
// card to the reward system and reports repicks. The card the player gets
// does not depend on which face-down position was picked: the content is
// shuffled before each pick.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/controller/InventoryChange.h"
#include "rewards/gacha/GachaSources.h"
#include "rewards/screens/GachaServices.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Rewards::Gacha {

using GachaContent = std::vector<Screens::GachaCard>;

class GachaRewardBehaviour {
public:
    // The reward system, the quest processor and the event bus come from
    // the service locator at the moment of use.
    GachaRewardBehaviour(Screens::GachaType gachaType, std::shared_ptr<Screens::IGachaController> gachaController,
                         int32_t maximumNumberOfRewards, std::string birdType);

    // Fixes the sources of the picks from the handout's source info and the
    // chest's repick source, then reports the opened chest to the season
    // pass's quests (skipped without a quest processor).
    Runtime::Task<void> InitializeRepickInfoAsync(RewardSourceInfoPtr info, RewardModels::RewardSource source,
                                                  Runtime::CancellationToken token);
    // One pick of the card at `index`: InvalidOperationException when the
    // chest is empty or the index is not below the content's size.
    void ConsumeContent(int32_t index, GachaContent& content, GachaContent& consumedContent);
    void SendAnalyticsForRepickState(int32_t currentRepickCost, Player::InventoryChangeType type,
                                     int32_t consumedCount);

    const std::string& BirdType() const { return m_birdType; }
    // The source of the first pick (null before initialisation).
    std::shared_ptr<GachaSource> RewardSource() const { return m_gachaSource; }
    std::shared_ptr<GachaRepickSource> RepickSource() const { return m_gachaRepickSource; }
    Runtime::EventSource<>& OnUserConsumeReward() { return m_onUserConsumeReward; }

private:
    Screens::GachaType m_gachaType;
    std::shared_ptr<Screens::IGachaController> m_gachaController;
    std::shared_ptr<GachaSource> m_gachaSource;
    std::shared_ptr<GachaRepickSource> m_gachaRepickSource;
    std::shared_ptr<RepickInfo> m_repickInfo;
    std::string m_birdType;
    Runtime::Event<> m_onUserConsumeReward;
    int32_t m_maximumNumberOfRewards;
};

}  // namespace Brask::Tezra::Rewards::Gacha
