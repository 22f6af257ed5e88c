#pragma once
// The mailbox's go-to answered by the start screen's server-notification actions: the action
// opens the feature (or nothing, logged) over the service locator's services and finishes the
// operation when what it opened is done. Put in the service locator by the game's lifetime scope.
//
// Main thread only.

#include <memory>
#include <string>

#include "events/content/mailbox/GUIMailboxPopup.h"

namespace Brask::Tezra::Bootstrap {

class MailboxNotificationActions final : public Events::Mailbox::IMailboxNotificationActions {
public:
    void RespondToServerNotification(std::shared_ptr<UI::AsyncOperation> operation,
                                     GameServer::Common::Models::Configs::NotificationAction action,
                                     std::shared_ptr<StartScreen::IStartScreenButtonProvider> buttonProvider,
                                     std::string actionData) override;
};

}  // namespace Brask::Tezra::Bootstrap
