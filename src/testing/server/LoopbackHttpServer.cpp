#include "testing/server/LoopbackHttpServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Brask::Tezra::Testing::Server {

namespace {

// The HTTP library builds tables of its own on the first request it parses (function-local
// statics: the request line's methods among them). The library is built without the thread
// sanitizer, so the fast path of their guards is invisible to it: a worker parsing while the first
// one still holds its answer reads the table with no order the sanitizer knows of, and the pass
// stops on a race. The first parse of the process runs here instead, once, on a server of its own
// whose threads are joined before any server of the tests listens.
void ParseOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        httplib::Server server;
        server.Get("/", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
        const int port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) return;
        std::atomic<bool> ended{false};
        std::thread listener([&] {
            server.listen_after_bind();
            ended = true;
        });
        while (!server.is_running() && !ended) std::this_thread::yield();
        httplib::Client client("127.0.0.1", port);
        client.Get("/");
        server.stop();
        listener.join();
    });
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string PercentDecoded(const std::string& text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

// The server's end of the connection a request came on: the socket whose own port is the
// server's and whose peer's is the request's (the client's end, if in this process, has them the
// other way round).
int ConnectionOf(int localPort, int remotePort) {
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr) return -1;
    int found = -1;
    const int listed = ::dirfd(folder);
    while (dirent* entry = ::readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == listed) continue;
        sockaddr_in own{};
        sockaddr_in peer{};
        socklen_t ownLength = sizeof own;
        socklen_t peerLength = sizeof peer;
        if (::getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&own), &ownLength) != 0 ||
            own.sin_family != AF_INET ||
            ::getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
            continue;
        if (ntohs(own.sin_port) == localPort && ntohs(peer.sin_port) == remotePort) {
            found = static_cast<int>(fd);
            break;
        }
    }
    ::closedir(folder);
    return found;
}

}  // namespace

// The connection is closed under the HTTP library, which goes on to write into, shut down and
// close a placeholder on the same descriptor (/dev/null, which takes no socket call): the
// descriptor stays the library's, nothing more reaches the client. With `reset`, lingering is off
// first, so the close sends a TCP reset instead of an orderly end.
void LoopbackHttpServer::CloseConnection(int localPort, int remotePort, bool reset) {
    const int connection = ConnectionOf(localPort, remotePort);
    if (connection < 0) return;
    if (reset) {
        const linger off{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &off, sizeof off);
    }
    const int placeholder = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (placeholder < 0) return;
    ::dup2(placeholder, connection);
    ::close(placeholder);
}

std::string HttpRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : Headers)
        if (SameName(key, name)) return value;
    return {};
}

bool HttpRequest::HasHeader(const std::string& name) const {
    for (const auto& header : Headers)
        if (SameName(header.first, name)) return true;
    return false;
}

std::vector<std::string> HttpRequest::HeaderValues(const std::string& name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : Headers)
        if (SameName(key, name)) values.push_back(value);
    return values;
}

std::optional<std::string> HttpRequest::Query(const std::string& name) const {
    const size_t question = Target.find('?');
    if (question == std::string::npos) return std::nullopt;
    const std::string query = Target.substr(question + 1);
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (PercentDecoded(pair.substr(0, equals)) == name)
            return equals == std::string::npos ? std::string() : PercentDecoded(pair.substr(equals + 1));
        start = end + 1;
    }
    return std::nullopt;
}

struct LoopbackHttpServer::Listener {
    httplib::Server server;
    std::atomic<bool> ended{false};
    std::thread thread;
};

LoopbackHttpServer::LoopbackHttpServer() {
    ParseOnce();
    m_fallback = [](const HttpRequest&) { return HttpAnswer{404, R"({"message":"no such endpoint"})"}; };
    Listen(0);
}

LoopbackHttpServer::~LoopbackHttpServer() { StopListening(); }

