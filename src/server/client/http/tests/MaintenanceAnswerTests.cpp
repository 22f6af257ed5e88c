#include <gtest/gtest.h>

#include <memory>

#include "runtime/net/HttpMessage.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/http/MessageHandlers.h"
#include "server/client/http/tests/GatewayTestSupport.h"

namespace Brask::Tezra::Online::Testing {
namespace {

// A maintenance handling that ends only when the test lets it: the popup the player has not closed.
class HeldErrorHandler final : public IDetailedErrorResponseHandler {
public:
    Runtime::Task<void> ShowErrorAsync(DetailedErrorResponse response, bool) override {
        ++shown;
        code = response.errorCode;
        return closed.Task();
    }
    bool IsServerMaintenanceError(const DetailedErrorResponse& response) override {
        return response.errorCode == ErrorCode::ServerMaintenance;
    }
    Runtime::TaskCompletionSource<void> closed;
    int shown = 0;
    ErrorCode code = ErrorCode::BadArgument;
};

class Answering final : public Runtime::Net::HttpMessageHandler {
public:
    explicit Answering(int status) : m_status(status) {}
    Runtime::Task<std::shared_ptr<Runtime::Net::HttpResponseMessage>> SendAsync(
        std::shared_ptr<Runtime::Net::HttpRequestMessage>, Runtime::CancellationToken) override {
        co_return std::make_shared<Runtime::Net::HttpResponseMessage>(
            static_cast<Runtime::Net::HttpStatusCode>(m_status));
    }

private:
    int m_status;
};

// A caller that blocks until the answer comes (a synchronous read on the main thread) must get the
// 503 while the maintenance popup is still up: the popup needs that thread to show and to close.
TEST(MaintenanceAnswer, The503GoesOnWhileTheMaintenanceHandlingIsStillOpen) {
    auto errors = std::make_shared<HeldErrorHandler>();
    auto configuration = std::make_shared<FakeConfigurationDataProvider<HttpConfiguration>>();
    for (const bool maintenanceMode : {true, false}) {
        configuration->Set([maintenanceMode](HttpConfiguration& c) { c.UseMaintenanceMode = maintenanceMode; });
        Frameworks::Net::Http::MaintenanceRequestHandler handler(std::make_shared<Answering>(503), errors,
                                                                 configuration);
        auto request = std::make_shared<Runtime::Net::HttpRequestMessage>();
        auto answer = handler.SendAsync(request, Runtime::CancellationToken());
        ASSERT_TRUE(answer.IsCompleted()) << maintenanceMode;
        EXPECT_EQ(answer.Result()->StatusCodeValue(), 503) << maintenanceMode;
    }
    EXPECT_EQ(errors->shown, 1) << "the maintenance handling starts once, in maintenance mode only";
    EXPECT_EQ(errors->code, ErrorCode::ServerMaintenance);
    errors->closed.SetResult();
}

}  // namespace
}  // namespace Brask::Tezra::Online::Testing
