/*
 * Sends quest actions stored while offline to the online processor and removes them from storage
 * once they have gone through. SendAsync does nothing unless offline mode, the offline season pass
 * and a connected session are all present. Concurrent calls take turns through m_isSendingRequest,
 * each loading the queue when its turn comes. Cancellation reaches the caller, while other send
 * failures end as a logged warning.
 */
#include <memory>
#include <utility>
#include <vector>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "season_pass/offline/OfflineQuests.h"
#include "season_pass/quests/QuestActionProcessor.h"

namespace Brask::Tezra::SeasonPass {

namespace {

using Quests::QuestActionArgumentKind;
using Quests::QuestActionArgumentKinds;

// An exception_ptr can only be read by rethrowing it. A std::runtime_error("timeout") gives
// "timeout", and a thrown int gives "unknown error". The pointer must not be null.
std::string Message(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

OfflineQuestSender::OfflineQuestSender(std::shared_ptr<OfflineModeProvider> offlineModeConfiguration,
                                       std::shared_ptr<SeasonPassProvider> seasonPassConfiguration,
                                       std::shared_ptr<Quests::QuestActionProcessor> onlineProcessor,
                                       std::shared_ptr<OfflineQuestStateHandler> stateHandler,
                                       std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker,
                                       std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_offlineModeConfiguration(std::move(offlineModeConfiguration)),
      m_seasonPassConfiguration(std::move(seasonPassConfiguration)),
      m_onlineProcessor(std::move(onlineProcessor)),
      m_stateHandler(std::move(stateHandler)),
      m_offlineModeChecker(std::move(offlineModeChecker)),
      m_logger(std::move(logger)) {}

Runtime::Task<void> OfflineQuestSender::SendAsync(Runtime::CancellationTokenSource* cancellation) {
    // Yields null instead of throwing when no shared_ptr owns the sender; the caller must then
    // keep it alive until the task ends.
    const std::shared_ptr<OfflineQuestSender> self = weak_from_this().lock();
    Runtime::CancellationToken token = cancellation ? cancellation->Token() : Runtime::CancellationToken();
    // The provider's answer, not the configuration's switch: offline mode is always on in this
    // client, and a queue held back by the switch (off by default) would never reach the server.
    if (!m_offlineModeConfiguration->IsOfflineModeEnabled() ||
        !m_seasonPassConfiguration->GetConfiguration().OfflineSeasonPassEnabled ||
        !m_offlineModeChecker->IsSessionConnected())
        co_return;
    while (m_isSendingRequest) co_await Runtime::Delay(100, token);
    // Nothing suspends between the loop's last check and this line, so of two waiting calls on one
    // thread only one gets through. A wait cancelled in the loop leaves before this point and does
    // not touch the other call's flag.
    m_isSendingRequest = true;
    std::exception_ptr failure;
    bool cancelled = false;
    try {
        // Loaded only after the turn is taken, so actions that the previous call sent and deleted
        // are not picked up again.
        std::vector<OfflineQuestActionPtr> snapshot = m_stateHandler->LoadQuests();
        if (!snapshot.empty()) {
            std::vector<Quests::QuestActionData> actions;
            actions.reserve(snapshot.size());
            for (const OfflineQuestActionPtr& action : snapshot) {
                Quests::QuestActionData data;
                data.ActionId = action->ActionId;
                data.Arguments = OfflineQuestArgumentConverter::ToArgumentText(action->Argument);
                // A type name that is not recognised falls back to Object, so the action is still
                // sent.
                data.ArgumentKind = QuestActionArgumentKinds::FromTypeName(action->ArgumentType)
                                        .value_or(QuestActionArgumentKind::Object);
                data.Count = action->Count;
                actions.push_back(std::move(data));
            }
            co_await m_onlineProcessor->ProcessAsync(std::move(actions), token);
            // Reached only when processing did not throw; after a failure the actions stay stored
            // for a later call. Passing the snapshot names exactly the actions that were sent.
            m_stateHandler->DeleteQuests(snapshot);
        }
    } catch (const Runtime::OperationCanceledException&) {
        cancelled = true;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the rethrow below. Left set, it would keep each later call waiting in the
    // delay loop.
    m_isSendingRequest = false;
    if (cancelled) std::rethrow_exception(failure);
    if (failure) {
        const std::string message = Message(failure);
        m_logger->LogWarning("[Offline Season Pass] Sending the queued quest actions failed: {0}",
                             std::vector<Runtime::FormatArg>{Runtime::FormatArg(message)});
    }
}

}  // namespace Brask::Tezra::SeasonPass
