#pragma once
// The session manager's fixed-answer twin for runs and tests without the
// platform: a fake player that is never logged in, always offline, whose
// logins succeed at once. No installer registers it.
//
// Threads: main thread.

#include <memory>
#include <tuple>

#include "backend/vantor/ISessionManager.h"

namespace Brask::Tezra::Backend::Vantor {

class FakeSessionManager : public ISessionManager {
public:
    using Interfaces = std::tuple<ISessionManager, IVantorSession, IOfflineModeChecker>;

    bool IsLoggedInToVantor() override { return false; }
    std::string RequestKey() override { return "FakeRequestKey"; }
    bool HasRestorableSession() override { return true; }
    std::vector<::Vantor::NetworkProvider> AttachedNetworks() override { return {}; }
    bool CheckNetworkConnectivity() override { return true; }
    Runtime::Task<bool> CheckNetworkConnectivityAsync() override;
    void Login(LoginSuccessDelegate onSuccess, LoginErrorDelegate, std::optional<::Vantor::NetworkCredentials>,
               bool) override {
        if (onSuccess) onSuccess();
    }
    void LoginWithNetworkCredentials(std::optional<::Vantor::NetworkCredentials>, LoginSuccessDelegate onSuccess,
                                     LoginErrorDelegate) override {
        if (onSuccess) onSuccess();
    }
    void FindPlayers(std::vector<std::string>, FindPlayersSuccessDelegate onSuccess,
                     FindPlayersErrorDelegate) override {
        if (onSuccess) onSuccess({});
    }
    std::string GetSessionState() override { return "FakeSessionState"; }
    std::optional<::Vantor::FailureDetails> GetSessionFailureDetails() override { return std::nullopt; }

    Online::Model::ProfileData ProfileData() override;
    std::string PlayerId() override { return "FakePlayerId"; }
    std::string CustomerId() override { return "FakeCustomerId"; }
    std::optional<std::string> FacebookId() override { return std::string(); }
    std::optional<std::string> GameCenterId() override { return std::string(); }
    std::optional<std::string> GooglePlayId() override { return std::string(); }
    std::optional<std::string> AppleId() override { return std::string(); }
    std::optional<std::string> AppEnv() override { return std::string("FakeAppEnv"); }
    void SetAppEnv(const std::string&) override {}
    std::optional<std::string> RegionId() override { return m_regionId; }
    int32_t Age() override { return m_age; }
    std::optional<std::string> Name() override { return m_name; }
    int32_t AvatarId() override { return m_avatarId; }
    int32_t AvatarFrameId() override { return m_avatarFrameId; }
    int32_t FrameXp() override { return m_frameXp; }
    int32_t LastSeason() override { return m_lastSeason; }
    void UpdateProfile(const Online::Model::ProfileData* profileData) override;
    Runtime::Task<std::string> GetAccessTokenAsync() override;

    bool IsSessionConnected() override { return false; }
    bool IsOfflineMode() override { return true; }
    bool IsOfflineModeOrSessionNotConnected() override { return true; }
    bool IsOfflineModeOrInternetNotReachable() override { return true; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override;

private:
    std::optional<std::string> m_regionId = std::string();
    int32_t m_age = 13;
    std::optional<std::string> m_name = std::string("FakeName");
    int32_t m_avatarId = 0;
    int32_t m_avatarFrameId = 0;
    int32_t m_frameXp = 0;
    int32_t m_lastSeason = 0;
};

}  // namespace Brask::Tezra::Backend::Vantor
