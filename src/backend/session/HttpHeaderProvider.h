#pragma once
// The header set of game-server gateway requests, over the backend session:
// "Tezra-Client-Secret" (the secret of the current server environment),
// "Brask-App-Env" (the session's encoded app environment), "Brask-Access-
// Token" (empty when the session has none) and a fresh "Request-Id".
//
// The two client secrets are deployment settings, read at run time and never
// written to a log: TEZRA_GAME_SERVER_SECRET_TEST for the environments "qa"
// and "stage" (exact, case-sensitive names) and TEZRA_GAME_SERVER_SECRET for
// every other one; each is 16 letters and digits. A missing or malformed
// setting gives the empty secret; the first header set that needs it logs one
// error line per provider (a client that never calls the game server, as on
// the offline default, logs none).
//
// Threads: any thread; besides the once-only error flags the provider holds
// nothing that changes.

#include <atomic>
#include <memory>
#include <string>
#include <tuple>

#include "server/client/http/IHttpHeaderProvider.h"

namespace Brask::Tezra::Backend::Vantor {
class IVantorSession;
}
namespace Brask::Tezra::Bootstrap::Environments {
class IEnvironmentDataStorage;
}

namespace Brask::Tezra::Online {

struct GameServerClientSecrets {
    static constexpr const char* TestSetting = "TEZRA_GAME_SERVER_SECRET_TEST";
    static constexpr const char* ProductionSetting = "TEZRA_GAME_SERVER_SECRET";

    // For "qa" and "stage".
    std::string Test;
    std::string Production;
    // Why a secret above is empty (the setting missing or malformed); empty
    // when it was read.
    std::string TestProblem{};
    std::string ProductionProblem{};

    // Reads both settings and logs nothing.
    static GameServerClientSecrets FromSettings();
};

class HttpHeaderProvider final : public IHttpHeaderProvider {
public:
    using Interfaces = std::tuple<IHttpHeaderProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Backend::Vantor::IVantorSession>,
                                    std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage>>;

    // With the secrets of the deployment settings.
    HttpHeaderProvider(std::shared_ptr<Backend::Vantor::IVantorSession> session,
                       std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> environment);
    HttpHeaderProvider(std::shared_ptr<Backend::Vantor::IVantorSession> session,
                       std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> environment,
                       GameServerClientSecrets secrets);

    Runtime::Task<HttpHeaderSet> GetHeadersAsync() override;

private:
    std::string GetSecretHeaderForCurrentServerEnv() const;

    std::shared_ptr<Backend::Vantor::IVantorSession> m_session;
    std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> m_environment;
    GameServerClientSecrets m_secrets;
    mutable std::atomic<bool> m_testProblemLogged{false};
    mutable std::atomic<bool> m_productionProblemLogged{false};
};

}  // namespace Brask::Tezra::Online
