/*
 * Tests a blocking adapter over an asynchronous HTTP client, the builders of the requests it
 * takes, and the health probe of a JSON client. The adapter's calls end in a recording client,
 * which logs each request and whether the call came on a pool thread, then completes at once with
 * a default value or a stored failure. The tests read that log back after the calls return. The
 * probe test uses a real client instead, aimed at a port whose server has already gone.
 */
#include "commons/net/HttpClientAdapter.h"
#include "commons/net/RequestBuilder.h"
#include "commons/net/WebRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "HttpTestServer.h"
#include "HttpTestSupport.h"
#include "commons/net/JsonClient.h"
#include "commons/net/NotFoundException.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/net/HttpMessageHandler.h"
#include "runtime/tasks/ThreadPool.h"

namespace Brask::Commons::System::Net::Http {
namespace {

// Answers every call at once, or fails it with Failure; records what it saw.
class RecordingClient final : public IHttpClientAsync {
public:
    using IHttpClientAsync::SendAsync;

    std::shared_ptr<Runtime::Net::HttpClient> BaseClient() const override { return nullptr; }
    Runtime::Task<HttpResponsePtr> SendAsync(WebRequest request) override {
        Record(request);
        if (Failure) return Runtime::FromException<HttpResponsePtr>(Failure);
        return Runtime::FromResult(std::make_shared<Runtime::Net::HttpResponseMessage>());
    }
    Runtime::Task<std::any> SendAsync(WebRequest request, ResponseType responseType) override {
        Record(request);
        if (Failure) return Runtime::FromException<std::any>(Failure);
        // The default of the requested type travels back as an any, which is how Get<int32_t>
        // gives 0 and Post<std::string> gives "" in the adapter test.
        return Runtime::FromResult(responseType.DefaultValue());
    }
    void SetAuthenticationHeader(std::string, std::string) override {}
    void SetDefaultRequestHeader(std::string, std::vector<std::string>) override {}
    Runtime::Task<bool> IsHealthyAsync() override { return Runtime::FromResult(true); }
    void Dispose() override { Disposed = true; }

    // Runs on the thread that makes the call, so the pool check has to happen here and not in the
    // test body. Both vectors grow under one lock, which keeps index i of each about the same
    // call.
    void Record(const WebRequest& request) {
        std::lock_guard lock(m_mutex);
        m_sent.push_back(request);
        m_onPool.push_back(Runtime::IsPoolThread());
    }
    std::vector<WebRequest> Sent() {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    std::vector<bool> OnPool() {
        std::lock_guard lock(m_mutex);
        return m_onPool;
    }

    // Null means success. The adapter test sets it between two blocking calls, when no call is
    // running that could read it.
    std::exception_ptr Failure;
    bool Disposed = false;

private:
    std::mutex m_mutex;
    std::vector<WebRequest> m_sent;
    std::vector<bool> m_onPool;
};

TEST(HttpRequestBuilderTests, RequestsAreBuiltAsDescribed) {
    const WebRequest byHand;
    EXPECT_TRUE(byHand.Headers.empty());
    EXPECT_FALSE(byHand.CancellationToken.CanBeCanceled());
    EXPECT_FALSE(byHand.Content.HasValue());
    EXPECT_FALSE(byHand.Uri.has_value());

    const WebRequest get = RequestBuilder::Get("a");
    // Leaving the token out must equal passing None, field by field.
    const WebRequest getWithToken = RequestBuilder::Get("a", Runtime::CancellationToken::None());
    EXPECT_EQ(get.Uri, getWithToken.Uri);
    EXPECT_EQ(get.Method, getWithToken.Method);
    EXPECT_EQ(get.CancellationToken, getWithToken.CancellationToken);
    EXPECT_EQ(get.Method, Runtime::Net::HttpMethod::Get());

    Runtime::CancellationTokenSource source;
    const WebRequest post = RequestBuilder::Post("b", std::string("body"), source.Token());
    EXPECT_EQ(post.Method, Runtime::Net::HttpMethod::Post());
    EXPECT_TRUE(post.Content.HasValue());
    EXPECT_EQ(post.CancellationToken, source.Token());
    EXPECT_EQ(RequestBuilder::Put("c", {}, {}).Method, Runtime::Net::HttpMethod::Put());
    // A null body counts as no content at all, not as content that holds a null.
    EXPECT_FALSE(RequestBuilder::Put("c", nullptr, {}).Content.HasValue());
    EXPECT_EQ(RequestBuilder::Delete("d", {}).Method, Runtime::Net::HttpMethod::Delete());
}

TEST(HttpClientAdapterTests, BlockingCallsRunOnThePoolAndRaiseTheWrappedErrorItself) {
    auto wrapped = std::make_shared<RecordingClient>();
    HttpClientAdapter adapter(wrapped);

    EXPECT_EQ(adapter.Get<int32_t>("first"), 0);
    EXPECT_EQ(adapter.Post<std::string>("second", 5), "");
    // From here on the calls fail. They still reach the log, because Record runs before Failure is
    // looked at, so two successes and two failures make the four entries checked below.
    wrapped->Failure = std::make_exception_ptr(NotFoundException("no such quest"));
    try {
        // The handler below names the concrete type: an AggregateException around the error would
        // slip past it and fail the test.
        adapter.Get<int32_t>("third");
        ADD_FAILURE() << "nothing raised";
    } catch (const NotFoundException& error) {
        EXPECT_EQ(error.Message(), "no such quest");
    }
    EXPECT_THROW(adapter.Send(RequestBuilder::Get("fourth")), NotFoundException);

    const auto sent = wrapped->Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(*sent[0].Uri, "first");
    EXPECT_EQ(sent[1].Method, Runtime::Net::HttpMethod::Post());
    EXPECT_TRUE(sent[1].Content.HasValue());
    EXPECT_EQ(wrapped->OnPool(), (std::vector<bool>{true, true, true, true}));

    adapter.Dispose();
    EXPECT_TRUE(wrapped->Disposed);
}

TEST(HttpClientAdapterTests, AProbeThatCannotBeSentRaisesThePoolsAggregate) {
    int closedPort = 0;
    {
        // The server lives for this block only. Its port was just in use and has no listener after
        // the closing brace, so a connection to it is refused.
        Testing::LoopbackServer gone([](const Testing::LoopbackRequest&) { return Testing::LoopbackResponse{}; });
        closedPort = gone.Port();
    }
    auto httpClient = std::make_shared<Runtime::Net::HttpClient>();
    httpClient->SetBaseAddress(Runtime::Net::Uri("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
    JsonClient client(httpClient, std::make_shared<Testing::WireJsonSerializer>(), "/ping");

    try {
        // The blocking probe lets the aggregate through with its one inner error, whereas the
        // adapter's blocking calls raise the inner error itself.
        client.IsHealthy();
        ADD_FAILURE() << "nothing raised";
    } catch (const Runtime::AggregateException& error) {
        ASSERT_EQ(error.InnerExceptions().size(), 1u);
        Runtime::Testing::ExpectErrorOf<Runtime::Net::HttpRequestException>(
            error.InnerExceptions().front(), [](const Runtime::Net::HttpRequestException&) {});
    }
    // The same failure awaited: AwaitOnMain rethrows the first inner exception, so no aggregate
    // shows.
    EXPECT_THROW(Testing::AwaitOnMain(client.IsHealthyAsync()), Runtime::Net::HttpRequestException);
}

}  // namespace
}  // namespace Brask::Commons::System::Net::Http
