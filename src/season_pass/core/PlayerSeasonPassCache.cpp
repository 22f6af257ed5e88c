/*
 * Holds one pass and one quest list for the current season and serves them to readers.
 * RefreshAsync reads the server through the reader, then replaces both, runs the server-side quest
 * processor and calls Refreshed. SetQuests and SetClaimedQuests patch the quest list between
 * refreshes. The previous season's pass is fetched on request and bypasses the cache.
 * PlayerSeasonPassCachePort wraps the controller and turns its records into the start screen's
 * plain ones.
 */
#include "season_pass/core/PlayerSeasonPassCache.h"

#include <algorithm>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"
#include "season_pass/core/ServerSideQuests.h"

namespace Brask::Tezra::SeasonPass::Players {

PlayerSeasonPassCacheController::PlayerSeasonPassCacheController(
    std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> seasonPassClient,
    std::shared_ptr<ApiGateway::IPlayerSeasonPassReader> seasonPassReader,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
    std::shared_ptr<Quests::ServerSideQuestProcessor> serverSideQuestProcessor,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_seasonPassClient(std::move(seasonPassClient)),
      m_seasonPassReader(std::move(seasonPassReader)),
      m_blueprintProvider(std::move(blueprintProvider)),
      m_actionProcessorProvider(std::move(serverSideQuestProcessor)),
      m_logger(std::move(logger)) {
    // The logger is left out of these checks because it is optional; it is tested for null where
    // it is used.
    if (!m_seasonPassClient) throw Runtime::ArgumentNullException("seasonPassClient");
    if (!m_seasonPassReader) throw Runtime::ArgumentNullException("seasonPassReader");
    if (!m_blueprintProvider) throw Runtime::ArgumentNullException("blueprintProvider");
    if (!m_actionProcessorProvider) throw Runtime::ArgumentNullException("serverSideQuestProcessor");
}

Runtime::Task<void> PlayerSeasonPassCacheController::RefreshAsync(Runtime::CancellationToken cancellationToken) {
    // The coroutine keeps its own reference to the reader while it is suspended.
    auto reader = m_seasonPassReader;
    // Taken once before the wait, so the answer, the kept copy and the empty fallback are all
    // judged against the season that was asked for.
    const Runtime::Guid seasonId = m_blueprintProvider->GetCurrent()->Id();
    std::optional<PlayerSeasonPassResponse> answer = co_await reader->TryGetAsync(seasonId, cancellationToken);
    // Must come before the fallback below, or a cancelled read without an answer would be treated
    // as a failed one.
    if (cancellationToken.IsCancellationRequested()) co_return;
    if (!answer) {
        // Only a copy of this season is worth keeping: another season's claims and points would
        // be read against this season's tiers.
        if (m_playerSeasonPass && m_quests && m_playerSeasonPass->SeasonId == seasonId) {
            if (m_logger)
                m_logger->LogWarning(
                    "[PlayerSeasonPassCacheController] The season pass could not be refreshed; "
                    "the last copy is kept",
                    {});
            co_return;
        }
        // The empty response takes the same path as a real one, so the quest processor and
        // Refreshed run for it too.
        answer = ApiGateway::PlayerSeasonPassClientProxy::EmptyResponse(seasonId);
    }
    // No wait happens from here to the end, so on the main thread nobody sees the new pass beside
    // the old quests. Holders of the earlier pass keep their old object.
    m_playerSeasonPass = std::make_shared<PlayerSeasonPass>(std::move(answer->SeasonPass));
    auto quests = std::make_shared<Blueprints::QuestRecordList>();
    quests->reserve(answer->Quests.size());
    for (auto& quest : answer->Quests)
        quests->push_back(std::make_shared<Quests::PlayerSeasonPassQuest>(std::move(quest)));
    m_quests = quests;
    // Runs after both members are set, so code reached from here or from Refreshed already reads
    // the new state.
    m_actionProcessorProvider->ProcessServerSideQuests(*quests);
    if (Refreshed) Refreshed();
}

// Hands out the cached object itself, not a copy, so a change made through it is seen by other
// holders.
std::shared_ptr<PlayerSeasonPass> PlayerSeasonPassCacheController::GetPlayerSeasonPass() const {
    if (!m_playerSeasonPass) throw Runtime::InvalidOperationException("Player season pass is null");
    return m_playerSeasonPass;
}

bool PlayerSeasonPassCacheController::TryGetPlayerSeasonPass(std::shared_ptr<PlayerSeasonPass>& pass) const {
    pass = m_playerSeasonPass;
    return pass != nullptr;
}

Runtime::Task<PlayerSeasonPass> PlayerSeasonPassCacheController::GetPreviousPlayerSeasonPassAsync() {
    const Blueprints::SeasonPtr previous = m_blueprintProvider->GetPreviousSeason();
    return GetPlayerSeasonPassAsync(*previous);
}

Runtime::Task<std::optional<PlayerSeasonPass>> PlayerSeasonPassCacheController::TryGetPreviousPlayerSeasonPassAsync() {
    auto reader = m_seasonPassReader;
    const Runtime::Guid seasonId = m_blueprintProvider->GetPreviousSeason()->Id();
    // Goes through the reader, whose missing answer becomes nullopt, whereas
    // GetPlayerSeasonPassAsync uses the client, which returns a plain response.
    std::optional<PlayerSeasonPassResponse> answer =
        co_await reader->TryReadServerAsync(seasonId, Runtime::CancellationToken::None());
    if (!answer) co_return std::nullopt;
    co_return std::move(answer->SeasonPass);
}

Runtime::Task<PlayerSeasonPass> PlayerSeasonPassCacheController::GetPlayerSeasonPassAsync(
    const Blueprints::SeasonPassBlueprint& season) {
    auto client = m_seasonPassClient;
    PlayerSeasonPassResponse answer = co_await client->GetAsync(season.Id(), Runtime::CancellationToken::None());
    co_return std::move(answer.SeasonPass);
}

QuestListPtr PlayerSeasonPassCacheController::GetQuests() const {
    if (!m_quests) throw Runtime::InvalidOperationException("GetQuests: Player season pass quests are null");
    return m_quests;
}

bool PlayerSeasonPassCacheController::TryGetQuests(QuestListPtr& quests) const {
    quests = m_quests;
    return quests != nullptr;
}

bool PlayerSeasonPassCacheController::TryGetPlayerQuest(const Blueprints::SeasonPassQuestBlueprint& quest,
                                                        Blueprints::QuestRecordPtr& playerQuest) const {
    // A missing list throws, while a loaded list without the quest gives false, so callers can
    // tell the two apart.
    if (!m_quests) throw Runtime::InvalidOperationException("TryGetPlayerQuest: Player season pass quests are null");
    for (const auto& record : *m_quests)
        if (record->QuestId == quest.Id()) {
            playerQuest = record;
            return true;
        }
    // Cleared so that a caller reusing the variable does not keep a record from an earlier lookup.
    playerQuest = nullptr;
    return false;
}

void PlayerSeasonPassCacheController::SetQuests(const std::vector<Quests::PlayerSeasonPassQuest>& playerQuests) {
    for (const auto& incoming : playerQuests) {
        if (m_quests) {
            // Matches on the record's own Id, unlike SetClaimedQuests, which matches on QuestId.
            // Mixing the two up would miss records or change the wrong one.
            auto found =
                std::find_if(m_quests->begin(), m_quests->end(),
                             [&](const Blueprints::QuestRecordPtr& cached) { return cached->Id() == incoming.Id(); });
            if (found != m_quests->end()) {
                (*found)->Claimed = incoming.Claimed;
                (*found)->CounterValue = incoming.CounterValue;
                continue;
            }
        }
        // Copies the pointers, not the records. With A and B cached and B and C incoming, B is
        // changed in place and C goes into a new list of A, B and C; a holder of the old list sees
        // the changed B but not C. Without a list, the first record starts one.
        auto list = m_quests ? std::make_shared<Blueprints::QuestRecordList>(*m_quests)
                             : std::make_shared<Blueprints::QuestRecordList>();
        list->push_back(std::make_shared<Quests::PlayerSeasonPassQuest>(incoming));
        m_quests = list;
    }
}

void PlayerSeasonPassCacheController::SetClaimedQuests(const std::vector<Runtime::Guid>& claimedQuestIds) {
    for (const Runtime::Guid& id : claimedQuestIds) {
        // Checked inside the loop, so an empty id list does nothing even before the first refresh.
        if (!m_quests) throw Runtime::InvalidOperationException("SetClaimedQuests: Player season pass quests are null");
        auto found = std::find_if(m_quests->begin(), m_quests->end(),
                                  [&](const Blueprints::QuestRecordPtr& cached) { return cached->QuestId == id; });
        if (found == m_quests->end()) throw Runtime::InvalidOperationException("Sequence contains no matching element");
        (*found)->Claimed = true;
    }
}

// --- the start screen's view ---

PlayerSeasonPassCachePort::PlayerSeasonPassCachePort(std::shared_ptr<PlayerSeasonPassCacheController> cache)
    : m_cache(std::move(cache)) {
    if (!m_cache) throw Runtime::ArgumentNullException("cache");
}

bool PlayerSeasonPassCachePort::TryGetQuests() {
    QuestListPtr quests;
    return m_cache->TryGetQuests(quests);
}

std::vector<PlayerSeasonPassQuest> PlayerSeasonPassCachePort::GetQuests() {
    std::vector<PlayerSeasonPassQuest> quests;
    QuestListPtr cached;
    // Before the first refresh this gives an empty list instead of the controller's exception;
    // TryGetQuests tells the two cases apart.
    if (!m_cache->TryGetQuests(cached)) return quests;
    // The start screen gets copies with the ids as text, so later changes to the cached records do
    // not reach a list already returned.
    for (const auto& record : *cached)
        quests.push_back(
            PlayerSeasonPassQuest{record->Id().ToString(), record->QuestId.ToString(), record->CounterValue});
    return quests;
}

Runtime::Task<void> PlayerSeasonPassCachePort::RefreshAsync(Runtime::CancellationToken cancellationToken) {
    return m_cache->RefreshAsync(std::move(cancellationToken));
}

}  // namespace Brask::Tezra::SeasonPass::Players
