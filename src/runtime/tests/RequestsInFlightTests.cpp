/*
 * Drives an HttpClient over a handler that the test answers by hand, and reads the
 * RequestsInFlight() count after each step. A send that reaches the handler appends one completion
 * source to `sends`, so an index there is the order of arrival, and completing that source ends
 * the client's task.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/net/HttpMessageHandler.h"
#include "runtime/net/RequestsInFlight.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Runtime::Net {
namespace {

// Answers each request when the test says so.
class RequestsInFlightTestsHandler final : public HttpMessageHandler {
public:
    std::vector<TaskCompletionSource<ResponsePtr>> sends;
    // The task handed back stays open until the test completes the source just added, so the test
    // decides when and how a request ends.
    Task<ResponsePtr> SendAsync(std::shared_ptr<HttpRequestMessage>, CancellationToken) override {
        sends.emplace_back();
        return sends.back().Task();
    }
};

std::shared_ptr<HttpRequestMessage> RequestsInFlightTestsRequest() {
    return std::make_shared<HttpRequestMessage>(HttpMethod::Get(), Uri("http://127.0.0.1:9/"));
}

TEST(RequestsInFlight, ASendOfTheClientCountsFromItsStartUntilItHasEnded) {
    auto handler = std::make_shared<RequestsInFlightTestsHandler>();
    HttpClient client(handler);
    // Later expectations are offsets from this value, so the test does not need the count to start
    // at zero.
    const int32_t before = RequestsInFlight();

    Task<ResponsePtr> answered = client.SendAsync(RequestsInFlightTestsRequest());
    Task<ResponsePtr> failed = client.SendAsync(RequestsInFlightTestsRequest());
    EXPECT_EQ(RequestsInFlight(), before + 2);
    // The client's continuation runs inside SetResult, which is why the next line can expect the
    // task to be done without waiting.
    handler->sends[0].SetResult(std::make_shared<HttpResponseMessage>(HttpStatusCode::OK));
    ASSERT_TRUE(answered.IsCompletedSuccessfully());
    EXPECT_EQ(RequestsInFlight(), before + 1);
    handler->sends[1].SetException(std::make_exception_ptr(HttpRequestException("reset")));
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_NE(failed.Exception(), nullptr);
    EXPECT_EQ(RequestsInFlight(), before);

    // A send refused before it starts never counts.
    Task<ResponsePtr> relative =
        client.SendAsync(std::make_shared<HttpRequestMessage>(HttpMethod::Get(), Uri("x", UriKind::Relative)));
    EXPECT_TRUE(relative.IsFaulted());
    EXPECT_NE(relative.Exception(), nullptr);
    EXPECT_EQ(RequestsInFlight(), before);
    // A cancelled one counts until it has ended.
    Task<ResponsePtr> cancelled = client.SendAsync(RequestsInFlightTestsRequest());
    EXPECT_EQ(RequestsInFlight(), before + 1);
    // Index 2 is the third send to arrive: the relative address was refused before the handler saw
    // it and added no source.
    handler->sends[2].SetCanceled();
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_EQ(RequestsInFlight(), before);

    // A send without a time-out could wait for good: it never counts.
    client.SetTimeout(HttpClient::InfiniteTimeout());
    Task<ResponsePtr> forever = client.SendAsync(RequestsInFlightTestsRequest());
    EXPECT_EQ(RequestsInFlight(), before);
    handler->sends[3].SetResult(std::make_shared<HttpResponseMessage>(HttpStatusCode::OK));
    EXPECT_TRUE(forever.IsCompletedSuccessfully());
    EXPECT_EQ(RequestsInFlight(), before);
}

}  // namespace
}  // namespace Runtime::Net
