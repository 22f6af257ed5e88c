/*
 * Filters incoming quest records down to those changed after the saved stamp, has the season
 * helpers pick the completed server-counted quests of the running season, and reports their ids
 * through one callback. The stamp is read first and written back before the callback runs.
 */
#include "season_pass/core/ServerSideQuests.h"

#include <algorithm>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::SeasonPass::Quests {

namespace {

int64_t ChangedTicks(const PlayerSeasonPassQuest& quest) {
    // A record that was never modified counts from its creation.
    return quest.ModifiedAt() ? quest.ModifiedAt()->Ticks() : quest.CreatedAt().Ticks();
}

}  // namespace

const std::vector<std::string>& ServerSideQuestsIds::All() {
    static const std::vector<std::string> ids{"CollectApples", "CompleteAllDailyQuests", "CompleteArenaStreak",
                                              "WinArenaMatch", "EarnAQBCoins",           "PlayClanBattle",
                                              "PlayClanEvent", "WinClanBattle",          "CompleteAQBRoom"};
    return ids;
}

ServerSideQuestProcessor::ServerSideQuestProcessor(
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
    std::shared_ptr<DataProvider> seasonPassDataProvider)
    : m_serverTime(std::move(serverTime)),
      m_blueprintProvider(std::move(blueprintProvider)),
      m_seasonPassDataProvider(std::move(seasonPassDataProvider)) {
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_blueprintProvider) throw Runtime::ArgumentNullException("blueprintProvider");
    if (!m_seasonPassDataProvider) throw Runtime::ArgumentNullException("seasonPassDataProvider");
}

void ServerSideQuestProcessor::ProcessServerSideQuests(const Blueprints::QuestRecordList& playerQuests) {
    std::shared_ptr<SeasonPassData> data = m_seasonPassDataProvider->Value();
    if (!data) throw Runtime::InvalidOperationException("The season pass section is not loaded");
    const int64_t stamp = data->LastServerQuestUpdateTimeStamp();
    Blueprints::QuestRecordList kept;
    // Strictly newer: with a stamp of 100, a record at 100 is skipped and one at 130 kept.
    // Dropping nulls here lets the later loop dereference freely.
    for (const auto& quest : playerQuests)
        if (quest && ChangedTicks(*quest) > stamp) kept.push_back(quest);

    // This local pointer keeps the season alive; the completed list points into it.
    const Blueprints::SeasonPtr season = m_blueprintProvider->GetCurrent();
    const auto completed = Blueprints::SeasonPassBlueprintExtensions::GetCompletedServerSideQuests(
        *season, m_serverTime->Now(), &kept, ServerSideQuestsIds::All());
    if (completed.empty()) return;

    int64_t latest = stamp;
    // Covers all kept records, not just completed ones: records at 120 and 150 move a stamp of 100
    // to 150.
    for (const auto& quest : kept) latest = std::max(latest, ChangedTicks(*quest));
    // Stored before the handler is called, so a handler that throws or calls back in does not get
    // the same records announced again.
    data->SetLastServerQuestUpdateTimeStamp(latest);
    std::vector<Runtime::Guid> ids;
    ids.reserve(completed.size());
    for (const auto* quest : completed) ids.push_back(quest->Id());
    if (m_serverQuestCompleted) m_serverQuestCompleted(ids);
}

}  // namespace Brask::Tezra::SeasonPass::Quests
