// Start-up with and without a game server: without one the client stays offline, with the
// built-in catalogues, and lands within its splash waits; a named server that takes no
// connection does not hold the landing either.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "client/tests/OnlineWalk.h"
#include "engine/Time.h"
#include "server/client/gateway/IApiGatewayClient.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra;

// A loopback port that nothing listens on: bound, then closed again.
int ClosedLoopbackPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no loopback port");
    ::close(socket);
    return ntohs(address.sin_port);
}

class OnlineStartTests : public ClientTests::ClientBootTest {
protected:
    OnlineStartTests() : ClientBootTest("tezra-online-start") {}

    static bool OnStartScreen() {
        auto machine = ServiceLocator<GameStates::IGameStateMachine>::Service();
        return machine && machine->HasCurrentState() && machine->CurrentState() == Code::System::GameState::StartScreen;
    }

    // The game time start-up took to land on the start screen, or a negative time when it did not
    // land within `limitSeconds` of game time or `wallLimit` of wall time (the server answers in
    // wall time; each frame leaves it a millisecond).
    double LandOnStartScreen(double limitSeconds,
                             std::chrono::steady_clock::duration wallLimit = std::chrono::seconds(60)) {
        auto* scope =
            Engine::GameObject::Create("GameLifetimeScope")->AddComponent<ClientTests::OnlineStartScreenScope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        container = scope->Container();
        const double start = Engine::Time::UnscaledTimeAsDouble();
        const auto wallEnd = std::chrono::steady_clock::now() + wallLimit;
        while (!OnStartScreen()) {
            if (Engine::Time::UnscaledTimeAsDouble() - start > limitSeconds) return -1.0;
            if (std::chrono::steady_clock::now() > wallEnd) return -1.0;
            Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Engine::Time::UnscaledTimeAsDouble() - start;
    }

    bool UsesBuiltInCatalogues() const {
        auto provider = container->Resolve<
            ::Brask::Tezra::Online::IApiGatewayClientProvider<::Brask::Tezra::Online::IBlueprintClients>>();
        auto clients = provider ? provider->GetClient() : nullptr;
        // The built-in catalogues hold no downloaded family.
        return clients && clients->SeasonPass() == nullptr;
    }

    // Both splash waits: the early tutorial check's and the launch's.
    static constexpr double kSplashWaits = 2.0 * StartScreen::SplashLogoWaitTime + 1.0;
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
};

TEST_F(OnlineStartTests, WithoutAGameServerTheClientLandsOfflineWithinItsSplashWaits) {
    ASSERT_FALSE(Configuration::DeploymentAddresses::Current().NamesGameServer());
    const double landed = LandOnStartScreen(kSplashWaits);
    ASSERT_GE(landed, 0.0) << "no landing within " << kSplashWaits << " s";
    EXPECT_TRUE(UsesBuiltInCatalogues());
    EXPECT_TRUE(container->Resolve<Backend::Vantor::IOfflineModeChecker>()->IsOfflineMode());
}

// The gateway's reward families are read during start-up (the reward kinds); a refused attempt
// is retried after its back-off, on the wall clock. One request whose attempts all fail takes at
// most three attempts of 30 s and 9.997 s of waits: the landing comes within that.
TEST_F(OnlineStartTests, AGameServerThatTakesNoConnectionDoesNotHoldTheLandingPastTheRequestTimeouts) {
    // The timed-out requests are logged.
    TestSupport::ExpectLoggedErrors expected("Request Timeout");
    ClientTests::GameServerSettings settings("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/");
    const auto wall = std::chrono::steady_clock::now();
    const double landed = LandOnStartScreen(1.0e6, std::chrono::seconds(100));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    ASSERT_GE(landed, 0.0) << "no landing within 100 s";
    std::printf("landed after %.1f s of wall time\n", seconds);
    EXPECT_FALSE(UsesBuiltInCatalogues()) << "the blueprint clients are the gateway's";
    EXPECT_TRUE(container->Resolve<Backend::Vantor::IOfflineModeChecker>()->IsOfflineMode());
}

}  // namespace
