#pragma once
// A loopback HTTP server for the repository tests: it answers GET requests
// from a table of bodies by request target (404 with `notFoundBody` for the
// rest) and records every target it was asked for. It listens from
// construction to destruction on a port of its own.

#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Brask::Tezra::GameServer::Testing {

class LoopbackServer {
public:
    explicit LoopbackServer(std::string contentType, std::string notFoundBody = {})
        : m_contentType(std::move(contentType)), m_notFoundBody(std::move(notFoundBody)) {
        m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            m_targets.push_back(request.target);
            const auto answer = m_answers.find(request.target);
            if (answer == m_answers.end()) {
                response.status = 404;
                if (!m_notFoundBody.empty()) response.set_content(m_notFoundBody, "application/json");
            } else {
                response.set_content(answer->second, m_contentType);
            }
        });
        // One request per connection, so stopping never waits for an idle one.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) throw std::runtime_error("cannot bind a loopback port");
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            m_listenEnded = true;
        });
        // A stop before the listening loop runs would be lost, and the join
        // hang; a loop that ended at once has nothing left to stop.
        while (!m_server.is_running() && !m_listenEnded) std::this_thread::yield();
    }
    ~LoopbackServer() {
        m_server.stop();
        m_thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>/".
    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

    void Answer(const std::string& target, std::string body) {
        std::lock_guard lock(m_mutex);
        m_answers[target] = std::move(body);
    }
    std::vector<std::string> Targets() {
        std::lock_guard lock(m_mutex);
        return m_targets;
    }

private:
    const std::string m_contentType;
    const std::string m_notFoundBody;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_answers;
    std::vector<std::string> m_targets;
    httplib::Server m_server;
    int m_port = 0;
    std::atomic<bool> m_listenEnded{false};
    std::thread m_thread;
};

}  // namespace Brask::Tezra::GameServer::Testing
