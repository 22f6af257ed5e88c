#pragma once
// The rules of one Tower of Fortune climb, driven by the tower screen: it deals each floor through
// a card dealer, resolves the player's pick (first rearranging the face-down hand where a live
// event, the probability fiddler, the data-driven picker or the tutorial says so), fills the loot
// pile, locks the run on a pig until a continue or a forfeit, prices continues, counts the run's
// statistics and moves up. It charges nothing and hands nothing out.
//
// The model keeps the task of its current deal: the asynchronous pick waits for it (a failed deal
// fails the pick with the dealer's error), and the synchronous pick is refused while it runs. A
// failed deal leaves no hand of an earlier floor to pick from. All draws of a run come from one
// source seeded with the run's seed, in a fixed order.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/sections/tower_of_fortune/config/PigDetectorConfiguration.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/hatchlings/HatchlingState.h"
#include "tower_of_fortune/model/ICostumeStatusHandler.h"
#include "tower_of_fortune/model/RezidEdUrereruGameState.h"
#include "tower_of_fortune/model/RezidEdUrereruStats.h"
#include "tower_of_fortune/model/cards/CardSelection.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::System {
class IRandom;
}
namespace Brask::Tezra::Pet {
class IFoodController;
}
namespace Brask::Tezra::Player {
class IPlayerDataCloudSync;
class PlayerProgress;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Rewards {
class IRewardFactory;
}
namespace Brask::Tezra::Events::TowerMania {
class ITowerManiaFacade;
}
namespace Brask::Tezra::RezidEdUrereru::Cards {
class ICardDealer;
}
namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer {
class DataDrivenCardPicker;
}
namespace Brask::Tezra::RezidEdUrereru::Configuration {
class ITowerDataDrivenConfigurationChecker;
}
namespace Brask::Tezra::RezidEdUrereru::LiveEvents {
class LiveEventRunner;
}
namespace Brask::Tezra::RezidEdUrereru::SaveState {
class TofSaveStateHandler;
}
namespace Brask::Tezra::RezidEdUrereru::Persistence::SaveState {
struct PersistenceSaveState;
class RezidEdUrereruGameStateMapper;
}  // namespace Brask::Tezra::RezidEdUrereru::Persistence::SaveState

namespace Brask::Tezra::RezidEdUrereru {

class ITowerCostumeEventHats;
class ProbabilityFiddler;
class RezidEdUrereruTutorialController;
struct RezidEdUrereruConfiguration;

// What the run's analytics and the balancing simulator drive.
class IRezidEdUrereruGameModel {
public:
    virtual ~IRezidEdUrereruGameModel() = default;
    virtual int32_t FloorNumber() const = 0;
    virtual bool LogEnabled() const = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual RezidEdUrereruStats& Stats() = 0;
    virtual int32_t InitialSeed() const = 0;
    virtual void MarkComplete() = 0;
    virtual CardSelectionContext SelectCardAtIndex(int32_t index) = 0;
    virtual void ContinueAndTrackPayment(int32_t pigCardIndex, bool videoContinue) = 0;
    virtual void SetFloorNumber(int32_t floorNumber) = 0;
    virtual std::optional<Rewards::RewardList> CollectRewards() = 0;
};

class RezidEdUrereruGameModel final : public IRezidEdUrereruGameModel, public ICostumeStatusHandler {
public:
    static constexpr int32_t EXPRESS_TICKET_TARGET_FLOOR = 20;
    using GameState = Persistence::SaveState::RezidEdUrereruGameState;
    using FoodEntry = GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry;
    using ProgressProvider = Brask::Tezra::Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;

    struct Services {
        std::shared_ptr<RezidEdUrereruConfiguration> Config;
        ::Brask::Tezra::RezidEdUrereru::PigDetectorConfiguration PigDetectorConfiguration;
        std::shared_ptr<Cards::ICardDealer> RewardGenerator;
        std::shared_ptr<ProgressProvider> PlayerProgressProvider;
        std::shared_ptr<Brask::Tezra::Commons::ServerTime::IServerTime> Time;
        std::shared_ptr<ITowerCostumeEventHats> CostumeController;
        std::shared_ptr<Pet::IFoodController> FoodController;
        // Null: no Divav Evidi hooks.
        std::shared_ptr<Events::TowerMania::ITowerManiaFacade> TowerManiaFacade;
        int32_t Seed = 0;
        std::shared_ptr<Player::IPlayerDataCloudSync> PlayerDataCloudSync;
        // Null: no tutorial.
        std::shared_ptr<RezidEdUrereruTutorialController> TutorialController;
        std::shared_ptr<Cards::DataDrivenCardDealer::DataDrivenCardPicker> CardPicker;
        // Null: no live-event hooks.
        std::shared_ptr<LiveEvents::LiveEventRunner> LiveEventRunner;
        std::shared_ptr<Configuration::ITowerDataDrivenConfigurationChecker> DataDrivenConfigurationChecker;
        // Merges like rewards of the loot pile.
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        // Saves the run after each floor when UseSaveData is on; null saves nothing.
        std::shared_ptr<SaveState::TofSaveStateHandler> SaveStateHandler;
        std::shared_ptr<Persistence::SaveState::RezidEdUrereruGameStateMapper> GameStateMapper;
        // The tuning data's HatchlingTowerDropRate while the game's root object exists; none
        // otherwise (then no food card is dealt and no food roll drawn).
        std::function<std::optional<int32_t>()> FoodDropRate;
    };

