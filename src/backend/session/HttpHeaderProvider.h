#pragma once
// The header set of game-server gateway requests, over the backend session:
// "Tezra-Client-Secret" (the secret of the current server environment),
// "Brask-App-Env" (the session's encoded app environment), "Brask-Access-
// Token" (empty when the session has none) and a fresh "Request-Id".
//
// The two client secrets are deployment settings, read at run time and never
// written to a log: TEZRA_GAME_SERVER_SECRET_TEST for the environments "qa"
// and "stage" (exact, case-sensitive names) and TEZRA_GAME_SERVER_SECRET for
// every other one; each is 16 letters and digits (a missing or malformed
// setting gives the empty secret, with one error line).
//
// Threads: any thread; the provider holds nothing that changes.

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
};

}  // namespace Brask::Tezra::Online
