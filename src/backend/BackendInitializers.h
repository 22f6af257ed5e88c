#pragma once
// The start-up units of the backend services, each in its place in the start-up order (its group
// and the units it runs after). The backend session unit completes at once (the game-server
// session starts at the start screen's first refresh).

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::Vantor {
class TEZRACloud;
class ForceUpdateController;
class IClientVersionInformation;
class VersionInformation;
}  // namespace Brask::Tezra::Commons::Vantor
namespace Brask::Tezra::Commons::Logging {
struct LoggingConfiguration;
namespace Vantor {
class VantorLoggerEnabler;
}
}  // namespace Brask::Tezra::Commons::Logging
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Platform {
class ICloudAssetLoader;
}
namespace Brask::Tezra::Backend::Vantor {
class InitialPlayerIdTracker;
class ISessionManager;
class IOfflineModeConfigurationProvider;
}  // namespace Brask::Tezra::Backend::Vantor
namespace Brask::Tezra::StartScreen {
class INetworkIdentityStartup;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Bootstrap::Environments {
class IEnvironmentDataStorage;
}

namespace Brask::Performance::Telemetry {
class IGamePerformanceManager;
}

namespace Brask::Tezra::Backend::Initializers {

// Bootstraps the backend-services SDK through the hub: real payments, then Init with the
// application version.
class CloudInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::Vantor::TEZRACloud>,
                                    std::shared_ptr<Commons::Vantor::IClientVersionInformation>>;

    CloudInitializer(std::shared_ptr<Commons::Vantor::TEZRACloud> cloud,
                     std::shared_ptr<Commons::Vantor::IClientVersionInformation> versionInformation);

    static void DescribeType(Runtime::TypeDescription<CloudInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Commons::Vantor::TEZRACloud> m_cloud;
    std::shared_ptr<Commons::Vantor::IClientVersionInformation> m_versionInformation;
};

// Applies the master configuration's switch of the backend SDK's internal logger, when it has one.
class VantorLoggingOverrideInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;

    // The logging section's provider when one is registered (else there is no override).
    explicit VantorLoggingOverrideInitializer(Runtime::DI::IObjectResolver& resolver);
    VantorLoggingOverrideInitializer(
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Commons::Logging::LoggingConfiguration>>
            configurationProvider,
        std::shared_ptr<Commons::Logging::Vantor::VantorLoggerEnabler> vantorLoggerEnabler);

    static void DescribeType(Runtime::TypeDescription<VantorLoggingOverrideInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Commons::Logging::LoggingConfiguration>>
        m_configurationProvider;
    std::shared_ptr<Commons::Logging::Vantor::VantorLoggerEnabler> m_vantorLoggerEnabler;
};

// Reads the version information and checks that the server data is meant for this version;
// a mismatch or an error only logs.
class VersionInformationInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;

    // The cloud asset loader when one is registered (else every asset reads as missing).
    explicit VersionInformationInitializer(Runtime::DI::IObjectResolver& resolver);
    VersionInformationInitializer(std::shared_ptr<Commons::Vantor::VersionInformation> versionInformation,
                                  std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader);

    static void DescribeType(Runtime::TypeDescription<VersionInformationInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    void VerifyAssetVersion();

    std::shared_ptr<Commons::Vantor::VersionInformation> m_versionInformation;
    std::shared_ptr<Platform::ICloudAssetLoader> m_cloudAssetLoader;
};

// Starts the game-performance manager (in the early group, after nothing).
class GamePerformanceInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Dependencies = std::tuple<std::shared_ptr<::Brask::Performance::Telemetry::IGamePerformanceManager>>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    explicit GamePerformanceInitializer(
        std::shared_ptr<::Brask::Performance::Telemetry::IGamePerformanceManager> gamePerformanceManager);

    static void DescribeType(Runtime::TypeDescription<GamePerformanceInitializer>& type);

    // The manager's start.
    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<::Brask::Performance::Telemetry::IGamePerformanceManager> m_gamePerformanceManager;
};

// The backend-services login step. It never logs in: with offline mode enabled, no
// connectivity and a restorable session end it; otherwise it starts the platform sign-in identity.
class VantorLoginInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies =
        std::tuple<std::shared_ptr<StartScreen::INetworkIdentityStartup>, std::shared_ptr<Vantor::ISessionManager>,
                   std::shared_ptr<Vantor::IOfflineModeConfigurationProvider>>;

    VantorLoginInitializer(std::shared_ptr<StartScreen::INetworkIdentityStartup> networkIdentity,
                           std::shared_ptr<Vantor::ISessionManager> sessionManager,
                           std::shared_ptr<Vantor::IOfflineModeConfigurationProvider> offlineModeConfigurationProvider);

    static void DescribeType(Runtime::TypeDescription<VantorLoginInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<StartScreen::INetworkIdentityStartup> m_networkIdentity;
    std::shared_ptr<Vantor::ISessionManager> m_sessionManager;
    std::shared_ptr<Vantor::IOfflineModeConfigurationProvider> m_offlineModeConfigurationProvider;
};

// Records who the player was at launch, from the session manager's cached identity.
class InitialPlayerIdTrackerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies =
        std::tuple<std::shared_ptr<Vantor::InitialPlayerIdTracker>, std::shared_ptr<Vantor::ISessionManager>>;

    InitialPlayerIdTrackerInitializer(std::shared_ptr<Vantor::InitialPlayerIdTracker> tracker,
                                      std::shared_ptr<Vantor::ISessionManager> sessionManager);

    static void DescribeType(Runtime::TypeDescription<InitialPlayerIdTrackerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Vantor::InitialPlayerIdTracker> m_tracker;
    std::shared_ptr<Vantor::ISessionManager> m_sessionManager;
};

// Synchronises the server clock after the login; completes whatever the sync says.
class ServerTimeSyncInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::ServerTime::IServerTime>>;

    explicit ServerTimeSyncInitializer(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);

    static void DescribeType(Runtime::TypeDescription<ServerTimeSyncInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

// Stops an outdated client before the game data loads (the force-update check).
class ForceUpdateInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::Vantor::ForceUpdateController>>;

    explicit ForceUpdateInitializer(std::shared_ptr<Commons::Vantor::ForceUpdateController> controller);

    static void DescribeType(Runtime::TypeDescription<ForceUpdateInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Commons::Vantor::ForceUpdateController> m_controller;
};

// Starts the backend session controller.
class BackendSessionInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<BackendSessionInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

// Reports the environment targeting criterion ("environment") to the backend services as a
// profile field, once, early; skipped when the environment is empty.
class VantorCustomCriteriaInitializer final : public Bootstrap::IAsyncInitializable {
public:
    static constexpr const char* EnvironmentCriterion = "environment";

    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::Vantor::TEZRACloud>,
                                    std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage>>;

    VantorCustomCriteriaInitializer(std::shared_ptr<Commons::Vantor::TEZRACloud> cloud,
                                    std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> environment);

    static void DescribeType(Runtime::TypeDescription<VantorCustomCriteriaInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Commons::Vantor::TEZRACloud> m_cloud;
    std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> m_environment;
};

}  // namespace Brask::Tezra::Backend::Initializers
