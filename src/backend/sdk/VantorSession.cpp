#include "backend/sdk/VantorSession.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "runtime/crypto/Hash.h"
#include "runtime/text/Base64.h"

namespace Vantor {

namespace {

// The engine layer's own version, which the app environment reports as the OS version.
constexpr const char* EngineVersion = "1.0.0";
constexpr const char* BindingClientVersion = "3.0.0";

// One id per application version: 32 lower-case hex digits.
std::string BuildGuid() {
    const auto digest = Runtime::Crypto::Md5("Tezra build " + Engine::Application::Version());
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

template <class Callback, class... Args>
void VantorSessionCall(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

std::string AppEnvironment::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["definition"] = Definition;
    json["clientVersion"] = ClientVersion;
    json["locale"] = Locale;
    json["deviceAccountId"] = DeviceAccountId;
    json["buildId"] = BuildId;
    json["distChannel"] = DistChannel;
    json["deviceType"] = DeviceType;
    json["installationId"] = InstallationId;
    json["osVersion"] = OsVersion;
    json["os"] = Os;
    json["utcOffsetInSeconds"] = UtcOffsetInSeconds;
    return json.dump();
}

void Player::AddNetwork(NetworkCredentials, bool, SuccessCallback onSuccess, FailureCallback) {
    VantorSessionCall(onSuccess);
}

void Player::AddNetwork(NetworkCredentials, SuccessCallback onSuccess, FailureCallback) {
    VantorSessionCall(onSuccess);
}

void Player::RemoveNetwork(NetworkProvider, SuccessCallback onSuccess, FailureCallback) {
    VantorSessionCall(onSuccess);
}

void Player::SetData(PlayerData, SuccessCallback onSuccess, FailureCallback) { VantorSessionCall(onSuccess); }

Session::Session(IdentitySessionParameters parameters)
    : m_Parameters(std::move(parameters)), m_LocalPlayer(std::make_shared<Player>()), m_LocalAccessToken("", 0) {
    m_FakeAppEnvironment.ClientVersion = BindingClientVersion;
    m_FakeAppEnvironment.Locale = Engine::SystemLanguageName(Engine::Application::GetSystemLanguage());
    m_FakeAppEnvironment.BuildId = BuildGuid();
    m_FakeAppEnvironment.OsVersion = EngineVersion;
    m_FakeAppEnvironment.Os = Engine::RuntimePlatformName(Engine::Application::Platform());
}

void Session::RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback) { VantorSessionCall(onSuccess); }

void Session::Login(NetworkCredentials, NewSessionSuccessCallback onSuccess, FailureCallback) {
    VantorSessionCall(onSuccess);
}

void Session::Restore(NewSessionSuccessCallback onSuccess, FailureCallback) { VantorSessionCall(onSuccess); }

void Session::Restore(std::string, NewSessionSuccessCallback onSuccess, FailureCallback) {
    VantorSessionCall(onSuccess);
}

void Session::SetEncodedAppEnv(const std::string& appEnv) {
    if (appEnv.empty()) return;
    m_AppEnv = Runtime::ToBase64(std::string_view(m_FakeAppEnvironment.ToJson()));
    m_IsAppEnvSet = true;
}

void Session::FindPlayers(SessionIdType, std::vector<std::string>, FindPlayersSuccessCallback,
                          FailureCallback onError) {
    VantorSessionCall(onError, SessionErrorCode::ErrorNetworkFailure);
}

void Session::FindPlayer(NetworkCredentials, FindPlayerSuccessCallback, FailureCallback onError) {
    VantorSessionCall(onError, SessionErrorCode::ErrorNetworkFailure);
}

void Session::UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback) {
    VantorSessionCall(onSuccess, m_LocalAccessToken);
}

}  // namespace Vantor
