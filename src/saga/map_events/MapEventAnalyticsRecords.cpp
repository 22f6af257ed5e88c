/*
 * Prepares the fields of an analytics record and sends the record once a given task has completed.
 * AddSessionPlayerStateAndLevel writes into the caller's field set, while JoinDetails and
 * WholeSecondsRoundedUp turn values into text for it. DeliverAfter moves the finished record into
 * the Deliver coroutine and attaches a handler that turns a failure into a log line.
 */
#include "saga/map_events/MapEventAnalyticsRecords.h"

#include <cmath>
#include <exception>
#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "engine/Debug.h"
#include "game/run/setup/EnergyRules.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Saga::MapEventAnalyticsRecords {

namespace {

// Takes its arguments by value, so the coroutine owns them while it is suspended. If `wait`
// throws, LogEvent is not reached.
Runtime::Task<void> Deliver(Runtime::Task<void> wait, std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                            std::string eventName, Analytics::AnalyticsFields fields) {
    co_await wait;
    logger->LogEvent(eventName, fields);
}

}  // namespace

void AddSessionPlayerStateAndLevel(Analytics::AnalyticsFields& fields, Analytics::ISessionAnalytics* session,
                                   Analytics::IPlayerStateAnalytics* playerState, Levels::ILevelInfoProvider* levelInfo,
                                   int32_t currentPlayerLevel) {
    if (session != nullptr) session->SetSessionData(fields);
    if (playerState != nullptr) playerState->SetPlayerState(fields);
    fields.Set("level_id", std::to_string(currentPlayerLevel));
    // Without a provider, a "level_type" already among the fields stays as it was.
    if (levelInfo != nullptr)
        fields.Set("level_type", Runtime::EnumToString(levelInfo->GetRunType(currentPlayerLevel)));
}

std::string JoinDetails(std::initializer_list<std::string> parts) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) joined += ":";
        joined += part;
    }
    return joined;
}

std::string WholeSecondsRoundedUp(Runtime::TimeSpan timeLeft) {
    // Rounds towards positive infinity: 1799.2 gives "1800" and -41.7 gives "-41". The integer
    // cast keeps std::to_string from printing decimals.
    return std::to_string(static_cast<int64_t>(std::ceil(timeLeft.TotalSeconds())));
}

void DeliverAfter(Runtime::Task<void> wait, std::shared_ptr<Analytics::IAnalyticsLogger> logger, std::string eventName,
                  Analytics::AnalyticsFields fields, std::string owner) {
    if (!logger) return;
    // Copied before `eventName` is moved into Deliver, because the error handler still needs the
    // name.
    std::string name = eventName;
    Utility::Async::AsyncHelper::Forget(
        Deliver(std::move(wait), std::move(logger), std::move(eventName), std::move(fields)), {},
        [owner = std::move(owner), name = std::move(name)](std::exception_ptr error) {
            try {
                // Rethrowing recovers the exception's type, so a cancelled wait becomes a warning
                // and other failures become errors.
                std::rethrow_exception(error);
            } catch (const Runtime::OperationCanceledException&) {
                Engine::Debug::LogWarning("[" + owner + "] \"" + name + "\" was not sent: its wait was cancelled.");
            } catch (const std::exception& failure) {
                Engine::Debug::LogError("[" + owner + "] \"" + name + "\" was not sent: " + failure.what());
            } catch (...) {
                Engine::Debug::LogError("[" + owner + "] \"" + name + "\" was not sent.");
            }
        });
}

}  // namespace Brask::Tezra::Saga::MapEventAnalyticsRecords
