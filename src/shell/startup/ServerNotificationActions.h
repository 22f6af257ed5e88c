#pragma once
// The start-up actions that bring news from the server side onto the start screen: the active server
// notification (and the go-to its player chose), the error the start screen was entered with, and the
// warning of a planned maintenance (on the first start-screen visit of the run only).
//
// A notification's go-to runs after its popup has exited; the action ends when the screen the go-to
// opened is done, at once when it opens nothing. An address sent with a notification is opened only
// when it is an openable address (https, or http on the loopback host); anything else is logged and
// ignored.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "server/model/common/Notification.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Online {
struct ApiGatewayConfiguration;
struct DetailedErrorResponse;
class ServerNotificationController;
}  // namespace Brask::Tezra::Online
namespace Brask::Tezra::UI {
class GUIFullscreenPopup;
class GUIServerNotificationPopup;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Ports {
class IUrlOpener;
}
namespace Brask::Tezra::RezidEdUrereru {
class IRezidEdUrereruController;
class IRezidEdUrereruLauncher;
}  // namespace Brask::Tezra::RezidEdUrereru
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::StartScreen {

class IAdvisoryBirdPresenterFactory;

using NotificationRecord = GameServer::Common::Models::Configs::Notification;
using GameServer::Common::Models::Configs::NotificationAction;

// A member left empty is a service that is not there: the go-to it serves then opens nothing (logged)
// and finishes its operation at once.
struct ServerNotificationServices {
    using Operation = std::shared_ptr<UI::AsyncOperation>;

    // The tuning's clans switch and notification switch; none: off.
    std::function<bool()> NotificationsEnabled;
    std::function<bool()> HasViewableServerNotification;
    std::function<std::optional<NotificationRecord>()> GetActiveNotification;
    // Shows the notification popup; null when it cannot be shown.
    std::function<UI::GUIServerNotificationPopup*(std::shared_ptr<const NotificationRecord>)> ShowPopup;
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> TowerOfFortune;
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruLauncher> TowerOfFortuneLauncher;
    std::shared_ptr<IAdvisoryBirdPresenterFactory> Advisor;
    // The gem shop from the main menu's shop button; completes when the shop is done.
    std::function<Runtime::Task<void>()> OpenGemShop;
    // The gacha popup; finishes the operation when it is done.
    std::function<void(Operation, Engine::Transform*)> OpenGacha;
    // The daily score challenge from the lobby; finishes the operation when it is done, at once when
    // it cannot open.
    std::function<void(Operation, Engine::Transform*)> OpenDailyScoreChallenge;
    std::shared_ptr<UI::Ports::IUrlOpener> UrlOpener;

    // The notification services of `controller` (may be null: no notification is viewable) and the
    // rest of the service locator.
    static ServerNotificationServices FromServiceLocator(
        std::shared_ptr<Online::ServerNotificationController> controller);
};

class ActionServerNotifications final : public StartupAction {
public:
    static constexpr const char* Id = "ActionServerNotifications";
    static constexpr float ADVISOR_SECONDS = 2.0f;

    using Dependencies = std::tuple<std::shared_ptr<Online::ServerNotificationController>>;

    // Without a controller no notification is viewable.
    ActionServerNotifications() = default;
    explicit ActionServerNotifications(std::shared_ptr<Online::ServerNotificationController> controller);
    explicit ActionServerNotifications(std::shared_ptr<const ServerNotificationServices> services);

    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

    // Carries out the go-to and finishes the operation when what it opened is done.
    static void RespondToServerNotification(std::shared_ptr<const ServerNotificationServices> services,
                                            std::shared_ptr<UI::AsyncOperation> operation, NotificationAction action,
                                            std::shared_ptr<IStartScreenButtonProvider> buttonProvider,
                                            std::shared_ptr<const NotificationRecord> notification);
    // Opens nothing: what a clan event's notification opens is not defined.
    static void OpenClanAsync(std::optional<Runtime::Guid> eventId);

private:
    std::shared_ptr<const ServerNotificationServices> Services();

    std::shared_ptr<Online::ServerNotificationController> m_controller;
    std::shared_ptr<const ServerNotificationServices> m_services;
};

// Shows the server error the start screen was entered with and waits until it has closed.
class ActionShowConnectionError final : public StartupAction {
public:
    static constexpr const char* Id = "ActionShowConnectionError";

    // Shows the error popup for the response and ends when it has closed; none: the service
    // locator's error handler.
    using ErrorPopup = std::function<Runtime::Task<void>(Online::DetailedErrorResponse)>;

    ActionShowConnectionError() = default;
    explicit ActionShowConnectionError(ErrorPopup errorPopup) : m_errorPopup(std::move(errorPopup)) {}

    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    ErrorPopup m_errorPopup;
};

class ActionShowUpcomingMaintenancePopup final : public StartupAction {
public:
    static constexpr const char* Id = "ActionShowUpcomingMaintenancePopup";
    static constexpr const char* HEADER_KEY = "Maintenance-Popup-Title";

    // Shows the shared error popup with the Back buttons, the header key and the message, and ends
    // when it has closed.
    using MessagePopup = std::function<Engine::Routine(std::string headerKey, std::string message)>;

    // The gateway configuration of the game data, the server clock and the localisation of the
    // service locator; the shared error popup.
    ActionShowUpcomingMaintenancePopup();
    ActionShowUpcomingMaintenancePopup(std::shared_ptr<const Online::ApiGatewayConfiguration> configuration,
                                       std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                       std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                       MessagePopup popup);

    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    std::shared_ptr<const Online::ApiGatewayConfiguration> m_apiGatewayConfiguration;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    MessagePopup m_popup;
};

}  // namespace Brask::Tezra::StartScreen
