#pragma once
// The mailbox's share of the age gate: whether a message's go-to action may be followed, the
// flow that opens the mailbox popup, the mailbox badge, and the analytics of the
// push-permission prompt.
//
// Threads: main thread.

#include <memory>
#include <string>
#include <tuple>

#include "backend/session/TEZRACloud.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/common/Notification.h"
#include "ui/core/NotificationBadges.h"
#include "ui/popups/PopupClosedActionController.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::UI {
class ITutorialButton;
}

namespace Brask::Tezra::StartScreen {
// The start screen's buttons as start-up actions, tutorials and popups opened from it find them
// (the shell's start screen implements it). A button the screen does not have answers null.
class IStartScreenButtonProvider {
public:
    virtual ~IStartScreenButtonProvider() = default;
    virtual bool HasAnyEventButtons() = 0;
    virtual Engine::GameObject* DailyChallengeEventButton() = 0;
    virtual Engine::GameObject* DailyScoreEventButton() = 0;
    virtual Engine::GameObject* ClansButton() = 0;
    virtual UI::ITutorialButton* GachasButton() = 0;
    virtual UI::ITutorialButton* RezidEdUrereruButton() = 0;
    virtual Engine::GameObject* WorldMapButton() = 0;
    virtual bool IsClanButtonEnabled() = 0;
    virtual bool IsArenaButtonEnabled() = 0;
};
}  // namespace Brask::Tezra::StartScreen

namespace Brask::Tezra::Mailbox {

// What the age gate uses of the mailbox (the mailbox feature implements these).
class IMailboxController {
public:
    virtual ~IMailboxController() = default;
    virtual bool HasUnreadMessages() = 0;
};

struct MailboxPopupStartContext {
    std::shared_ptr<StartScreen::IStartScreenButtonProvider> StartScreenButtonProvider;
};

class IMailboxPopupStack {
public:
    virtual ~IMailboxPopupStack() = default;
    // Shows the mailbox popup on the full-screen popup stack; completes once it has closed.
    virtual Runtime::Task<void> ShowMailboxPopup(MailboxPopupStartContext context) = 0;
};

}  // namespace Brask::Tezra::Mailbox

namespace Brask::Tezra::Backend::Compliance {

class IFeatureAccessController;

class MailBoxAccessController {
public:
    explicit MailBoxAccessController(std::shared_ptr<IFeatureAccessController> featureAccessController)
        : m_featureAccessController(std::move(featureAccessController)) {}

    // Arena, clan and boot-camp actions follow their feature's gate; the other actions have no
    // gated feature behind them and are open. A value outside the enumeration throws
    // ArgumentOutOfRangeException naming "notificationAction".
    bool CanAccess(GameServer::Common::Models::Configs::NotificationAction notificationAction);

private:
    std::shared_ptr<IFeatureAccessController> m_featureAccessController;
};

class MailboxPopupFlow final : public UI::IPopupFlowWrapper {
public:
    MailboxPopupFlow(std::shared_ptr<Mailbox::IMailboxPopupStack> popupStack,
                     std::shared_ptr<StartScreen::IStartScreenButtonProvider> startScreenButtonProvider)
        : m_popupStack(std::move(popupStack)), m_startScreenButtonProvider(std::move(startScreenButtonProvider)) {}
    // Completes when the mailbox popup has closed.
    Runtime::Task<void> Run() override;

private:
    std::shared_ptr<Mailbox::IMailboxPopupStack> m_popupStack;
    std::shared_ptr<StartScreen::IStartScreenButtonProvider> m_startScreenButtonProvider;
};

class MailboxBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    explicit MailboxBadgeResolver(std::shared_ptr<Mailbox::IMailboxController> mailboxController)
        : m_mailboxController(std::move(mailboxController)) {}
    // Already completed: whether unread messages wait.
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<Mailbox::IMailboxController> m_mailboxController;
};

// Hands out the badge of the mailbox (badge type PiggyMail), over the mailbox controller the
// service locator holds.
class MailboxBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

// The mailbox's access controller over the feature-access controller the service locator holds.
struct MailBoxAccessControllerFactory {
    static std::shared_ptr<MailBoxAccessController> Create();
};

class PushNotificationAnalytics final : public Commons::Vantor::IPushInitializedListener {
public:
    static constexpr const char* POPUP_ID = "phone_permission_push_notif";
    static constexpr const char* ORIGIN = "game_launch";

    using Interfaces = std::tuple<Commons::Vantor::IPushInitializedListener>;
    using Dependencies = std::tuple<std::shared_ptr<GameStates::IEventManager>>;

    explicit PushNotificationAnalytics(std::shared_ptr<GameStates::IEventManager> eventManager)
        : m_eventManager(std::move(eventManager)) {}
    void TrackPushPopupClosed(bool isEnabled) override;
    void TrackPushPopupShown() override;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

}  // namespace Brask::Tezra::Backend::Compliance
