#pragma once
// The pig fight event's quests: the quest types and the run statistic each counts, the active quest
// built anew on every request from the persisted state and the configuration, and the contract of
// the quest controller that turns run statistics into quest progress.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/PigFightEventConfiguration.h"
#include "rewards/core/RewardRecords.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Rewards {
class IRewardFactoryProvider;
}
namespace Brask::Tezra::Saga::PigFight {

struct PigFightQuestType {
    static constexpr const char* DESTROY_BLOCKS = "DestroyBlocks";
    static constexpr const char* KILL_PIGS = "KillPigs";
    static constexpr const char* DESTROY_TNT = "DestroyTnt";
    static constexpr const char* GET_BIRD_BACK = "GetBirdBack";
    static constexpr const char* GAIN_STARS = "GainStars";
};

// The run statistic a quest type counts; KeyNotFoundException for a type not in the table.
std::string StatTypeForQuestType(const std::string& questType);

// The reward of a quest: the reward factory's reward of the dictionary's type (by name or number)
// and amount, with the whole dictionary as its data and the source PigFight. Null, with an error
// line, when the dictionary names no type or holds no 32-bit amount.
Rewards::RewardPtr GetReward(const PigFightQuestConfigModel& model,
                             Rewards::IRewardFactoryProvider& rewardFactoryProvider);

// What one counting of recorded statistics into a quest did, for the goal-progress analytics.
struct EventGoalEntryStats {
    std::string ActionName;
    int32_t ProgressMade = 0;
    int32_t CurrentProgress = 0;
    int32_t ProgressNeeded = 0;
};

// A live quest: a copy of a template's quest over the persisted section whose quest data it writes.
class Quest {
public:
    Quest(PigFightQuestConfigModel configModel, std::shared_ptr<PigFightData> data, std::string statType);

    const std::string& QuestType() const;
    const std::string& Parameter() const;
    int32_t TargetValue() const;
    const std::string& StatType() const { return m_statType; }
    int32_t CurrentValue() const;
    bool IsCompleted() const { return CurrentValue() >= TargetValue(); }
    const PigFightQuestConfigModel& ConfigModel() const { return m_configModel; }

    // Counts the recorded amount into the quest up to its target; the excess stays recorded.
    // Whether the quest is complete now; `goalEntry` is none when it was complete already.
    bool TryUpdateQuestProgress(std::optional<EventGoalEntryStats>& goalEntry);

private:
    PigFightQuestConfigModel m_configModel;
    std::shared_ptr<PigFightData> m_data;
    std::string m_statType;
};

class PigFightQuestFactory {
public:
    using Configuration = Commons::Configuration::IConfigurationDataProvider<PigFightEventConfiguration>;
    using Data = Commons::Persistence::IPersistentDataProvider<PigFightData>;

    PigFightQuestFactory(std::shared_ptr<Configuration> configuration, std::shared_ptr<Data> data);

    // None for an empty or unknown template id, for QuestsCompleted past the template's quests, and
    // for QuestsCompleted at the count without a claim pending; while a claim is pending the quest
    // just completed stays the active one. KeyNotFoundException for a quest type not in the table,
    // which a validated configuration (PigFightConfiguration.h) never holds.
    std::optional<Quest> GetOrCreateActiveQuest();

private:
    std::shared_ptr<Configuration> m_configuration;
    std::shared_ptr<Data> m_data;
};

// The quest controller the pig fight event, its screens and its info popup count through.
class IQuestController {
public:
    virtual ~IQuestController() = default;
    virtual int32_t QuestsCompleted() = 0;
    virtual bool CompletedAllQuests() = 0;
    virtual int32_t TotalQuestsCount() = 0;
    // Adds the current run's statistic of the active quest to what is recorded.
    virtual void ProcessRunStats() = 0;
    virtual std::optional<Quest> GetActiveQuest() = 0;
    // Counts the recorded statistics into the active quest; true with the quest's reward when that
    // completed it.
    virtual bool UpdateQuestProgress(Rewards::RewardPtr& reward) = 0;
    // Ends a pending claim; whether a quest is active afterwards.
    virtual bool StartNextQuest() = 0;
    virtual Rewards::RewardPtr GetRewardForActiveQuest() = 0;
    virtual int32_t RecordedStatForActiveQuestInCurrentRun() = 0;
};

}  // namespace Brask::Tezra::Saga::PigFight
