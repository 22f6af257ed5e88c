#pragma once
// Starts the post-install milestone tracking: records the install date on the
// first start and connects the trackers that still have a milestone to
// report. The initializer does nothing when tracking is switched off.
//
// Main thread only.

#include <memory>
#include <tuple>
#include <vector>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/ports/backend/IdfaServices.h"
#include "runtime/TypeRegistry.h"
#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Idfa {

using Backend::IdfaAnalytics::IdfaConfigurationProvider;
using Backend::IdfaAnalytics::IdfaPersistentDataProvider;
using Backend::IdfaAnalytics::IIdfaEventDispatcher;
using Backend::IdfaAnalytics::IIdfaTracker;

class IdfaService final {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<IdfaPersistentDataProvider>, std::shared_ptr<Commons::ServerTime::IServerTime>>;

    IdfaService(std::shared_ptr<IdfaPersistentDataProvider> persistentData,
                std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    ~IdfaService();

    void Initialize(std::shared_ptr<IIdfaEventDispatcher> dispatcher,
                    std::vector<std::shared_ptr<IIdfaTracker>> trackers);
    // Sets the install date to server time now when none is stored yet.
    void SetInstallDate();
    // Connects, in list order, every tracker that has something left to report.
    void AddListeners();
    // False once every event of the tracker has been sent.
    bool HasToBeTracked(const IIdfaTracker& tracker) const;

    const std::vector<std::shared_ptr<IIdfaTracker>>& Trackers() const noexcept { return m_trackers; }

private:
    std::shared_ptr<IdfaPersistentDataProvider> m_persistentData;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<IIdfaEventDispatcher> m_dispatcher;
    std::vector<std::shared_ptr<IIdfaTracker>> m_trackers;
};

class IdfaInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<IdfaConfigurationProvider>, std::shared_ptr<IdfaPersistentDataProvider>,
                   std::shared_ptr<GameStates::IEventManager>, std::shared_ptr<Commons::ServerTime::IServerTime>,
                   std::shared_ptr<Player::IPlayerController>, std::shared_ptr<Commons::Logging::IDebugLogger>,
                   std::shared_ptr<IdfaService>>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    IdfaInitializer(std::shared_ptr<IdfaConfigurationProvider> configuration,
                    std::shared_ptr<IdfaPersistentDataProvider> persistentData,
                    std::shared_ptr<GameStates::IEventManager> eventManager,
                    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                    std::shared_ptr<Player::IPlayerController> playerController,
                    std::shared_ptr<Commons::Logging::IDebugLogger> logger, std::shared_ptr<IdfaService> idfaService);

    // Defined in the source, beside the class it runs after.
    static void DescribeType(Runtime::TypeDescription<IdfaInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<IdfaConfigurationProvider> m_configuration;
    std::shared_ptr<IdfaPersistentDataProvider> m_persistentData;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Player::IPlayerController> m_playerController;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<IdfaService> m_idfaService;
};

}  // namespace Brask::Tezra::Idfa

namespace Brask::Tezra::Idfa::Wirework {

// The service as a singleton of its own type, the initializer as a transient.
class IdfaInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Idfa::Wirework
