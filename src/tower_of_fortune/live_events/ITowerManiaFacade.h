#pragma once
// The tower's hook to the Divav Evidi event: one facade per opening of the tower screen, either
// the running event's or the inert DisabledTowerManiaFacade below.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/tasks/Fwd.h"
#include "tower_of_fortune/live_events/TowerManiaJackpotBigReward.h"
#include "tower_of_fortune/live_events/TowerManiaSettings.h"
#include "tower_of_fortune/model/FloorRewardInfo.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/model/cards/CardSelection.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
class Event;
}

namespace Brask::Tezra::Events::TowerMania {

using JackpotBigRewardList = std::vector<std::shared_ptr<Settings::TowerManiaJackpotBigReward>>;

class ITowerManiaFacade {
public:
    virtual ~ITowerManiaFacade() = default;

    // Offers the paid repick; true when the player repicked.
    virtual Runtime::Task<bool> HandleRepickAsync(const RezidEdUrereru::Cards::CardList& cards,
                                                  int32_t continueCost) = 0;
    // Asked once for every resolved reward or pig-detector pick: a picked big-reward card is
    // recorded as found there.
    virtual bool CanRepick(RezidEdUrereru::CardSelectionContext& cardSelectionContext, int32_t currentFloor) = 0;
    virtual bool CanRollBigReward(const RezidEdUrereru::Cards::CardList& cards) = 0;
    // Rolls the big reward's drop chance and rearranges the hand of the selection; true when won.
    virtual bool RollChanceForBigReward(RezidEdUrereru::CardSelectionContext& selectionContext) = 0;
    virtual void ClaimRewardsFound() = 0;
    virtual void SwapCostumes(const RezidEdUrereru::Cards::CardList& cards) = 0;
    // Changes the entries of the floor loot table in place.
    virtual void SwapLowestTierReward(std::vector<RezidEdUrereru::FloorRewardInfo>& floorRewards) = 0;
    virtual JackpotBigRewardList GetJackpotRewards() = 0;
    virtual bool IsEventRunning() = 0;
    // The advisor bird's text for the event; none without one.
    virtual std::optional<std::string> GetAdvisoryMessage() = 0;
    // Null without a running event.
    virtual std::shared_ptr<TowerMania::TowerManiaSettings> TowerManiaSettings() const = 0;
    virtual bool HasSeenAnnouncement() = 0;
    virtual void SetAnnouncementState(bool state) = 0;
    // The running event's record; null without one.
    virtual std::shared_ptr<GameServer::Common::Models::Events::Event> GetEvent() const = 0;
};

// The facade while no Divav Evidi event runs (and in the tutorial tower): it changes nothing and
// offers nothing.
class DisabledTowerManiaFacade final : public ITowerManiaFacade {
public:
    // A completed task with false.
    Runtime::Task<bool> HandleRepickAsync(const RezidEdUrereru::Cards::CardList& cards, int32_t continueCost) override;
    bool CanRepick(RezidEdUrereru::CardSelectionContext&, int32_t) override { return false; }
    bool CanRollBigReward(const RezidEdUrereru::Cards::CardList&) override { return false; }
    bool RollChanceForBigReward(RezidEdUrereru::CardSelectionContext&) override { return false; }
    void ClaimRewardsFound() override {}
    void SwapCostumes(const RezidEdUrereru::Cards::CardList&) override {}
    void SwapLowestTierReward(std::vector<RezidEdUrereru::FloorRewardInfo>&) override {}
    // A new empty list on every call.
    JackpotBigRewardList GetJackpotRewards() override { return {}; }
    bool IsEventRunning() override { return false; }
    std::optional<std::string> GetAdvisoryMessage() override { return std::nullopt; }
    std::shared_ptr<TowerMania::TowerManiaSettings> TowerManiaSettings() const override { return nullptr; }
    bool HasSeenAnnouncement() override { return false; }
    void SetAnnouncementState(bool) override {}
    // Never set.
    std::shared_ptr<GameServer::Common::Models::Events::Event> GetEvent() const override { return m_event; }

private:
    std::shared_ptr<GameServer::Common::Models::Events::Event> m_event;
};

}  // namespace Brask::Tezra::Events::TowerMania
