#include "commons/net/JsonClient.h"
#include "commons/net/JsonClientAsync.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HttpTestServer.h"
#include "HttpTestSupport.h"
#include "commons/data_access/DataAccessException.h"
#include "commons/net/ForbiddenException.h"
#include "commons/net/IResponse.h"
#include "commons/net/NotFoundException.h"
#include "commons/net/ServerException.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpMessage.h"
#include "engine/Debug.h"
#include "runtime/tasks/MainThreadDispatcher.h"

namespace Brask::Commons::System::Net::Http {
namespace {

using Testing::AwaitOnMain;
using Testing::LoopbackRequest;
using Testing::LoopbackResponse;
using Testing::LoopbackServer;

struct Reward {
    std::string Id;
    int32_t Amount = 0;
    std::optional<int32_t> Bonus;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Amount", s.Amount);
        v("Bonus", s.Bonus);
    }
};

struct RewardReply final : IResponse {
    std::string Id;
    std::shared_ptr<Runtime::Net::HttpResponseMessage> Response;

    std::shared_ptr<Runtime::Net::HttpResponseMessage> HttpResponseMessage() const override { return Response; }
    void SetHttpResponseMessage(std::shared_ptr<Runtime::Net::HttpResponseMessage> response) override {
        Response = std::move(response);
    }
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
    }
};

LoopbackResponse JsonClientTestsAnswer(int status, std::string body = {},
                                       std::string contentType = "application/json") {
    LoopbackResponse response;
    response.Status = status;
    if (!body.empty()) response.ContentType = std::move(contentType);
    response.Body = std::move(body);
    return response;
}

LoopbackResponse Route(const LoopbackRequest& request) {
    const std::string& path = request.Path;
    if (path == "/ping") return JsonClientTestsAnswer(request.Header("X-Ping-Status").empty() ? 200 : 503);
    if (path == "/api/v1/empty") return JsonClientTestsAnswer(204);
    if (path == "/api/v1/bytes")
        return JsonClientTestsAnswer(200, std::string("\0\xFF{not json", 12), "application/octet-stream");
    if (path == "/api/v1/reward") return JsonClientTestsAnswer(200, R"({"id":"red","AMOUNT":3,"Unknown":1})");
    if (path == "/api/v1/html404") return JsonClientTestsAnswer(404, "<html><body>gone</body></html>", "text/html");
    if (path == "/api/v1/null-arg")
        return JsonClientTestsAnswer(
            400, R"({"Exception":"ArgumentNullException","Message":"Name is missing","Parameter":"name"})");
    if (path == "/api/v1/bad-arg")
        return JsonClientTestsAnswer(400,
                                     R"({"Exception":"ArgumentException","Message":"Name is odd","Parameter":"name"})");
    if (path == "/api/v1/format")
        return JsonClientTestsAnswer(400, R"({"Exception":"FormatException","Message":"Not a date"})");
    if (path == "/api/v1/other-kind")
        return JsonClientTestsAnswer(400, R"({"Exception":"System.IO.FileNotFoundException","Message":"sneaky"})");
    if (path == "/api/v1/game-error")
        return JsonClientTestsAnswer(
            400, R"({"httpResponseCode":400,"errorCode":"BadArgument","message":"lower-case member"})");
    if (path == "/api/v1/unauthorized") return JsonClientTestsAnswer(401, R"({"Message":"who?"})");
    if (path == "/api/v1/forbidden") return JsonClientTestsAnswer(403, R"({"message":"banned"})");
    if (path == "/api/v1/conflict") return JsonClientTestsAnswer(409, R"({"Message":"name taken"})");
    if (path == "/api/v1/teapot") return JsonClientTestsAnswer(418, "short and stout", "text/plain");
    if (path == "/api/v1/bare") return JsonClientTestsAnswer(500, "{}");
    return JsonClientTestsAnswer(200, R"({"Id":"echo"})");
}

// Runs `call` and hands the error it raises, as E, to `check`.
template <class E>
void ExpectError(const std::function<void()>& call, const std::function<void(const E&)>& check) {
    try {
        call();
        ADD_FAILURE() << "nothing raised";
    } catch (const E& error) {
        check(error);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "unexpected error: " << Runtime::TypeNameOf(std::current_exception()) << ": " << error.what();
    }
}

class JsonClientTests : public ::testing::Test {
protected:
    JsonClientTests() : m_server(&Route) {
        m_httpClient = std::make_shared<Runtime::Net::HttpClient>();
        m_httpClient->SetBaseAddress(Runtime::Net::Uri(m_server.BaseUrl() + "/api/v1/"));
        m_client = std::make_shared<JsonClient>(m_httpClient, std::make_shared<Testing::WireJsonSerializer>(), "/ping");
    }

    LoopbackRequest LastRequest() const {
        const auto requests = m_server.Requests();
        return requests.empty() ? LoopbackRequest{} : requests.back();
    }

    LoopbackServer m_server;
    std::shared_ptr<Runtime::Net::HttpClient> m_httpClient;
    std::shared_ptr<JsonClient> m_client;
};

