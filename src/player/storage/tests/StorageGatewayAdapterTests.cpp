// The storage's view of the game server's storage gateway and session service: the public data of
// the asked players, each request's error code, and a request that raises read as the server being
// unreachable; the connectivity check pings the gateway first and the session service only then.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "player/storage/StorageNeighbours.h"
#include "player/storage/UserPublicDataProvider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/client/rest/PlayerServices.h"

namespace Brask::Tezra::Player::Storage {
namespace {

using PublicResponse = StorageGateway::Common::Http::GetPublicPlayerDataResponse;

// Builds an already completed task, so the tests can read a result right after the call. A present
// body fills Response and the error argument is ignored; an empty one fills Error with the given
// code instead.
template <class T>
Online::RestTask<T> Answer(std::optional<T> body, Online::ErrorCode error) {
    Online::HttpResponse<T> response;
    if (body) {
        response.Response = std::move(*body);
    } else {
        Online::DetailedErrorResponse detail;
        detail.errorCode = error;
        response.Error = detail;
    }
    return BraskTask<Online::HttpResponse<T>>::FromResult(std::move(response));
}

// A gateway steered through its fields: an empty publicData or pingBody becomes an error answer,
// while raises makes the data request throw from the call itself, before any task exists.
class RecordingGateway final : public Online::IStorageGatewayService {
public:
    Online::RestTask<PublicResponse> GetPublicDataForPlayers(
        const StorageGateway::Common::Http::GetPublicPlayerDataRequest& request) override {
        // Recorded before the throw, so the asked ids are kept for a request that raises too.
        asked = request.PlayerIds;
        if (raises) throw Runtime::InvalidOperationException("no route");
        return Answer(publicData, Online::ErrorCode::NotFound);
    }
    Online::RestTask<std::string> Ping() override {
        ++pings;
        // Differs from the TokenExpired of RecordingSessions, so a failed check shows which of the
        // two pings it came from.
        return Answer(pingBody, Online::ErrorCode::InternalServerError);
    }

    std::optional<PublicResponse> publicData;
    std::optional<std::string> pingBody;
    bool raises = false;
    std::vector<std::string> asked;
    int pings = 0;
};

class RecordingSessions final : public Online::IBackendSessionService {
public:
    Online::RestTask<std::string> Ping() override {
        ++pings;
        return Answer(pingBody, Online::ErrorCode::TokenExpired);
    }
    std::optional<std::string> pingBody;
    int pings = 0;
};

// GoogleTest builds a new fixture for each test, so bodies start empty and counters at zero. The
// fakes are held by their concrete types because the tests change their fields after the adapter
// has been built over them.
struct StorageGatewayAdapterTests : ::testing::Test {
    std::shared_ptr<RecordingGateway> gateway = std::make_shared<RecordingGateway>();
    std::shared_ptr<RecordingSessions> sessions = std::make_shared<RecordingSessions>();
    std::shared_ptr<IStorageGatewayService> adapter = MakeGameServerStorageGateway(gateway, sessions);
};

TEST_F(StorageGatewayAdapterTests, PublicDataComesBackByPlayerAndEveryFailureCarriesItsCode) {
    PublicResponse found;
    found.PlayerIdToDataDict = {{"p1", "{\"a\":1}"}, {"p2", "{}"}};
    gateway->publicData = found;
    Runtime::Task<GatewayResponse> answered = adapter->GetPublicDataForPlayers({"p1", "p2"});
    ASSERT_TRUE(answered.IsCompletedSuccessfully());
    GatewayResponse response = answered.Result();
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.PlayerIdToDataDict, found.PlayerIdToDataDict);
    EXPECT_EQ(gateway->asked, (std::vector<std::string>{"p1", "p2"}));

    struct Case {
        const char* name;
        bool raises;
        int32_t code;
    };
    // Both failures must arrive as a completed task holding a failed response, not as a faulted
    // task. The error answer keeps the server's NotFound; the exception brings no server code and
    // becomes ServerUnreachable.
    for (const Case& c : {Case{"an error answer", false, static_cast<int32_t>(Online::ErrorCode::NotFound)},
                          Case{"a request that raises", true, GatewayResponse::ServerUnreachable}}) {
        // Without this the answer set above would still be served in the first case.
        gateway->publicData.reset();
        gateway->raises = c.raises;
        Runtime::Task<GatewayResponse> failed = adapter->GetPublicDataForPlayers({"p3"});
        ASSERT_TRUE(failed.IsCompletedSuccessfully()) << c.name;
        EXPECT_FALSE(failed.Result().IsSuccess()) << c.name;
        EXPECT_EQ(failed.Result().ErrorCode, c.code) << c.name;
        EXPECT_TRUE(failed.Result().PlayerIdToDataDict.empty()) << c.name;
    }
}

TEST_F(StorageGatewayAdapterTests, TheConnectivityCheckPingsTheSessionServiceOnlyAfterTheGatewayAnswers) {
    PublicDataProviderUsingTezraServer provider(adapter);
    struct Case {
        const char* name;
        bool gatewayUp, sessionUp;
        std::optional<int32_t> code;
        int sessionPings;
    };
    // The first row keeps the session service up yet expects zero pings, so a check that pinged
    // both services would fail on the count even with the right code. An empty code stands for
    // success.
    const Case cases[] = {
        {"gateway down", false, true, static_cast<int32_t>(Online::ErrorCode::InternalServerError), 0},
        {"session down", true, false, static_cast<int32_t>(Online::ErrorCode::TokenExpired), 1},
        {"both up", true, true, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        gateway->pingBody = c.gatewayUp ? std::optional<std::string>("pong") : std::nullopt;
        sessions->pingBody = c.sessionUp ? std::optional<std::string>("pong") : std::nullopt;
        // The fakes live through all three rows, so the count is cleared to measure one check at a
        // time; otherwise the last row would see 2 pings instead of 1.
        sessions->pings = 0;
        Runtime::Task<GatewayResponse> checked = provider.CheckConnectivity();
        ASSERT_TRUE(checked.IsCompletedSuccessfully()) << c.name;
        EXPECT_EQ(checked.Result().ErrorCode, c.code) << c.name;
        EXPECT_EQ(sessions->pings, c.sessionPings) << c.name;
    }
}

// A null service is rejected while the object is being made, not at the first request through it.
TEST_F(StorageGatewayAdapterTests, AMissingServiceIsRefusedAtOnce) {
    EXPECT_THROW(MakeGameServerStorageGateway(nullptr, sessions), Runtime::ArgumentNullException);
    EXPECT_THROW(MakeGameServerStorageGateway(gateway, nullptr), Runtime::ArgumentNullException);
    EXPECT_THROW(MakeClientVersionInformation(nullptr), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::Player::Storage
