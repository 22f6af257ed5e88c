/*
 * Checks how service addresses are built from the deployment settings and which base addresses
 * those settings accept. DeploymentAddresses holds process-wide state: the fixture sets known
 * addresses before a test and resets them afterwards, and the endpoints follow the latest accepted
 * Set. The address tests compare whole strings, so separators count. The acceptance tests go
 * through Set or Check and look at the exception, its message and its parameter name.
 */
#include "player/config/TezraUrlConfiguration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/DeploymentAddresses.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Configuration {
namespace {

class StoredEnvironment final : public Bootstrap::Environments::IEnvironmentDataStorage {
public:
    void SetEnvironment(std::string environment) override { value = std::move(environment); }
    std::string GetEnvironment() override { return value; }
    // Starts with a value different from the forced one used below, so the test can tell which
    // source answered.
    std::string value = "stage";
};

class TezraUrlConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeploymentAddresses addresses;
        addresses.GameServerBase = "https://game.example.test/";
        addresses.VantorAddress = "https://services.example.test";
        DeploymentAddresses::Set(addresses);
    }
    void TearDown() override {
        // Both the addresses and the located service are shared by the whole process; anything
        // left here would still be in place for the next test.
        DeploymentAddresses::Set({});
        ::ServiceLocator<Bootstrap::Environments::IEnvironmentDataStorage>::SetService(nullptr);
    }
    // Constructed before SetUp runs, so it cannot have picked up the test addresses in its
    // constructor; it has to look them up when called.
    TezraUrlConfiguration urls;
};

