#pragma once
// The one service of the gacha chests: whether the daily (free) gacha and the black box can be
// opened, their next unlock times (through GachaDataHandler), the repeatable free gachas of a day
// (device preference "NumberOfRepeatableGachas"), the draw of chest cards from the loot table, the
// feather-bonus cards, the pet food of a shop chest and whether a hat can drop from any chest.
//
// Registered once for the application and initialised by GachasInitializer in the late start-up
// group; before Init the loot table is absent and every draw raises InvalidOperationException.
// Every random number (a draw's weight in [0, 1] both ends, an index in [0, count), the food
// rolls) comes from the one injected random source.
//
// Main thread only; OnDailyGachaAvailabilityChanged's handlers run synchronously.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "player/config/TuningRecords.h"
#include "rewards/core/IReward.h"
#include "rewards/screens/GachaServices.h"
#include "rewards/screens/GachaType.h"
#include "rewards/screens/gacha/GachaOpeningFood.h"
#include "rewards/screens/gacha/GachaTypeExtensions.h"
#include "runtime/Event.h"
#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

class IObjectStore;

namespace Brask::Tezra::Cards {
class IGameCardRepository;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}
namespace Brask::Tezra::Costumes {
class ICostumeController;
}
namespace Brask::Tezra::Events {
class IEventFetcher;
}
namespace Brask::Tezra::Hatchling {
class IGachaFoodDrop;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
class IPlayerController;
class IPlayerFeatureBonusDataProvider;
class IPlayerUnlockedSpell;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Rewards {
class IRewardFactoryProvider;
struct RepeatableGachaConfiguration;
}  // namespace Brask::Tezra::Rewards

namespace Brask::Tezra::Gachas {

class GachaDataHandler;
class GachaLootTable;

// What the controller works with; every member but Events (no live events: no feather frenzy) is
// required.
struct GachaControllerServices {
    std::shared_ptr<GachaDataHandler> DataHandler;
    std::shared_ptr<Player::IPlayerFeatureBonusDataProvider> FeatureBonuses;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<Player::IGameDataProvider> GameData;
    // The player as the costume controller takes it, the spells and the bird cards.
    std::shared_ptr<Player::IPlayerController> Player;
    std::shared_ptr<Player::IPlayerUnlockedSpell> Spells;
    std::shared_ptr<Cards::IGameCardRepository> Cards;
    std::shared_ptr<Costumes::ICostumeController> Costumes;
    // Looked up at each creation (the reward factory is made after the controller).
    std::shared_ptr<Rewards::IRewardFactoryProvider> RewardFactories;
    std::shared_ptr<Events::IEventFetcher> Events;
    std::shared_ptr<Hatchling::IGachaFoodDrop> Food;
    // The device preferences.
    std::shared_ptr<IObjectStore> Preferences;
    std::shared_ptr<Commons::Stagebind::IRandom> Random;
};

class GachaController : public Rewards::Screens::IGachaController,
                        public Rewards::Screens::IBlackBoxAvailabilityProvider,
                        public Rewards::Screens::IGachaOpeningFood,
                        public std::enable_shared_from_this<GachaController> {
public:
    using Interfaces = std::tuple<Rewards::Screens::IGachaController, Rewards::Screens::IBlackBoxAvailabilityProvider,
                                  Rewards::Screens::IGachaOpeningFood>;
    using RewardSource = GameServer::Common::Models::Rewards::RewardSource;
    using RewardType = GameServer::Common::Models::Rewards::RewardType;
    using GachaCard = Rewards::Screens::GachaCard;

    static constexpr const char* RepeatableGachasPreferenceKey = "NumberOfRepeatableGachas";

    explicit GachaController(GachaControllerServices services);
    ~GachaController() override;

    // Creates the repeatable-gacha configuration provider, builds the loot table (which validates
    // the drop rates; its InvalidProgramException reaches the caller), then checks both
    // availabilities.
    void Init();

    bool DailyGachaAvailable() const { return m_dailyGachaAvailable; }
    bool BlackBoxAvailable() const override { return m_blackBoxAvailable; }
    // Null before Init.
    std::shared_ptr<GachaLootTable> LootTable() const { return m_lootTable; }
    // Raised when DailyGachaAvailable changes value.
    Runtime::EventSource<>& OnDailyGachaAvailabilityChanged() { return m_onDailyGachaAvailabilityChanged; }
    // The pet-food reward prepared for the shop chest being opened; null when none. The shop
    // clears it once the food has been handed out.
    Rewards::RewardPtr FoodDrop() const override { return m_foodDrop; }
    void SetFoodDrop(Rewards::RewardPtr foodDrop) { m_foodDrop = std::move(foodDrop); }

    // DailyGachaAvailable = server now at or after the next free gacha time; raises
    // OnDailyGachaAvailabilityChanged when the value changed.
    void CheckIfDailyGachaIsAvailable();
    // BlackBoxAvailable = now at or after the next black box time; raises nothing.
    void CheckIfBlackBoxIsAvailable();
    // Next time minus now (negative once available).
    Runtime::TimeSpan GetTimeUntilNextGacha();
    Runtime::TimeSpan GetTimeUntilNextBlackBox();
    int32_t GetDailyBlackBoxesLeft() const { return -1; }

    // The next free gacha: with repeatable gachas enabled 00:00 of the day after now plus the
    // configured hours offset, otherwise now plus the cooldown (scaled by the tweak data's
    // multiplier under the faster-free-gacha feature bonus); then the daily check.
    void CollectDailyGacha();
    // A due black box starts a new period (now plus the cooldown, count 0); the received time
    // becomes now and the count goes up by one; then the black box check.
    void CollectBlackBox();

    bool IsRepeatableGachaRewardsEnabled();
    int32_t GetMaxRepeatableGachaRewardCount();
    // The device preference; the configured maximum when absent.
    int32_t GetRemainingRepeatableGachaCount();
    void SetRemainingRepeatableGachaCount(int32_t count);

    // PremiumGacha, LegendaryGacha, FreeGacha and BlackBox.
    static bool IsGachaReward(RewardType rewardType);

    // One card: the kind's loot-table set under a weight in [0, 1], then one of the set's
    // rewards at an index in [0, count). A set that yields no reward (only locked spells, or
    // empty) is drawn again among the kind's other rows whose sets yield one, weighted by their
    // percents; InvalidOperationException naming the kind when none does. The rewards carry the
    // kind's GachaTypeExtensions::ToRewardSource; `source` is not used.
    GachaCard GenerateNewGachaRewardWithTier(GachaType gachaType, RewardSource source) override;
    // One card per configured feather-bonus card, filling the bird card towards its next level.
    std::vector<GachaCard> GenerateFeatherBonusGachaRewards(const std::string& cardIdentifier,
                                                            RewardSource source) override;
    int32_t CalculateTotalFeathersForFeatherBonus(const std::string& cardIdentifier);
    // The rewards of a set's entries in order, entries naming a spell the player has not
    // unlocked left out.
    Rewards::RewardList GenerateRewardsFromData(const std::vector<Configuration::RewardDictionary>& data,
                                                RewardSource source);
    // An entry without "Identifier" counts as unlocked; a non-text identifier as locked.
    bool IsSpellUnlocked(const Configuration::RewardDictionary& entry);

    // Prepares FoodDrop for a shop chest of that kind: cleared first, then the internet check,
    // the giveaway switch, the kind's rate and quantity roll and today's gacha food. Never
    // faults: any failure (the internet check, an unsupported kind such as CostumeChest) is
    // logged and leaves no food.
    Runtime::Task<void> CacheFoodDropInGacha(GachaType gachaType, RewardSource source);

    bool IsCostumeIdAvailableInAnyGacha(const Costumes::CostumePartId& partId) override;
    // Every "Costume" entry of the sets of every drop-rate row, duplicates kept.
    std::vector<Configuration::RewardDictionary> GetListOfDropRatesWithRewardTypeCostume();

private:
    int32_t FreeGachaMinutes(int32_t minutes);
    Rewards::RepeatableGachaConfiguration RepeatableConfiguration();
    GachaLootTable& RequireLootTable();
    static Runtime::Task<void> CacheFoodDrop(std::weak_ptr<GachaController> self, GachaType gachaType,
                                             RewardSource source);

    GachaControllerServices m_services;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Rewards::RepeatableGachaConfiguration>>
        m_repeatableConfiguration;
    std::shared_ptr<GachaLootTable> m_lootTable;
    bool m_dailyGachaAvailable = false;
    bool m_blackBoxAvailable = false;
    Runtime::Event<> m_onDailyGachaAvailabilityChanged;
    Rewards::RewardPtr m_foodDrop;
};

}  // namespace Brask::Tezra::Gachas
