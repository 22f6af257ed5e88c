/*
 * Passes listeners and requests on to one component, found on first use and kept as a plain
 * pointer. All three calls go through Component(), so the collaborators are handed over before
 * anything else reaches it.
 */
#include "server/client/rest/RestWiring.h"

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Online {

StagebindHttpServiceProxy::StagebindHttpServiceProxy(std::function<StagebindHttpService*()> component,
                                                     std::function<HttpServiceCollaborators()> collaborators)
    : m_component(std::move(component)), m_collaborators(std::move(collaborators)) {}

StagebindHttpService* StagebindHttpServiceProxy::CreateOwnComponent() {
    auto* holder = Engine::GameObject::Create("StagebindHttpService");
    // Keeps the holder through scene loads; without it m_resolved would point to a destroyed
    // component.
    Engine::Object::DontDestroyOnLoad(holder);
    return holder->AddComponent<StagebindHttpService>();
}

StagebindHttpService& StagebindHttpServiceProxy::Component() {
    if (!m_resolved) {
        m_resolved = m_component();
        // A null result leaves m_resolved null, so the next call runs the lookup again.
        if (!m_resolved) throw Runtime::InvalidOperationException("No engine HTTP service component.");
        // Hands over the getter itself and does not call it here.
        m_resolved->SetCollaborators(m_collaborators);
    }
    return *m_resolved;
}

void StagebindHttpServiceProxy::AddHttpListener(std::shared_ptr<IHttpServiceListener> listener) {
    Component().AddHttpListener(std::move(listener));
}

void StagebindHttpServiceProxy::RemoveHttpListener(const std::shared_ptr<IHttpServiceListener>& listener) {
    Component().RemoveHttpListener(listener);
}

void StagebindHttpServiceProxy::Send(RestRequest request, std::shared_ptr<IWebResponseSink> sink) {
    Component().Send(std::move(request), std::move(sink));
}

}  // namespace Brask::Tezra::Online
