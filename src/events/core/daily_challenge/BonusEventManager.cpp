/*
 * Runs the daily challenge and its pro variant: it decides when each may start, stores the
 * activation in the player's progress, moves through the levels and builds the rewards. An event
 * object is held for each running variant, while levels, dates and result flags live in the player
 * document, so Initialize and FlushExpiredRunningEvents rebuild the objects from there. Wins and
 * losses also go to one attempt record, which each activation resets. Initialize comes first,
 * since it loads the feature switches and durations that the activation checks and end dates
 * depend on. Levels are 1-based here and 0-based in the attempt record.
 */
#include "events/core/daily_challenge/BonusEventManager.h"

#include <exception>
#include <utility>

#include "backend/PellickServerTime.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/core/daily_challenge/DailyUtil.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/ports/season_pass/QuestActions.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/Cancellation.h"
#include "ui/ports/game/GameServices.h"

namespace Brask::Tezra::Events {

namespace {

using BonusEventManagerRewardType = GameServer::Common::Models::Rewards::RewardType;

constexpr const char* kBonusEventManagerMagicDuck = "MagicDuck";

}  // namespace

DailyBonusEvent::DailyBonusEvent(int32_t) {}

DailyBonusEvent::DailyBonusEvent(const std::string&) {}

// `quests`, `featureGates` and `food` may be null: quests are then looked up in the service
// locator, the challenges count as not allowed, and no food swap takes place. `prefs` is not kept
// here but handed on to the attempt record.
BonusEventManager::BonusEventManager(
    std::shared_ptr<Player::PlayerDataController> playerDataController,
    std::shared_ptr<Player::IPlayerDataProvider> playerDataProvider, std::shared_ptr<TweakDataProvider> tweakData,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Commons::Stagebind::IPlayerPrefs> prefs, std::shared_ptr<ConfigurationProvider> configuration,
    std::shared_ptr<Rewards::UI::IPrioritizedGuestBirdKeyRewardConverter> guestBirdKeys,
    std::shared_ptr<SeasonPass::IQuestActionProcessor> quests, std::shared_ptr<Saga::IFeatureGateLocator> featureGates,
    std::shared_ptr<Rewards::IRewardFactory> rewardFactory, std::shared_ptr<Commons::Logging::IDebugLogger> logger,
    std::shared_ptr<Pet::IFoodController> food)
    : m_playerDataController(std::move(playerDataController)),
      m_playerDataProvider(std::move(playerDataProvider)),
      m_tweakData(std::move(tweakData)),
      m_serverTime(std::move(serverTime)),
      m_configuration(std::move(configuration)),
      m_guestBirdKeys(std::move(guestBirdKeys)),
      m_quests(std::move(quests)),
      m_featureGates(std::move(featureGates)),
      m_rewardFactory(std::move(rewardFactory)),
      m_logger(std::move(logger)),
      m_food(std::move(food)),
      m_attemptsInfo(std::move(prefs)) {}

// The player's progress and the server time must be available by now. The durations are set before
// the held challenges are worked out, because the end dates are computed from them.
void BonusEventManager::Initialize() {
    const Configuration::TweakDataConfiguration tweaks = m_tweakData->GetConfiguration();
    m_dailyChallengeFeatureEnabledInTweakData = tweaks.DailyBonusEventFeatureEnabled;
    m_dailyChallengeProFeatureEnabledInTweakData = tweaks.DailyChallengeProEventFeatureEnabled;
    // A value of -1 leaves the duration as it is. While a duration is empty, EndDate lets the
    // challenge run until the next daily start.
    if (tweaks.DailyBonusEventDurationInMinutes != -1)
        m_dailyChallengeDuration = Runtime::TimeSpan::FromMinutes(tweaks.DailyBonusEventDurationInMinutes);
    if (tweaks.DailyChallengeProEventDurationInMinutes != -1)
        m_dailyChallengeProDuration = Runtime::TimeSpan::FromMinutes(tweaks.DailyChallengeProEventDurationInMinutes);

    m_attemptsInfo.Initialize();

    // Brings a stored pro level into the range 0 to GRX_LEVELS, so a document with a level of -2
    // continues at 0. Writing it back through the setter can also save the document.
    int32_t proLevel = CurrentDailyChallengeProLevel();
    if (proLevel < 0) proLevel = 0;
    if (proLevel > DailyChallengeProEvent::GRX_LEVELS) proLevel = DailyChallengeProEvent::GRX_LEVELS;
    SetCurrentDailyChallengeProLevel(proLevel);

    // The multiplier stored in the progress applies to the listed reward types only while the
    // configuration switches it on; otherwise the list is empty and the factor 1.
    if (Configuration().UseRewardEnergyMultiplierInGRX) {
        m_dailyProRewardMultiplierController->SetMultipliers(
            {BonusEventManagerRewardType::HardCurrency, BonusEventManagerRewardType::BlackPearl,
             BonusEventManagerRewardType::EventCurrency, BonusEventManagerRewardType::Feathers,
             BonusEventManagerRewardType::RainbowFeathers, BonusEventManagerRewardType::Spell,
             BonusEventManagerRewardType::Food},
            Progress().DailyChallengeProRewardMultiplier);
    } else {
        m_dailyProRewardMultiplierController->SetMultipliers({}, 1);
    }

    const Player::PlayerProgress& progress = Progress();
    // A missing id and an empty one both mean that there is no event to restore from it.
    const bool dailyId = progress.RunningDailyChallengeEventID && !progress.RunningDailyChallengeEventID->empty();
    const bool proId = progress.RunningDailyChallengeProEventID && !progress.RunningDailyChallengeProEventID->empty();
    // A stored id restores its event without a look at the dates; one that is past its end is
    // dropped by FlushExpiredRunningEvents.
    if (dailyId)
        m_runningDailyChallengeEvent = std::make_unique<DailyBonusEvent>(*progress.RunningDailyChallengeEventID);
    if (proId) m_runningDailyChallengeProEvent = std::make_unique<DailyChallengeProEvent>();
    // Runs after the ids were handled, since it fills only the places that are still empty.
    HoldChallengesOfTheRunningDay();
}

void BonusEventManager::HoldChallengesOfTheRunningDay() {
    // The stored ids are written empty on activation, so a challenge whose day still runs is held
    // again from its stored dates: a restart inside the day can still complete its levels.
    const Runtime::DateTime now = m_serverTime->Now();
    // Each variant has its own try block, so a daily activation that cannot be read does not stop
    // the pro challenge from being held, and a bad date does not make Initialize fail.
    try {
        if (!m_runningDailyChallengeEvent && now < GetDailyChallengeEndDate())
            m_runningDailyChallengeEvent = std::make_unique<DailyBonusEvent>(std::string());
    } catch (const std::exception& e) {
        m_logger->LogError(Runtime::Format("The daily challenge's stored activation cannot be read: {0}", e.what()));
    }
    try {
        if (!m_runningDailyChallengeProEvent && now < GetDailyChallengeProEndDate())
            m_runningDailyChallengeProEvent = std::make_unique<DailyChallengeProEvent>();
    } catch (const std::exception& e) {
        m_logger->LogError(Runtime::Format("The pro challenge's stored activation cannot be read: {0}", e.what()));
    }
}

Runtime::TimeSpan BonusEventManager::DailyChallengeStartTime() const {
    return Configuration().ParsedDailyChallengeStartTime();
}

// Fetches the progress anew at each call, so a replaced player document is picked up. Do not keep
// the reference across a co_await or a reload.
Player::PlayerProgress& BonusEventManager::Progress() const { return *m_playerDataController->GetProgress(); }

DailyChallengeConfiguration BonusEventManager::Configuration() const { return m_configuration->GetConfiguration(); }

// Without the configuration flag nothing is written here, and changes stay in the progress object
// until something else saves it.
void BonusEventManager::SaveIfConfigured() {
    if (Configuration().SaveDataAfterCompletion) m_playerDataController->SaveToLocalStorage();
}

int32_t BonusEventManager::CurrentDailyChallengeLevel() const { return Progress().CurrentDailyChallengeLevel; }

// Setting a level doubles as the save point: flags and ids changed just before are stored along
// with it when saving is configured.
void BonusEventManager::SetCurrentDailyChallengeLevel(int32_t value) {
    Progress().CurrentDailyChallengeLevel = value;
    SaveIfConfigured();
}

int32_t BonusEventManager::CurrentDailyChallengeProLevel() const { return Progress().CurrentDailyChallengeProLevel; }

void BonusEventManager::SetCurrentDailyChallengeProLevel(int32_t value) {
    Progress().CurrentDailyChallengeProLevel = value;
    SaveIfConfigured();
}

bool BonusEventManager::LastDailyChallengeSuccessful() const { return Progress().LastDailyChallengeSuccessful; }
// The result flags are only written to the progress. Unlike the level setters, these setters do
// not save, so a caller that needs the value on disk has to save afterwards.
void BonusEventManager::SetLastDailyChallengeSuccessful(bool value) { Progress().LastDailyChallengeSuccessful = value; }
bool BonusEventManager::LastDailyChallengeProSuccessful() const { return Progress().LastDailyChallengeProSuccessful; }
void BonusEventManager::SetLastDailyChallengeProSuccessful(bool value) {
    Progress().LastDailyChallengeProSuccessful = value;
}
bool BonusEventManager::LastDailyChallengeLevelFailed() const { return Progress().LastDailyChallengeLevelFailed; }
void BonusEventManager::SetLastDailyChallengeLevelFailed(bool value) {
    Progress().LastDailyChallengeLevelFailed = value;
}
bool BonusEventManager::LastDailyChallengeProLevelFailed() const { return Progress().LastDailyChallengeProLevelFailed; }
void BonusEventManager::SetLastDailyChallengeProLevelFailed(bool value) {
    Progress().LastDailyChallengeProLevelFailed = value;
}

bool BonusEventManager::IsLastLevelFailed(bool pro) const {
    return pro ? LastDailyChallengeProLevelFailed() : LastDailyChallengeLevelFailed();
}

void BonusEventManager::ClearLastLevelFailed(bool pro) {
    if (pro) SetLastDailyChallengeProLevelFailed(false);
    else SetLastDailyChallengeLevelFailed(false);
}

bool BonusEventManager::IsDailyChallengeEventFeatureAllowed() const {
    // A missing gate locator, and likewise a missing gate below, closes the feature rather than
    // opening it.
    if (!m_dailyChallengeFeatureEnabledInTweakData || !m_featureGates) return false;
    std::shared_ptr<Saga::IFeatureGate> gate = m_featureGates->GetGate(FeatureUnlock::FeatureUnlock::DailyChallenge);
    return gate && gate->RequestAccess().IsUnlocked;
}

bool BonusEventManager::IsDailyChallengeProEventFeatureAllowed() const {
    // The pro challenge depends on the daily one: switching the daily feature off, or leaving its
    // gate locked, closes both.
    return IsDailyChallengeEventFeatureAllowed() && m_dailyChallengeProFeatureEnabledInTweakData;
}

// A failure while computing the date is not passed on. The caller gets BraskDefaultTime() to
// compare with, so an activation attempt does not throw because of an unreadable start date or
// start time.
Runtime::DateTime BonusEventManager::NextTimeAllowedToActivateDailyChallengeEvent() const {
    try {
        return DailyUtil::GetNextDailyChallengeStartDate(m_playerDataController->DailyChallengeActivationStartDate(),
                                                         DailyChallengeStartTime());
    } catch (...) {
        return Backend::PellickServerTime::BraskDefaultTime();
    }
}

Runtime::DateTime BonusEventManager::NextTimeAllowedToActivateDailyChallengeProEvent() const {
    try {
        return DailyUtil::GetNextDailyChallengeStartDate(m_playerDataController->DailyChallengeProActivationStartDate(),
                                                         DailyChallengeStartTime());
    } catch (...) {
        return Backend::PellickServerTime::BraskDefaultTime();
    }
}

bool BonusEventManager::TryToActivateDailyChallengeEvent() {
    // The time is read once and handed to the activation, so the moment that passed the check is
    // the moment stored.
    const Runtime::DateTime now = m_serverTime->Now();
    if (!IsDailyChallengeEventFeatureAllowed() || now < NextTimeAllowedToActivateDailyChallengeEvent() ||
        IsDailyChallengeEventRunning())
        return false;
    ActivateDailyChallenge(now);
    return true;
}

bool BonusEventManager::TryToActivateDailyChallengeProEvent() {
    const Runtime::DateTime now = m_serverTime->Now();
    // The pro challenge opens only after a successful daily challenge; this flag is read from the
    // stored progress, so it holds across restarts.
    if (!LastDailyChallengeSuccessful() || !IsDailyChallengeProEventFeatureAllowed() ||
        now < NextTimeAllowedToActivateDailyChallengeProEvent() || IsDailyChallengeProEventRunning())
        return false;
    ActivateDailyChallengePro(now);
    return true;
}

// Stores two moments, because EndDate needs both: the activation time, from which a configured
// duration is counted, and the adjusted start date, from which the next daily start is derived.
void BonusEventManager::ActivateDailyChallenge(const Runtime::DateTime& activationTime) {
    const Runtime::DateTime startDate =
        DailyUtil::AdjustDateUsingDailyChallengeStartTime(activationTime, DailyChallengeStartTime());
    m_playerDataController->SetDailyChallengeActivationTime(activationTime);
    m_playerDataController->SetDailyChallengeActivationStartDate(startDate);
    // The weekday comes from the adjusted start date and not from the activation moment.
    // GetBirdOfRunningDailyChallenge reads the same stored date, so event and bird agree on the
    // day.
    m_runningDailyChallengeEvent = std::make_unique<DailyBonusEvent>(static_cast<int32_t>(startDate.DayOfWeek()));
    Progress().RunningDailyChallengeEventID = m_runningDailyChallengeEvent->ID();
    // The setter may save the document, so it comes after the dates and the id have been written.
    SetCurrentDailyChallengeLevel(1);
    m_playerDataController->ResetDailyChallengeEnergy();
    // Sizes the lists to the number of levels and clears earlier counts; a win at an index outside
    // these lists would be ignored.
    m_attemptsInfo.Reset(m_runningDailyChallengeEvent->NumLevels());
}

// Leaves the current pro level as it stands. The reset at the end also discards the counts of the
// daily challenge, because both variants use the same attempt record.
void BonusEventManager::ActivateDailyChallengePro(const Runtime::DateTime& activationTime) {
    m_runningDailyChallengeProEvent = std::make_unique<DailyChallengeProEvent>();
    const Runtime::DateTime startDate =
        DailyUtil::AdjustDateUsingDailyChallengeStartTime(activationTime, DailyChallengeStartTime());
    m_playerDataController->SetDailyChallengeProActivationTime(activationTime);
    m_playerDataController->SetDailyChallengeProActivationStartDate(startDate);
    Progress().RunningDailyChallengeProEventID = m_runningDailyChallengeProEvent->ID();
    m_attemptsInfo.Reset(m_runningDailyChallengeProEvent->NumLevels());
}

// The challenge ends at the earlier of activation plus duration and the next daily start. If it
// was activated at 20:00 and the next start is 08:00, a duration of 120 minutes gives 22:00, while
// one of 24 hours is cut off at 08:00.
Runtime::DateTime BonusEventManager::EndDate(const Runtime::DateTime& activationStartDate,
                                             const Runtime::DateTime& activationTime,
                                             const std::optional<Runtime::TimeSpan>& duration) const {
    const Runtime::DateTime nextStart =
        DailyUtil::GetNextDailyChallengeStartDate(activationStartDate, DailyChallengeStartTime());
    if (!duration) return nextStart;
    const Runtime::DateTime end = activationTime + *duration;
    return end < nextStart ? end : nextStart;
}

Runtime::DateTime BonusEventManager::GetDailyChallengeEndDate() const {
    return EndDate(m_playerDataController->DailyChallengeActivationStartDate(),
                   m_playerDataController->DailyChallengeActivationTime(), m_dailyChallengeDuration);
}

Runtime::DateTime BonusEventManager::GetDailyChallengeProEndDate() const {
    return EndDate(m_playerDataController->DailyChallengeProActivationStartDate(),
                   m_playerDataController->DailyChallengeProActivationTime(), m_dailyChallengeProDuration);
}

// A processor given to the constructor takes precedence. Callers must check the result for null
// and look it up anew each time, since registration may come later.
std::shared_ptr<SeasonPass::IQuestActionProcessor> BonusEventManager::QuestActionProcessor() const {
    // The season pass registers its processor in the service locator once it is up.
    if (m_quests) return m_quests;
    return ::ServiceLocator<SeasonPass::IQuestActionProcessor>::Service();
}

Runtime::Task<void> BonusEventManager::CompleteDailyChallengeLevel() {
    // This is a coroutine, so the exception reaches the caller through the returned task and not
    // at the call itself.
    if (!IsDailyChallengeEventRunning())
        throw Runtime::InvalidOperationException(
            "Completing a DailyChallengeLevel is not possible without an active DailyBonusEvent.");
    SetLastDailyChallengeLevelFailed(false);
    // The level is copied before the co_await, so the attempt record and the quest report name the
    // level that was just won.
    const int32_t level = CurrentDailyChallengeLevel();
    // Turns the 1-based level into a 0-based index: level 3 counts at index 2.
    m_attemptsInfo.OnWinLevel(level - 1);
    // Quest progress is secondary: a missing processor or a failing call is logged, and the player
    // still moves on to the next level.
    try {
        std::shared_ptr<SeasonPass::IQuestActionProcessor> quests = QuestActionProcessor();
        if (!quests) throw Runtime::InvalidOperationException("no quest action processor");
        co_await quests->ProcessAsync("CompleteDailyChallengeLevel", std::to_string(level), 1,
                                      Runtime::CancellationToken());
    } catch (const std::exception& e) {
        m_logger->LogError(std::string("Can't process CompleteDailyChallengeLevel quest, error: ") + e.what());
    }
    // The level is read again because it may have changed while the coroutine was suspended. On
    // the final level it stays where it is, so it never passes DAILY_CHALLENGE_LEVELS here.
    if (CurrentDailyChallengeLevel() < DailyBonusEvent::DAILY_CHALLENGE_LEVELS)
        SetCurrentDailyChallengeLevel(CurrentDailyChallengeLevel() + 1);
}

Runtime::Task<void> BonusEventManager::CompleteDailyChallengeProLevel() {
    if (!IsDailyChallengeProEventRunning())
        throw Runtime::InvalidOperationException(
            "Completing a DailyChallengeProLevel is not possible without an active DailyChallengeProEvent.");
    SetLastDailyChallengeProLevelFailed(false);
    // Must run before the level is raised, or the win would count for the next level. At pro level
    // 0 the index is -1, which the record ignores, and the level then moves to 1.
    m_attemptsInfo.OnWinLevel(CurrentDailyChallengeProLevel() - 1);
    if (CurrentDailyChallengeProLevel() < DailyChallengeProEvent::GRX_LEVELS) {
        SetCurrentDailyChallengeProLevel(CurrentDailyChallengeProLevel() + 1);
        // Levels before the last end here, so the quest is reported only when the final pro level
        // is won, whereas the daily challenge reports each level.
        co_return;
    }
    try {
        std::shared_ptr<SeasonPass::IQuestActionProcessor> quests = QuestActionProcessor();
        if (!quests) throw Runtime::InvalidOperationException("no quest action processor");
        co_await quests->ProcessAsync("CompleteGRX", "true", 1, Runtime::CancellationToken());
    } catch (const std::exception& e) {
        m_logger->LogError(std::string("Can't process CompleteGruntharPanic quest, error: ") + e.what());
    }
}

void BonusEventManager::FailRunningDailyChallenge(bool resetProgress) {
    // The loss is recorded first, while the current level is still the one that was played; a
    // reset to 1 beforehand would count it at index 0.
    m_attemptsInfo.OnFailLevel(CurrentDailyChallengeLevel() - 1);
    // Without a reset the same level is written back, which still goes through the setter and can
    // save the document.
    SetCurrentDailyChallengeLevel(resetProgress ? 1 : CurrentDailyChallengeLevel());
}

// A failed pro level is only counted; the player stays on it whatever the argument says.
void BonusEventManager::FailRunningDailyChallengePro(bool) {
    m_attemptsInfo.OnFailLevel(CurrentDailyChallengeProLevel() - 1);
}

bool BonusEventManager::IsOnLastDailyChallengeLevel() const {
    return m_runningDailyChallengeEvent && CurrentDailyChallengeLevel() == m_runningDailyChallengeEvent->NumLevels();
}

std::string BonusEventManager::GetBirdOfRunningDailyChallenge() const {
    return DailyUtil::GetDailyBirdIdentifier(
        static_cast<int32_t>(m_playerDataController->DailyChallengeActivationStartDate().DayOfWeek()));
}

// With seed selection per level there is no overall retry count, and -1 says so. Otherwise losses
// are added over all levels: {1, 0, 2} gives 3.
int32_t BonusEventManager::GetCurrentRetryCount() const {
    if (m_tweakData->GetConfiguration().UseDCSeedSelectionStrategyPerLevel) return -1;
    return m_attemptsInfo.GetSumOfFailures();
}

std::shared_ptr<Rewards::IRewardMultiplierProvider> BonusEventManager::GetDailyChallengeRewardMultipliers() const {
    // If both challenges are held at once, the pro multipliers win.
    if (m_runningDailyChallengeProEvent) return m_dailyProRewardMultiplierController;
    return m_defaultRewardMultiplierController;
}

Rewards::RewardList BonusEventManager::PrepareRewards(
    const std::vector<Rewards::RewardData>& templateRewards, FoodSource foodSource, RewardSource source,
    std::shared_ptr<Rewards::IRewardMultiplierProvider> rewardMultiplierProvider) {
    Rewards::RewardList rewards;
    // The multipliers are registered with the shared factory only while these rewards are created.
    // Both ways out must remove them again, or they would also affect rewards created later for
    // other callers.
    m_rewardFactory->AddRewardMultipliers(rewardMultiplierProvider);
    try {
        for (const Rewards::RewardData& data : templateRewards)
            rewards.push_back(m_rewardFactory->CreateReward(data, source));
    } catch (...) {
        m_rewardFactory->RemoveRewardMultipliers(rewardMultiplierProvider);
        throw;
    }
    m_rewardFactory->RemoveRewardMultipliers(rewardMultiplierProvider);
    // The swap applies the food multiplier itself, so it runs once the factory no longer holds the
    // provider.
    if (rewardMultiplierProvider) SwapMagicDuckForFood(rewards, foodSource, source, *rewardMultiplierProvider);
    return rewards;
}

// Replaces the first matching spell in the list with food at the same position. Without a game
// instance, a food controller, an entry for the source or an enabled food list, the rewards stay
// untouched.
void BonusEventManager::SwapMagicDuckForFood(Rewards::RewardList& rewards, FoodSource foodSource, RewardSource source,
                                             Rewards::IRewardMultiplierProvider& multipliers) {
    if (!GameStates::HasExistingGameInstance() || !m_food) return;
    const std::optional<Pet::IFoodController::FoodEntry> entry = m_food->GetFoodBySource(foodSource);
    if (!entry) return;
    const std::optional<Pet::IFoodController::DailyFoodList> daily = m_food->DailyFood();
    if (!daily || daily->DisableFoodGiveaway) return;

    size_t index = 0;
    for (; index < rewards.size(); ++index) {
        const Rewards::RewardPtr& reward = rewards[index];
        if (!reward || reward->RewardType() != BonusEventManagerRewardType::Spell) continue;
        auto identified = std::dynamic_pointer_cast<Rewards::IRewardWithIdentifier>(reward);
        if (identified && identified->Identifier() == kBonusEventManagerMagicDuck) break;
    }
    // The search ran to the end, so there is nothing to swap; erasing at this index would be
    // undefined.
    if (index == rewards.size()) return;
    rewards.erase(rewards.begin() + static_cast<std::ptrdiff_t>(index));

    const int32_t multiplier = multipliers.GetMultiplier(BonusEventManagerRewardType::Food);
    int32_t amount = entry->Amount;
    std::string claimIds = entry->Id.ToString();
    if (multiplier != 1) {
        // Multiplied food has to be backed by enough separate entries, whose ids are claimed
        // together. With an amount of 2 and a multiplier of 3 the target is 6: entries of 2, 2, 2
        // and 2 stop after the third, giving 6 and three ids. Entries of 4 and 4 reach 8, which
        // misses the target.
        const int64_t target = static_cast<int64_t>(multiplier) * entry->Amount;
        const std::vector<Pet::IFoodController::FoodEntry> entries = m_food->GetAllFoodBySource(foodSource);
        int64_t sum = 0;
        std::string joined;
        for (const Pet::IFoodController::FoodEntry& each : entries) {
            sum += each.Amount;
            if (!joined.empty()) joined += ",";
            joined += each.Id.ToString();
            if (sum >= target) break;
        }
        if (sum == target) {
            amount = static_cast<int32_t>(target);
            claimIds = std::move(joined);
        } else {
            // When the entries do not add up exactly, the player gets the single entry's amount
            // and id chosen above. The Food multiplier is removed from the pro controller, so it
            // no longer stands for a factor that this food does not carry.
            Engine::Debug::LogWarning(
                Runtime::Format("Could not give correct food reward: {0} / {1} Multiplier: {2} Entries: {3}", sum,
                                target, multiplier, entries.size()));
            m_dailyProRewardMultiplierController->RemoveMultiplier(BonusEventManagerRewardType::Food);
        }
    }

    Rewards::RewardData metadata;
    // Holds one id or several separated by commas, matching the amount being given.
    metadata.insert_or_assign("ClaimIds", Rewards::Box(claimIds));
    Rewards::RewardPtr food = m_rewardFactory->CreateRewardIgnoringEventCurrencyReplacements(
        BonusEventManagerRewardType::Food, amount, source, &metadata);
    // The index is still valid after the erase: it is at most the new size, so a spell that stood
    // last is replaced by an append.
    rewards.insert(rewards.begin() + static_cast<std::ptrdiff_t>(index), std::move(food));
}

Rewards::RewardPtr BonusEventManager::ConvertFeathersToNextDayBird(const Rewards::RewardPtr& originalReward,
                                                                   RewardSource source) {
    // Null and rewards of other types are handed back as the same object.
    if (!originalReward || originalReward->RewardType() != BonusEventManagerRewardType::Feathers) return originalReward;
    // Works on its own copy of the reward's data, so the original keeps its provider mode while
    // the new reward is created without one. Amount and other members carry over.
    Rewards::RewardData data = originalReward->ToDictionary();
    data.erase("FeatherProviderMode");
    return m_rewardFactory->CreateRewardIgnoringEventCurrencyReplacements(BonusEventManagerRewardType::Feathers,
                                                                          originalReward->Amount(), source, &data);
}

Rewards::RewardData BonusEventManager::AddExcludeConfiguration(const Rewards::RewardData& rewardConfig) {
    // The caller's configuration stays unchanged; an exclusion already present in the copy is
    // replaced, not merged.
    Rewards::RewardData copy = rewardConfig;
    copy.insert_or_assign(Rewards::RewardDataKeys::ExcludeEvents,
                          Rewards::Box(ExcludeEventConfiguration::CreateExcludeAll().ToDictionary()));
    return copy;
}

void BonusEventManager::FlushExpiredRunningEvents() {
    const Runtime::DateTime now = m_serverTime->Now();
    try {
        // The end moment itself counts as expired. The re-hold below requires a time strictly
        // before the end, so a challenge dropped here is not created again from the same stored
        // dates.
        if (m_runningDailyChallengeEvent && now >= GetDailyChallengeEndDate()) m_runningDailyChallengeEvent.reset();
        if (m_runningDailyChallengeProEvent && now >= GetDailyChallengeProEndDate())
            m_runningDailyChallengeProEvent.reset();
    } catch (const std::exception& e) {
        m_logger->LogError(Runtime::Format("A held challenge's stored activation cannot be read: {0}", e.what()));
    }
    // The player's document may have been loaded or replaced since Initialize.
    HoldChallengesOfTheRunningDay();
}

}  // namespace Brask::Tezra::Events
