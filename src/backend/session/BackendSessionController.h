#pragma once
// Keeps the player's game-server session data in step with the game. The first refresh starts
// the session: the launch and the first refresh calls go out together, and every piece of their
// answers goes to the feature that owns it (server configuration, clan chests, store products,
// pet food, the private profile, server-sent local notifications; then the score-tournament
// flag, server notifications and the pet; in the background the bird collection and the live
// events). Every later refresh sends only the refresh call, waits for the background work of
// earlier refreshes and hands its answer out again.
//
// While offline mode answers true nothing is sent and the session does not start; a failed or
// offline start leaves it not started, so the next refresh starts it again. RefreshAsync never
// fails: a failure is written to the log as a warning and the refresh ends.
//
// WaitUntilFinishedBackgroundLoading fails with a failed background task's error, once: the
// finished tasks, failed ones too, leave the list before the failure is passed on, so one old
// failure does not stop every later refresh.
//
// The player session client is the gateway's, read at each call through its provider.
//
// Main thread; refreshes are not serialised (two started before the first start ended both start
// the session).

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/model/costumes/BirdId.h"
#include "server/model/sessions/SessionRequests.h"

#include "backend/ports/competitive/ScoreTournamentFlag.h"
#include "backend/ports/events/ServerEventProvider.h"
#include "backend/ports/pet/PetSessionData.h"
#include "backend/ports/platform/ServerLocalNotifications.h"
#include "backend/ports/player/SessionPlayerData.h"
#include "backend/ports/social/SessionSocialData.h"
#include "backend/ports/store/ServerProducts.h"
#include "bootstrap/IAsyncInitializable.h"
#include "commons/persistence/ICollectionRepository.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Online {
class RestartApplicationService;
class ServerConfigController;
class ServerNotificationController;
template <class TClient>
class IApiGatewayClientProvider;
struct ApiGatewayConfiguration;
}  // namespace Brask::Tezra::Online
namespace Brask::Tezra::Gateway::Clients {
class IPlayerSessionClient;
}
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}

namespace Brask::Tezra::Backend::Session {

namespace Sessions = GameServer::Common::Http::Sessions;
using BirdIdRepository =
    Commons::Repositories::Collections::ICollectionRepository<GameServer::Common::Models::Costumes::BirdId>;

// The controller's collaborators, in their fixed order.
struct BackendSessionServices {
    std::shared_ptr<Vantor::IOfflineModeChecker> OfflineModeChecker;
    std::shared_ptr<Online::RestartApplicationService> RestartApplicationService;
    std::shared_ptr<Social::IMailboxSessionData> MailboxController;
    std::shared_ptr<Online::ServerConfigController> ServerConfigController;
    std::shared_ptr<Store::IServerProductUpdate> ServerProductController;
    std::shared_ptr<Online::ServerNotificationController> ServerNotificationController;
    std::shared_ptr<Pet::IHatchlingSessionData> HatchlingController;
    std::shared_ptr<Pet::IFoodController> FoodController;
    std::shared_ptr<Player::IPlayerSessionProfile> PlayerController;
    std::shared_ptr<Notifications::IServerLocalNotificationProvider> LocalNotifications;
    std::shared_ptr<Social::IClanSessionData> ClanController;
    std::shared_ptr<Competitive::IScoreTournamentActionable> ScoreTournamentController;
    std::shared_ptr<BirdIdRepository> BirdIdCollectionRepository;
    std::shared_ptr<Player::ISessionTweakData> TweakDataConfiguration;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Online::ApiGatewayConfiguration>>
        ApiGatewayConfigurationProvider;
    std::shared_ptr<Online::IApiGatewayClientProvider<Gateway::Clients::IPlayerSessionClient>> PlayerSessionClients;
    std::shared_ptr<Events::IServerEventProvider> ServerEventProvider;
};

class BackendSessionController {
public:
    // ArgumentNullException naming the first missing collaborator.
    explicit BackendSessionController(BackendSessionServices services);

    Runtime::Task<void> RefreshAsync();
    Runtime::Task<void> StartupAsync();
    Runtime::Task<void> WaitUntilFinishedBackgroundLoading();
    void TrackBackgroundTask(Runtime::Task<void> task);
    // Hands the session start's mailbox messages on, once.
    void InitAfterCloudSync();
    bool HasTezraOnlineProfile();
    bool HasStartedUp() const { return m_hasStartedUp; }

    std::shared_ptr<Gateway::Clients::IPlayerSessionClient> PlayerSessionClient();

    Sessions::LaunchSessionRequest CreateLaunchSessionRequest();
    Sessions::RefreshSessionRequestV2 CreateRefreshSessionRequest();

private:
    Runtime::Task<Sessions::LaunchSessionResponseV6> GetStartupDataAsync();
    Runtime::Task<Sessions::RefreshSessionResponseV5> GetRefreshDataAsync();
    void SetStartupData(const Sessions::LaunchSessionResponseV6& response);
    void SetRefreshData(const Sessions::RefreshSessionResponseV5& response);
    Runtime::Task<void> SetCommonDataAsync(Sessions::RefreshSessionResponseV5 response);
    // Nothing to do for now: the live events keep what they hold.
    void SetNoEventNotifications() {}

    BackendSessionServices m_services;
    std::vector<Runtime::Task<void>> m_backgroundLoadingTasks;
    std::optional<Sessions::RefreshSessionResponseV5> m_refreshResponse;
    bool m_hasStartedUp = false;
};

}  // namespace Brask::Tezra::Backend::Session
