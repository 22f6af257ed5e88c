#pragma once
// How the container reaches the engine HTTP service, and the stand-ins of the
// services the older REST stack and the server-facing controllers ask of
// higher subsystems until the composition root binds the real ones.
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

namespace StandIns {

// Replaced by the backend services' feature access: without it the clan features stay closed.
class NoClanAccess final : public Backend::IClanFeatureAccessCheck {
public:
    bool HasClanAccess() override { return false; }
};

// Replaced by the UI's full-screen popup stack: the popup is an error line in the log.
class LoggedRestartPopup final : public UI::IRestartApplicationPopupStack {
public:
    using Dependencies = std::tuple<std::shared_ptr<Commons::Logging::IDebugLogger>>;
    explicit LoggedRestartPopup(std::shared_ptr<Commons::Logging::IDebugLogger> logger) : m_logger(std::move(logger)) {}
    std::shared_ptr<UI::IRestartApplicationPopupView> CreateAndInit() override;

private:
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace StandIns

}  // namespace Brask::Tezra::Online
