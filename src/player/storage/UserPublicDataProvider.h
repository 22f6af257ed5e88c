#pragma once
// Other players' public data ("PublicPlayerData"), from the cloud storage or
// the game server's storage gateway as the tuning value UserDataSource says:
// by default the cloud storage first, and the gateway only for the players
// the cloud did not answer for. Every failure reaches the caller as the
// argument-less onError; the probes never fail, their response carries the error.
//
// Main thread only; callbacks arrive later from the store or the game server.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "player/storage/StorageNeighbours.h"
#include "player/config/TuningRecords.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Player::Storage {

class StorageProvider;

// TweakDataConfiguration.UserDataSource.
using Configuration::UserPublicDataSource;

using PublicDataById = std::unordered_map<std::string, std::string>;
using GetUserPublicDataSuccessDelegate = std::function<void(const PublicDataById& valuesByPlayerId)>;

class IUserPublicDataProvider {
public:
    virtual ~IUserPublicDataProvider() = default;
    virtual void LoadPublicDataForUsers(const std::vector<std::string>& playerIds,
                                        GetUserPublicDataSuccessDelegate onSuccess, std::function<void()> onError) = 0;
    virtual Runtime::Task<GatewayResponse> CheckConnectivity() = 0;
    virtual Runtime::Task<GatewayResponse> CheckConnectivityAsync() = 0;
};

class PublicDataProviderUsingStorageProvider final {
public:
    PublicDataProviderUsingStorageProvider(std::shared_ptr<StorageProvider> storageProvider,
                                           std::shared_ptr<Commons::ServerTime::IServerTime> time);
    void LoadPublicDataForUsers(const std::vector<std::string>& playerIds, GetUserPublicDataSuccessDelegate onSuccess,
                                std::function<void()> onError);
    // "Ok" once the server time synchronises; else error 16.
    Runtime::Task<GatewayResponse> CheckConnectivity();

private:
    std::shared_ptr<StorageProvider> m_storageProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_time;
};

class PublicDataProviderUsingTezraServer final {
public:
    explicit PublicDataProviderUsingTezraServer(std::shared_ptr<IStorageGatewayService> gateway);
    void LoadPublicDataForUsers(const std::vector<std::string>& playerIds, GetUserPublicDataSuccessDelegate onSuccess,
                                std::function<void()> onError);
    // The gateway's ping; when it succeeds, the session service's.
    Runtime::Task<GatewayResponse> CheckConnectivity();

private:
    std::shared_ptr<IStorageGatewayService> m_gateway;
};

class UserPublicDataProvider final : public IUserPublicDataProvider {
public:
    // `userDataSource` reads the current tuning value at every call.
    UserPublicDataProvider(std::function<UserPublicDataSource()> userDataSource,
                           std::shared_ptr<StorageProvider> storageProvider,
                           std::shared_ptr<Commons::ServerTime::IServerTime> time,
                           std::shared_ptr<IStorageGatewayService> gateway);

    void LoadPublicDataForUsers(const std::vector<std::string>& playerIds, GetUserPublicDataSuccessDelegate onSuccess,
                                std::function<void()> onError) override;
    Runtime::Task<GatewayResponse> CheckConnectivity() override;
    Runtime::Task<GatewayResponse> CheckConnectivityAsync() override;

private:
    void GetUserDataFromVantorAndFallback(const std::vector<std::string>& playerIds,
                                          GetUserPublicDataSuccessDelegate onSuccess, std::function<void()> onError);

    std::function<UserPublicDataSource()> m_userDataSource;
    std::shared_ptr<PublicDataProviderUsingTezraServer> m_userDataProviderTezraServer;
    std::shared_ptr<PublicDataProviderUsingStorageProvider> m_userDataProviderVantor;
};

}  // namespace Brask::Tezra::Player::Storage
