/*
 * Opens the mailbox when its button is clicked and keeps the button's badge up to date. Init
 * collects the services, sets the click delegate and connects the badge. A click starts
 * ShowMailboxAsync, which passes through the offline check, diagnostics, log-in and popup in that
 * order, and hands back an operation that is marked finished when the flow ends. The steps are
 * optional functions, left empty when their service is not registered.
 */
#include "events/content/mailbox/GUIMailboxButton.h"

#include <exception>
#include <utility>

#include "backend/compliance/Mailbox.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/deck/unlock/BirdUnlockPopupLauncher.h"
#include "player/account/ProfileHelpers.h"
#include "player/account/ports/AccountUIPorts.h"
#include "player/storage/HashedFileFormats.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/PopupClosedActionController.h"
#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Mailbox {

namespace {

// The arguments are taken by value so that the coroutine's frame owns them while it is suspended.
Runtime::Task<bool> MailboxButtonLogIn(std::shared_ptr<PlayerProfile::PlayerProfileLoginHandler> login,
                                       std::shared_ptr<UI::AsyncOperation> operation) {
    PlayerProfile::PlayerLoginResult result =
        co_await login->HandlePlayerLoginAndBanAsync(std::move(operation), nullptr, nullptr);
    // A connecting popup left over from log-in is closed, and its closing awaited, before the
    // result goes back, so the mailbox opens only after it.
    if (result.ConnectingPopup) co_await result.ConnectingPopup->CloseAsync();
    co_return result.LoggedIn;
}

Runtime::Task<void> MailboxButtonShowPopup(std::shared_ptr<IMailboxPopupStack> stack,
                                           std::shared_ptr<Cards::Unlock::PopupClosedActionControllerFactory> actions,
                                           std::shared_ptr<StartScreen::IStartScreenButtonProvider> provider) {
    auto flow = std::make_shared<Backend::Compliance::MailboxPopupFlow>(std::move(stack), std::move(provider));
    // Without a factory the flow runs by itself. With one, the controller shows the same flow and
    // then runs the actions due after the popup closes.
    if (!actions) {
        co_await flow->Run();
        co_return;
    }
    std::shared_ptr<UI::PopupClosedActionController> controller = actions->Create(flow);
    co_await controller->ShowPopupThenRunActions();
}

}  // namespace

// The lambdas capture the service pointers found now, so a service registered later is not picked
// up by an existing set.
MailboxButtonServices MailboxButtonServices::FromServiceLocator() {
    MailboxButtonServices services;
    if (auto guard = ::ServiceLocator<UI::OfflineAccessBlock>::Service())
        services.TryBlockOffline = [guard] { return guard->TryBlock(); };
    if (auto login = ::ServiceLocator<PlayerProfile::PlayerProfileLoginHandler>::Service())
        services.LogIn = [login](std::shared_ptr<UI::AsyncOperation> operation) {
            return MailboxButtonLogIn(login, std::move(operation));
        };
    if (auto stack = ::ServiceLocator<IMailboxPopupStack>::Service()) {
        auto actions = ::ServiceLocator<Cards::Unlock::PopupClosedActionControllerFactory>::Service();
        // The actions factory may be null here; MailboxButtonShowPopup handles that case.
        services.ShowPopup = [stack, actions](std::shared_ptr<StartScreen::IStartScreenButtonProvider> provider) {
            return MailboxButtonShowPopup(stack, actions, std::move(provider));
        };
    }
    services.Controller = ::ServiceLocator<IMailboxMessagesController>::Service();
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service())
        services.SendDiagnostics = [bus](const ::GenericDiagnosticsEventArgs& e) { bus->Send(e); };
    return services;
}

