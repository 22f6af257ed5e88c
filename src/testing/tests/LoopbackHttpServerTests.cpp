// The tests' HTTP server: which endpoint answers a request, an interceptor answering in an
// endpoint's place (as a test's fault does), and the record of what it was sent.
#include "testing/server/LoopbackHttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Brask::Tezra::Testing::Server::HttpAnswer;
using Brask::Tezra::Testing::Server::HttpRequest;
using Brask::Tezra::Testing::Server::LoopbackHttpServer;

HttpAnswer Says(const std::string& body) { return {200, body, "text/plain"}; }

// Returns the status and the body as one string, so that a single comparison checks both.
std::string Get(LoopbackHttpServer& server, const std::string& target) {
    httplib::Client client("127.0.0.1", server.Port());
    auto result = client.Get(target);
    return result ? std::to_string(result->status) + " " + result->body : "no answer";
}

TEST(LoopbackHttpServerTest, TheExactLineThenThePathThenTheLongestPrefixThenTheFallbackAnswer) {
    LoopbackHttpServer server;
    server.Answer("GET /a?x=1", [](const HttpRequest&) { return Says("exact"); });
    server.Answer("GET /a", [](const HttpRequest&) { return Says("path"); });
    server.AnswerPrefix("GET /b/", [](const HttpRequest&) { return Says("short prefix"); });
    server.AnswerPrefix("GET /b/c/", [](const HttpRequest&) { return Says("long prefix"); });
    server.SetFallback([](const HttpRequest& request) { return HttpAnswer{404, "none for " + request.Path}; });
    struct Case {
        const char* target;
        const char* answer;
    };
    // Several targets fit more than one rule. "/a?x=1" fits the exact line and the path, and the
    // exact line wins; "/b/c/d?y=1" starts with both prefixes, and the longer wins. "/c" fits none
    // and reaches the fallback.
    const std::vector<Case> cases = {
        {"/a?x=1", "200 exact"},           {"/a?x=2", "200 path"},    {"/b/d", "200 short prefix"},
        {"/b/c/d?y=1", "200 long prefix"}, {"/c", "404 none for /c"},
    };
    for (const Case& c : cases) EXPECT_EQ(Get(server, c.target), c.answer) << c.target;
    // The record keeps the method and the full target, query included, in order of arrival.
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(std::string("GET ") + c.target);
    EXPECT_EQ(server.Lines(), expected);
}

TEST(LoopbackHttpServerTest, AnInterceptorAnswersInTheEndpointsPlaceUntilItAnswersNothingOrIsTakenAway) {
    LoopbackHttpServer server;
    server.Answer("GET /a", [](const HttpRequest&) { return Says("endpoint"); });
    int calls = 0;
    server.Intercept("GET /a", [&calls](const HttpRequest&) -> std::optional<HttpAnswer> {
        // The first request gets the 503; the second gets nothing from the interceptor, so the
        // endpoint answers. With the interceptor removed, the third request leaves calls at 2.
        if (++calls == 2) return std::nullopt;
        return HttpAnswer{503, "fault"};
    });
    EXPECT_EQ(Get(server, "/a?q=1"), "503 fault");
    EXPECT_EQ(Get(server, "/a"), "200 endpoint");
    server.Intercept("GET /a", nullptr);
    EXPECT_EQ(Get(server, "/a"), "200 endpoint");
    EXPECT_EQ(calls, 2);

    server.Intercept("*", [](const HttpRequest& request) -> std::optional<HttpAnswer> {
        // Query returns the decoded value, so "a%20b" arrives as "a b"; without a q the text would
        // end in "none".
        return HttpAnswer{500, "all down, " + request.Query("q").value_or("none")};
    });
    EXPECT_EQ(Get(server, "/a?q=a%20b"), "500 all down, a b");
    // All four requests are on record, those answered by an interceptor as well as those that
    // reached the endpoint.
    EXPECT_EQ(server.Requests().size(), 4u);
    server.ClearRequests();
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
