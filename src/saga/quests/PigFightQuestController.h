#pragma once
// The saga map's quest controller of the pig fight event: it turns the run statistics of won saga
// levels into progress of the event's active quest and completes quests. Stateless beyond the
// persisted PigFightData it edits; the event saves the player document.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>

#include "saga/map_events/pig_fight/PigFightQuests.h"

namespace Brask::Tezra::Run {
class ICurrentRunProvider;
}

namespace Brask::Tezra::Saga::PigFight {

class IPigFightAnalytics;

class PigFightQuestController final : public IQuestController {
public:
    using Interfaces = std::tuple<IQuestController>;
    using Configuration = PigFightQuestFactory::Configuration;
    using Data = PigFightQuestFactory::Data;

    // Any service but the factory may be missing: without it the answer is 0, false or none, and
    // nothing is logged or counted.
    PigFightQuestController(std::shared_ptr<PigFightQuestFactory> questFactory,
                            std::shared_ptr<Configuration> configuration, std::shared_ptr<Data> data,
                            std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactoryProvider,
                            std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider,
                            std::shared_ptr<IPigFightAnalytics> analytics);

    int32_t QuestsCompleted() override;
    // Never set: false.
    bool CompletedAllQuests() override { return false; }
    // The quests of the template of PigFightData.TemplateId; 0 without that template.
    int32_t TotalQuestsCount() override;
    // Finalises the current run's statistics and adds its value of the active quest's stat type and
    // parameter to what is recorded.
    void ProcessRunStats() override;
    std::optional<Quest> GetActiveQuest() override;
    // Logs the goal progress (event EventIndex + 1, level CurrentPlayerLevel - 1) whenever a quest
    // is active and counted something; a quest that was complete already logs nothing.
    bool UpdateQuestProgress(Rewards::RewardPtr& reward) override;
    bool StartNextQuest() override;
    Rewards::RewardPtr GetRewardForActiveQuest() override;
    // The statistics are not finalised for this.
    int32_t RecordedStatForActiveQuestInCurrentRun() override;

private:
    std::shared_ptr<PigFightData> Persisted() const;

    std::shared_ptr<PigFightQuestFactory> m_questFactory;
    std::shared_ptr<Configuration> m_configuration;
    std::shared_ptr<Data> m_data;
    std::shared_ptr<Rewards::IRewardFactoryProvider> m_rewardFactoryProvider;
    std::shared_ptr<Run::ICurrentRunProvider> m_currentRunProvider;
    std::shared_ptr<IPigFightAnalytics> m_analytics;
};

}  // namespace Brask::Tezra::Saga::PigFight