TEST_F(JsonClientTests, SuccessfulAnswersAreReadAsTheRequestedType) {
    // 204: the default value, the body unread.
    const Reward none = m_client->Get<Reward>("empty");
    EXPECT_EQ(none.Id, "");
    EXPECT_EQ(none.Amount, 0);
    EXPECT_EQ(m_client->Get<std::shared_ptr<Reward>>("empty"), nullptr);
    EXPECT_EQ(m_client->Get<int32_t>("empty"), 0);

    // A byte array is the body as it came.
    const auto bytes = m_client->Get<std::vector<uint8_t>>("bytes");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("\0\xFF{not json", 12));

    // Members match ignoring case; unknown members are dropped.
    const Reward reward = m_client->Get<Reward>("reward");
    EXPECT_EQ(reward.Id, "red");
    EXPECT_EQ(reward.Amount, 3);

    const RewardReply reply = m_client->Get<RewardReply>("reward");
    EXPECT_EQ(reply.Id, "red");
    ASSERT_NE(reply.Response, nullptr);
    EXPECT_EQ(reply.Response->StatusCodeValue(), 200);
    EXPECT_EQ(reply.Response->RequestMessage()->RequestUri()->AbsolutePath(), "/api/v1/reward");
    const auto shared = m_client->Get<std::shared_ptr<RewardReply>>("reward");
    ASSERT_NE(shared, nullptr);
    EXPECT_NE(shared->Response, nullptr);

    // The raw send checks nothing.
    const HttpResponsePtr raw = m_client->Send(RequestBuilder::Get("conflict"));
    EXPECT_EQ(raw->StatusCodeValue(), 409);
    EXPECT_EQ(raw->Content()->ReadAsString(), R"({"Message":"name taken"})");
}

// Collects the engine log while it lives; the sink may be called on any thread.
class LogLines {
public:
    LogLines() {
        m_previous = Engine::Debug::SetSink([this](Engine::LogType, std::string_view message, std::string_view) {
            std::lock_guard lock(m_mutex);
            m_lines.emplace_back(message);
        });
    }
    ~LogLines() { Engine::Debug::SetSink(m_previous); }
    std::vector<std::string> Lines() {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    Engine::Debug::Sink m_previous;
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

TEST_F(JsonClientTests, UnsuccessfulStatusesRaiseTheirErrors) {
    using Runtime::ArgumentException;
    LogLines log;
    auto get = [this](const char* path) { return [this, path] { m_client->Get<Reward>(path); }; };

    ExpectError<NotFoundException>(get("html404"),
                                   [](const NotFoundException& e) { EXPECT_EQ(e.Message(), "Not Found"); });
    ExpectError<Runtime::ArgumentNullException>(get("null-arg"), [](const Runtime::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "name");
        EXPECT_EQ(e.Message(), "Name is missing");
    });
    ExpectError<ArgumentException>(get("bad-arg"), [](const ArgumentException& e) {
        EXPECT_STREQ(e.TypeName(), "ArgumentException");
        EXPECT_EQ(e.ParamName(), "name");
        EXPECT_EQ(e.Message(), "Name is odd");
    });
    ExpectError<Runtime::FormatException>(
        get("format"), [](const Runtime::FormatException& e) { EXPECT_EQ(e.Message(), "Not a date"); });
    // A kind outside the four is never made from its name.
    ExpectError<Runtime::InvalidOperationException>(get("other-kind"), [](const Runtime::InvalidOperationException& e) {
        EXPECT_STREQ(e.TypeName(), "InvalidOperationException");
        EXPECT_EQ(e.Message(), "sneaky");
    });
    ExpectError<Runtime::InvalidOperationException>(get("game-error"), [](const Runtime::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "lower-case member");
    });
    ExpectError<Runtime::UnauthorizedAccessException>(
        get("unauthorized"), [](const Runtime::UnauthorizedAccessException& e) {
            EXPECT_EQ(e.Message(), Runtime::UnauthorizedAccessException().Message());
        });
    ExpectError<Security::ForbiddenException>(
        get("forbidden"), [](const Security::ForbiddenException& e) { EXPECT_EQ(e.Message(), "banned"); });
    ExpectError<DataAccess::DataAccessException>(get("conflict"), [](const DataAccess::DataAccessException& e) {
        EXPECT_EQ(e.Message(), DataAccess::DataAccessException().Message());
    });
    ExpectError<ServerException>(get("teapot"), [](const ServerException& e) {
        EXPECT_EQ(e.Message(), "I'm a teapot");
        ASSERT_NE(e.HttpResponseMessage(), nullptr);
        EXPECT_EQ(e.HttpResponseMessage()->StatusCodeValue(), 418);
        EXPECT_EQ(e.HttpResponseMessage()->Content()->ReadAsString(), "short and stout");
    });
    ExpectError<ServerException>(get("bare"), [](const ServerException& e) {
        EXPECT_EQ(e.Message(), ServerException("").Message()) << "no message of its own";
        EXPECT_EQ(e.HttpResponseMessage()->StatusCodeValue(), 500);
    });

