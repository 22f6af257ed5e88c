/*
 * Turns the persisted pig fight state and the configured template into a live quest, and moves
 * recorded run statistics into that quest's progress. The factory finds the template by the
 * persisted id, picks a quest by the completed count and returns a Quest that shares the persisted
 * section. Progress written through one Quest is therefore seen by the next one built. A run's
 * amount has to be in StatValueRecorded before TryUpdateQuestProgress is called.
 */
#include "saga/map_events/pig_fight/PigFightQuests.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "engine/Debug.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardServiceProviders.h"
#include "runtime/Exception.h"
#include "saga/map_events/pig_fight/PigFightConfiguration.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Saga::PigFight {

std::string StatTypeForQuestType(const std::string& questType) {
    if (questType == PigFightQuestType::DESTROY_BLOCKS) return "BlocksDestroyed";
    if (questType == PigFightQuestType::KILL_PIGS) return "PigsKilled";
    if (questType == PigFightQuestType::DESTROY_TNT) return "TntDestroyed";
    if (questType == PigFightQuestType::GET_BIRD_BACK) return "GotBirdBack";
    if (questType == PigFightQuestType::GAIN_STARS) return "StarsGained";
    throw Runtime::KeyNotFoundException("The pig fight has no stat type for the quest type '" + questType + "'.");
}

Rewards::RewardPtr GetReward(const PigFightQuestConfigModel& model,
                             Rewards::IRewardFactoryProvider& rewardFactoryProvider) {
    // Has no initial value, so it may be read only after TryReadQuestReward has returned true.
    GameServer::Common::Models::Rewards::RewardType type;
    int32_t amount = 0;
    std::string error;
    if (!TryReadQuestReward(model, type, amount, error)) {
        Engine::Debug::LogError("[PigFight] A quest of type '" + model.QuestType + "' gives no reward: " + error + ".");
        return nullptr;
    }
    std::shared_ptr<Rewards::IRewardFactory> factory = rewardFactoryProvider.Get();
    if (!factory) return nullptr;
    const Rewards::RewardData metadata = Rewards::ToRewardData(model.Reward);
    return factory->CreateReward(type, amount, Rewards::RewardModels::RewardSource::PigFight, &metadata);
}

// The data must not be null: CurrentValue and TryUpdateQuestProgress dereference it unchecked.
// GetOrCreateActiveQuest returns none before it gets here with null data.
Quest::Quest(PigFightQuestConfigModel configModel, std::shared_ptr<PigFightData> data, std::string statType)
    : m_configModel(std::move(configModel)), m_data(std::move(data)), m_statType(std::move(statType)) {}

const std::string& Quest::QuestType() const { return m_configModel.QuestType; }
const std::string& Quest::Parameter() const { return m_configModel.Parameter; }
int32_t Quest::TargetValue() const { return m_configModel.TargetValue; }
int32_t Quest::CurrentValue() const { return m_data->QuestData.CurrentValue; }

bool Quest::TryUpdateQuestProgress(std::optional<EventGoalEntryStats>& goalEntry) {
    goalEntry.reset();
    // Leaves the recorded amount untouched, so it can still count towards the quest that follows.
    if (IsCompleted()) return true;
    PigFightQuestData& data = m_data->QuestData;
    EventGoalEntryStats entry;
    entry.ActionName = Parameter();
    // The whole recorded amount, read before it is overwritten below; it can be more than the
    // quest still needed.
    entry.ProgressMade = data.StatValueRecorded;
    entry.ProgressNeeded = TargetValue();
    // Summed in 64 bits because two 32-bit values could overflow. With target 10, current 7 and
    // recorded 5 the sum is 12: the current value becomes 10 and 2 stay recorded.
    const int64_t sum = static_cast<int64_t>(data.StatValueRecorded) + data.CurrentValue;
    data.CurrentValue = static_cast<int32_t>(std::min<int64_t>(sum, TargetValue()));
    data.StatValueRecorded = sum > TargetValue() ? static_cast<int32_t>(sum - TargetValue()) : 0;
    entry.CurrentProgress = data.CurrentValue;
    goalEntry = std::move(entry);
    return IsCompleted();
}

PigFightQuestFactory::PigFightQuestFactory(std::shared_ptr<Configuration> configuration, std::shared_ptr<Data> data)
    : m_configuration(std::move(configuration)), m_data(std::move(data)) {}

std::optional<Quest> PigFightQuestFactory::GetOrCreateActiveQuest() {
    std::shared_ptr<PigFightData> data = m_data ? m_data->Value() : nullptr;
    if (!data || data->TemplateId.empty() || !m_configuration) return std::nullopt;
    const PigFightEventConfiguration configuration = m_configuration->GetConfiguration();
    const PigFightQuestsTemplate* questsTemplate = configuration.GetQuestsTemplateForId(data->TemplateId);
    if (questsTemplate == nullptr) return std::nullopt;
    const int32_t count = static_cast<int32_t>(questsTemplate->Quests.size());
    if (data->QuestsCompleted > count) return std::nullopt;
    if (data->QuestsCompleted == count && !data->QuestClaimPending) return std::nullopt;
    // With three quests, a completed count of 3 and a pending claim give index 2, the quest just
    // finished. A count of 1 without a claim gives index 1.
    const int32_t index = data->QuestClaimPending ? data->QuestsCompleted - 1 : data->QuestsCompleted;
    // A pending claim with a completed count of 0 would give index -1.
    if (index < 0) return std::nullopt;
    const PigFightQuestConfigModel& model = questsTemplate->Quests[static_cast<size_t>(index)];
    return Quest(model, data, StatTypeForQuestType(model.QuestType));
}

}  // namespace Brask::Tezra::Saga::PigFight
