#pragma once
// The holder of the development HTTP server and of the request handlers that
// wait for it. This system runs no such server: the component removes its
// scene object when it is created, and handlers only queue up.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Bootstrap {

class IHttpRequestHandler {
public:
    virtual ~IHttpRequestHandler() = default;
    virtual std::string Description() const = 0;
};

class IHttpServer {
public:
    virtual ~IHttpServer() = default;
    virtual void AddRequestHandler(const std::string& path, std::shared_ptr<IHttpRequestHandler> handler) = 0;
};

class HttpServerContainer final : public Engine::Behaviour {
public:
    static constexpr int32_t DefaultPort = 8081;

    const std::shared_ptr<IHttpServer>& Server() const noexcept { return m_server; }
    void SetServer(std::shared_ptr<IHttpServer> server) { m_server = std::move(server); }
    int32_t Port() const noexcept { return m_port; }

    // Hands the handler to the server when there is one; else queues it
    // under the path. A path already queued keeps its first handler and a
    // warning is logged.
    void QueueRequestHandler(const std::string& path, std::shared_ptr<IHttpRequestHandler> handler);
    // Hands every queued handler to the server, in queueing order, and
    // empties the queue. Without a server the queue is kept.
    void ProcessQueuedRequestHandlers();
    size_t QueuedRequestHandlerCount() const noexcept { return m_queuedRequestHandlers.size(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_port", s.m_port);
    }

protected:
    void Awake() override;

private:
    std::shared_ptr<IHttpServer> m_server;
    int32_t m_port = DefaultPort;
    std::vector<std::pair<std::string, std::shared_ptr<IHttpRequestHandler>>> m_queuedRequestHandlers;
};

}  // namespace Brask::Tezra::Bootstrap
