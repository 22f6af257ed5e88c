/*
 * Turns the outcome of the last game-server request into time-outs. A report stores the flag and
 * then pushes a matching value to the SDK setter, whereas GetGameServerTimeout reads the flag only
 * when asked. The flag itself is read and written without the lock, which covers just the call to
 * the setter.
 */
#include "server/client/http/HttpTimeoutHandler.h"

#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Online {

HttpTimeoutHandler::HttpTimeoutHandler(std::shared_ptr<Backend::Vantor::IOfflineModeConfigurationProvider> offlineMode,
                                       std::shared_ptr<IVantorHttpTimeoutSetter> sdkTimeout)
    : m_offlineMode(std::move(offlineMode)), m_sdkTimeout(std::move(sdkTimeout)) {
    // Reports, updates and time-out queries use the provider without testing it, so null is
    // refused here; UpdateSdkTimeout tests the setter itself.
    if (!m_offlineMode) throw Runtime::ArgumentNullException("offlineModeConfigurationProvider");
    if (!m_sdkTimeout) Engine::Debug::LogError(MissingSetterText);
}

void HttpTimeoutHandler::ReportLastRequestFailed() { Report(true); }

void HttpTimeoutHandler::ReportLastRequestSucceeded() { Report(false); }

void HttpTimeoutHandler::Report(bool failed) {
    if (!m_offlineMode->IsOfflineModeEnabled()) return;
    // Stored before the update, which reads the flag to pick the short or long value. The update
    // selects the assets pair, so a login time-out set earlier lasts only until the next report.
    m_lastRequestFailed.store(failed);
    UpdateSdkTimeout(false);
}

Runtime::TimeSpan HttpTimeoutHandler::GetGameServerTimeout() {
    // Not gated by offline mode. With the default pair this gives 30 s, or 5 s once a failure is
    // recorded.
    const auto pair = m_offlineMode->Get().GameServerTimeout;
    return Runtime::TimeSpan::FromSeconds(LastRequestFailed() ? pair.ShortTimeout : pair.LongTimeout);
}

void HttpTimeoutHandler::SetVantorTimeoutToAssetsTimeout() { UpdateSdkTimeout(false); }

void HttpTimeoutHandler::SetVantorTimeoutToLoginTimeout() { UpdateSdkTimeout(true); }

void HttpTimeoutHandler::UpdateSdkTimeout(bool login) {
    if (!m_offlineMode->IsOfflineModeEnabled()) return;
    const auto configuration = m_offlineMode->Get();
    const auto& pair = login ? configuration.VantorLoginTimeout : configuration.VantorAssetsTimeout;
    const float seconds = LastRequestFailed() ? pair.ShortTimeout : pair.LongTimeout;
    if (!m_sdkTimeout) {
        Engine::Debug::LogError(SetFailedText);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_sdkTimeout->SetHttpTimeout(Runtime::TimeSpan::FromSeconds(seconds));
}

}  // namespace Brask::Tezra::Online
