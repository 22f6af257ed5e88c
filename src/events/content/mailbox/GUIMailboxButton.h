#pragma once
// The start screen's mailbox button with its badge: a click, unless offline, reports the opening,
// makes sure the player is logged in and shows the mailbox popup (and after it the bird-key
// actions), then refreshes the badge.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "social/mailbox/MailboxMessages.h"

struct GenericDiagnosticsEventArgs;

namespace Engine {
class Component;
}
namespace Brask::Tezra::StartScreen {
class IStartScreenButtonProvider;
class INotificationBadgePresenterFactory;
}  // namespace Brask::Tezra::StartScreen
namespace Brask::Tezra::UI {
class AsyncOperation;
class INotificationBadgePresenter;
class NotificationBadgeVisibilityEventTracker;
class UIInteractionLayer;
class UICoordinator;
class UIOperation;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Mailbox {

// What opening the mailbox needs. A member left empty is skipped: no offline check, no login
// check (the popup opens), no popup (logged), nothing sent.
struct MailboxButtonServices {
    std::function<Runtime::Task<bool>()> TryBlockOffline;
    // True once the player is logged in (any connecting popup it opened has gone).
    std::function<Runtime::Task<bool>(std::shared_ptr<UI::AsyncOperation>)> LogIn;
    // Completes when the popup has closed and the actions after it have run.
    std::function<Runtime::Task<void>(std::shared_ptr<StartScreen::IStartScreenButtonProvider>)> ShowPopup;
    std::shared_ptr<IMailboxMessagesController> Controller;
    std::function<void(const ::GenericDiagnosticsEventArgs&)> SendDiagnostics;

    // The service locator's offline block, login handler, mailbox popup stack with the bird-key
    // actions after it, mailbox controller and bus.
    static MailboxButtonServices FromServiceLocator();
};

// The click's flow; `badgeVisible` is reported with the opening, `refreshBadge` runs after the
// popup. The operation is the login's and is finished when the flow ends, however it ends.
Runtime::Task<void> ShowMailboxAsync(MailboxButtonServices services,
                                     std::shared_ptr<StartScreen::IStartScreenButtonProvider> provider,
                                     std::shared_ptr<UI::AsyncOperation> operation, bool badgeVisible,
                                     std::function<void()> refreshBadge);

class GUIMailboxButton final : public KXBehaviour {
public:
    // Left unset: MailboxButtonServices::FromServiceLocator at Init.
    void SetServices(MailboxButtonServices services) { m_services = std::move(services); }
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer,
              std::shared_ptr<StartScreen::IStartScreenButtonProvider> startScreenButtonProvider);
    bool BadgeVisible() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
        v("m_badgeView", s.m_badgeView);
    }

    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<Engine::Component> m_badgeView;

protected:
    // Ends the badge's visibility tracking.
    void OnDestroy() override;

private:
    std::shared_ptr<UI::UIOperation> OnClicked();
    void RefreshBadge();

    std::optional<MailboxButtonServices> m_services;
    std::shared_ptr<StartScreen::IStartScreenButtonProvider> m_provider;
    std::shared_ptr<UI::INotificationBadgePresenter> m_badgePresenter;
    std::shared_ptr<UI::NotificationBadgeVisibilityEventTracker> m_badgeTracker;
};

}  // namespace Brask::Tezra::Mailbox
