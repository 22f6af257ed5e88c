/*
 * Moves the active quest forward from the current run's statistics and keeps the completion
 * bookkeeping in the persisted record. ProcessRunStats adds the run's value to that record, and
 * UpdateQuestProgress then lets the quest judge its progress and, on completion, marks a claim as
 * pending and hands out the reward. StartNextQuest clears that mark and asks for the following
 * quest. The methods that need the quest fetch it anew from the factory instead of caching it, so
 * each sees the record as the previous step left it.
 */
#include "saga/quests/PigFightQuestController.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "game/run/IRun.h"
#include "game/run/RunStats.h"
#include "game/run/setup/CurrentRunServices.h"
#include "rewards/core/RewardServiceProviders.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"

namespace Brask::Tezra::Saga::PigFight {

PigFightQuestController::PigFightQuestController(std::shared_ptr<PigFightQuestFactory> questFactory,
                                                 std::shared_ptr<Configuration> configuration,
                                                 std::shared_ptr<Data> data,
                                                 std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactoryProvider,
                                                 std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider,
                                                 std::shared_ptr<IPigFightAnalytics> analytics)
    : m_questFactory(std::move(questFactory)),
      m_configuration(std::move(configuration)),
      m_data(std::move(data)),
      m_rewardFactoryProvider(std::move(rewardFactoryProvider)),
      m_currentRunProvider(std::move(currentRunProvider)),
      m_analytics(std::move(analytics)) {}

std::shared_ptr<PigFightData> PigFightQuestController::Persisted() const { return m_data ? m_data->Value() : nullptr; }

int32_t PigFightQuestController::QuestsCompleted() {
    auto data = Persisted();
    return data ? data->QuestsCompleted : 0;
}

int32_t PigFightQuestController::TotalQuestsCount() {
    auto data = Persisted();
    if (!data || !m_configuration) return 0;
    // The configuration is kept in a local for the whole count, because the template pointer is
    // obtained from it and used afterwards. An unknown template id gives null and so a count of 0.
    const PigFightEventConfiguration configuration = m_configuration->GetConfiguration();
    const PigFightQuestsTemplate* questsTemplate = configuration.GetQuestsTemplateForId(data->TemplateId);
    return questsTemplate ? static_cast<int32_t>(questsTemplate->Quests.size()) : 0;
}

void PigFightQuestController::ProcessRunStats() {
    std::optional<Quest> quest = GetActiveQuest();
    if (!quest || !m_currentRunProvider) return;
    Run::IRun* run = m_currentRunProvider->GetCurrentRun();
    Run::IRunStats* stats = run ? run->RunStats() : nullptr;
    if (stats == nullptr) return;
    // Finalising comes before the lookup, so that the record read below is taken from the finished
    // statistics.
    stats->FinalizeStats();
    Run::RunStatRecord record;
    if (!stats->TryGetRecordForStatType(quest->StatType(), record)) return;
    // This adds and does not replace: 4 recorded and 3 from this run make 7. A second call for the
    // same run would add its value again, so call it once per run.
    Persisted()->QuestData.StatValueRecorded += record.GetValue(quest->Parameter());
}

std::optional<Quest> PigFightQuestController::GetActiveQuest() {
    return m_questFactory ? m_questFactory->GetOrCreateActiveQuest() : std::nullopt;
}

bool PigFightQuestController::UpdateQuestProgress(Rewards::RewardPtr& reward) {
    // Cleared first, so a caller that passes in an old reward does not keep it when the answer is
    // false.
    reward = nullptr;
    std::optional<Quest> quest = GetActiveQuest();
    if (!quest) return false;
    std::optional<EventGoalEntryStats> goalEntry;
    const bool completed = quest->TryUpdateQuestProgress(goalEntry);
    std::shared_ptr<PigFightData> data = Persisted();
    // Logged before the check for completion, so the step that finishes a quest is reported too.
    // With EventIndex 0 and CurrentPlayerLevel 12 the entry is for event 1, level 11.
    if (m_analytics && goalEntry)
        m_analytics->LogEventGoalProgress(data->EventIndex + 1, data->CurrentPlayerLevel - 1, goalEntry);
    if (!completed) return false;
    // Completion is written here in one go: a count of 2 becomes 3, the current value returns to 0
    // and the claim is pending until StartNextQuest.
    data->QuestsCompleted += 1;
    data->QuestData.CurrentValue = 0;
    data->QuestClaimPending = true;
    // The quest is fetched again inside this call, after the record has changed. The reward can be
    // null although the result is true, for example without a reward factory provider.
    reward = GetRewardForActiveQuest();
    return true;
}

bool PigFightQuestController::StartNextQuest() {
    // The mark is cleared before the factory is asked, so that it chooses the quest from a record
    // without a pending claim. The result is false when it has none to offer.
    if (auto data = Persisted()) data->QuestClaimPending = false;
    return GetActiveQuest().has_value();
}

Rewards::RewardPtr PigFightQuestController::GetRewardForActiveQuest() {
    std::optional<Quest> quest = GetActiveQuest();
    if (!quest || !m_rewardFactoryProvider) return nullptr;
    return GetReward(quest->ConfigModel(), *m_rewardFactoryProvider);
}

// Makes the same lookup as ProcessRunStats but adds nothing to the record, so it can be called
// repeatedly during a run. No quest, no run, no statistics or no record for the stat type each
// give 0.
int32_t PigFightQuestController::RecordedStatForActiveQuestInCurrentRun() {
    std::optional<Quest> quest = GetActiveQuest();
    if (!quest || !m_currentRunProvider) return 0;
    Run::IRun* run = m_currentRunProvider->GetCurrentRun();
    Run::IRunStats* stats = run ? run->RunStats() : nullptr;
    Run::RunStatRecord record;
    if (stats == nullptr || !stats->TryGetRecordForStatType(quest->StatType(), record)) return 0;
    return record.GetValue(quest->Parameter());
}

}  // namespace Brask::Tezra::Saga::PigFight
