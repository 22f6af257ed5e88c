#include "backend/session/HttpHeaderProvider.h"

#include <cctype>
#include <cstdlib>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::Online {

namespace {

// The setting's secret, or the empty text with the reason in `problem`.
std::string ReadSecret(const char* name, std::string& problem) {
    const char* setting = std::getenv(name);
    if (setting == nullptr || *setting == '\0') {
        problem = std::string("The setting ") + name + " is missing";
        return std::string();
    }
    std::string secret(setting);
    bool shaped = secret.size() == 16;
    for (char c : secret) shaped = shaped && std::isalnum(static_cast<unsigned char>(c));
    if (!shaped) {
        problem = std::string("The setting ") + name + " is not 16 letters and digits";
        return std::string();
    }
    return secret;
}

}  // namespace

GameServerClientSecrets GameServerClientSecrets::FromSettings() {
    GameServerClientSecrets secrets;
    secrets.Test = ReadSecret(TestSetting, secrets.TestProblem);
    secrets.Production = ReadSecret(ProductionSetting, secrets.ProductionProblem);
    return secrets;
}

HttpHeaderProvider::HttpHeaderProvider(std::shared_ptr<Backend::Vantor::IVantorSession> session,
                                       std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> environment)
    : HttpHeaderProvider(std::move(session), std::move(environment), GameServerClientSecrets::FromSettings()) {}

HttpHeaderProvider::HttpHeaderProvider(std::shared_ptr<Backend::Vantor::IVantorSession> session,
                                       std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> environment,
                                       GameServerClientSecrets secrets)
    : m_session(std::move(session)), m_environment(std::move(environment)), m_secrets(std::move(secrets)) {
    if (!m_session) throw Runtime::ArgumentNullException("session");
    if (!m_environment) throw Runtime::ArgumentNullException("environment");
}

std::string HttpHeaderProvider::GetSecretHeaderForCurrentServerEnv() const {
    const std::string environment = m_environment->GetEnvironment();
    const bool test = environment == "qa" || environment == "stage";
    const std::string& secret = test ? m_secrets.Test : m_secrets.Production;
    const std::string& problem = test ? m_secrets.TestProblem : m_secrets.ProductionProblem;
    std::atomic<bool>& logged = test ? m_testProblemLogged : m_productionProblemLogged;
    if (secret.empty() && !logged.exchange(true)) {
        Engine::Debug::LogError("[HttpHeaderProvider] " +
                                (problem.empty() ? std::string("The client secret is empty") : problem) +
                                "; game-server requests carry an empty client secret.");
    }
    return secret;
}

Runtime::Task<HttpHeaderSet> HttpHeaderProvider::GetHeadersAsync() {
    const std::string token = co_await m_session->GetAccessTokenAsync();
    HttpHeaderSet headers;
    headers[HeaderConstants::ClientSecret] = GetSecretHeaderForCurrentServerEnv();
    headers[HeaderConstants::AppEnv] = m_session->AppEnv().value_or(std::string());
    headers[HeaderConstants::AccessToken] = token;
    headers[HeaderConstants::RequestId] = Runtime::Guid::NewGuid().ToString();
    co_return headers;
}

}  // namespace Brask::Tezra::Online
