#pragma once
// The floor-reward list of the tower's special floors, built from the configuration, and the
// jackpot egg's ratchet: the egg climbs one ratchet floor when a run in which it was won is
// collected and sinks one when no ratchet happened for the configured time. The egg's floor and
// the last ratchet's time live in the player's tower data. Also the message that tells the loot
// table that a listed reward was won.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "player/sections/tower_of_fortune/config/ToFFloorConfiguration.h"
#include "rewards/core/IReward.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/time/DateTime.h"
#include "server/model/costumes/CostumeId.h"
#include "store/shop/EventShopHelper.h"
#include "tower_of_fortune/model/FloorRewardInfo.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Costumes {
class ICostumeTierProvider;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
}

namespace Brask::Tezra::RezidEdUrereru {

// The jackpot egg's place in the player's tower data (the tower's section of the player document,
// saved with it); the tower's persistence binds it to that section.
class IJackpotEggFloorData {
public:
    virtual ~IJackpotEggFloorData() = default;
    // -1 for a player who never had one.
    virtual int32_t LastKnownJackpotEggFloor() const = 0;
    virtual void SetLastKnownJackpotEggFloor(int32_t floor) = 0;
    // Server time.
    virtual Runtime::DateTime LastJackpotRatchetTime() const = 0;
    virtual void SetLastJackpotRatchetTime(Runtime::DateTime time) = 0;
};

// The hat set of the tower costume event that runs now, if any: its hats never trade places with
// the egg. The costume controller answers it.
class IRunningTowerCostumeEventHat {
public:
    virtual ~IRunningTowerCostumeEventHat() = default;
    virtual std::optional<std::string> RunningTowerCostumeEventHatSetId() = 0;
};

// What the tower asks the costume controller about the running tower costume event (its
// `GetRunningTOFCostumeEvent`) and the player's hats when it writes the event's hats into its floors.
class ITowerCostumeEventHats : public IRunningTowerCostumeEventHat, public Costumes::ICostumeEventController {
public:
    virtual bool IsPartOwned(const Costumes::CostumePartId& partId) = 0;
    // A duplicate of this event hat may still be handed out.
    virtual bool CanGetDuplicateRewardForEventCostume(const Costumes::CostumePartId& partId) = 0;
    // The set is the running tower costume event's hat set.
    virtual bool IsEventHat(const std::string& setId) = 0;
    virtual GameServer::Common::Models::Costumes::CostumeTierId GetTierIdByCostumeName(const std::string& setId) = 0;
};

struct ToFFloorRewardPick {
    Rewards::RewardPtr PickedReward;
    int32_t FloorNumber = 0;
};

// A listed floor reward was won.
struct ToFFloorRewardPickedArgs {
    explicit ToFFloorRewardPickedArgs(ToFFloorRewardPick pick) : pick(std::move(pick)) {}
    ToFFloorRewardPick pick;
};

class JackpotFloorHelper {
public:
    // `costumeEventHat` may be null: no costume event's hats are told apart then.
    JackpotFloorHelper(RezidEdUrereruConfiguration config, ToFFloorConfiguration floorConfig,
                       std::shared_ptr<IJackpotEggFloorData> tofDataProvider,
                       std::shared_ptr<Commons::ServerTime::IServerTime> time,
                       std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                       std::shared_ptr<IRunningTowerCostumeEventHat> costumeEventHat = nullptr);

    // One entry per configured floor, in the configured order; each floor's pairs sorted by tier,
    // lowest first, equal tiers in their configured order. The list keeps its length afterwards;
    // the entries are changed in place by the steps below.
    std::vector<FloorRewardInfo> GenerateJackpotFloorRewardInfoFromConfig(
        const std::vector<FloorRewardInfoConfig>& floorRewardsData);
    // A "Jackpot" description gets "SwapAllFeathersToRainbow" (true for rainbow feathers); the reward
    // carries the tower's reward source.
    Rewards::RewardPtr CreateReward(const TowerRewardDictionary& configuration);

    // While a tower costume event runs, each of its hat drops, in order, becomes the lowest pair of
    // the floor it names, with the display rarity of the set's tier. A drop is skipped when its
    // bird is locked (not in `unlockedBirds`), the open shop of the first running currency event
    // sells the hat, the player owns it and may get no duplicate, or its floor is not listed.
    static void InjectEventHatsIntoConfiguration(
        std::vector<FloorRewardInfo>& floorRewards, ITowerCostumeEventHats& costumeController,
        Events::IEventFetcher& eventController, const std::vector<std::string>& unlockedBirds,
        Costumes::ICostumeTierProvider& tierProvider, Commons::ServerTime::IServerTime& time,
        EventShopHelper::EventCurrencyConfigurationProvider& eventCurrencyConfigurationProvider,
        Rewards::IRewardFactory& rewardFactory);

    // The first entry of the floor; false and null when the floor is absent or not listed.
    static bool TryGetRewardForFloor(const std::vector<FloorRewardInfo>& floorRewardInfos, std::optional<int32_t> floor,
                                     const FloorRewardInfo*& rewardInfo);
    // Exactly one jackpot reward over all floors; else a warning and false.
    bool ValidateFloorConfiguration(const std::vector<FloorRewardInfo>& floorRewards) const;

    // Brings the egg's floor up to date (at most one step down) and moves the egg there.
    // InvalidOperationException when ratcheting is off. Without ratchet floors, or with a ratchet
    // floor the list does not hold, it warns and leaves the list and the player data as they are.
    void InitializeJackpotEggRatcheting(std::vector<FloorRewardInfo>& floorRewards);
    // One ratchet floor up or down (clamped to the list), with the time of now.
    // InvalidOperationException when ratcheting is off; without ratchet floors a warning and nothing.
    void Ratchet(bool up);
    // Any reward but the jackpot, and but a hat of the running tower costume event.
    bool IsValidJackpotEggReplacement(const Rewards::RewardPtr& reward) const;

private:
    bool ShouldRatchetDown() const;
    void SwapAndReplaceJackpotEgg(std::vector<FloorRewardInfo>& floorRewards);

    RezidEdUrereruConfiguration m_config;
    ToFFloorConfiguration m_floorConfig;
    std::shared_ptr<IJackpotEggFloorData> m_tofData;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_time;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
    std::shared_ptr<IRunningTowerCostumeEventHat> m_costumeEventHat;
};

}  // namespace Brask::Tezra::RezidEdUrereru