// Everything is passed by value because the flow can outlast the click, and even the button. The
// early returns mark the operation finished themselves, since they skip the last line.
Runtime::Task<void> ShowMailboxAsync(MailboxButtonServices services,
                                     std::shared_ptr<StartScreen::IStartScreenButtonProvider> provider,
                                     std::shared_ptr<UI::AsyncOperation> operation, bool badgeVisible,
                                     std::function<void()> refreshBadge) {
    try {
        if (services.TryBlockOffline && co_await services.TryBlockOffline()) {
            operation->MarkAsFinished();
            co_return;
        }
        // Sent after the offline check but before log-in, so a blocked click is not reported while
        // one that fails to log in is. The badge state is the one seen at the click, before any
        // refresh.
        if (services.SendDiagnostics)
            services.SendDiagnostics(::GenericDiagnosticsEventArgs(
                MailboxConstants::OpenEvent, badgeVisible ? "True" : "False",
                services.Controller ? services.Controller->CombinedGroupIdentifiers() : std::string()));
        // Without a log-in service the player counts as logged in. The operation is copied, not
        // moved, because it is still needed below.
        const bool loggedIn = services.LogIn ? co_await services.LogIn(operation) : true;
        if (!loggedIn) {
            operation->MarkAsFinished();
            co_return;
        }
        if (services.ShowPopup) co_await services.ShowPopup(std::move(provider));
        else Engine::Debug::LogWarning("[GUIMailboxButton] No mailbox popup is bound: nothing opens.");
        // Runs after the popup's task has ended, so the badge reflects what happened in the
        // mailbox.
        if (refreshBadge) refreshBadge();
    } catch (const std::exception& error) {
        // The task is started without anyone awaiting it, so a failure is logged here, and control
        // then falls through to finish the operation.
        Engine::Debug::LogError(std::string("[GUIMailboxButton] Opening the mailbox failed: ") + error.what());
    }
    operation->MarkAsFinished();
}

void GUIMailboxButton::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                            std::shared_ptr<StartScreen::IStartScreenButtonProvider> startScreenButtonProvider) {
    // Services set before Init are kept, and a repeated Init does not look them up again.
    if (!m_services) m_services = MailboxButtonServices::FromServiceLocator();
    m_provider = std::move(startScreenButtonProvider);
    Engine::Ref<GUIMailboxButton> self(this);
    if (auto* button = m_button.Get())
        button->SetClickDelegate(std::move(layer), [self]() -> std::shared_ptr<UI::UIOperation> {
            // The delegate may be called after the button object is gone, so the reference is
            // checked first. The caller still gets an operation, one that is already finished.
            if (auto* live = self.Get()) return live->OnClicked();
            return std::make_shared<UI::FinishedOperation>();
        });
    // The cast gives null both for an unset view and for one that is no badge view. No presenter
    // is then made, and the badge methods do nothing.
    auto* view = dynamic_cast<UI::INotificationBadgeView*>(m_badgeView.Get());
    auto badges = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service();
    if (badges && view != nullptr)
        m_badgePresenter = badges->CreatePresenter(UI::NotificationBadgeType::PiggyMail, view, {});
    RefreshBadge();
    // The badge is resolved again whenever the start screen's bird-card badge records a change.
    auto visibility = ::ServiceLocator<UI::INotificationBadgeVisibilityTracker>::Service();
    if (m_badgePresenter && visibility) {
        m_badgeTracker = std::make_shared<UI::NotificationBadgeVisibilityEventTracker>(
            std::vector<UI::NotificationBadgeType>{UI::NotificationBadgeType::StartScreenBirdCard}, m_badgePresenter,
            std::move(visibility));
        m_badgeTracker->Track();
    }
}

// Stops the tracker before releasing it, so that badge changes no longer reach this button's
// presenter.
void GUIMailboxButton::OnDestroy() {
    if (m_badgeTracker) m_badgeTracker->UnTrack();
    m_badgeTracker.reset();
    if (auto* button = m_button.Get()) button->ClearClickDelegates();
}

bool GUIMailboxButton::BadgeVisible() const { return m_badgePresenter && m_badgePresenter->GetVisibility(); }

void GUIMailboxButton::RefreshBadge() {
    if (m_badgePresenter) m_badgePresenter->UpdateVisibility(true);
}

// Only the delegate set in Init leads here, and Init fills m_services first, so the dereference
// holds. The refresh callback goes through a checked reference, as the button may be destroyed
// while the popup is open.
std::shared_ptr<UI::UIOperation> GUIMailboxButton::OnClicked() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    Engine::Ref<GUIMailboxButton> self(this);
    Runtime::Forget(ShowMailboxAsync(*m_services, m_provider, operation, BadgeVisible(), [self] {
        if (auto* live = self.Get()) live->RefreshBadge();
    }));
    return operation;
}

}  // namespace Brask::Tezra::Mailbox
