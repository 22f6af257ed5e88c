/*
 * Passes progress calls to the exchange under the running event's id and logs their failures. Both
 * calls catch the error, leave the handler and log there, but they end differently: a fetch throws
 * the error on to its caller, a submission swallows it.
 */
#include "events/core/clan_climb/ClanClimbProgressHandler.h"

#include <exception>
#include <string>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "engine/Debug.h"
#include "events/core/clan_climb/ClanClimbConfigurationProvider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/EventClients.h"

namespace Brask::Tezra::Events::ClanClimb {

namespace {

// Rethrowing is the way to reach the text inside an exception_ptr. The pointer must not be null;
// both callers fill it in a catch block.
std::string ClanClimbProgressHandlerDescribe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an unknown error";
    }
}

}  // namespace

ClanClimbProgressHandler::ClanClimbProgressHandler(
    std::shared_ptr<Gateway::Clients::IClanClimbProgressExchange> exchange,
    std::shared_ptr<ClanClimbConfigurationProvider> configurationProvider,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_exchange(std::move(exchange)),
      m_configurationProvider(std::move(configurationProvider)),
      m_logger(std::move(logger)) {
    if (!m_exchange) throw Runtime::ArgumentNullException("exchange");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
}

Runtime::Task<ClanClimbEventProgressResponse> ClanClimbProgressHandler::GetProgressAsync() {
    std::exception_ptr error;
    try {
        // The event id is read inside the try, so a failure to find the running event is logged
        // like a failed request.
        co_return co_await m_exchange->GetProgressAsync(m_configurationProvider->GetEventId());
    } catch (...) {
        error = std::current_exception();
    }
    LogError("The clan climb's progress could not be fetched: " + ClanClimbProgressHandlerDescribe(error));
    // The same exception goes on, so callers can still tell its type.
    std::rethrow_exception(error);
}

Runtime::Task<void> ClanClimbProgressHandler::SubmitProgressAsync(int32_t climbedFloors) {
    std::exception_ptr error;
    try {
        co_await m_exchange->SubmitProgressAsync(m_configurationProvider->GetEventId(), climbedFloors);
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    // Reached only after a failure. The task then completes normally, so an awaiting caller cannot
    // tell that the floors were lost.
    LogError("The clan climb could not be sent " + std::to_string(climbedFloors) +
             " climbed floors: " + ClanClimbProgressHandlerDescribe(error));
}

void ClanClimbProgressHandler::LogError(const std::string& message) const {
    if (m_logger) {
        m_logger->LogError(message);
    } else {
        Engine::Debug::LogError(message);
    }
}

}  // namespace Brask::Tezra::Events::ClanClimb
