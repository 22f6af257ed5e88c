#pragma once
// The running Divav Evidi event's side of the tower's facade: the settings read from the event's
// configuration, the per-event saved data behind a small interface, the checks that tell whether
// a hand holds a big reward, the facade and the factory that chooses between it and the disabled
// facade.
//
// The settings record is computed once per facade, but its big rewards and costume replacements
// are built anew at every read, so a big reward's Claimed is always the saved count of that
// moment. A found big reward is marked in memory and added to the saved count only when the loot
// is collected (ClaimRewardsFound). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rewards/core/IReward.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"
#include "runtime/OrderedDictionary.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "server/model/rewards/Reward.h"
#include "server/model/rewards/RewardSource.h"
#include "tower_of_fortune/live_events/ITowerManiaFacade.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaEventData.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaSwappers.h"

namespace Brask::Tezra::Player {
class IPlayerBirdQueries;
class IPlayerUnlockedBirds;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Events {
class IFeatherMeterEventController;
}
namespace Brask::Tezra::RezidEdUrereru::Repick {
class RezidEdUrereruRepicker;
}

namespace Brask::Tezra::Events::TowerMania {

using GameServer::Common::Models::Events::TowerManiaEventConfiguration;

namespace Data {

class ITowerManiaDataController {
public:
    virtual ~ITowerManiaDataController() = default;
    // 0 for a floor without an entry.
    virtual int32_t GetRewardsClaimed(int32_t floor) = 0;
    virtual void SetRewardFoundTrue(int32_t floor) = 0;
    // Adds one to the saved count of every floor marked found; the marks stay.
    virtual void ClaimRewardsFound() = 0;
    virtual bool HasSeenAnnouncement() = 0;
    virtual void SetAnnouncementState(bool state) = 0;
};

class TowerManiaDataController final : public ITowerManiaDataController {
public:
    // ArgumentNullException for no event data.
    explicit TowerManiaDataController(std::shared_ptr<ITowerManiaEventData> eventData);
    int32_t GetRewardsClaimed(int32_t floor) override;
    void SetRewardFoundTrue(int32_t floor) override;
    void ClaimRewardsFound() override;
    bool HasSeenAnnouncement() override;
    void SetAnnouncementState(bool state) override;

private:
    std::shared_ptr<ITowerManiaEventData> m_eventData;
    Runtime::OrderedDictionary<int32_t, bool> m_rewardsFound;
};

}  // namespace Data

namespace TypeProvider {

class ITowerManiaTypeProvider {
public:
    virtual ~ITowerManiaTypeProvider() = default;
    virtual TowerManiaType GetType(const TowerManiaEventConfiguration& configuration) = 0;
};

// Feather (a bird and only feathers), RainbowFeather, BlackPearl, else Mixed; first match wins.
class TowerManiaTypeProvider final : public ITowerManiaTypeProvider {
public:
    TowerManiaType GetType(const TowerManiaEventConfiguration& configuration) override;
    // True for an empty list; an entry without a reward matches no type.
    static bool AllRewardsMatch(
        const std::vector<GameServer::Common::Models::Events::TowerMania::TowerManiaDropInfo>& dropInfos,
        GameServer::Common::Models::Rewards::RewardType rewardType);
};

}  // namespace TypeProvider

namespace Settings {

class ITowerManiaSettingsProvider {
public:
    virtual ~ITowerManiaSettingsProvider() = default;
    // A new record on every call.
    virtual std::shared_ptr<TowerManiaSettings> Get() = 0;
    // Built anew on every call.
    virtual std::vector<std::shared_ptr<TowerManiaJackpotBigReward>> GetJackpotBigRewards() = 0;
    virtual std::vector<TowerManiaCostumeReplacement> GetJackpotReplacement() = 0;
};

class TowerManiaSettingsProvider final : public ITowerManiaSettingsProvider {
public:
    // A server reward into a reward object; null when it does not convert.
    using RewardConverter = std::function<Rewards::RewardPtr(const GameServer::Common::Models::Rewards::Reward&,
                                                             const ExcludeEventConfiguration&)>;

    struct Services {
        std::shared_ptr<Player::IPlayerBirdQueries> PlayerController;
        std::shared_ptr<Player::IPlayerUnlockedBirds> PlayerUnlockedBirds;
        std::shared_ptr<IFeatherMeterEventController> FeatherMeterEventController;
        std::shared_ptr<Data::ITowerManiaDataController> DataController;
        std::shared_ptr<TypeProvider::ITowerManiaTypeProvider> TypeProvider;
        // Empty: the reward factory of the service locator, with the tower's reward source.
        RewardConverter Converter;
    };

    // ArgumentNullException for a missing configuration or service.
    TowerManiaSettingsProvider(std::shared_ptr<const TowerManiaEventConfiguration> configuration, Services services);

