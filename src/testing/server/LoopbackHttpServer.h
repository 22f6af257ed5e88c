#pragma once
// An HTTP server on the loopback host for tests: it answers each request from the endpoint that
// matches it (an exact "METHOD /target" first, then "METHOD /path" without the query, then the
// longest matching path prefix, then the fallback), and records every request it was sent.
//
// A test may put an interceptor before an endpoint: it sees the request first and may answer in
// the endpoint's place (a stall, a reset, a wrong answer); when it answers nothing, the endpoint
// answers. Handlers run one at a time on the server's threads, so the state they keep needs no
// lock of its own; a handler must not call back into the server, but an interceptor may ask
// for the endpoints' answer (EndpointAnswer). An answer's hold and cut (a fault's, see
// Faults.h) run after that lock is let go, so they hold up their own request only.
//
// The server listens from construction to destruction on a port of its own, one request per
// connection, so stopping never waits for an idle connection; GoAway and ComeBack close and
// reopen that port.
//
// Connections are served by Workers threads: a held answer keeps one of them, so up to Workers - 1
// held answers leave a thread for the other requests, and with Workers held the others queue until
// a hold ends.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brask::Tezra::Testing::Server {

struct HttpRequest {
    std::string Method;
    // The path with its query, as sent.
    std::string Target;
    // The path alone.
    std::string Path;
    std::string Body;
    std::multimap<std::string, std::string> Headers;

    std::string Line() const { return Method + " " + Target; }
    // The first value of the header named `name` (any case), else the empty text.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
    std::vector<std::string> HeaderValues(const std::string& name) const;
    // The query parameter's value, percent-decoded; nullopt when absent.
    std::optional<std::string> Query(const std::string& name) const;
};

struct HttpAnswer {
    int Status = 200;
    std::string Body = "{}";
    std::string ContentType = "application/json";
    std::vector<std::pair<std::string, std::string>> Headers{};
    // Nothing is sent before this wait ends (the server's stop or GoAway ends it early).
    std::chrono::milliseconds Hold{0};
    // Sends only this many bytes of the body, then closes the connection: the body is shorter
    // than its declared length.
    std::optional<size_t> CutAfter{};
    // At the cut the connection is reset (a TCP reset: no orderly close) instead of closed.
    bool ResetAtCut = false;
};

using HttpHandler = std::function<HttpAnswer(const HttpRequest&)>;
using HttpInterceptor = std::function<std::optional<HttpAnswer>(const HttpRequest&)>;

class LoopbackHttpServer {
public:
    static constexpr int Workers = 32;

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>/".
    std::string BaseAddress() const;
    int Port() const { return m_port; }

    // `line` is "METHOD /target" (matched exactly, query included) or "METHOD /path" (matched on
    // the path alone). A later call replaces the endpoint.
    void Answer(const std::string& line, HttpHandler handler);
    // Every "METHOD /prefix..." not matched exactly; the longest prefix wins.
    void AnswerPrefix(const std::string& linePrefix, HttpHandler handler);
    void SetFallback(HttpHandler handler);
    // Put before every endpoint whose line or path line is `line` ("*" for every request);
    // nullptr takes it away.
    void Intercept(const std::string& line, HttpInterceptor interceptor);

    // The answer of the endpoints alone, past every interceptor.
    HttpAnswer EndpointAnswer(const HttpRequest& request);

    // Closes the port: connections are refused, held answers let go (their connections close
    // with nothing sent on them).
    void GoAway();
    // Listens on the same port again.
    void ComeBack();

    std::vector<HttpRequest> Requests() const;
    std::vector<std::string> Lines() const;
    void ClearRequests();

private:
    struct Listener;
    HttpAnswer Handle(const HttpRequest& request);
    void Listen(int port);
    void StopListening();
    // Waits `duration` or until the listener it was asked on has gone; false when it has.
    bool HeldFor(std::chrono::milliseconds duration, int generation);
    // Closes the connection of the request being answered, between the server's `localPort` and
    // the client's `remotePort`, with a TCP reset when `reset`; nothing more is sent on it.
    static void CloseConnection(int localPort, int remotePort, bool reset);

    mutable std::recursive_mutex m_mutex;
    std::map<std::string, HttpHandler> m_exact;
    std::map<std::string, HttpHandler> m_prefixes;
    std::map<std::string, HttpInterceptor> m_interceptors;
    HttpHandler m_fallback;
    std::vector<HttpRequest> m_requests;
    int m_port = 0;
    std::unique_ptr<Listener> m_listener;
    // Held answers wait on this; a new generation starts with each listener.
    std::mutex m_holdMutex;
    std::condition_variable m_holdEnded;
    int m_generation = 0;
};

}  // namespace Brask::Tezra::Testing::Server
