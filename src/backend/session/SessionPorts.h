#pragma once
// What lower modules need of the backend session, over the real services:
//
// VantorHttpTimeoutSetter: the SDK's HTTP time-out, through the binding's
// direct setter of its shared HTTP client settings.
//
// CrashReportPlayerId: the player id the crash diagnostics attach; nothing
// while the session knows no player ("unknown").
//
// CrashReportOfflineMode: the session manager's offline mode, which keeps the
// crash diagnostics from posting to the game server while it holds.
//
// Threads: any thread.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "bootstrap/ports/backend/VantorSession.h"
#include "server/client/http/HttpTimeoutHandler.h"

namespace Brask::Tezra::Backend::Vantor {

class IVantorSession;
class IOfflineModeChecker;

class VantorHttpTimeoutSetter final : public Online::IVantorHttpTimeoutSetter {
public:
    using Interfaces = std::tuple<Online::IVantorHttpTimeoutSetter>;
    void SetHttpTimeout(Runtime::TimeSpan timeout) override;
};

class CrashReportPlayerId final : public Backend::IVantorSession {
public:
    explicit CrashReportPlayerId(std::shared_ptr<Vantor::IVantorSession> session);
    std::optional<std::string> PlayerId() const override;

private:
    std::shared_ptr<Vantor::IVantorSession> m_session;
};

class CrashReportOfflineMode final : public Backend::IOfflineModeState {
public:
    explicit CrashReportOfflineMode(std::shared_ptr<IOfflineModeChecker> checker);
    bool IsOfflineMode() override;

private:
    std::shared_ptr<IOfflineModeChecker> m_checker;
};

}  // namespace Brask::Tezra::Backend::Vantor
