/*
 * Ties the mailbox to the feature gates, the popup stack, the badge system and analytics by
 * forwarding to collaborators held as shared pointers. The only decision made here is which
 * feature gate, if any, stands before a message's action. The two factories look their
 * collaborator up in the service locator when Create runs, so the object they hand out keeps
 * whatever the locator held at that moment.
 */
#include "backend/compliance/Mailbox.h"

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "ui/core/GUIPopup.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Backend::Compliance {

using GameServer::Common::Models::Configs::NotificationAction;

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a newly added action. An action left out here reaches the throw instead of counting as open.
bool MailBoxAccessController::CanAccess(NotificationAction notificationAction) {
    switch (notificationAction) {
        case NotificationAction::OpenArena:
            return m_featureAccessController->HasAccess(ArenaFeature::Arena);
        // These three share one gate, so they open and close together.
        case NotificationAction::OpenClans:
        case NotificationAction::OpenClanEvent:
        case NotificationAction::OpenJoinClan:
            return m_featureAccessController->HasAccess(ClanFeatureAccess::Clans);
        case NotificationAction::OpenAquilorBootcamp:
            return m_featureAccessController->HasAccess(AQBFeatureAccess::AQB);
        case NotificationAction::OpenUrl:
        case NotificationAction::None:
        case NotificationAction::OpenDailyQuests:
        case NotificationAction::OpenToF:
        case NotificationAction::OpenShop:
        case NotificationAction::OpenFeats:
        case NotificationAction::OpenGacha:
        case NotificationAction::OpenDailyChallenge:
            return true;
    }
    throw Runtime::ArgumentOutOfRangeException(
        "notificationAction", "Actual value was " + std::to_string(static_cast<int32_t>(notificationAction)) + ".");
}

Runtime::Task<void> MailboxPopupFlow::Run() {
    // The context takes a copy of the provider pointer and only the context is moved on, so the
    // flow keeps its own hold and Run can be called again.
    Mailbox::MailboxPopupStartContext context{m_startScreenButtonProvider};
    return m_popupStack->ShowMailboxPopup(std::move(context));
}

// The unread state is read at the call, not when the task is awaited, so a task kept for later
// holds the older answer.
Runtime::Task<bool> MailboxBadgeResolver::GetNotificationState() {
    return Runtime::FromResult(m_mailboxController->HasUnreadMessages());
}

std::shared_ptr<UI::INotificationBadgeResolver> MailboxBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider&) {
    return std::make_shared<MailboxBadgeResolver>(::ServiceLocator<Mailbox::IMailboxController>::Service());
}

std::shared_ptr<MailBoxAccessController> MailBoxAccessControllerFactory::Create() {
    return std::make_shared<MailBoxAccessController>(::ServiceLocator<IFeatureAccessController>::Service());
}

void PushNotificationAnalytics::TrackPushPopupShown() {
    m_eventManager->Send(UI::PopupShownEvent(POPUP_ID, "Show", ORIGIN));
}

// The choice travels as text, true as "Yes" and false as "No", under the same popup id and origin
// as the shown event.
void PushNotificationAnalytics::TrackPushPopupClosed(bool isEnabled) {
    m_eventManager->Send(UI::PopupClosedEvent(POPUP_ID, isEnabled ? "Yes" : "No", {}, ORIGIN));
}

}  // namespace Brask::Tezra::Backend::Compliance