void LoopbackHttpServer::Listen(int port) {
    int generation = 0;
    {
        std::lock_guard lock(m_holdMutex);
        generation = ++m_generation;
    }
    auto handler = [this, generation](const httplib::Request& request, httplib::Response& response) {
        HttpRequest seen;
        seen.Method = request.method;
        seen.Target = request.target;
        seen.Path = request.target.substr(0, request.target.find('?'));
        seen.Body = request.body;
        for (const auto& header : request.headers) seen.Headers.emplace(header.first, header.second);
        const HttpAnswer answer = Handle(seen);
        // Outside the handlers' lock: a held answer holds up its own request only.
        const bool held = answer.Hold.count() == 0 || HeldFor(answer.Hold, generation);
        const int localPort = request.local_port;
        const int remotePort = request.remote_port;
        if (!held) {
            // Let go by a stop: the connection closes before anything is written.
            CloseConnection(localPort, remotePort, false);
            return;
        }
        response.status = answer.Status;
        for (const auto& [name, value] : answer.Headers) response.set_header(name, value);
        if (answer.CutAfter) {
            auto body = std::make_shared<const std::string>(answer.Body);
            const size_t cut = std::min(*answer.CutAfter, body->size());
            const bool reset = answer.ResetAtCut;
            response.set_content_provider(
                body->size(), answer.ContentType,
                [body, cut, reset, localPort, remotePort](size_t offset, size_t length, httplib::DataSink& sink) {
                    if (offset >= cut) {
                        CloseConnection(localPort, remotePort, reset);
                        return false;
                    }
                    const size_t sent = std::min(length, cut - offset);
                    return sink.write(body->data() + offset, sent);
                });
        } else {
            response.set_content(answer.Body, answer.ContentType);
        }
    };
    auto listener = std::make_unique<Listener>();
    httplib::Server& server = listener->server;
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    server.set_keep_alive_max_count(1);
    server.new_task_queue = [] { return new httplib::ThreadPool(Workers); };
    if (port == 0) {
        m_port = server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) throw std::runtime_error("cannot bind a loopback port");
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        throw std::runtime_error("cannot bind loopback port " + std::to_string(port) + " again");
    }
    Listener* raw = listener.get();
    raw->thread = std::thread([raw] {
        raw->server.listen_after_bind();
        raw->ended = true;
    });
    // A stop before the listening loop runs would be lost, and the join hang; a loop that ended
    // at once has nothing left to stop.
    while (!server.is_running() && !raw->ended) std::this_thread::yield();
    m_listener = std::move(listener);
}

void LoopbackHttpServer::StopListening() {
    if (!m_listener) return;
    {
        std::lock_guard lock(m_holdMutex);
        ++m_generation;
    }
    m_holdEnded.notify_all();
    m_listener->server.stop();
    m_listener->thread.join();
    m_listener.reset();
}

bool LoopbackHttpServer::HeldFor(std::chrono::milliseconds duration, int generation) {
    std::unique_lock lock(m_holdMutex);
    return !m_holdEnded.wait_for(lock, duration, [&] { return m_generation != generation; });
}

void LoopbackHttpServer::GoAway() { StopListening(); }

void LoopbackHttpServer::ComeBack() {
    if (!m_listener) Listen(m_port);
}

std::string LoopbackHttpServer::BaseAddress() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

void LoopbackHttpServer::Answer(const std::string& line, HttpHandler handler) {
    std::lock_guard lock(m_mutex);
    m_exact[line] = std::move(handler);
}

void LoopbackHttpServer::AnswerPrefix(const std::string& linePrefix, HttpHandler handler) {
    std::lock_guard lock(m_mutex);
    m_prefixes[linePrefix] = std::move(handler);
}

void LoopbackHttpServer::SetFallback(HttpHandler handler) {
    std::lock_guard lock(m_mutex);
    m_fallback = std::move(handler);
}

void LoopbackHttpServer::Intercept(const std::string& line, HttpInterceptor interceptor) {
    std::lock_guard lock(m_mutex);
    if (interceptor) m_interceptors[line] = std::move(interceptor);
    else m_interceptors.erase(line);
}

HttpAnswer LoopbackHttpServer::Handle(const HttpRequest& request) {
    std::lock_guard lock(m_mutex);
    m_requests.push_back(request);
    const std::string line = request.Line();
    const std::string pathLine = request.Method + " " + request.Path;
    // A request without a query has one line: each interceptor is asked once.
    std::vector<std::string> keys{line};
    if (pathLine != line) keys.push_back(pathLine);
    keys.push_back("*");
    for (const std::string& key : keys) {
        auto interceptor = m_interceptors.find(key);
        if (interceptor == m_interceptors.end()) continue;
        if (std::optional<HttpAnswer> answer = interceptor->second(request)) return *answer;
    }
    return EndpointAnswer(request);
}

HttpAnswer LoopbackHttpServer::EndpointAnswer(const HttpRequest& request) {
    std::lock_guard lock(m_mutex);
    const std::string line = request.Line();
    const std::string pathLine = request.Method + " " + request.Path;
    for (const std::string& key : {line, pathLine}) {
        auto exact = m_exact.find(key);
        if (exact != m_exact.end()) return exact->second(request);
    }
    const HttpHandler* chosen = nullptr;
    size_t chosenLength = 0;
    for (const auto& [prefix, handler] : m_prefixes) {
        if (pathLine.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= chosenLength) {
            chosen = &handler;
            chosenLength = prefix.size();
        }
    }
    if (chosen) return (*chosen)(request);
    return m_fallback(request);
}

std::vector<HttpRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> LoopbackHttpServer::Lines() const {
    std::vector<std::string> lines;
    for (const HttpRequest& request : Requests()) lines.push_back(request.Line());
    return lines;
}

void LoopbackHttpServer::ClearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

}  // namespace Brask::Tezra::Testing::Server
