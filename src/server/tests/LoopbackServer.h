#pragma once
// A loopback HTTP server for the repository tests: it answers GET requests
// from a table of bodies by request target (404 with `notFoundBody` for the
// rest) and records every target it was asked for. It listens from
// construction to destruction on a port of its own.

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "testing/server/LoopbackHttpServer.h"

namespace Brask::Tezra::GameServer::Testing {

class LoopbackServer {
public:
    explicit LoopbackServer(std::string contentType, std::string notFoundBody = {})
        : m_contentType(std::move(contentType)), m_notFoundBody(std::move(notFoundBody)) {
        m_http.SetFallback([this](const ::Brask::Tezra::Testing::Server::HttpRequest& request) {
            ::Brask::Tezra::Testing::Server::HttpAnswer answer{404, m_notFoundBody, "application/json"};
            if (request.Method != "GET") return answer;
            std::lock_guard lock(m_mutex);
            const auto found = m_answers.find(request.Target);
            if (found != m_answers.end()) answer = {200, found->second, m_contentType};
            return answer;
        });
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>/".
    std::string BaseAddress() const { return m_http.BaseAddress(); }

    void Answer(const std::string& target, std::string body) {
        std::lock_guard lock(m_mutex);
        m_answers[target] = std::move(body);
    }
    std::vector<std::string> Targets() {
        std::vector<std::string> targets;
        for (const auto& request : m_http.Requests()) targets.push_back(request.Target);
        return targets;
    }

private:
    const std::string m_contentType;
    const std::string m_notFoundBody;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_answers;
    ::Brask::Tezra::Testing::Server::LoopbackHttpServer m_http;
};

}  // namespace Brask::Tezra::GameServer::Testing
