#pragma once
// How the container reaches the engine HTTP service.
//
// StagebindHttpServiceProxy: the IHttpService the container gives. On its
// first use it takes the component from the game root's host when one is
// registered, else puts one on a "StagebindHttpService" object that survives
// scene loads; the component's collaborators are resolved then.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "server/client/rest/HttpService.h"
#include "server/ports/backend/ClanFeatureAccess.h"
#include "server/ports/backend/OfflineModeCheck.h"
#include "server/ports/player/RestUrls.h"
#include "server/ports/player/ServerNotificationFacts.h"
#include "server/ports/ui/RestartPopup.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Online {

class StagebindHttpServiceProxy final : public IHttpService {
public:
    // `component` gives the component (never null); `collaborators` its collaborators.
    StagebindHttpServiceProxy(std::function<StagebindHttpService*()> component,
                              std::function<HttpServiceCollaborators()> collaborators);

    void AddHttpListener(std::shared_ptr<IHttpServiceListener> listener) override;
    void RemoveHttpListener(const std::shared_ptr<IHttpServiceListener>& listener) override;
    void Send(RestRequest request, std::shared_ptr<IWebResponseSink> sink) override;

    // The component on a new object of its own.
    static StagebindHttpService* CreateOwnComponent();

private:
    StagebindHttpService& Component();

    std::function<StagebindHttpService*()> m_component;
    std::function<HttpServiceCollaborators()> m_collaborators;
    StagebindHttpService* m_resolved = nullptr;
};

}  // namespace Brask::Tezra::Online