    std::shared_ptr<TowerManiaSettings> Get() override;
    std::vector<std::shared_ptr<TowerManiaJackpotBigReward>> GetJackpotBigRewards() override;
    std::vector<TowerManiaCostumeReplacement> GetJackpotReplacement() override;

    // The bird stays when empty, unlocked, or with a running or joined-and-ended feather-meter
    // event; otherwise the player's lowest bird of the deck takes its place.
    std::string GetBirdId(const std::string& birdId);
    // A feathers reward names the substituted bird; other rewards are copied unchanged.
    GameServer::Common::Models::Rewards::Reward GetPatchedServerReward(
        const GameServer::Common::Models::Rewards::Reward& reward);

private:
    Rewards::RewardPtr Convert(const std::optional<GameServer::Common::Models::Rewards::Reward>& reward,
                               const ExcludeEventConfiguration& exclude, bool patched);

    std::shared_ptr<const TowerManiaEventConfiguration> m_configuration;
    Services m_services;
};

}  // namespace Settings

class TowerManiaJackpotFloorChecker {
public:
    TowerManiaJackpotFloorChecker() = delete;
    static bool IsTowerManiaJackpotFloor(const RezidEdUrereru::Cards::CardList& cardContents);
    // The first card carrying a big reward, or -1.
    static int32_t GetIndexOfJackpotReward(const RezidEdUrereru::Cards::CardList& cardContents);
};

class ITowerManiaAdvisoryMessageProvider {
public:
    virtual ~ITowerManiaAdvisoryMessageProvider() = default;
    // The advisor's text for the event; none without one.
    virtual std::optional<std::string> GetAdvisoryMessage(const TowerManiaSettings& settings) = 0;
};

class TowerManiaFacade final : public ITowerManiaFacade {
public:
    struct Services {
        std::shared_ptr<Settings::ITowerManiaSettingsProvider> SettingsProvider;
        std::shared_ptr<Data::ITowerManiaDataController> DataController;
        std::shared_ptr<RewardsSwapper::ITowerManiaCostumeRewardSwapper> CostumeRewardSwapper;
        std::shared_ptr<RewardsSwapper::ITowerManiaJackpotRewardsSwapper> JackpotRewardsSwapper;
        std::shared_ptr<RewardsSwapper::ITowerManiaPlayerCardSwapper> PlayerCardSwapper;
        // None: no advisory message.
        std::shared_ptr<ITowerManiaAdvisoryMessageProvider> AdvisoryMessageProvider;
        std::shared_ptr<RezidEdUrereru::Repick::RezidEdUrereruRepicker> Repicker;
    };

    // Reads the settings once. ArgumentNullException for a missing service (the advisory message
    // provider aside) or event.
    TowerManiaFacade(Services services, std::shared_ptr<const TowerManiaEventConfiguration> configuration,
                     LiveEventPtr event);

    // The repicker's answer over the configuration's repick rules; false without rules.
    Runtime::Task<bool> HandleRepickAsync(const RezidEdUrereru::Cards::CardList& cards, int32_t continueCost) override;
    bool CanRepick(RezidEdUrereru::CardSelectionContext& cardSelectionContext, int32_t currentFloor) override;
    bool CanRollBigReward(const RezidEdUrereru::Cards::CardList& cards) override;
    bool RollChanceForBigReward(RezidEdUrereru::CardSelectionContext& selectionContext) override;
    void ClaimRewardsFound() override;
    void SwapCostumes(const RezidEdUrereru::Cards::CardList& cards) override;
    void SwapLowestTierReward(std::vector<RezidEdUrereru::FloorRewardInfo>& floorRewards) override;
    JackpotBigRewardList GetJackpotRewards() override;
    bool IsEventRunning() override { return true; }
    std::optional<std::string> GetAdvisoryMessage() override;
    // The record read at construction, its two lists rebuilt now.
    std::shared_ptr<TowerMania::TowerManiaSettings> TowerManiaSettings() const override;
    bool HasSeenAnnouncement() override;
    void SetAnnouncementState(bool state) override;
    std::shared_ptr<GameServer::Common::Models::Events::Event> GetEvent() const override;

private:
    Services m_services;
    std::shared_ptr<const TowerManiaEventConfiguration> m_configuration;
    LiveEventPtr m_event;
    std::shared_ptr<TowerMania::TowerManiaSettings> m_settings;
};

class TowerManiaFacadeFactory {
public:
    TowerManiaFacadeFactory() = delete;
    // The first running Divav Evidi event's facade (grace period included), over the services of
    // the service locator; the disabled facade without one, or when its saved data or a service
    // is missing (logged).
    static std::shared_ptr<ITowerManiaFacade> Create(IEventFetcher& eventController);
};

}  // namespace Brask::Tezra::Events::TowerMania
