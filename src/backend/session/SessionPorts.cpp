/*
 * Thin adapters that pass each call straight to the session or SDK and keep no copy of the answer,
 * so a change of player or offline mode shows on the next call.
 */
#include "backend/session/SessionPorts.h"

#include "backend/sdk/VantorServices.h"
#include "backend/session/CorvaneSessionManager.h"
#include "backend/vantor/ISessionManager.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Backend::Vantor {

void VantorHttpTimeoutSetter::SetHttpTimeout(Runtime::TimeSpan timeout) {
    ::Vantor::VantorSettings::HttpClient().Timeout = timeout;
}

CrashReportPlayerId::CrashReportPlayerId(std::shared_ptr<Vantor::IVantorSession> session)
    : m_session(std::move(session)) {
    if (!m_session) throw Runtime::ArgumentNullException("session");
}

std::optional<std::string> CrashReportPlayerId::PlayerId() const {
    std::string id = m_session->PlayerId();
    // Both the empty id and the session manager's placeholder for an unknown player become
    // nullopt, so neither is reported as a real id.
    if (id.empty() || id == CorvaneSessionManager::Unknown) return std::nullopt;
    return id;
}

CrashReportOfflineMode::CrashReportOfflineMode(std::shared_ptr<IOfflineModeChecker> checker)
    : m_checker(std::move(checker)) {
    if (!m_checker) throw Runtime::ArgumentNullException("checker");
}

bool CrashReportOfflineMode::IsOfflineMode() { return m_checker->IsOfflineMode(); }

}  // namespace Brask::Tezra::Backend::Vantor
