/*
 * Turns a mailbox go-to into a notification record and passes it, with the operation to finish, to
 * the start screen's notification actions.
 */
#include "client/MailboxWiring.h"

#include <utility>

#include "shell/startup/ServerNotificationActions.h"

namespace Brask::Tezra::Bootstrap {

void MailboxNotificationActions::RespondToServerNotification(
    std::shared_ptr<UI::AsyncOperation> operation, GameServer::Common::Models::Configs::NotificationAction action,
    std::shared_ptr<StartScreen::IStartScreenButtonProvider> buttonProvider, std::string actionData) {
    auto notification = std::make_shared<StartScreen::NotificationRecord>();
    notification->GoToAction = action;
    notification->ActionData = std::move(actionData);
    // Collected anew for each go-to, so nothing located for an earlier one is reused.
    auto services = std::make_shared<const StartScreen::ServerNotificationServices>(
        StartScreen::ServerNotificationServices::FromServiceLocator(nullptr));
    // The action travels twice, as an argument and inside the record; both must stay the same
    // value.
    StartScreen::ActionServerNotifications::RespondToServerNotification(
        std::move(services), std::move(operation), action, std::move(buttonProvider), std::move(notification));
}

}  // namespace Brask::Tezra::Bootstrap
