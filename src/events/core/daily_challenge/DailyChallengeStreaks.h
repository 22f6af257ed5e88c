#pragma once
// The two streaks beside the daily challenge: the daily challenge streak and the Grunthar panic
// streak (the pro variant's). A streak is a cycle of `StreakLength` steps; a reported win moves it
// one step on (completing the cycle brings it back to 0), a reported loss sends it back to 0. Each
// change goes out as a diagnostics event ("dc_streak" or "grx_streak"). Neither report saves the
// player document: the change is stored with the document's next save.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "events/streaks/EventStreaks.h"
#include "rewards/core/IReward.h"

struct GenericDiagnosticsEventArgs;

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
}

namespace Brask::Tezra::Events {

struct DailyChallengeStreakConfiguration;
struct GruntharPanicStreakConfiguration;

// The four counters of one streak record of the player document (`DailyChallengeData`'s
// `DailyChallengeStreakData` or `GruntharPanicStreakData`), with the section that holds them kept
// alive while they are used.
struct DailyChallengeStreakCounters {
    std::shared_ptr<const void> Owner;
    int32_t* CurrentStreakIndex = nullptr;
    int32_t* LastKnownStreakIndex = nullptr;
    int32_t* HighestStreakIndex = nullptr;
    int32_t* TotalStreaksCompleted = nullptr;

    // The counters of `record`, a member of `owner`.
    template <class Owner, class Record>
    static DailyChallengeStreakCounters Of(const std::shared_ptr<Owner>& owner, Record& record) {
        return {owner, &record.CurrentStreakIndex, &record.LastKnownStreakIndex, &record.HighestStreakIndex,
                &record.TotalStreaksCompleted};
    }
    bool IsSet() const {
        return CurrentStreakIndex && LastKnownStreakIndex && HighestStreakIndex && TotalStreaksCompleted;
    }
};
// Reads the streak record anew at each call (the player document may be replaced); counters that
// are not set stand for a document not loaded yet.
using DailyChallengeStreakRecord = std::function<DailyChallengeStreakCounters()>;

// The settings of a streak read from its configuration section.
struct DailyChallengeStreakSettings {
    int32_t StreakLength = 7;
    int32_t NumberOfStreaksCompletedRequiredToHideGrxSpeechBubble = 0;
};

// The shared rules of both streaks.
class DailyChallengeStreakRules {
public:
    using SettingsReader = std::function<DailyChallengeStreakSettings()>;
    using Sender = std::function<void(const ::GenericDiagnosticsEventArgs&)>;

    DailyChallengeStreakRules(std::string eventType, SettingsReader settings, DailyChallengeStreakRecord record,
                              Sender sender);

    // The stored current index; one at or above the length is clamped to length - 1 and stored.
    int32_t GetCurrentStreakIndex();
    // The configured length; a length below 1 counts as 1 (reported once with an error line).
    int32_t GetMaxStreakLength();
    bool HasStreakCompletionThreshold();
    bool HasReachedStreakCompletionThreshold();
    // The new current index.
    int32_t ReportWin();
    // Always 0.
    int32_t ReportLoss();

private:
    int32_t Length(const DailyChallengeStreakSettings& settings);
    void Send(int32_t current, int32_t previous, const DailyChallengeStreakCounters& counters, bool won);

    std::string m_eventType;
    SettingsReader m_settings;
    DailyChallengeStreakRecord m_record;
    Sender m_sender;
    bool m_reportedBadLength = false;
};

class DailyChallengeStreakController {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<DailyChallengeStreakConfiguration>;

    DailyChallengeStreakController(std::shared_ptr<ConfigurationProvider> configurationProvider,
                                   DailyChallengeStreakRecord record,
                                   std::shared_ptr<GameStates::IEventManager> eventManager);

    int32_t GetCurrentStreakIndex() { return m_rules.GetCurrentStreakIndex(); }
    int32_t GetMaxStreakLength() { return m_rules.GetMaxStreakLength(); }
    bool HasStreakCompletionThreshold() { return m_rules.HasStreakCompletionThreshold(); }
    bool HasReachedStreakCompletionThreshold() { return m_rules.HasReachedStreakCompletionThreshold(); }
    int32_t ReportWin() { return m_rules.ReportWin(); }
    int32_t ReportLoss() { return m_rules.ReportLoss(); }

private:
    DailyChallengeStreakRules m_rules;
};

// Sends on the event bus of the service locator, looked up at each change.
class GruntharPanicStreakController {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<GruntharPanicStreakConfiguration>;

    GruntharPanicStreakController(std::shared_ptr<ConfigurationProvider> configurationProvider,
                                  DailyChallengeStreakRecord record);

    int32_t GetCurrentStreakIndex() { return m_rules.GetCurrentStreakIndex(); }
    int32_t GetMaxStreakLength() { return m_rules.GetMaxStreakLength(); }
    bool HasStreakCompletionThreshold() { return m_rules.HasStreakCompletionThreshold(); }
    bool HasReachedStreakCompletionThreshold() { return m_rules.HasReachedStreakCompletionThreshold(); }
    int32_t ReportWin() { return m_rules.ReportWin(); }
    int32_t ReportLoss() { return m_rules.ReportLoss(); }

private:
    DailyChallengeStreakRules m_rules;
};

// The two current indices for the player-state analytics; 0 for a streak without a controller.
class DailyChallengeEventStreaks final : public IEventStreaks {
public:
    DailyChallengeEventStreaks(std::shared_ptr<DailyChallengeStreakController> dailyChallengeStreak,
                               std::shared_ptr<GruntharPanicStreakController> gruntharPanicStreak)
        : m_dailyChallengeStreak(std::move(dailyChallengeStreak)),
          m_gruntharPanicStreak(std::move(gruntharPanicStreak)) {}

    int32_t DailyChallengeStreakIndex() const override {
        return m_dailyChallengeStreak ? m_dailyChallengeStreak->GetCurrentStreakIndex() : 0;
    }
    int32_t GruntharPanicStreakIndex() const override {
        return m_gruntharPanicStreak ? m_gruntharPanicStreak->GetCurrentStreakIndex() : 0;
    }

private:
    std::shared_ptr<DailyChallengeStreakController> m_dailyChallengeStreak;
    std::shared_ptr<GruntharPanicStreakController> m_gruntharPanicStreak;
};

class DailyChallengeStreakControllerFactory {
public:
    DailyChallengeStreakControllerFactory() = default;
};

// The reward of a step: the configured entry whose `StreakCount` is index + 1.
class DailyChallengeStreakRewardProvider {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<DailyChallengeStreakConfiguration>;

    DailyChallengeStreakRewardProvider(std::shared_ptr<ConfigurationProvider> configurationProvider,
                                       std::shared_ptr<Rewards::IRewardFactory> rewardFactory);

    // False and null when no entry rewards that step. The factory's errors reach the caller.
    bool TryGetRewardForStreakIndex(int32_t index, Rewards::RewardPtr& reward);

private:
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
};

class GruntharPanicStreakRewardProvider {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<GruntharPanicStreakConfiguration>;

    GruntharPanicStreakRewardProvider(std::shared_ptr<ConfigurationProvider> configurationProvider,
                                      std::shared_ptr<Rewards::IRewardFactory> rewardFactory);

    bool TryGetRewardForStreakIndex(int32_t index, Rewards::RewardPtr& reward);

private:
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
};

}  // namespace Brask::Tezra::Events
