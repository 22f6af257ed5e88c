#pragma once
// The tower's one hook to its live events (the jackpot egg shards event, the clan climb, ...):
// every ILiveEvent registered in the container, in registration order. Whether it serves them is
// decided once per opening of the tower screen (Initialize, by IsRunningNotInGrace); after that
// each call serves the events whose IsRunning is true at the call, so an event that entered its
// grace period while the screen was open still counts. An event's exception reaches the caller.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Fwd.h"
#include "tower_of_fortune/live_events/LiveEvents.h"
#include "tower_of_fortune/model/FloorRewardInfo.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/model/cards/CardSelection.h"

namespace Brask::Tezra::RezidEdUrereru::LiveEvents {

class LiveEventRunner {
public:
    using ConfigurationProvider =
        Tezra::Commons::Configuration::IConfigurationDataProvider<RezidEdUrereruConfiguration>;
    using Dependencies = std::tuple<std::vector<std::shared_ptr<ILiveEvent>>, std::shared_ptr<ConfigurationProvider>>;

    LiveEventRunner(std::vector<std::shared_ptr<ILiveEvent>> liveEventRunners,
                    std::shared_ptr<ConfigurationProvider> configurationProvider);
    virtual ~LiveEventRunner() = default;

    // Whether an event ran outside its grace period at the last Initialize; kept between openings.
    bool IsActivated() const { return m_isActivated; }
    void SetIsActivated(bool activated) { m_isActivated = activated; }

    void Initialize();
    void ShowIntroContent(Engine::GameObject& introPopup, std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer);
    // Not activated: an empty text and false. Activated: the first running event's configuration id
    // (none when no event runs), true when it is a non-empty text.
    virtual bool TryGetDataDrivenConfigId(std::optional<std::string>& dataDrivenToFConfigName);
    // The running rewards providers' rewards, in order, for the floors capped at the tower's height.
    Rewards::RewardList GetRewardsOnExit(int32_t floorsClimbed);
    // Any running cards modifier allows it, asked in order up to the first yes.
    bool CanRepick(CardSelectionContext& cardSelectionContext, int32_t floorNumber);
    // The first running cards modifier's task; a completed false without one (or without a task).
    Runtime::Task<bool> HandleRepickAsync(const Cards::CardList& cards, int32_t continueCost);
    void ModifyLootTable(std::vector<FloorRewardInfo>& lootTableEntries);
    void ModifyCardSelection(int32_t floor, CardSelectionContext& cardSelection);

private:
    // The event as a cards modifier when it runs; null otherwise.
    static std::shared_ptr<ILiveEventCardsModifier> RunningCardsModifier(const std::shared_ptr<ILiveEvent>& liveEvent);

    bool m_isActivated = false;
    std::vector<std::shared_ptr<ILiveEvent>> m_liveEventRunners;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
};

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents
