/*
 * Fetches other players' public texts by player id from the cloud store, from the game server's
 * gateway, or from the cloud with the gateway filling the gaps, and probes whether a source can be
 * reached. The front class asks for the source setting at each call and passes the work to one of
 * two helpers. Each helper turns its backend's answer into a map of values by player id or a bare
 * onError. In the combined mode the two maps are merged before onSuccess runs, so the caller gets
 * one answer.
 */
#include "player/storage/UserPublicDataProvider.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "player/document/PlayerData.h"
#include "player/storage/StorageProvider.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Player::Storage {

PublicDataProviderUsingStorageProvider::PublicDataProviderUsingStorageProvider(
    std::shared_ptr<StorageProvider> storageProvider, std::shared_ptr<Commons::ServerTime::IServerTime> time)
    : m_storageProvider(std::move(storageProvider)), m_time(std::move(time)) {}

void PublicDataProviderUsingStorageProvider::LoadPublicDataForUsers(const std::vector<std::string>& playerIds,
                                                                    GetUserPublicDataSuccessDelegate onSuccess,
                                                                    std::function<void()> onError) {
    // The error code is dropped here, so a networking failure and an absent key look the same to
    // the caller.
    m_storageProvider->LoadFromUsers(
        playerIds, std::string(PlayerData::PUBLIC_DATA_KEY),
        [onSuccess](const std::string&, const PublicDataById& values) { onSuccess(values); },
        [onError](const std::string&, StorageErrorCode) { onError(); });
}

Runtime::Task<GatewayResponse> PublicDataProviderUsingStorageProvider::CheckConnectivity() {
    Runtime::TaskCompletionSource<GatewayResponse> source;
    // The lambda holds its own copy of the source because the sync may answer after this method
    // has returned; mutable lets it complete the task through that copy.
    m_time->SyncWithServer([source](bool synced) mutable {
        GatewayResponse response;
        if (synced) {
            response.Response = "Ok";
        } else {
            response.ErrorCode = GatewayResponse::ServerUnreachable;
        }
        source.TrySetResult(std::move(response));
    });
    return source.Task();
}

PublicDataProviderUsingTezraServer::PublicDataProviderUsingTezraServer(std::shared_ptr<IStorageGatewayService> gateway)
    : m_gateway(std::move(gateway)) {}

void PublicDataProviderUsingTezraServer::LoadPublicDataForUsers(const std::vector<std::string>& playerIds,
                                                                GetUserPublicDataSuccessDelegate onSuccess,
                                                                std::function<void()> onError) {
    Runtime::Task<GatewayResponse> request = m_gateway->GetPublicDataForPlayers(playerIds);
    request.ContinueWith([onSuccess, onError](Runtime::Task<GatewayResponse> done) {
        // The order matters: Result is read only once the task is known to have completed
        // successfully, so a request that did not complete that way ends in onError just as an
        // error code does.
        if (!done.IsCompletedSuccessfully() || !done.Result().IsSuccess()) {
            onError();
            return;
        }
        // Success means only that no error code was set; the map may hold fewer ids than were
        // asked for.
        onSuccess(done.Result().PlayerIdToDataDict);
    });
}

Runtime::Task<GatewayResponse> PublicDataProviderUsingTezraServer::CheckConnectivity() {
    Runtime::Task<GatewayResponse> gatewayPing = m_gateway->PingStorageGateway();
    GatewayResponse gateway = co_await gatewayPing;
    // A failed gateway ping is returned as it is and the session service is not pinged, so the
    // caller sees the first failure.
    if (!gateway.IsSuccess()) co_return gateway;
    // m_gateway is read again after the await, so this object must live until the gateway ping has
    // completed.
    Runtime::Task<GatewayResponse> sessionPing = m_gateway->PingSessionService();
    GatewayResponse session = co_await sessionPing;
    co_return session;
}

UserPublicDataProvider::UserPublicDataProvider(std::function<UserPublicDataSource()> userDataSource,
                                               std::shared_ptr<StorageProvider> storageProvider,
                                               std::shared_ptr<Commons::ServerTime::IServerTime> time,
                                               std::shared_ptr<IStorageGatewayService> gateway)
    : m_userDataSource(std::move(userDataSource)),
      m_userDataProviderTezraServer(std::make_shared<PublicDataProviderUsingTezraServer>(std::move(gateway))),
      m_userDataProviderVantor(
          std::make_shared<PublicDataProviderUsingStorageProvider>(std::move(storageProvider), std::move(time))) {}

void UserPublicDataProvider::LoadPublicDataForUsers(const std::vector<std::string>& playerIds,
                                                    GetUserPublicDataSuccessDelegate onSuccess,
                                                    std::function<void()> onError) {
    // Without a source function the combined mode applies, which is also the branch for every
    // value other than the two named below.
    switch (m_userDataSource ? m_userDataSource() : UserPublicDataSource::VantorWithTezraServerFallback) {
        case UserPublicDataSource::VantorOnly:
            m_userDataProviderVantor->LoadPublicDataForUsers(playerIds, std::move(onSuccess), std::move(onError));
            return;
        case UserPublicDataSource::TezraServerOnly:
            m_userDataProviderTezraServer->LoadPublicDataForUsers(playerIds, std::move(onSuccess), std::move(onError));
            return;
        default:
            GetUserDataFromVantorAndFallback(playerIds, std::move(onSuccess), std::move(onError));
            return;
    }
}

void UserPublicDataProvider::GetUserDataFromVantorAndFallback(const std::vector<std::string>& playerIds,
                                                              GetUserPublicDataSuccessDelegate onSuccess,
                                                              std::function<void()> onError) {
    // The callback captures this shared pointer instead of the provider, so the gateway helper is
    // still there if the provider is gone when the cloud answers.
    auto gateway = m_userDataProviderTezraServer;
    // An error from the cloud load goes straight to onError; the gateway is asked only about gaps
    // in a successful answer.
    m_userDataProviderVantor->LoadPublicDataForUsers(
        playerIds,
        [playerIds, onSuccess, onError, gateway](const PublicDataById& found) {
            // Asked for a, b and c with only a found, this becomes b, c in request order. An empty
            // request leaves it empty, so the gateway is not called.
            std::vector<std::string> missing;
            for (const auto& id : playerIds) {
                if (!found.contains(id)) missing.push_back(id);
            }
            if (missing.empty()) {
                onSuccess(found);
                return;
            }
            // If this second request fails, onError runs and the values already found are not
            // delivered.
            gateway->LoadPublicDataForUsers(
                missing,
                [found, onSuccess](const PublicDataById& more) {
                    PublicDataById all = found;
                    // Found {a: 1} and more {b: 2} give {a: 1, b: 2}; for an id in both, the
                    // gateway's value wins.
                    for (const auto& [id, value] : more) all[id] = value;
                    onSuccess(all);
                },
                onError);
        },
        onError);
}

Runtime::Task<GatewayResponse> UserPublicDataProvider::CheckConnectivity() {
    // In the combined mode the probe is the server time sync alone, so a good answer there says
    // nothing about the gateway.
    if (m_userDataSource && m_userDataSource() == UserPublicDataSource::TezraServerOnly) {
        return m_userDataProviderTezraServer->CheckConnectivity();
    }
    return m_userDataProviderVantor->CheckConnectivity();
}

Runtime::Task<GatewayResponse> UserPublicDataProvider::CheckConnectivityAsync() { return CheckConnectivity(); }

}  // namespace Brask::Tezra::Player::Storage