    // The unreadable bodies are noted, without their content.
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("404"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("418"), std::string::npos) << lines[1];
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("gone"), std::string::npos) << line;
        EXPECT_EQ(line.find("stout"), std::string::npos) << line;
    }
}

TEST_F(JsonClientTests, BodiesAreUtf8JsonAndBodyObjectsGoAsTheyAre) {
    m_client->Post<Reward>("echo", Reward{"caf\xC3\xA9", 3, std::nullopt});
    LoopbackRequest sent = LastRequest();
    EXPECT_EQ(sent.Method, "POST");
    EXPECT_EQ(sent.Body, "{\"Id\":\"caf\xC3\xA9\",\"Amount\":3}");
    EXPECT_EQ(sent.HeaderValues("Content-Type"), std::vector<std::string>{"application/json"});
    EXPECT_EQ(sent.Header("Accept"), "application/json");

    WebRequest request = RequestBuilder::Put("echo", {}, Runtime::CancellationToken::None());
    auto csv = std::make_shared<Runtime::Net::HttpContent>(std::vector<uint8_t>{'a', ',', 'b'});
    csv->Headers().Add("Content-Type", "text/csv");
    request.Content = csv;
    request.Headers.insert_or_assign("X-Trace", "t-1");
    m_client->Send<Reward>(std::move(request));
    sent = LastRequest();
    EXPECT_EQ(sent.Method, "PUT");
    EXPECT_EQ(sent.Body, "a,b");
    EXPECT_EQ(sent.HeaderValues("Content-Type"), std::vector<std::string>{"text/csv"});
    EXPECT_EQ(sent.Header("X-Trace"), "t-1");

    m_client->Delete<Reward>("echo");
    EXPECT_EQ(LastRequest().Method, "DELETE");
    EXPECT_TRUE(LastRequest().Body.empty());
}

TEST_F(JsonClientTests, RelativePathsJoinTheBasePathWhileTheProbeHitsTheHostRoot) {
    m_client->Get<Reward>("game/1/seasonpass/quests/claim");
    EXPECT_EQ(LastRequest().Target, "/api/v1/game/1/seasonpass/quests/claim");

    EXPECT_TRUE(m_client->IsHealthy());
    EXPECT_EQ(LastRequest().Target, "/ping");
    m_client->SetDefaultRequestHeader("X-Ping-Status", {"fail"});
    EXPECT_FALSE(AwaitOnMain(m_client->IsHealthyAsync()));
    EXPECT_EQ(LastRequest().Target, "/ping");
    EXPECT_EQ(LastRequest().Header("Accept"), "application/json") << "default headers reach the probe too";
}

TEST_F(JsonClientTests, AsynchronousCallsResumeTheCallerOnTheMainThread) {
    auto call = [](std::shared_ptr<IHttpClientAsync> client) -> Runtime::Task<bool> {
        Reward reward = co_await client->GetAsync<Reward>("reward");
        co_return reward.Id == "red" && Runtime::MainThreadDispatcher::IsMainThread();
    };
    EXPECT_TRUE(AwaitOnMain(call(m_client)));
}

TEST_F(JsonClientTests, AddressesAndCredentialsAreChecked) {
    WebRequest missing;
    ExpectError<Runtime::ArgumentNullException>(
        [&] { m_client->Send(missing); },
        [](const Runtime::ArgumentNullException& e) { EXPECT_EQ(e.ParamName(), "Uri"); });
    ExpectError<Runtime::ArgumentException>([this] { m_client->Get<Reward>(""); },
                                            [](const Runtime::ArgumentException& e) {
                                                EXPECT_EQ(e.Message(), "Uri cannot be empty.");
                                                EXPECT_EQ(e.ParamName(), "Uri");
                                            });
    EXPECT_THROW(m_client->Get<Reward>("bad\r\npath"), Runtime::Net::UriFormatException);

    m_client->SetAuthenticationHeader("Bearer", "first");
    m_client->SetAuthenticationHeader("Bearer", "second");
    ExpectError<Runtime::ArgumentException>(
        [this] { m_client->SetAuthenticationHeader("Bearer", ""); },
        [](const Runtime::ArgumentException& e) { EXPECT_EQ(e.ParamName(), "credentials"); });
    ExpectError<Runtime::ArgumentException>(
        [this] { m_client->SetAuthenticationHeader("", "third"); },
        [](const Runtime::ArgumentException& e) { EXPECT_EQ(e.ParamName(), "scheme"); });
    m_client->Get<Reward>("echo");
    EXPECT_EQ(LastRequest().HeaderValues("Authorization"), std::vector<std::string>{"Bearer second"});
}

TEST_F(JsonClientTests, DisposingTheClientEndsThePlatformClient) {
    m_client->Dispose();
    EXPECT_THROW(m_client->Get<Reward>("echo"), Runtime::ObjectDisposedException);
    EXPECT_THROW(m_client->Send(RequestBuilder::Get("echo")), Runtime::ObjectDisposedException);
}

}  // namespace
}  // namespace Brask::Commons::System::Net::Http
