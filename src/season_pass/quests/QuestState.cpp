/*
 * Answers what state a quest is in, how far it has come and which feature it opens, and claims
 * finished quests. Nearly every answer joins two sources by quest id: the blueprint, which holds
 * the target and the action, and the player's cached record, which holds the counter and the
 * claimed flag. A missing record counts as no progress, while a missing blueprint raises an
 * exception. Claiming asks the server first, then updates the cache, then raises the event, so
 * state read afterwards comes from the same cache.
 */
#include "season_pass/quests/QuestState.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"

namespace Brask::Tezra::SeasonPass::Quests {

namespace {

// The size test must come first, because std::equal reads as many characters from b as a has. The
// casts are needed because std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The result points into the season's own quest list, so it is valid only while that season is
// alive and its list unchanged. Null means the id is not in this season.
const Blueprints::SeasonPassQuestBlueprint* FindQuest(const Blueprints::SeasonPassBlueprint& season,
                                                      const Runtime::Guid& questId) {
    auto found = std::find_if(season.Quests.begin(), season.Quests.end(),
                              [&](const auto& quest) { return quest.Id() == questId; });
    return found == season.Quests.end() ? nullptr : &*found;
}

// Null covers both a cache without a quest list and a list without this quest; callers cannot tell
// the two apart.
Blueprints::QuestRecordPtr FindRecord(const Players::PlayerSeasonPassCacheController& cache,
                                      const Runtime::Guid& questId) {
    Players::QuestListPtr quests;
    if (!cache.TryGetQuests(quests) || !quests) return nullptr;
    for (const auto& record : *quests)
        if (record && record->QuestId == questId) return record;
    return nullptr;
}

Runtime::Guid ParseId(const std::string& questId) { return Runtime::Guid::Parse(questId); }

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& NonRedirectableQuestIds::All() {
    static const std::vector<std::string> ids{"CollectApples", "OpenChest", "CollectFeathers",
                                              "CompleteAllDailyQuests"};
    return ids;
}

// --- feature navigation ---

FeatureNavigator::FeatureNavigator(std::vector<std::shared_ptr<IOpenableFeature>> openableFeatures)
    : m_openableFeatures(std::move(openableFeatures)) {}

// The walk goes on after a match so that two features handling the same action raise an exception
// instead of the first one winning by order. Null entries are skipped.
std::shared_ptr<IOpenableFeature> FeatureNavigator::Find(const std::string& actionId) {
    std::shared_ptr<IOpenableFeature> match;
    for (const auto& feature : m_openableFeatures) {
        if (!feature || !feature->CanHandle(actionId)) continue;
        if (match) throw Runtime::InvalidOperationException("Sequence contains more than one matching element");
        match = feature;
    }
    return match;
}

// False means that no feature handles the action; an ambiguous action still throws from Find.
bool FeatureNavigator::CanOpenFeature(const std::string& actionId) { return Find(actionId) != nullptr; }

Runtime::Task<void> FeatureNavigator::OpenFeatureAsync(const std::string& actionId) {
    auto feature = Find(actionId);
    if (!feature) throw Runtime::InvalidOperationException("No feature found for actionId: " + actionId);
    // The local shared pointer lives in the coroutine's frame and keeps the feature alive until
    // its opening has finished.
    co_await feature->OpenAsync();
}

// --- state ---

QuestStateController::QuestStateController(std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                                           std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                                           std::shared_ptr<FeatureNavigator> featureNavigator,
                                           std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_blueprintProvider(std::move(blueprintProvider)),
      m_cacheController(std::move(cacheController)),
      m_featureNavigator(std::move(featureNavigator)),
      m_serverTime(std::move(serverTime)) {}

// Looks only in the current season, unlike GetBlueprint, which searches all of them; a quest of
// another season throws here. The local season is held while the quest pointer is in use.
QuestState QuestStateController::GetState(const Runtime::Guid& questId) {
    auto season = m_blueprintProvider->GetCurrent();
    const auto* quest = FindQuest(*season, questId);
    if (!quest) throw Runtime::InvalidOperationException("Sequence contains no matching element");
    auto record = FindRecord(*m_cacheController, questId);
    return GetState(*quest, record.get());
}

// The order of the tests is the rule. Claimed wins over everything, and claimable comes before
// locked, so a quest that can be claimed is offered even when its feature cannot be opened. For an
// unclaimable quest whose feature opens, a counter of 3 gives NotReached, while a counter of 0 or
// no record gives New.
QuestState QuestStateController::GetState(const Blueprints::SeasonPassQuestBlueprint& quest,
                                          const Blueprints::QuestRecord* playerQuest) {
    if (playerQuest && playerQuest->Claimed) return QuestState::Claimed;
    if (Blueprints::SeasonPassBlueprintExtensions::IsQuestClaimable(quest, playerQuest)) return QuestState::Claimable;
    if (!m_featureNavigator->CanOpenFeature(quest.GameActionId)) return QuestState::Locked;
    if (playerQuest && playerQuest->CounterValue >= 1) return QuestState::NotReached;
    return QuestState::New;
}

// The reference leads into the season's quest list, so it must not be kept longer than that
// season. Null seasons are skipped and the first match wins.
const Blueprints::SeasonPassQuestBlueprint& QuestStateController::GetBlueprint(const Runtime::Guid& questId) {
    for (const auto& season : m_blueprintProvider->GetAll())
        if (const auto* quest = season ? FindQuest(*season, questId) : nullptr) return *quest;
    throw Runtime::InvalidOperationException("Sequence contains no matching element");
}

Blueprints::QuestRecordPtr QuestStateController::GetPlayerQuest(const Runtime::Guid& questId) {
    return FindRecord(*m_cacheController, questId);
}

// The blueprint is looked up first, so an unknown id throws even when the player has no record.
// Passing the target counts as completed: 6 of 5 is true.
bool QuestStateController::IsQuestCompleted(const Runtime::Guid& questId) {
    const auto& quest = GetBlueprint(questId);
    auto record = GetPlayerQuest(questId);
    return record && record->CounterValue >= quest.QuestCount;
}

// The left side is true only when a record exists, which is what makes the dereference on the
// right valid. A claimed record whose counter is below the target gives false here, though
// GetState reports it as Claimed.
bool QuestStateController::IsQuestClaimed(const Runtime::Guid& questId) {
    return IsQuestCompleted(questId) && GetPlayerQuest(questId)->Claimed;
}

std::vector<const Blueprints::SeasonPassQuestBlueprint*> QuestStateController::GetActiveNonExpiredQuests() {
    // Keeping the season in a member holds it alive for the quest pointers handed out; the next
    // call replaces it, so callers should not keep results across calls.
    m_shownSeason = m_blueprintProvider->GetCurrent();
    Players::QuestListPtr records;
    // Stands in for the records when nothing is cached. Being static, it lets the conditional
    // below choose between two existing lists without a copy.
    static const Blueprints::QuestRecordList none;
    bool cached = m_cacheController->TryGetQuests(records) && records;
    return Blueprints::SeasonPassBlueprintExtensions::GetActiveAndClaimableQuests(*m_shownSeason, m_serverTime->Now(),
                                                                                  cached ? *records : none);
}

// --- progress ---

DefaultQuestProgressCalculator::DefaultQuestProgressCalculator(
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider)
    : m_playerSeasonPassCacheController(std::move(cacheController)),
      m_seasonalBlueprintProvider(std::move(blueprintProvider)) {}

// The counter is returned uncapped; QuestProgressProvider limits it to the target.
int32_t DefaultQuestProgressCalculator::GetCurrentProgress(const std::string& questId) {
    auto record = FindRecord(*m_playerSeasonPassCacheController, ParseId(questId));
    return record ? record->CounterValue : 0;
}

int32_t DefaultQuestProgressCalculator::GetTargetProgress(const std::string& questId) {
    auto season = m_seasonalBlueprintProvider->GetCurrent();
    const auto* quest = FindQuest(*season, ParseId(questId));
    if (!quest) throw Runtime::InvalidOperationException("Could not find quest blueprint of id " + questId);
    return quest->QuestCount;
}

QuestProgressProvider::QuestProgressProvider(std::vector<std::shared_ptr<IQuestProgressCalculator>> progressCalculators,
                                             std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                                             std::shared_ptr<DefaultQuestProgressCalculator> defaultCalculator)
    : m_progressCalculators(std::move(progressCalculators)),
      m_seasonalBlueprintProvider(std::move(blueprintProvider)),
      m_defaultQuestProgressCalculator(std::move(defaultCalculator)) {}

// The first calculator whose action matches, ignoring case, wins, so "openchest" serves
// "OpenChest" and the order of registration matters for duplicates. Without a match the default
// calculator answers from the cache and the blueprint. The returned reference belongs to this
// provider.
IQuestProgressCalculator& QuestProgressProvider::CalculatorFor(const Runtime::Guid& questId) {
    auto season = m_seasonalBlueprintProvider->GetCurrent();
    const auto* quest = FindQuest(*season, questId);
    if (!quest) throw Runtime::InvalidOperationException("Cannot find a quest of id " + questId.ToString());
    for (const auto& calculator : m_progressCalculators)
        if (calculator && EqualsIgnoringCase(calculator->GetTargetGameAction(), quest->GameActionId))
            return *calculator;
    return *m_defaultQuestProgressCalculator;
}

int32_t QuestProgressProvider::GetQuestTargetProgress(const Runtime::Guid& questId) {
    return CalculatorFor(questId).GetTargetProgress(questId.ToString());
}

// Both figures come from the same calculator, and the smaller is returned: a counter of 7 with a
// target of 5 shows 5.
int32_t QuestProgressProvider::GetQuestCurrentProgress(const Runtime::Guid& questId) {
    auto& calculator = CalculatorFor(questId);
    std::string id = questId.ToString();
    return std::min(calculator.GetCurrentProgress(id), calculator.GetTargetProgress(id));
}

// --- claiming ---

QuestClaimingController::QuestClaimingController(
    std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> seasonPassClient,
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_seasonPassClient(std::move(seasonPassClient)),
      m_playerSeasonPassCacheController(std::move(cacheController)),
      m_logger(std::move(logger)) {}

Runtime::Task<std::vector<Runtime::Guid>> QuestClaimingController::ClaimAsync(Runtime::Guid questId,
                                                                              Runtime::CancellationToken token) {
    return ClaimAsync(std::vector<Runtime::Guid>{questId}, Client::Quests::Claim::ButtonSource::ClaimSingle, token);
}

// Reports ClaimAll as the source even when the list holds a single id.
Runtime::Task<std::vector<Runtime::Guid>> QuestClaimingController::ClaimAsync(std::vector<Runtime::Guid> questIds,
                                                                              Runtime::CancellationToken token) {
    return ClaimAsync(std::move(questIds), Client::Quests::Claim::ButtonSource::ClaimAll, token);
}

// Both public overloads end here and differ only in the source passed on to the event. If the
// request throws, neither the cache nor the subscribers are touched.
Runtime::Task<std::vector<Runtime::Guid>> QuestClaimingController::ClaimAsync(
    std::vector<Runtime::Guid> questIds, Client::Quests::Claim::ButtonSource source, Runtime::CancellationToken token) {
    auto answer = co_await m_seasonPassClient->ClaimQuestsAsync(std::move(questIds), token);
    std::vector<Runtime::Guid> claimed;
    for (const auto& id : answer.ClaimedQuestIds) {
        // Only ids with a cached record go on. If the server answers with A and B and the cache
        // holds just A, then B is logged and the cache update, the event and the result all carry
        // A alone.
        if (FindRecord(*m_playerSeasonPassCacheController, id)) claimed.push_back(id);
        else m_logger->LogError("The server claimed quest " + id.ToString() + ", which the cache does not hold");
    }
    // The cache is updated before the event, so a handler that asks for a quest's state does not
    // read it from before the claim.
    m_playerSeasonPassCacheController->SetClaimedQuests(claimed);
    // The event is raised even when the list is empty, so handlers must accept a claim without
    // quests.
    if (QuestClaimed) QuestClaimed(ClaimedQuests{claimed, source});
    co_return claimed;
}

}  // namespace Brask::Tezra::SeasonPass::Quests