    // Starts the deal of floor 1.
    explicit RezidEdUrereruGameModel(Services services);
    ~RezidEdUrereruGameModel() override;

    // --- IRezidEdUrereruGameModel ---
    int32_t FloorNumber() const override { return m_state.FloorNumber; }
    bool LogEnabled() const override { return m_logEnabled; }
    void SetLogEnabled(bool enabled) override { m_logEnabled = enabled; }
    RezidEdUrereruStats& Stats() override { return m_stats; }
    int32_t InitialSeed() const override { return m_initialSeed; }
    // A fresh run state and statistics on floor 1; no deal.
    void MarkComplete() override;
    CardSelectionContext SelectCardAtIndex(int32_t index) override;
    void ContinueAndTrackPayment(int32_t pigCardIndex, bool videoContinue) override;
    // Sets the floor and starts its deal.
    void SetFloorNumber(int32_t floorNumber) override;
    // Sets Collecting; none for an empty pile, else the pile's rewards in order (the pile empties).
    std::optional<Rewards::RewardList> CollectRewards() override;

    GameState& State() { return m_state; }
    void SetState(GameState state) { m_state = std::move(state); }
    bool DidBuyExpress() const { return m_state.DidBuyExpress; }
    const std::shared_ptr<Cards::CardList>& CardContents() const { return m_state.CardContents; }
    const Rewards::RewardList& RewardsInLootPile() const { return m_state.RewardsInLootPile; }
    GameServer::Common::Models::Rewards::RewardType FeatherRewardType() const;
    bool ShouldShowGemBundleInBadCardPopup() const;
    // floor((FloorNumber - 1) / RegularJackpotPeriod); 0 for a period of 0.
    int32_t JackpotFloorsPassed() const;
    // The deal of the current floor, for the screen to await.
    Runtime::Task<> CurrentDeal() const { return m_currentDeal; }

    // --- starts ---
    void StartTowerThroughBuyEntry();
    Runtime::Task<> StartTowerThroughExpressBuyEntryAsync();
    Runtime::Task<> StartTowerThroughSaveStateAsync(Persistence::SaveState::PersistenceSaveState saveState);

    // --- floors ---
    bool IsOnGraceFloor() const;
    bool IsOnLastFloor() const;
    bool HasCompletedToFRun() const;
    bool IsOnRegularJackpotFloor() const;
    bool IsOnSuperJackpotFloor() const;
    // The next super jackpot floor above; the current floor for a period of 0.
    int32_t GetNextSuperJackpotFloor() const;
    bool ShouldSynchronizeWithCloud() const;
    bool ShouldSynchronizeWithCloud(int32_t floorNumber) const;

    // --- pick ---
    // Reports the floor to the season pass, waits for the floor's deal, resolves the pick and
    // synchronises the cloud after a pick that leaves floor 1, n + 1, 2n + 1, ...
    Runtime::Task<CardSelectionContext> SelectCardAtIndexAsync(int32_t index);
    bool IsPigBehindCard(int32_t cardIndex) const;
    bool IsLockedDownBecauseOfPig() const { return m_state.WaitingForPigResponse; }
    bool IsRewardAnOwnedCostume(const Costumes::CostumePartId& costumePart) override;
    Runtime::Task<bool> HandleRepickAsync();

    // --- pig answers ---
    int32_t GetContinueCost() const;
    int32_t GetDefaultContinueCost() const;
    int32_t GetDiscountedContinueCost() const;
    bool ShowVideoRewardContinueButton() const;
    void StartDiscountTimer(float extraAnimationTime);
    void StopDiscountTimer() { m_state.DiscountTimerStopped = true; }
    bool IsDiscountActive() const;
    Runtime::TimeSpan GetDiscountTimeLeft() const;
    float GetDiscountTimeSeconds() const;

    // --- pig detector ---
    bool TryToDetectAndRemovePig(int32_t& pigIndex);
    int32_t GetPigDetectorChargesOnHardCurrencyContinue() const;
    bool TryAddPigDetectorOnHardCurrencyContinue();

private:
    bool IsDataDriven() const;
    bool IsTutorialActive() const;
    void StartDeal();
    static void RetireDeal(const Runtime::Task<>& replaced);
    Runtime::Task<> DealCurrentFloorAsync();
    void GoToNextFloor();
    IntegrationResult IntegrateIntoLootPile(const Rewards::RewardPtr& reward);
    void CountFreeEntry();
    void Log(const std::string& text) const;

    Services m_services;
    int32_t m_initialSeed = 0;
    bool m_logEnabled = true;
    GameState m_state;
    RezidEdUrereruStats m_stats;
    std::shared_ptr<Brask::Tezra::Commons::System::IRandom> m_random;
    std::vector<FoodEntry> m_food;
    std::unique_ptr<ProbabilityFiddler> m_fiddler;
    Runtime::Task<> m_currentDeal;
    // Outlives the model's own coroutines' checks: a deal finishing after the model is gone
    // touches nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Counts the deals started; a deal that finishes after a newer one started keeps its hand to itself.
    uint64_t m_dealNumber = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru
