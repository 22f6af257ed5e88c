#pragma once
// The daily challenge and its pro variant: when a new challenge may be activated (once per
// challenge day), the activation stored in the player document, the current level of each
// variant, attempts, wins and losses per level, completing and failing levels with their quest
// reports, and the reward lists with the pro multipliers and the daily food.
//
// A variant is held while the server clock is before the end of its stored challenge day:
// Initialize holds again a variant whose day still runs, and FlushExpiredRunningEvents releases a
// variant whose day is over, so that the next one can be activated. Both variants share one attempts
// record.
//
// Lives as long as the application; Initialize once before anything else. Main thread only.

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "backend/ports/pet/PetSessionData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/core/daily_challenge/BonusEventAttemptsInformation.h"
#include "game/ports/events/DailyChallengeFailureMarks.h"
#include "game/ports/events/IBonusEventManager.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardMultiplierControllers.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Player {
class PlayerDataController;
class IPlayerDataProvider;
class PlayerProgress;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Rewards {
class IRewardFactory;
}
namespace Brask::Tezra::Rewards::UI {
class IPrioritizedGuestBirdKeyRewardConverter;
}
namespace Brask::Tezra::SeasonPass {
class IQuestActionProcessor;
}
namespace Brask::Tezra::Saga {
class IFeatureGateLocator;
}

namespace Brask::Tezra::Events {

class DailyChallengeConfiguration;

// A running daily challenge: three levels.
class DailyBonusEvent {
public:
    static constexpr int32_t DAILY_CHALLENGE_LEVELS = 3;

    // Neither value is kept.
    explicit DailyBonusEvent(int32_t weekday);
    explicit DailyBonusEvent(const std::string& campaignId);

    int32_t NumLevels() const { return DAILY_CHALLENGE_LEVELS; }
    std::string ID() const { return {}; }
};

// A running pro challenge: three levels.
class DailyChallengeProEvent {
public:
    static constexpr int32_t GRX_LEVELS = 3;

    DailyChallengeProEvent() = default;

    int32_t NumLevels() const { return GRX_LEVELS; }
    std::string ID() const { return {}; }
};

class BonusEventManager final : public IBonusEventManager, public IDailyChallengeFailureMarks {
public:
    using TweakDataProvider = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<DailyChallengeConfiguration>;
    using RewardSource = GameServer::Common::Models::Rewards::RewardSource;
    using FoodSource = Pet::IFoodController::FoodSource;

    // `guestBirdKeys` is kept and not used. `quests` may be null: the service locator's processor
    // is asked at each report, and without one the report is logged as failed. `food` may be null:
    // no food is swapped in.
    BonusEventManager(
        std::shared_ptr<Player::PlayerDataController> playerDataController,
        std::shared_ptr<Player::IPlayerDataProvider> playerDataProvider, std::shared_ptr<TweakDataProvider> tweakData,
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
        std::shared_ptr<Commons::Stagebind::IPlayerPrefs> prefs, std::shared_ptr<ConfigurationProvider> configuration,
        std::shared_ptr<Rewards::UI::IPrioritizedGuestBirdKeyRewardConverter> guestBirdKeys,
        std::shared_ptr<SeasonPass::IQuestActionProcessor> quests,
        std::shared_ptr<Saga::IFeatureGateLocator> featureGates, std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
        std::shared_ptr<Commons::Logging::IDebugLogger> logger, std::shared_ptr<Pet::IFoodController> food);

    void Initialize();

    Runtime::TimeSpan DailyChallengeStartTime() const;

    // The player progress fields; the level setters save the document locally when configured.
    int32_t CurrentDailyChallengeLevel() const;
    void SetCurrentDailyChallengeLevel(int32_t value);
    int32_t CurrentDailyChallengeProLevel() const;
    void SetCurrentDailyChallengeProLevel(int32_t value);
    bool LastDailyChallengeSuccessful() const;
    void SetLastDailyChallengeSuccessful(bool value);
    bool LastDailyChallengeProSuccessful() const;
    void SetLastDailyChallengeProSuccessful(bool value);
    bool LastDailyChallengeLevelFailed() const;
    void SetLastDailyChallengeLevelFailed(bool value);
    bool LastDailyChallengeProLevelFailed() const;
    void SetLastDailyChallengeProLevelFailed(bool value);

    bool IsDailyChallengeEventFeatureAllowed() const;
    bool IsDailyChallengeProEventFeatureAllowed() const;
    bool IsDailyChallengeEventRunning() const { return m_runningDailyChallengeEvent != nullptr; }
    bool IsDailyChallengeProEventRunning() const { return m_runningDailyChallengeProEvent != nullptr; }

    // The start of the challenge day after the stored one; 2005-01-01 when it cannot be computed.
    Runtime::DateTime NextTimeAllowedToActivateDailyChallengeEvent() const;
    Runtime::DateTime NextTimeAllowedToActivateDailyChallengeProEvent() const;

    bool TryToActivateDailyChallengeEvent();
    bool TryToActivateDailyChallengeProEvent();
    void SetDailyChallengeStartingLevel() { SetCurrentDailyChallengeLevel(1); }

    // Fault with InvalidOperationException when the variant is not held.
    Runtime::Task<void> CompleteDailyChallengeLevel();
    Runtime::Task<void> CompleteDailyChallengeProLevel();
    void FailRunningDailyChallenge(bool resetProgress);
    void FailRunningDailyChallengePro(bool resetProgress);

    // The next challenge start, or the activation plus the variant's duration when that is earlier.
    Runtime::DateTime GetDailyChallengeEndDate() const;
    Runtime::DateTime GetDailyChallengeProEndDate() const;

