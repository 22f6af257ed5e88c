/*
 * Turns reported game actions into quest progress, either by sending increments to the server at
 * once or by queuing them while offline play is on. The online processor matches actions against
 * the active quests, sums the increments per quest, sends them in one request and spreads the
 * answer to the cache, the update handler and the server-side quest processor. The offline wrapper
 * chooses the path at each report: it queues and starts a send in the background, or it flushes
 * the queue and then reports online. Both share the online processor's single update handler.
 */
#include "season_pass/quests/QuestActionProcessor.h"

#include <algorithm>
#include <array>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/core/ServerSideQuests.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"

namespace Brask::Tezra::SeasonPass::Quests {

namespace {

std::vector<QuestActionData> OneAction(std::string actionId, std::string argument, int32_t count) {
    QuestActionData action;
    // The kind is looked up before the id is moved from in the next statement.
    action.ArgumentKind = QuestActionArgumentKinds::KindOf(actionId);
    action.ActionId = std::move(actionId);
    action.Arguments = std::move(argument);
    action.Count = count;
    return {std::move(action)};
}

}  // namespace

// --- online ---

QuestActionProcessor::QuestActionProcessor(std::shared_ptr<ApiGateway::IPlayerSeasonPassClient> seasonPassClient,
                                           std::vector<std::shared_ptr<IQuestActionEvaluator>> evaluators,
                                           std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                                           std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                           std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                                           std::shared_ptr<ServerSideQuestProcessor> serverSideQuestProcessor,
                                           std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_seasonPassClient(std::move(seasonPassClient)),
      m_playerSeasonPassCacheController(std::move(cacheController)),
      m_serverTime(std::move(serverTime)),
      m_blueprintProvider(std::move(blueprintProvider)),
      m_serverSideQuestProcessor(std::move(serverSideQuestProcessor)),
      m_logger(std::move(logger)) {
    for (auto& evaluator : evaluators) {
        if (!evaluator) continue;
        // The id is copied out first because the evaluator is moved into the map, and the id is
        // still needed for the error text.
        std::string id = evaluator->GetActionId();
        if (!m_evaluatorsById.emplace(id, std::move(evaluator)).second)
            throw Runtime::InvalidOperationException("Two quest action evaluators serve the action id " + id);
    }
}

Runtime::Task<void> QuestActionProcessor::ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                                       Runtime::CancellationToken token) {
    return ProcessAsync(OneAction(std::move(actionId), std::move(argument), count), token);
}

// Makes at most two attempts. The actions are held by value in this coroutine because both
// attempts read them by reference.
Runtime::Task<void> QuestActionProcessor::ProcessAsync(std::vector<QuestActionData> actions,
                                                       Runtime::CancellationToken token) {
    if (actions.empty()) co_return;
    // A shared owner in the coroutine frame keeps the processor alive across the awaits. If no
    // shared pointer owns it, lock() gives null instead of throwing.
    const std::shared_ptr<QuestActionProcessor> self = weak_from_this().lock();
    std::exception_ptr failure;
    // True also covers the case where no quest was advanced, so nothing is fetched or retried
    // then.
    if (co_await TryCompleteQuestsAsync(actions, token, failure)) co_return;
    // No answer came: the seasons may have moved on. Fetch them and try once more.
    co_await m_blueprintProvider->GetUpdatesAsync();
    // The second attempt overwrites the stored failure, so the caller sees the latest error, not
    // the first.
    if (!co_await TryCompleteQuestsAsync(actions, token, failure)) std::rethrow_exception(failure);
}

// Builds one entry per quest, in the order quests are first matched. A single action can advance
// several quests.
Runtime::OrderedDictionary<Runtime::Guid, int32_t> QuestActionProcessor::GetQuestIncrements(
    const std::vector<QuestActionData>& actions) {
    Runtime::OrderedDictionary<Runtime::Guid, int32_t> increments;
    for (const auto& action : actions) {
        // An empty id is treated as unknown without a lookup. Such actions are logged and skipped,
        // and the rest of the batch still counts.
        auto evaluator = action.ActionId.empty() ? m_evaluatorsById.end() : m_evaluatorsById.find(action.ActionId);
        if (evaluator == m_evaluatorsById.end()) {
            m_logger->LogError("Invalid action id " + action.ActionId);
            continue;
        }
        // The season stays in a local for the whole loop because its active quests are handed out
        // as pointers.
        auto season = m_blueprintProvider->GetCurrent();
        for (const auto* quest :
             Blueprints::SeasonPassBlueprintExtensions::GetActiveQuests(*season, m_serverTime->Now())) {
            if (quest->GameActionId != action.ActionId) continue;
            // The record holds no parameter as the empty text.
            std::optional<std::string> questParams;
            if (!quest->QuestParam.empty()) questParams = quest->QuestParam;
            bool counts = false;
            try {
                counts = evaluator->second->CanComplete(questParams, action.Arguments);
            } catch (const std::exception& error) {
                // A throwing evaluator costs only this quest its progress; the remaining quests
                // are still judged.
                m_logger->LogError("Quest " + quest->Id().ToString() + " cannot judge the action " + action.ActionId +
                                   ": " + Runtime::MessageOf(error));
                continue;
            }
            if (!counts) continue;
            Blueprints::QuestRecordPtr playerQuest;
            if (m_playerSeasonPassCacheController->TryGetPlayerQuest(*quest, playerQuest) &&
                playerQuest->CounterValue > quest->QuestCount)
                continue;
            // Actions for the same quest add up: counts of 2 and 3 become one increment of 5.
            increments[quest->Id()] += action.Count;
        }
    }
    return increments;
}

// Returns false only when building or sending the request failed, with the exception stored in
// failure. Both reference parameters must outlive the task, which holds because the caller awaits
// it.
Runtime::Task<bool> QuestActionProcessor::TryCompleteQuestsAsync(const std::vector<QuestActionData>& actions,
                                                                 Runtime::CancellationToken token,
                                                                 std::exception_ptr& failure) {
    std::vector<PlayerSeasonPassQuest> answer;
    try {
        // The increments are computed anew on each attempt, so the retry uses the quests that were
        // active after the blueprint update.
        auto increments = GetQuestIncrements(actions);
        // An empty result counts as done, which saves a request that would change nothing.
        if (increments.empty()) co_return true;
        IncrementQuestRangeRequest request;
        request.Increments = std::move(increments);
        answer = co_await m_seasonPassClient->IncrementQuestRangeAsync(std::move(request), token);
    } catch (...) {
        // A coroutine cannot await inside a catch handler, so the exception is carried out and the
        // retry is done by the caller.
        failure = std::current_exception();
        co_return false;
    }
    try {
        TakeAnswer(answer);
    } catch (...) {
        // The server has counted the increments: sending them again would count them twice.
        m_logger->LogException(std::current_exception());
    }
    co_return true;
}

// The cache is updated first, so the handler and the server-side processor run against the new
// counters. An exception in one step skips the later ones and is logged by the caller.
void QuestActionProcessor::TakeAnswer(const std::vector<PlayerSeasonPassQuest>& answer) {
    m_playerSeasonPassCacheController->SetQuests(answer);
    const auto& serverSideIds = ServerSideQuestsIds::All();
    auto season = m_blueprintProvider->GetCurrent();
    std::vector<Runtime::Guid> clientIds;
    Blueprints::QuestRecordList others;
    for (const auto& quest : answer) {
        auto blueprint = std::find_if(season->Quests.begin(), season->Quests.end(),
                                      [&](const auto& candidate) { return candidate.Id() == quest.QuestId; });
        // A quest is announced to the handler only if the current season knows it and its action
        // is not a server-side one. A quest missing from the season goes to the others.
        bool clientCounted =
            blueprint != season->Quests.end() &&
            std::find(serverSideIds.begin(), serverSideIds.end(), blueprint->GameActionId) == serverSideIds.end();
        if (clientCounted) clientIds.push_back(quest.QuestId);
        else others.push_back(std::make_shared<PlayerSeasonPassQuest>(quest));
    }
    // The handler is called even when the list is empty.
    if (QuestUpdated) QuestUpdated(clientIds);
    if (!others.empty()) m_serverSideQuestProcessor->ProcessServerSideQuests(others);
}

// --- offline wrapper ---

OfflineQuestActionProcessor::OfflineQuestActionProcessor(std::shared_ptr<QuestActionProcessor> onlineProcessor,
                                                         std::shared_ptr<IOfflineQuestStateHandler> stateHandler,
                                                         std::shared_ptr<IOfflineQuestSender> offlineQuestSender,
                                                         std::shared_ptr<ConfigurationProvider> seasonPassConfiguration)
    : m_onlineProcessor(std::move(onlineProcessor)),
      m_stateHandler(std::move(stateHandler)),
      m_offlineQuestSender(std::move(offlineQuestSender)),
      m_seasonPassConfiguration(std::move(seasonPassConfiguration)) {}

Runtime::Task<void> OfflineQuestActionProcessor::ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                                              Runtime::CancellationToken token) {
    if (IsOfflineEnabled()) {
        OfflineQuestAction queued;
        // The kind must be read before actionId is moved from below. For "CollectFeathers" with
        // "42" the type name is "System.Int32" and the stored argument is the number 42.
        queued.ArgumentType = QuestActionArgumentKinds::TypeName(QuestActionArgumentKinds::KindOf(actionId));
        queued.Argument = OfflineQuestArgumentConverter::ToStored(queued.ArgumentType, argument);
        queued.ActionId = std::move(actionId);
        queued.Count = count;
        m_stateHandler->AddQuest(std::move(queued));
        // The action is already in the queue here, so the send that starts can include it.
        StartSending();
        co_return;
    }
    // The flush before an online report stops with the caller's token.
    Runtime::CancellationTokenSource flush = Runtime::CancellationTokenSource::CreateLinkedTokenSource(token);
    // Older queued actions go out before the new one. The token source must outlive the send,
    // which receives only a raw pointer to it; an exception from the flush skips the online
    // report.
    co_await m_offlineQuestSender->SendAsync(&flush);
    co_await m_onlineProcessor->ProcessAsync(std::move(actionId), std::move(argument), count, token);
}

