#pragma once
// The backend's player-login start-up unit. Client commons units start after it, so its type is
// declared here; the backend implements it and gives its edges (DescribeType) in
// backend/PlayerLoginInitializer.cpp. The types it holds are the backend's, named here only.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::Vantor {
class IVersionInformation;
class GUIOfflinePopupFactory;
}  // namespace Brask::Tezra::Commons::Vantor
namespace Brask::Tezra::Player {
class IPlayerCloudSetup;
}
namespace Brask::Tezra::Social {
class IFtueFunnelManager;
}
namespace Brask::Tezra::Backend::Vantor {
class InitialPlayerIdTracker;
class ISessionManager;
}  // namespace Brask::Tezra::Backend::Vantor

namespace Brask::Tezra::Backend {

// Sets the player up (local save merged with the cloud copy) and records the session start.
class PlayerLoginInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies =
        std::tuple<std::shared_ptr<Commons::Logging::IDebugLogger>, std::shared_ptr<Vantor::InitialPlayerIdTracker>,
                   std::shared_ptr<Vantor::ISessionManager>, std::shared_ptr<Player::IPlayerCloudSetup>,
                   std::shared_ptr<Commons::Vantor::IVersionInformation>,
                   std::shared_ptr<Commons::Vantor::GUIOfflinePopupFactory>,
                   std::shared_ptr<Social::IFtueFunnelManager>>;

    // The popup factory may be absent: a failed online set-up then fails the step instead of
    // retrying without a way for the player to ask for the retry.
    PlayerLoginInitializer(std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                           std::shared_ptr<Vantor::InitialPlayerIdTracker> tracker,
                           std::shared_ptr<Vantor::ISessionManager> sessionManager,
                           std::shared_ptr<Player::IPlayerCloudSetup> playerController,
                           std::shared_ptr<Commons::Vantor::IVersionInformation> versionInformation,
                           std::shared_ptr<Commons::Vantor::GUIOfflinePopupFactory> offlinePopupFactory,
                           std::shared_ptr<Social::IFtueFunnelManager> ftueFunnelManager);

    static void DescribeType(Runtime::TypeDescription<PlayerLoginInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<Vantor::InitialPlayerIdTracker> m_tracker;
    std::shared_ptr<Vantor::ISessionManager> m_sessionManager;
    std::shared_ptr<Player::IPlayerCloudSetup> m_playerController;
    std::shared_ptr<Commons::Vantor::IVersionInformation> m_versionInformation;
    std::shared_ptr<Commons::Vantor::GUIOfflinePopupFactory> m_offlinePopupFactory;
    std::shared_ptr<Social::IFtueFunnelManager> m_ftueFunnelManager;
};

}  // namespace Brask::Tezra::Backend
