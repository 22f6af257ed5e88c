/*
 * Checks that the version-compatibility proxy chooses between a local answer and a server request.
 * The fixture's scripted server supplies replies and logs request lines, while a switchable
 * offline query and a counting client provider expose which path the proxy took.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/tasks/Task.h"
#include "server/client/gateway/tests/GatewayClientTestSupport.h"
#include "server/client/status/VersionCompatibility.h"
#include "server/ports/backend/OfflineModeCheck.h"

namespace Brask::Tezra::Online {
namespace {

class SwitchableOffline final : public Backend::Vantor::IOfflineModeQuery {
public:
    bool IsOfflineMode() override { return offline; }
    // Starts offline, so a test of the online path must clear it before calling the proxy.
    bool offline = true;
};

class GatewayCompatibilityClient final : public IApiGatewayClientProvider<IVersionCompatibilityClient> {
public:
    explicit GatewayCompatibilityClient(std::shared_ptr<IVersionCompatibilityClient> client)
        : client(std::move(client)) {}
    std::shared_ptr<IVersionCompatibilityClient> GetClient() override {
        ++reads;
        return client;
    }
    std::shared_ptr<IVersionCompatibilityClient> client;
    // Counts client fetches, which shows whether the proxy reached for the gateway at all.
    int reads = 0;
};

class VersionCompatibilityTest : public ::testing::Test, public Gateway::Testing::GatewayFixture {};

TEST_F(VersionCompatibilityTest, OfflineTheProxyAnswersTrueWithoutARequestOnlineItAsksTheServer) {
    auto offline = std::make_shared<SwitchableOffline>();
    auto provider = std::make_shared<GatewayCompatibilityClient>(std::make_shared<VersionCompatibilityClient>(client));
    VersionCompatibilityClientProxy proxy(offline, provider);
    // The scripted "false" differs from the expected offline answer, so a true result cannot have
    // come from the server.
    server.Set("GET /game/1/version/compatibility", {200, "false"});

    EXPECT_TRUE(Finish(proxy.IsVersionCompatibleAsync(nullptr)));
    EXPECT_EQ(provider->reads, 0);
    EXPECT_TRUE(server.Lines().empty());

    // The same proxy is kept, so the mode has to be read on each call rather than stored at
    // construction.
    offline->offline = false;
    EXPECT_FALSE(Finish(proxy.IsVersionCompatibleAsync(nullptr)));
    server.Set("GET /game/1/version/compatibility", {200, "true"});
    EXPECT_TRUE(Finish(proxy.IsVersionCompatibleAsync(std::make_shared<Runtime::CancellationTokenSource>())));
    EXPECT_EQ(server.Lines(),
              (std::vector<std::string>{"GET /game/1/version/compatibility", "GET /game/1/version/compatibility"}));
    // One fetch per online call: a proxy that kept its first client would leave this at 1.
    EXPECT_EQ(provider->reads, 2);
}

TEST_F(VersionCompatibilityTest, AServerErrorReachesTheCaller) {
    auto offline = std::make_shared<SwitchableOffline>();
    offline->offline = false;
    VersionCompatibilityClientProxy proxy(
        offline, std::make_shared<GatewayCompatibilityClient>(std::make_shared<VersionCompatibilityClient>(client)));
    // An error status must surface as an exception, not pass for an "incompatible" answer.
    server.Set("GET /game/1/version/compatibility", {400, R"({"ErrorCode":1})"});
    EXPECT_ANY_THROW(Finish(proxy.IsVersionCompatibleAsync(nullptr)));
}

}  // namespace
}  // namespace Brask::Tezra::Online
