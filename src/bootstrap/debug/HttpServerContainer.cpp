/*
 * Passes request handlers to the server, or holds them in a queue while there is none. Setting a
 * server does not drain the queue: handlers queued earlier wait until ProcessQueuedRequestHandlers
 * is called.
 */
#include "bootstrap/debug/HttpServerContainer.h"

#include "engine/Debug.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Bootstrap {

void HttpServerContainer::Awake() { Destroy(GameObject()); }

void HttpServerContainer::QueueRequestHandler(const std::string& path, std::shared_ptr<IHttpRequestHandler> handler) {
    // The duplicate check below covers only the queue; with a server present, the path goes to it
    // unchecked.
    if (m_server) {
        m_server->AddRequestHandler(path, std::move(handler));
        return;
    }
    for (const auto& queued : m_queuedRequestHandlers) {
        if (queued.first == path) {
            Engine::Debug::LogWarning("Tried to add a duplicate request handler (" + path + ", " +
                                      (handler ? handler->Description() : std::string()) + ") to the queue. Ignoring.");
            return;
        }
    }
    m_queuedRequestHandlers.emplace_back(path, std::move(handler));
}

void HttpServerContainer::ProcessQueuedRequestHandlers() {
    if (!m_server) return;
    // The queue is moved to a local first, so the loop does not depend on the member while server
    // code runs.
    auto queued = std::move(m_queuedRequestHandlers);
    m_queuedRequestHandlers.clear();
    for (auto& [path, handler] : queued) m_server->AddRequestHandler(path, std::move(handler));
}

}  // namespace Brask::Tezra::Bootstrap
