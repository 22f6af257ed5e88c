#pragma once
// Fetches the remote application configuration and applies it to the game data provider. An
// unforced fetch waits for the previous one to end and for the minimum interval of the master
// configuration on the server clock; a forced one always goes (the app configuration provider
// then answers a second request at once with AlreadyInProgress). Offline, or not logged in to the
// backend without force, only the stored copy is loaded. Every apply logs "config_loaded" with
// the caller's context, once.
//
// Main thread only; fetch callbacks come on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "player/controller/GameMasterDataSynchronizerConfiguration.h"
#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Backend::Vantor {
class IAppConfigProvider;
class ISessionManager;
}  // namespace Brask::Tezra::Backend::Vantor
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class ISessionAnalytics;
}  // namespace Brask::Tezra::Analytics

namespace Brask::Tezra::Player {

class IGameDataProvider;

class IGameMasterDataSynchronizerConfigurationProvider {
public:
    virtual ~IGameMasterDataSynchronizerConfigurationProvider() = default;
    virtual Configuration::GameMasterDataSynchronizerConfiguration GetConfiguration() = 0;
};

// The master configuration's section once the game data provider is initialised, else the
// defaults (no minimum interval).
class GameMasterDataSynchronizerConfigurationProvider final : public IGameMasterDataSynchronizerConfigurationProvider {
public:
    using Interfaces = std::tuple<IGameMasterDataSynchronizerConfigurationProvider>;
    using Dependencies = std::tuple<std::shared_ptr<IGameDataProvider>>;

    explicit GameMasterDataSynchronizerConfigurationProvider(std::shared_ptr<IGameDataProvider> gameDataProvider);
    Configuration::GameMasterDataSynchronizerConfiguration GetConfiguration() override;

private:
    std::shared_ptr<IGameDataProvider> m_gameDataProvider;
};

class IGameMasterDataSynchronizer {
public:
    virtual ~IGameMasterDataSynchronizer() = default;
    virtual bool HasCachedAppConfiguration() = 0;
    virtual std::string CachedAppConfiguration() = 0;
    // True when a configuration text may now be applied.
    virtual Runtime::Task<bool> FetchAppConfigDataAsync(bool forceFetchData) = 0;
    // Fetch, then apply when the fetch says so; not awaitable.
    virtual void FetchAndOverrideAppConfigData(bool forceFetchData, std::string analyticsContext) = 0;
    virtual Runtime::Task<void> FetchAndOverrideAppConfigDataAsync(bool forceFetchData,
                                                                   std::string analyticsContext) = 0;
};

class GameMasterDataSynchronizer final : public IGameMasterDataSynchronizer {
public:
    using Interfaces = std::tuple<IGameMasterDataSynchronizer>;
    using Dependencies =
        std::tuple<std::shared_ptr<IGameDataProvider>, std::shared_ptr<Backend::Vantor::IAppConfigProvider>,
                   std::shared_ptr<Commons::ServerTime::IServerTime>,
                   std::shared_ptr<IGameMasterDataSynchronizerConfigurationProvider>,
                   std::shared_ptr<Backend::Vantor::ISessionManager>, std::shared_ptr<Analytics::IAnalyticsLogger>,
                   std::shared_ptr<Analytics::ISessionAnalytics>>;

    GameMasterDataSynchronizer(std::shared_ptr<IGameDataProvider> gameDataProvider,
                               std::shared_ptr<Backend::Vantor::IAppConfigProvider> appConfigProvider,
                               std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                               std::shared_ptr<IGameMasterDataSynchronizerConfigurationProvider> configurationProvider,
                               std::shared_ptr<Backend::Vantor::ISessionManager> sessionManager,
                               std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                               std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics);

    bool HasCachedAppConfiguration() override;
    std::string CachedAppConfiguration() override;
    Runtime::Task<bool> FetchAppConfigDataAsync(bool forceFetchData) override;
    void FetchAndOverrideAppConfigData(bool forceFetchData, std::string analyticsContext) override;
    Runtime::Task<void> FetchAndOverrideAppConfigDataAsync(bool forceFetchData, std::string analyticsContext) override;

private:
    void FetchAppConfigData(std::function<void(bool)> onResult, bool forceFetchData);
    void OverrideConfigData(const std::string& analyticsContext);
    void LogOverrideConfigDataAnalytics(const std::string& analyticsContext);

    std::shared_ptr<IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<Backend::Vantor::IAppConfigProvider> m_appConfigProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<IGameMasterDataSynchronizerConfigurationProvider> m_configurationProvider;
    Runtime::DateTime m_timeOfLastFetch;
    bool m_isFetching = false;
    std::shared_ptr<Backend::Vantor::ISessionManager> m_sessionManager;
    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
};

}  // namespace Brask::Tezra::Player