Runtime::Task<void> OfflineQuestActionProcessor::ProcessAsync(std::vector<QuestActionData> actions,
                                                              Runtime::CancellationToken token) {
    if (IsOfflineEnabled()) {
        for (auto& action : actions) {
            OfflineQuestAction queued;
            queued.ActionId = std::move(action.ActionId);
            // Batch entries are stored as Object whatever their action id, so an argument "5"
            // stays the string "5" and reads back unchanged.
            queued.ArgumentType = QuestActionArgumentKinds::TypeName(QuestActionArgumentKind::Object);
            queued.Argument = OfflineQuestArgumentConverter::ToStored(queued.ArgumentType, action.Arguments);
            queued.Count = action.Count;
            m_stateHandler->AddQuest(std::move(queued));
        }
        // One send is started after the whole batch is queued, not one per action.
        StartSending();
        co_return;
    }
    Runtime::CancellationTokenSource flush = Runtime::CancellationTokenSource::CreateLinkedTokenSource(token);
    co_await m_offlineQuestSender->SendAsync(&flush);
    co_await m_onlineProcessor->ProcessAsync(std::move(actions), token);
}

const QuestUpdatedHandler& OfflineQuestActionProcessor::QuestUpdated() const { return m_onlineProcessor->QuestUpdated; }

// The handler lives on the online processor, so setting it here replaces one set there directly.
void OfflineQuestActionProcessor::SetQuestUpdated(QuestUpdatedHandler handler) {
    m_onlineProcessor->QuestUpdated = std::move(handler);
}

// Read at each report, so a configuration change takes effect with the next one. Without a state
// handler reports go online.
bool OfflineQuestActionProcessor::IsOfflineEnabled() {
    return m_stateHandler && m_seasonPassConfiguration->GetConfiguration().OfflineSeasonPassEnabled;
}

// The send is not awaited and gets no cancellation source, so the reporter's token does not stop
// it.
void OfflineQuestActionProcessor::StartSending() { Runtime::Forget(m_offlineQuestSender->SendAsync(nullptr)); }

}  // namespace Brask::Tezra::SeasonPass::Quests