TEST_F(TezraUrlConfigurationTest, AddressesAreTheEndpointAndThePartsJoinedInOnePass) {
    struct Case {
        std::vector<std::string> parts;
        std::string path;
    };
    // The expected paths fit a join with slashes followed by a single pass that shortens double
    // slashes. An empty part between a and b joins to a//b and becomes a/b; two empty parts join
    // to a///b, where one pair shrinks and a//b is left. An empty last part leaves a trailing
    // slash, and no parts at all leave just the endpoint.
    const std::vector<Case> cases = {
        {{"1/clans"}, "1/clans"},
        {{"1/clans", "id-7", "info"}, "1/clans/id-7/info"},
        {{"1/clans", "id-7", ""}, "1/clans/id-7/"},
        {{"a", "", "b"}, "a/b"},
        {{"a", "", "", "b"}, "a//b"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(urls.CreateGameUrl(c.parts), "https://game.example.test/game/" + c.path);
        EXPECT_EQ(urls.CreateChatUrl(c.parts), "https://game.example.test/chat/" + c.path);
    }
    EXPECT_EQ(urls.CreatePrivateGameUrl({"1", "x"}), "https://game.example.test/private/game/1/x");
    EXPECT_EQ(urls.CreatePrivateMatchmakingUrl({"1"}), "https://game.example.test/private/matchmaking/1");
    EXPECT_EQ(urls.CreateMatchmakingUrl({"1"}), "https://game.example.test/matchmaking/1");
    EXPECT_EQ(urls.CreateStorageGatewayUrl({"2", "public"}), "https://game.example.test/storage-gateway/2/public");
    EXPECT_EQ(TezraUrlConfiguration::GetPrivateServerEndPoint("chat"),
              TezraUrlConfiguration::GetServerEndPoint("chat"));
    EXPECT_EQ(urls.GetBaseEndpoint(true), urls.GetBaseEndpoint(false));
}

TEST_F(TezraUrlConfigurationTest, BackendServiceAddressesTakeNoSeparatorOfTheirOwn) {
    // This base has no trailing slash and none is added. A caller gets one by passing an empty
    // first part, which joins with session to /session; session alone runs straight into the host
    // name.
    EXPECT_EQ(urls.CreateVantorUrl({"", "session"}), "https://services.example.test/session");
    EXPECT_EQ(urls.CreateVantorUrl({"session"}),
              "https://services.example.test"
              "session");
}

TEST_F(TezraUrlConfigurationTest, AForcedEnvironmentWinsOverTheStoredOne) {
    auto storage = std::make_shared<StoredEnvironment>();
    ::ServiceLocator<Bootstrap::Environments::IEnvironmentDataStorage>::SetService(storage);
    EXPECT_EQ(urls.GetEnvironment(), "stage");
    // The storage still holds the stage value, so this shows precedence and not a changed stored
    // value.
    urls.ForceEnvironment = "dev";
    EXPECT_EQ(urls.GetEnvironment(), "dev");
}

TEST_F(TezraUrlConfigurationTest, OnlyHttpsOrExplicitlyAllowedLoopbackHttpIsAccepted) {
    struct Case {
        const char* address;
        bool allowLoopback;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"https://game.example.test:9000/", false, true},
        {"http://game.example.test:9000/", false, false},
        {"http://game.example.test:9000/", true, false},
        {"http://127.0.0.1:9000/", false, false},
        {"http://127.0.0.1:9000/", true, true},
        {"http://localhost/", true, true},
        {"http://[::1]:8080/", true, true},
        {"http://localhost.example.test/", true, false},
        {"http://127.0.0.1.example.test/", true, false},
        {"http://127.example.test:9000/", true, false},
        {"http://127.0.0.256/", true, false},
        {"http://127.1.2.3/", true, true},
        {"http://user@127.0.0.1/", true, false},
        {"ftp://game.example.test/", true, false},
        {"https:///", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        DeploymentAddresses addresses;
        addresses.GameServerBase = c.address;
        addresses.AllowPlainHttpToLoopback = c.allowLoopback;
        if (c.accepted) {
            EXPECT_NO_THROW(DeploymentAddresses::Set(addresses)) << c.address;
            // The accepted addresses in the table all end in a slash, so the service name follows
            // them directly.
            EXPECT_EQ(urls.GameEndpoint(), std::string(c.address) + "game/");
        } else {
            EXPECT_THROW(DeploymentAddresses::Set(addresses), Runtime::ArgumentException) << c.address;
        }
    }
}

// A refusal names the reason that applies: plain http to a loopback host is refused because the
// settings (the environment's, always) do not allow plain http, not because the host is remote.
TEST_F(TezraUrlConfigurationTest, ARefusalNamesItsReason) {
    struct Case {
        const char* address;
        bool allowLoopback;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:9/", false, "which these settings do not allow"},
        {"http://localhost/", false, "which these settings do not allow"},
        {"http://game.example.test/", false, "to a host that is not loopback"},
        {"http://game.example.test/", true, "to a host that is not loopback"},
        {"ftp://game.example.test/", true, "is not an https address"},
    };
    for (const Case& c : cases) {
        try {
            // Check is called directly because it takes the name of the setting, which must come
            // back as the parameter name of the exception.
            DeploymentAddresses::Check("TEZRA_GAME_SERVER_BASE", c.address, c.allowLoopback);
            ADD_FAILURE() << c.address << " was accepted";
        } catch (const Runtime::ArgumentException& error) {
            EXPECT_NE(error.Message().find(c.reason), std::string::npos) << c.address << ": " << error.Message();
            // The reverse check: a refusal for another reason must not also blame the host. The
            // conversion to a string makes this compare text; two character pointers would be
            // compared by address.
            if (std::string(c.reason) != "to a host that is not loopback") {
                EXPECT_EQ(error.Message().find("not loopback"), std::string::npos) << error.Message();
            }
            EXPECT_EQ(error.ParamName(), "TEZRA_GAME_SERVER_BASE");
        }
    }
}

// The built-in base names no game server: with it the client keeps its built-in catalogues.
TEST_F(TezraUrlConfigurationTest, OnlyABaseOtherThanTheBuiltInOneNamesAGameServer) {
    EXPECT_FALSE(DeploymentAddresses().NamesGameServer());
    DeploymentAddresses named;
    named.GameServerBase = "https://game.example.test/";
    EXPECT_TRUE(named.NamesGameServer());
    DeploymentAddresses otherServices;
    otherServices.VantorAddress = "https://services.example.test";
    EXPECT_FALSE(otherServices.NamesGameServer()) << "only the game server's base counts";
}

}  // namespace
}  // namespace Brask::Tezra::Configuration