    bool IsOnLastDailyChallengeLevel() const;
    std::string GetBirdOfRunningDailyChallenge() const;
    int32_t GetNumberOfAttemptsToday() const { return m_attemptsInfo.GetAttempts(); }
    bool IsTodaysOutcomeVictory() const { return m_attemptsInfo.IsTodaysOutcomeVictory(); }
    // 1-based level numbers; -1 outside the challenge.
    int32_t GetStreakWinsAtLevel(int32_t levelNumber) const { return m_attemptsInfo.GetStreakWins(levelNumber - 1); }
    int32_t GetStreakLossesAtLevel(int32_t levelNumber) const {
        return m_attemptsInfo.GetStreakLosses(levelNumber - 1);
    }
    int32_t GetLastDailyChallengeLevelPlayed() const { return m_attemptsInfo.GetLastPlayedLevelIndex() + 1; }
    // -1 with the per-level seed selection, else the losses of the challenge.
    int32_t GetCurrentRetryCount() const;
    std::shared_ptr<Rewards::IRewardMultiplierProvider> GetDailyChallengeRewardMultipliers() const;

    // One reward per template with the multipliers, the magic duck swapped for the day's food.
    Rewards::RewardList PrepareRewards(const std::vector<Rewards::RewardData>& templateRewards, FoodSource foodSource,
                                       RewardSource source,
                                       std::shared_ptr<Rewards::IRewardMultiplierProvider> rewardMultiplierProvider);
    // Feathers that no longer follow today's bird; any other reward unchanged.
    Rewards::RewardPtr ConvertFeathersToNextDayBird(const Rewards::RewardPtr& originalReward, RewardSource source);
    // A copy with "ExcludeEvents" excluding every live-event effect.
    static Rewards::RewardData AddExcludeConfiguration(const Rewards::RewardData& rewardConfig);
    // Releases a held variant whose challenge day is over, and holds one whose stored day still runs
    // (the player's document may have been loaded or replaced since Initialize).
    void FlushExpiredRunningEvents();

    // Kept for the callers: no lists, no effect.
    const Rewards::RewardList* GetDailyChallengeRewards() const { return nullptr; }
    const Rewards::RewardList* GetDailyChallengeProRewards() const { return nullptr; }
    const Rewards::RewardList* GetNextDailyChallengeRewards() const { return nullptr; }
    const Rewards::RewardList* GetNextDailyChallengeProRewards() const { return nullptr; }
    const Rewards::RewardList* GetPreviousDailyChallengeRewards() const { return nullptr; }
    const Rewards::RewardList* GetPreviousDailyChallengeProRewards() const { return nullptr; }
    void CompleteDailyChallenge(bool) {}
    void CompleteDailyChallengePro(bool) {}
    void SetDailyChallengeProStartingLevel() {}
    void MarkChallengeProShortcutAsExpiredIfApplicable() {}

    // IBonusEventManager
    int32_t CurrentRetryCount() const override { return GetCurrentRetryCount(); }
    int32_t CurrentLevel() const override { return CurrentDailyChallengeLevel(); }
    int32_t CurrentProLevel() const override { return CurrentDailyChallengeProLevel(); }
    // IDailyChallengeFailureMarks
    bool IsLastLevelFailed(bool pro) const override;
    void ClearLastLevelFailed(bool pro) override;

    const BonusEventAttemptsInformation& AttemptsInformation() const { return m_attemptsInfo; }

    bool HasPlayedDCGRX = false;
    bool HasPlayedGoldenPigChallenge = false;

private:
    Player::PlayerProgress& Progress() const;
    DailyChallengeConfiguration Configuration() const;
    void SaveIfConfigured();
    std::shared_ptr<SeasonPass::IQuestActionProcessor> QuestActionProcessor() const;
    void HoldChallengesOfTheRunningDay();
    void ActivateDailyChallenge(const Runtime::DateTime& activationTime);
    void ActivateDailyChallengePro(const Runtime::DateTime& activationTime);
    Runtime::DateTime EndDate(const Runtime::DateTime& activationStartDate, const Runtime::DateTime& activationTime,
                              const std::optional<Runtime::TimeSpan>& duration) const;
    void SwapMagicDuckForFood(Rewards::RewardList& rewards, FoodSource foodSource, RewardSource source,
                              Rewards::IRewardMultiplierProvider& multipliers);

    std::shared_ptr<Player::PlayerDataController> m_playerDataController;
    std::shared_ptr<Player::IPlayerDataProvider> m_playerDataProvider;
    std::shared_ptr<TweakDataProvider> m_tweakData;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<Rewards::UI::IPrioritizedGuestBirdKeyRewardConverter> m_guestBirdKeys;
    std::shared_ptr<SeasonPass::IQuestActionProcessor> m_quests;
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGates;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<Pet::IFoodController> m_food;

    std::shared_ptr<Rewards::RewardMultiplierController> m_dailyProRewardMultiplierController =
        std::make_shared<Rewards::RewardMultiplierController>();
    std::shared_ptr<Rewards::DefaultRewardMultiplierController> m_defaultRewardMultiplierController =
        std::make_shared<Rewards::DefaultRewardMultiplierController>();
    std::unique_ptr<DailyBonusEvent> m_runningDailyChallengeEvent;
    std::unique_ptr<DailyChallengeProEvent> m_runningDailyChallengeProEvent;
    BonusEventAttemptsInformation m_attemptsInfo;
    std::optional<Runtime::TimeSpan> m_dailyChallengeDuration;
    std::optional<Runtime::TimeSpan> m_dailyChallengeProDuration;
    bool m_dailyChallengeFeatureEnabledInTweakData = true;
    bool m_dailyChallengeProFeatureEnabledInTweakData = true;
};

}  // namespace Brask::Tezra::Events
