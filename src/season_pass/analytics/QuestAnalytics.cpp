/*
 * Turns quest callbacks into analytics events. Initialize places a callback on each source
 * controller, and when one fires with a list of quest ids, the handler takes the held seasons
 * once, looks up each id's blueprint there and logs an event for the ids that pass its checks.
 * Claims and client-side completions are checked against the quest state controller, while server
 * completions are logged as announced. The completion handler also keeps a one-shot mark for daily
 * quests, which its reader clears. Dispose takes the callbacks off again and must run before the
 * handler dies, since they capture the raw this pointer.
 */
#include "season_pass/analytics/QuestAnalytics.h"

#include <utility>

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/quests/QuestActionProcessor.h"
#include "season_pass/quests/QuestState.h"

namespace Brask::Tezra::SeasonPass::Reporting {

namespace {

// The invariant culture's general date and long time.
constexpr const char* kStartTimeFormat = "MM/dd/yyyy HH:mm:ss";

}  // namespace

// Only stores the shared dependencies. Nothing is heard until a derived handler's Initialize runs.
BaseQuestEventHandler::BaseQuestEventHandler(std::shared_ptr<TezraAnalytics::ISessionAnalytics> sessionAnalytics,
                                             std::shared_ptr<TezraAnalytics::IAnalyticsLogger> analyticsLogger,
                                             std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                                             std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                                             std::shared_ptr<Quests::QuestStateController> stateController)
    : SeasonPassEventHandler(std::move(sessionAnalytics), std::move(analyticsLogger)),
      BlueprintProvider(std::move(blueprintProvider)),
      PlayerSeasonPassCacheController(std::move(cacheController)),
      StateController(std::move(stateController)) {}

// Walks the seasons in the order given and returns the first match, so if two seasons held the
// same id, the earlier one would win. The result is a reference into a season's own quest list,
// not a copy, so callers keep their seasons vector alive while they use it.
const Blueprints::SeasonPassQuestBlueprint& BaseQuestEventHandler::FindBlueprint(
    const std::vector<Blueprints::SeasonPtr>& seasons, const Runtime::Guid& questId) const {
    for (const Blueprints::SeasonPtr& season : seasons) {
        for (const auto& quest : season->Quests) {
            if (quest.Id() == questId) return quest;
        }
    }
    throw Runtime::InvalidOperationException("Sequence contains no matching element");
}

// --- claimed ---

SeasonPassQuestClaimingEventHandler::SeasonPassQuestClaimingEventHandler(
    std::shared_ptr<TezraAnalytics::ISessionAnalytics> sessionAnalytics,
    std::shared_ptr<TezraAnalytics::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
    std::shared_ptr<Quests::QuestStateController> stateController,
    std::shared_ptr<Quests::QuestClaimingController> questClaimingController)
    : BaseQuestEventHandler(std::move(sessionAnalytics), std::move(analyticsLogger), std::move(blueprintProvider),
                            std::move(cacheController), std::move(stateController)),
      m_questClaimingController(std::move(questClaimingController)) {}

// The class is final, so this call reaches its own Dispose, and it runs while the controller
// pointer is still alive.
SeasonPassQuestClaimingEventHandler::~SeasonPassQuestClaimingEventHandler() { Dispose(); }

// Assigns the callback rather than adding to a list, so whatever was set on QuestClaimed before is
// replaced.
void SeasonPassQuestClaimingEventHandler::Initialize() {
    m_questClaimingController->QuestClaimed = [this](const Client::Quests::Claim::ClaimedQuests& claimed) {
        OnQuestClaimed(claimed);
    };
    m_subscribed = true;
}

void SeasonPassQuestClaimingEventHandler::Dispose() {
    // Makes a second call harmless, as when the destructor follows an explicit Dispose. A handler
    // that was never initialized leaves the controller's callback untouched.
    if (!m_subscribed) return;
    m_subscribed = false;
    m_questClaimingController->QuestClaimed = nullptr;
}

void SeasonPassQuestClaimingEventHandler::OnQuestClaimed(const Client::Quests::Claim::ClaimedQuests& claimed) {
    const std::vector<Blueprints::SeasonPtr> seasons = BlueprintProvider->GetAll();
    // Any source other than ClaimSingle is reported as claim-all. The text is chosen once because
    // one button press covers the whole batch.
    const char* description = claimed.ButtonSource == Client::Quests::Claim::ButtonSource::ClaimSingle
                                  ? PARAM_DESCRIPTION_CLAIM
                                  : PARAM_DESCRIPTION_CLAIM_ALL;
    for (const Runtime::Guid& id : claimed.Guids) {
        const Blueprints::SeasonPassQuestBlueprint& quest = FindBlueprint(seasons, id);
        // Skips only this id: for ids A, B and C with B not claimed in the state, A and C are
        // still logged. The blueprint lookup comes first, so an unknown id raises even if it is
        // unclaimed.
        if (!StateController->IsQuestClaimed(id)) continue;
        LogEvent(EVENT_ID, {{PARAM_QUEST_ID, id.ToString()},
                            {PARAM_QUEST_KIND, Runtime::EnumToString(quest.Kind)},
                            {PARAM_DESCRIPTION, description}});
    }
}

// --- completed ---

SeasonPassQuestCompletedEventHandler::SeasonPassQuestCompletedEventHandler(
    std::shared_ptr<TezraAnalytics::ISessionAnalytics> sessionAnalytics,
    std::shared_ptr<TezraAnalytics::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
    std::shared_ptr<Quests::QuestStateController> stateController,
    std::shared_ptr<Quests::QuestActionProcessor> questActionProcessor,
    std::shared_ptr<Tiers::SeasonPassTierController> tierController,
    std::shared_ptr<Quests::ServerSideQuestProcessor> serverSideQuestProcessor)
    : BaseQuestEventHandler(std::move(sessionAnalytics), std::move(analyticsLogger), std::move(blueprintProvider),
                            std::move(cacheController), std::move(stateController)),
      m_questActionProcessor(std::move(questActionProcessor)),
      m_tierController(std::move(tierController)),
      m_serverSideQuestProcessor(std::move(serverSideQuestProcessor)) {}

SeasonPassQuestCompletedEventHandler::~SeasonPassQuestCompletedEventHandler() { Dispose(); }

// Listens to two sources, because client-counted and server-counted quests finish through
// different processors.
void SeasonPassQuestCompletedEventHandler::Initialize() {
    m_questActionProcessor->QuestUpdated = [this](const std::vector<Runtime::Guid>& questIds) {
        OnQuestUpdated(questIds);
    };
    m_serverSideQuestProcessor->SetServerQuestCompleted(
        [this](const std::vector<Runtime::Guid>& questIds) { OnServerQuestCompleted(questIds); });
    m_subscribed = true;
}

void SeasonPassQuestCompletedEventHandler::Dispose() {
    if (!m_subscribed) return;
    m_subscribed = false;
    m_questActionProcessor->QuestUpdated = nullptr;
    m_serverSideQuestProcessor->SetServerQuestCompleted(nullptr);
}

// Reads and clears in one step, so two daily quests completed between calls yield a single true,
// and the next call returns false.
bool SeasonPassQuestCompletedEventHandler::IsDailyQuestCompleted() {
    const bool completed = HasCompletedDailyQuest;
    HasCompletedDailyQuest = false;
    return completed;
}

// Shared end of both completion paths; the caller supplies the start time because each path takes
// it from a different place.
void SeasonPassQuestCompletedEventHandler::LogCompleted(const Blueprints::SeasonPassQuestBlueprint& quest,
                                                        Runtime::DateTime startTime) {
    LogEvent(EVENT_ID, {{PARAM_QUEST_ID, quest.Id().ToString()},
                        {PARAM_QUEST_KIND, Runtime::EnumToString(quest.Kind)},
                        {PARAM_START_TIME, startTime.ToString(kStartTimeFormat)}});
    if (quest.Kind == Blueprints::SeasonPassQuestKind::Daily) HasCompletedDailyQuest = true;
}

void SeasonPassQuestCompletedEventHandler::OnQuestUpdated(const std::vector<Runtime::Guid>& questIds) {
    if (m_tierController->HasSeasonPassEnded()) return;
    const std::vector<Blueprints::SeasonPtr> seasons = BlueprintProvider->GetAll();
    for (const Runtime::Guid& id : questIds) {
        const Blueprints::SeasonPassQuestBlueprint& quest = FindBlueprint(seasons, id);
        const Blueprints::QuestRecordPtr record = StateController->GetPlayerQuest(id);
        // The null test must come first, since the record's creation time is read below. An update
        // can also list quests still in progress, which are passed over here.
        if (!record || !StateController->IsQuestCompleted(id)) continue;
        LogCompleted(quest, record->CreatedAt());
    }
}

// Unlike the client path, this checks neither the season's end nor the player's quest state: each
// id in the list is logged, and one listed twice gives two events. The start time is the
// blueprint's creation time, not that of a player record.
void SeasonPassQuestCompletedEventHandler::OnServerQuestCompleted(const std::vector<Runtime::Guid>& questIds) {
    const std::vector<Blueprints::SeasonPtr> seasons = BlueprintProvider->GetAll();
    for (const Runtime::Guid& id : questIds) {
        const Blueprints::SeasonPassQuestBlueprint& quest = FindBlueprint(seasons, id);
        LogCompleted(quest, quest.CreatedAt());
    }
}

}  // namespace Brask::Tezra::SeasonPass::Reporting
