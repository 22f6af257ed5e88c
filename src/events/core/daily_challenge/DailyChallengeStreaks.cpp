/*
 * Moves two win streaks through one shared set of rules and looks up the reward for a streak step.
 * The two controllers differ only in the event name, the configuration type and where their events
 * go; each wraps a rules object built from callbacks for settings, record and sending. A report
 * fetches the counters, changes them in place through their pointers and then sends the result, so
 * the event carries the values after the change. Reading the current index can also write to the
 * record, because it clamps. The reward providers work from configuration alone and never touch
 * the counters.
 */
#include "events/core/daily_challenge/DailyChallengeStreaks.h"

#include <string>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/sections/events/core/config/DailyChallengeStreakConfiguration.h"
#include "player/sections/events/core/config/GruntharPanicStreakConfiguration.h"
#include "player/storage/HashedFileFormats.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardDictionaries.h"

namespace Brask::Tezra::Events {

namespace {

// Works for both configuration types because they use the same field names. Without a provider, a
// default-constructed configuration supplies the values.
template <class Configuration>
DailyChallengeStreakSettings DailyChallengeStreaksSettingsOf(
    const std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Configuration>>& provider) {
    Configuration configuration = provider ? provider->GetConfiguration() : Configuration{};
    // The values are matched by position, so their order must follow the field order of
    // DailyChallengeStreakSettings.
    return {configuration.StreakLength, configuration.NumberOfStreaksCompletedRequiredToHideGrxSpeechBubble};
}

template <class Configuration>
bool DailyChallengeStreaksTryGetReward(
    const std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Configuration>>& provider,
    const std::shared_ptr<Rewards::IRewardFactory>& factory, Rewards::RewardModels::RewardSource source, int32_t index,
    Rewards::RewardPtr& reward) {
    // Cleared first, so that a caller's old reward doesn't survive a false result.
    reward = nullptr;
    // A local copy, which keeps the entries valid for the whole loop.
    Configuration configuration = provider ? provider->GetConfiguration() : Configuration{};
    for (const DailyChallengeStreakRewardConfig& entry : configuration.StreakRewards) {
        // Indices count from 0 and StreakCount from 1, so index 0 takes the entry with StreakCount
        // 1. The sum is done in 64 bits so that the largest index can't overflow. The first
        // matching entry decides, and later duplicates are ignored.
        if (static_cast<int64_t>(entry.StreakCount) != static_cast<int64_t>(index) + 1) continue;
        if (!factory) return false;
        reward = factory->CreateReward(Rewards::ToRewardData(entry.Reward), source);
        return true;
    }
    return false;
}

}  // namespace

// The record and sender callbacks may be empty, as both are tested before use. The settings
// callback is called untested and must be set.
DailyChallengeStreakRules::DailyChallengeStreakRules(std::string eventType, SettingsReader settings,
                                                     DailyChallengeStreakRecord record, Sender sender)
    : m_eventType(std::move(eventType)),
      m_settings(std::move(settings)),
      m_record(std::move(record)),
      m_sender(std::move(sender)) {}

int32_t DailyChallengeStreakRules::Length(const DailyChallengeStreakSettings& settings) {
    if (settings.StreakLength >= 1) return settings.StreakLength;
    // The flag lasts as long as this object, so repeated reads of a bad length log one line.
    if (!m_reportedBadLength) {
        m_reportedBadLength = true;
        Engine::Debug::LogError("The " + m_eventType + " length " + std::to_string(settings.StreakLength) +
                                " is below 1; it counts as 1.");
    }
    // At least 1 keeps the modulo in ReportWin from dividing by zero and the clamped index from
    // becoming negative.
    return 1;
}

int32_t DailyChallengeStreakRules::GetCurrentStreakIndex() {
    DailyChallengeStreakCounters counters = m_record ? m_record() : DailyChallengeStreakCounters{};
    if (!counters.IsSet()) return 0;
    int32_t length = Length(m_settings());
    // Matters when the configured length shrinks: with 6 stored and a new length of 5, the index
    // becomes 4 in the record itself.
    if (*counters.CurrentStreakIndex >= length) *counters.CurrentStreakIndex = length - 1;
    return *counters.CurrentStreakIndex;
}

int32_t DailyChallengeStreakRules::GetMaxStreakLength() { return Length(m_settings()); }

bool DailyChallengeStreakRules::HasStreakCompletionThreshold() {
    return m_settings().NumberOfStreaksCompletedRequiredToHideGrxSpeechBubble > 0;
}

// A record that isn't set counts as zero completed streaks. A threshold of 0 is therefore reached
// at once; HasStreakCompletionThreshold tells whether one is configured.
bool DailyChallengeStreakRules::HasReachedStreakCompletionThreshold() {
    DailyChallengeStreakCounters counters = m_record ? m_record() : DailyChallengeStreakCounters{};
    int32_t completed = counters.IsSet() ? *counters.TotalStreaksCompleted : 0;
    return completed >= m_settings().NumberOfStreaksCompletedRequiredToHideGrxSpeechBubble;
}

int32_t DailyChallengeStreakRules::ReportWin() {
    DailyChallengeStreakCounters counters = m_record ? m_record() : DailyChallengeStreakCounters{};
    if (!counters.IsSet()) {
        Engine::Debug::LogError("A " + m_eventType + " win was reported before the player data was loaded.");
        return 0;
    }
    // Goes through the clamping getter, so next can't exceed the length and wraps to 0 only when
    // the cycle completes.
    int32_t previous = GetCurrentStreakIndex();
    int32_t length = Length(m_settings());
    int32_t next = previous + 1;
    // With length 7 and index 6, next is 7: the last known index becomes 6, the completed total
    // rises by one, the highest becomes 7 and the current index returns to 0.
    if (next >= length) {
        *counters.LastKnownStreakIndex = *counters.CurrentStreakIndex;
        ++*counters.TotalStreaksCompleted;
    }
    // Compared before the wrap, so the highest value can equal the length although the current
    // index stays below it.
    if (*counters.HighestStreakIndex < next) *counters.HighestStreakIndex = next;
    *counters.CurrentStreakIndex = next % length;
    Send(*counters.CurrentStreakIndex, previous, counters, true);
    return *counters.CurrentStreakIndex;
}

int32_t DailyChallengeStreakRules::ReportLoss() {
    DailyChallengeStreakCounters counters = m_record ? m_record() : DailyChallengeStreakCounters{};
    if (!counters.IsSet()) {
        Engine::Debug::LogError("A " + m_eventType + " loss was reported before the player data was loaded.");
        return 0;
    }
    // Takes the stored index as it is, without clamping. A loss at 4 stores 4 as last known and
    // sends 0 with previous 4; the highest index and completed total stay unchanged.
    int32_t previous = *counters.CurrentStreakIndex;
    *counters.LastKnownStreakIndex = previous;
    *counters.CurrentStreakIndex = 0;
    Send(0, previous, counters, false);
    return 0;
}

void DailyChallengeStreakRules::Send(int32_t current, int32_t previous, const DailyChallengeStreakCounters& counters,
                                     bool won) {
    if (!m_sender) return;
    // A completed cycle of the built-in seven steps is reported as its seventh step.
    int32_t reported = (previous == 6 && current == 0 && won) ? 7 : current;
    // The counters are read here, so callers must update them before calling Send.
    m_sender(::GenericDiagnosticsEventArgs(
        m_eventType, std::to_string(reported), std::to_string(*counters.HighestStreakIndex),
        std::to_string(*counters.LastKnownStreakIndex), won ? "win" : "lose", std::to_string(previous)));
}

DailyChallengeStreakController::DailyChallengeStreakController(
    std::shared_ptr<ConfigurationProvider> configurationProvider, DailyChallengeStreakRecord record,
    std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_rules(
          "dc_streak",
          [provider = std::move(configurationProvider)] { return DailyChallengeStreaksSettingsOf(provider); },
          std::move(record),
          [eventManager = std::move(eventManager)](const ::GenericDiagnosticsEventArgs& e) {
              // Without an event manager the event is dropped, while the counters still change.
              if (eventManager) eventManager->Send(e);
          }) {}

GruntharPanicStreakController::GruntharPanicStreakController(
    std::shared_ptr<ConfigurationProvider> configurationProvider, DailyChallengeStreakRecord record)
    : m_rules(
          "grx_streak",
          [provider = std::move(configurationProvider)] { return DailyChallengeStreaksSettingsOf(provider); },
          std::move(record),
          [](const ::GenericDiagnosticsEventArgs& e) {
              // Looked up at each send, so the service may be registered after this controller is
              // built; until then events are dropped.
              if (auto eventManager = ::ServiceLocator<GameStates::IEventManager>::Service()) eventManager->Send(e);
          }) {}

DailyChallengeStreakRewardProvider::DailyChallengeStreakRewardProvider(
    std::shared_ptr<ConfigurationProvider> configurationProvider,
    std::shared_ptr<Rewards::IRewardFactory> rewardFactory)
    : m_configurationProvider(std::move(configurationProvider)), m_rewardFactory(std::move(rewardFactory)) {}

bool DailyChallengeStreakRewardProvider::TryGetRewardForStreakIndex(int32_t index, Rewards::RewardPtr& reward) {
    return DailyChallengeStreaksTryGetReward(m_configurationProvider, m_rewardFactory,
                                             Rewards::RewardModels::RewardSource::DailyChallengeStreak, index, reward);
}

GruntharPanicStreakRewardProvider::GruntharPanicStreakRewardProvider(
    std::shared_ptr<ConfigurationProvider> configurationProvider,
    std::shared_ptr<Rewards::IRewardFactory> rewardFactory)
    : m_configurationProvider(std::move(configurationProvider)), m_rewardFactory(std::move(rewardFactory)) {}

bool GruntharPanicStreakRewardProvider::TryGetRewardForStreakIndex(int32_t index, Rewards::RewardPtr& reward) {
    return DailyChallengeStreaksTryGetReward(m_configurationProvider, m_rewardFactory,
                                             Rewards::RewardModels::RewardSource::GruntharPanicStreak, index, reward);
}

}  // namespace Brask::Tezra::Events
