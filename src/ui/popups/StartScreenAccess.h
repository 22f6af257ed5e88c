#pragma once
// Pieces the start screen and many online-only features share: the offline access block (the
// player is told through the advisor when a feature needs the backend and the game is offline), the
// badge resolver that hides while offline, the launcher of an event's popup, and the start screen's
// list of live-event buttons kept in step with the running events.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/Event.h"
#include "runtime/IDisposable.h"
#include "runtime/tasks/Task.h"
#include "ui/core/NotificationBadges.h"
#include "ui/ports/backend/OfflineAccess.h"
#include "ui/ports/events/EventButtonServices.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeConfigurationProvider;
}

namespace Brask::Tezra::UI {

class OfflineAccessBlock {
public:
    static constexpr const char* ACCESSIBLE_ONLINE_ONLY_KEY = "AccessibleOnlineOnly-Message";
    static constexpr float ADVISOR_SECONDS = 2.0f;

    using Dependencies = std::tuple<std::shared_ptr<Tezra::StartScreen::IAdvisoryBirdPresenterFactory>,
                                    std::shared_ptr<Backend::UIPorts::IVantorConnectionRecovery>,
                                    std::shared_ptr<Backend::UIPorts::IOnlineStateRefresher>,
                                    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker>,
                                    std::shared_ptr<Backend::Vantor::IOfflineModeConfigurationProvider>>;

    OfflineAccessBlock(std::shared_ptr<Tezra::StartScreen::IAdvisoryBirdPresenterFactory> advisoryBirdPresenterFactory,
                       std::shared_ptr<Backend::UIPorts::IVantorConnectionRecovery> vantorConnectionRecovery,
                       std::shared_ptr<Backend::UIPorts::IOnlineStateRefresher> onlineStateRefresher,
                       std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offlineModeChecker,
                       std::shared_ptr<Backend::Vantor::IOfflineModeConfigurationProvider> offlineFlagProvider);

    // True: the feature must not open (the player has been told); false: it may. A recovery or
    // online-state refresh that fails blocks (logged, the player told) and never reaches the caller.
    Runtime::Task<bool> TryBlock();

private:
    void ShowAdvisor();

    std::shared_ptr<Tezra::StartScreen::IAdvisoryBirdPresenterFactory> m_advisoryBirdPresenterFactory;
    std::shared_ptr<Backend::UIPorts::IVantorConnectionRecovery> m_vantorConnectionRecovery;
    std::shared_ptr<Backend::UIPorts::IOnlineStateRefresher> m_onlineStateRefresher;
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> m_offlineModeChecker;
    std::shared_ptr<Backend::Vantor::IOfflineModeConfigurationProvider> m_offlineFlagProvider;
};

// False while offline, without asking the wrapped resolver.
class OnlineOnlyBadgeResolver final : public INotificationBadgeResolver {
public:
    OnlineOnlyBadgeResolver(std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offlineModeChecker,
                            std::shared_ptr<INotificationBadgeResolver> resolver);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> m_offlineModeChecker;
    std::shared_ptr<INotificationBadgeResolver> m_resolver;
};

// Opens an event's popup from anywhere by running its start-screen button's action.
class EventPopupLauncher {
public:
    using Dependencies = std::tuple<std::shared_ptr<Tezra::StartScreen::IActionHandleEventFactory>>;
    explicit EventPopupLauncher(
        std::shared_ptr<Tezra::StartScreen::IActionHandleEventFactory> actionHandleEventFactory);

    // Fire and forget; an error of the action reaches the unhandled-task report, not the caller.
    void LaunchEventPopup(const GameServer::Common::Models::Events::Event& eventToLaunch);

private:
    std::shared_ptr<Tezra::StartScreen::IActionHandleEventFactory> m_actionHandleEventFactory;
};

// The base of the per-event button controllers.
class EventButtonControllerBase {
public:
    explicit EventButtonControllerBase(std::shared_ptr<const GameServer::Common::Models::Events::Event> event);
    virtual ~EventButtonControllerBase() = default;

    const GameServer::Common::Models::Events::Event& Event() const { return *m_event; }
    virtual bool CanDisplayEventButton() { return true; }
    virtual void ScheduleBadgeNotifications() {}
    virtual Runtime::DateTime ButtonStartDate() const;
    // The end minus the grace period.
    virtual Runtime::DateTime ButtonCompletedDate() const;
    virtual Runtime::DateTime ButtonEndDate() const;
    virtual std::string OptionalOverlayingText() const { return {}; }

private:
    std::shared_ptr<const GameServer::Common::Models::Events::Event> m_event;
};

class IEventButtonView {
public:
    virtual ~IEventButtonView() = default;
    virtual const GameServer::Common::Models::Events::Event& Event() const = 0;
    virtual void DestroyButton() = 0;
    virtual void UpdateNotificationBadgeStatus() = 0;
};

class IEventButtonListView {
public:
    virtual ~IEventButtonListView() = default;
    virtual std::shared_ptr<IEventButtonView> CreateEventButton(
        std::shared_ptr<EventButtonControllerBase> eventButtonController,
        std::shared_ptr<Tezra::StartScreen::IEventButtonAction> action,
        std::shared_ptr<Events::StartScreenPorts::IIconNameProvider> iconNameProvider) = 0;
};

class IEventButtonControllerFactory {
public:
    virtual ~IEventButtonControllerFactory() = default;
    virtual std::shared_ptr<EventButtonControllerBase> CreateController(
        std::shared_ptr<const GameServer::Common::Models::Events::Event> buttonEvent) = 0;
};

// Keeps the start screen's event buttons in step with the running events that have a popup.
class EventButtonListPresenter final : public Runtime::IDisposable {
public:
    EventButtonListPresenter(
        std::shared_ptr<IEventButtonListView> view,
        std::shared_ptr<Events::StartScreenPorts::IEventFetcher> eventFetcher,
        std::shared_ptr<Events::StartScreenPorts::IEventNotificationService> eventNotificationService,
        std::shared_ptr<Tezra::StartScreen::IActionHandleEventFactory> actionHandleEventFactory,
        std::shared_ptr<IEventButtonControllerFactory> eventButtonControllerFactory,
        std::shared_ptr<Events::StartScreenPorts::IIconNameProviderFactory> iconNameProviderFactory);
    ~EventButtonListPresenter() override;

    // An error of a factory ends the rebuild; the buttons made before it stay.
    void CreateEventButtons();
    bool HasAnyEventButtons() const { return !m_eventButtons.empty(); }
    void Dispose() override;

private:
    void CreateEventButton(const Events::StartScreenPorts::LiveEventPtr& event);
    void UpdateEventButtons();
    void OnNotificationEnabledChanged(const Runtime::Guid& eventId, bool enabled);

    std::shared_ptr<IEventButtonListView> m_view;
    std::shared_ptr<Events::StartScreenPorts::IEventFetcher> m_eventFetcher;
    std::shared_ptr<Events::StartScreenPorts::IEventNotificationService> m_eventNotificationService;
    std::vector<std::shared_ptr<IEventButtonView>> m_eventButtons;
    std::shared_ptr<IEventButtonControllerFactory> m_eventButtonControllerFactory;
    std::shared_ptr<Tezra::StartScreen::IActionHandleEventFactory> m_actionHandleEventFactory;
    std::shared_ptr<Events::StartScreenPorts::IIconNameProviderFactory> m_iconNameProviderFactory;
    Runtime::Connection m_refreshSubscription;
    Runtime::Connection m_notificationSubscription;
};

}  // namespace Brask::Tezra::UI
