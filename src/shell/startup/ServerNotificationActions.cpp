/*
 * Carries three start-up actions: one shows the active server notification and follows the go-to
 * chosen in it, one shows the connection error kept in the start-up parameters, and one warns of
 * coming maintenance. In all three ConditionPassed decides whether there is something to show, and
 * Execute is a routine that yields until its popup or task is done. For the notification, the
 * popup's exit handler and the routine share one AsyncOperation: the handler passes it to
 * RespondToServerNotification, and the routine waits until it is finished or the popup is gone.
 * Services are held as callbacks or pointers that may be empty, so they are tested before use.
 */
#include "shell/startup/ServerNotificationActions.h"

#include <utility>

#include "backend/compliance/Mailbox.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeLauncher.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "game/deck/ports/store/GemShop.h"
#include "game/ports/shell/StateServices.h"
#include "platform/screens/GameMaintenanceInfo.h"
#include "player/account/UIAccountServices.h"
#include "player/account/ports/AccountUIPorts.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Enum.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/client/config/ApiGatewayConfiguration.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/status/ServerNotifications.h"
#include "shell/startup/StartupActionTasks.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIErrorPopup.h"
#include "ui/popups/SystemPopups.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::StartScreen {

namespace {

using Operation = std::shared_ptr<UI::AsyncOperation>;

// Finishes the operation when the task has ended, or only when it failed (`always` false: the
// task's owner finishes it).
Runtime::Task<void> FinishAfter(Runtime::Task<void> task, Operation operation, std::string what, bool always) {
    // The exception stops here and is only logged, so callers can forget this task. Keeping a flag
    // lets both outcomes reach the one finishing line: with `always` false, a success leaves the
    // operation untouched and a throw finishes it, so the waiting routine is not left hanging.
    bool failed = false;
    try {
        co_await task;
    } catch (...) {
        failed = true;
    }
    if (failed) Engine::Debug::LogError("[ActionServerNotifications] " + what + " failed.");
    if (failed || always) operation->MarkAsFinished();
}

// The daily score challenge's launcher for the lobby goes there from `origin`; the operation is
// finished once it has (at once when the challenge cannot open). The launcher is held until then.
Runtime::Task<void> GoToDailyScoreChallenge(Operation operation, Engine::Transform* origin) {
    std::shared_ptr<Competitive::IDailyScoreChallengeLauncher> launcher =
        std::make_shared<Competitive::DailyScoreChallengeLauncher>(Competitive::ScoreTournamentStartScreenType::Lobby);
    // The lambda borrows `launcher` and `origin` by reference; both live in this coroutine's
    // frame, which lasts until the await below has ended.
    Runtime::Task<void> gone = StartupTasks::Started([&] { return launcher->GoToDailyScoreChallengeAsync(origin); });
    co_await FinishAfter(std::move(gone), operation, "The daily score challenge", true);
}

// Finishing the operation matters as much as the log, because the start-up routine is waiting on
// it. Returning void lets a switch branch leave with `return Missing(...)`.
void Missing(const Operation& operation, NotificationAction action) {
    Engine::Debug::LogError("[ActionServerNotifications] Nothing can carry out the go-to " +
                            Runtime::EnumToString(action) + ".");
    operation->MarkAsFinished();
}

}  // namespace

// A service the locator lacks leaves its callback or pointer empty, and users of the record test
// for that. The callbacks capture shared pointers, so what they call lives as long as the record
// does.
ServerNotificationServices ServerNotificationServices::FromServiceLocator(
    std::shared_ptr<Online::ServerNotificationController> controller) {
    ServerNotificationServices services;
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        // The tweak data is fetched anew at each call, so a later change is seen. Null data counts
        // as notifications off, and both flags have to be set.
        services.NotificationsEnabled = [gameData] {
            std::shared_ptr<Configuration::TweakDataConfiguration> tweaks = gameData->TweakData();
            return tweaks && tweaks->ClansFeatureEnabled && tweaks->ShouldShowNotifications;
        };
    }
    if (controller) {
        services.HasViewableServerNotification = [controller] { return controller->HasViewableServerNotification(); };
        services.GetActiveNotification = [controller] { return controller->GetActiveNotification(); };
    }
    if (auto uiCore = ::ServiceLocator<UI::IUICore>::Service()) {
        // The stack is asked for at show time, not when the record is filled. A null result tells
        // Execute that no popup came up, and it ends without waiting.
        services.ShowPopup =
            [uiCore](std::shared_ptr<const NotificationRecord> notification) -> UI::GUIServerNotificationPopup* {
            UI::IFullScreenPopupStack* stack = uiCore->GetFullScreenPopupStack();
            if (stack == nullptr) return nullptr;
            auto context = std::make_shared<UI::GUIServerNotificationPopup::InitContext>();
            context->Notification = std::move(notification);
            return stack->Show<UI::GUIServerNotificationPopup>(context);
        };
    }
    services.TowerOfFortune = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruController>::Service();
    services.TowerOfFortuneLauncher = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruLauncher>::Service();
    services.Advisor = ::ServiceLocator<IAdvisoryBirdPresenterFactory>::Service();
    if (auto shop = ::ServiceLocator<Shop::IGemShopFactory>::Service()) {
        services.OpenGemShop = [shop] {
            return shop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::MainMenuShopButton);
        };
    }
    // The task runs detached, so its end is visible to the caller only through the operation,
    // which FinishAfter marks on success and on failure.
    services.OpenDailyScoreChallenge = [](Operation operation, Engine::Transform* origin) {
        Runtime::Forget(GoToDailyScoreChallenge(std::move(operation), origin));
    };
    services.UrlOpener = std::make_shared<Player::Account::ApplicationUrlOpener>();
    return services;
}

// ---- the server notification ----

ActionServerNotifications::ActionServerNotifications(std::shared_ptr<Online::ServerNotificationController> controller)
    : m_controller(std::move(controller)) {}

// With a record handed in, Services() finds m_services set and never turns to the service locator.
ActionServerNotifications::ActionServerNotifications(std::shared_ptr<const ServerNotificationServices> services)
    : m_services(std::move(services)) {}

// Fills the record on first use and keeps it for the life of the action, so ConditionPassed and
// Execute work with the same services. A service registered after that first call is not picked
// up.
std::shared_ptr<const ServerNotificationServices> ActionServerNotifications::Services() {
    if (!m_services)
        m_services = std::make_shared<const ServerNotificationServices>(
            ServerNotificationServices::FromServiceLocator(m_controller));
    return m_services;
}

// Each callback is tested before it is called, since calling an empty std::function throws. A
// missing service therefore reads as "nothing to show", and the controller is not asked while
// notifications are off.
bool ActionServerNotifications::ConditionPassed() {
    std::shared_ptr<const ServerNotificationServices> services = Services();
    return services->NotificationsEnabled && services->NotificationsEnabled() &&
           services->HasViewableServerNotification && services->HasViewableServerNotification();
}

Engine::Routine ActionServerNotifications::Execute(std::shared_ptr<StartupActionContext>) {
    std::shared_ptr<const ServerNotificationServices> services = Services();
    auto operation = std::make_shared<UI::AsyncOperation>();
    std::optional<NotificationRecord> active;
    if (services->GetActiveNotification) active = services->GetActiveNotification();
    // The notification is read again here because it may have gone since ConditionPassed; without
    // one the routine ends before any popup is made.
    if (!active) co_return;
    // One shared, constant record serves both the popup and the exit handler, which may need its
    // event id or address after this point.
    auto notification = std::make_shared<const NotificationRecord>(std::move(*active));
    UI::GUIServerNotificationPopup* shown = services->ShowPopup ? services->ShowPopup(notification) : nullptr;
    if (shown == nullptr) {
        Engine::Debug::LogError("[ActionServerNotifications] The notification popup cannot be shown.");
        co_return;
    }
    // The handler and the loop test this reference instead of the raw pointer, which would dangle
    // once the popup is destroyed.
    Engine::Ref<UI::GUIServerNotificationPopup> popup(shown);
    std::shared_ptr<IStartScreenButtonProvider> buttons =
        StartupParams ? StartupParams->StartScreenButtonProvider : nullptr;
    // Captures everything by value and not `this`, so the handler does not depend on the action
    // still existing. That is also why RespondToServerNotification receives all it needs as
    // arguments.
    shown->Exited.Add([services, operation, popup, buttons, notification] {
        // The choice is read at exit time; a popup already gone counts as None, which just ends
        // the wait.
        const NotificationAction action = popup ? popup->PerformGoToAction : NotificationAction::None;
        if (action == NotificationAction::None) {
            operation->MarkAsFinished();
            return;
        }
        RespondToServerNotification(services, operation, action, buttons, notification);
    });
    while (!operation->HasFinished()) {
        // A popup destroyed without exiting chose nothing.
        if (!popup) {
            operation->MarkAsFinished();
            break;
        }
        co_yield nullptr;
    }
}

// The rule for a new branch: finish the operation on all paths, or hand it to something that will.
// A branch that forgets it leaves the routine in Execute waiting for as long as the popup exists.
void ActionServerNotifications::RespondToServerNotification(std::shared_ptr<const ServerNotificationServices> services,
                                                            std::shared_ptr<UI::AsyncOperation> operation,
                                                            NotificationAction action,
                                                            std::shared_ptr<IStartScreenButtonProvider> buttonProvider,
                                                            std::shared_ptr<const NotificationRecord> notification) {
    switch (action) {
        case NotificationAction::OpenToF: {
            std::string reason;
            if (services->TowerOfFortune && services->TowerOfFortuneLauncher &&
                services->TowerOfFortune->IsFeaturePlayable(reason)) {
                auto launcher = services->TowerOfFortuneLauncher;
                Runtime::Task<void> launch =
                    StartupTasks::Started([&] { return launcher->LaunchAsync(operation, nullptr); });
                // Passes false because LaunchAsync was given the operation and finishes it itself;
                // FinishAfter steps in only if the launch throws.
                Runtime::Forget(FinishAfter(std::move(launch), operation, "The Tower of Fortune launch", false));
                return;
            }
            // With no tower service, IsFeaturePlayable was never asked for a reason, so a fixed
            // text key stands in for it.
            if (!services->TowerOfFortune) reason = "RezidEdUrereru-NotAvailable";
            if (auto advisor = services->Advisor ? services->Advisor->Create() : nullptr)
                advisor->Show(reason, ADVISOR_SECONDS, AdvisorSide::Left, "", std::nullopt);
            // Finished straight away and not after ADVISOR_SECONDS, so start-up does not wait out
            // the advisor's message.
            operation->MarkAsFinished();
            return;
        }
        case NotificationAction::OpenShop:
            if (!services->OpenGemShop) return Missing(operation, action);
            // Passes true because the shop's task knows nothing of the operation: it has to be
            // finished here whether the shop closes normally or fails.
            Runtime::Forget(FinishAfter(StartupTasks::Started(services->OpenGemShop), operation, "The gem shop", true));
            return;
        case NotificationAction::OpenGacha:
            if (!services->OpenGacha) return Missing(operation, action);
            // The operation is handed over with the call and is deliberately not finished here.
            services->OpenGacha(operation, nullptr);
            return;
        case NotificationAction::OpenClanEvent:
            OpenClanAsync(notification ? notification->EventId : std::nullopt);
            operation->MarkAsFinished();
            return;
        case NotificationAction::OpenAquilorBootcamp: {
            if (!services->OpenDailyScoreChallenge) return Missing(operation, action);
            // The button only supplies the place the transition starts from. Without a provider or
            // a button the origin is null, and the challenge is still opened.
            Engine::GameObject* button = buttonProvider ? buttonProvider->DailyScoreEventButton() : nullptr;
            services->OpenDailyScoreChallenge(operation, button != nullptr ? button->Transform() : nullptr);
            return;
        }
        case NotificationAction::OpenUrl: {
            // A missing notification gives an empty address, which skips the opening and goes on
            // to finish the operation.
            const std::string address = notification ? notification->ActionData : std::string();
            if (!address.empty()) {
                if (services->UrlOpener) {
                    // The address arrives as notification data, so it goes through OpenCheckedUrl,
                    // which can refuse it, and not directly to the opener. A refusal is logged
                    // without the address.
                    if (!UI::Ports::OpenCheckedUrl(*services->UrlOpener, address, "[ActionServerNotifications]"))
                        Engine::Debug::LogError("[ActionServerNotifications] Refused the notification's address.");
                } else Engine::Debug::LogError("[ActionServerNotifications] No address opener for the notification.");
            }
            operation->MarkAsFinished();
            return;
        }
        // None and any action without a branch above end the wait here and do nothing else.
        default:
            operation->MarkAsFinished();
            return;
    }
}

void ActionServerNotifications::OpenClanAsync(std::optional<Runtime::Guid>) {}

// ---- the connection error ----

bool ActionShowConnectionError::ConditionPassed() {
    // The links are tested from left to right, so a null one gives false before anything behind it
    // is read.
    return StartupParams && StartupParams->StartScreenStateInfo && StartupParams->StartScreenStateInfo->ErrorResponse;
}

Engine::Routine ActionShowConnectionError::Execute(std::shared_ptr<StartupActionContext>) {
    // Repeats the condition because the next line dereferences the whole chain, which may have
    // changed since the queue asked.
    if (!ConditionPassed()) co_return;
    // Works on a copy, so the response in the start-up parameters stays as it was when this one is
    // moved into the popup.
    Online::DetailedErrorResponse error = *StartupParams->StartScreenStateInfo->ErrorResponse;
    // A popup function set on the action wins over the located handler. The local copy stays in
    // the routine's frame, so the closure, and the handler it may hold, outlives the task polled
    // below.
    ErrorPopup show = m_errorPopup;
    if (!show) {
        auto handler = ::ServiceLocator<Online::IDetailedErrorResponseHandler>::Service();
        if (!handler) {
            // With nobody to show it, the error's message goes to the log so that it is not lost.
            Engine::Debug::LogError("[ActionShowConnectionError] No error handler can show the error: " +
                                    error.message);
            co_return;
        }
        show = [handler](Online::DetailedErrorResponse response) {
            return handler->ShowErrorAsync(std::move(response), true);
        };
    }
    Runtime::Task<void> shown = show(std::move(error));
    while (!shown.IsCompleted()) co_yield nullptr;
}

// ---- the upcoming maintenance ----

ActionShowUpcomingMaintenancePopup::ActionShowUpcomingMaintenancePopup() {
    // These lookups happen once, at construction, unlike the lazily filled record of
    // ActionServerNotifications. Whatever is missing stays null and is caught by ConditionPassed
    // or Execute.
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        if (std::shared_ptr<Player::GameMasterData> master = gameData->GameMasterData())
            m_apiGatewayConfiguration = master->ApiGatewayConfiguration;
    }
    m_serverTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    m_localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    m_popup = [](std::string header, std::string message) {
        return UI::GUIErrorPopup::Show(std::move(header), std::move(message), std::nullopt,
                                       UI::GUIErrorPopup::ButtonConfiguration::Back);
    };
}

ActionShowUpcomingMaintenancePopup::ActionShowUpcomingMaintenancePopup(
    std::shared_ptr<const Online::ApiGatewayConfiguration> configuration,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization, MessagePopup popup)
    : m_apiGatewayConfiguration(std::move(configuration)),
      m_serverTime(std::move(serverTime)),
      m_localization(std::move(localization)),
      m_popup(std::move(popup)) {}

bool ActionShowUpcomingMaintenancePopup::ConditionPassed() {
    // Passes only during the start screen's first initialisation, so later passes do not repeat
    // the warning; without parameters it does not apply.
    if (!StartupParams || !StartupParams->IsFirstTimeInitializingStartScreenState) return false;
    // Checks just the two services dereferenced below. The localisation and the popup are checked
    // in Execute, so this can pass and Execute still end with a logged error.
    if (!m_apiGatewayConfiguration || !m_serverTime) return false;
    return Platform::GameMaintenanceInfo::HasUpcomingMaintenance(*m_apiGatewayConfiguration, *m_serverTime);
}

Engine::Routine ActionShowUpcomingMaintenancePopup::Execute(std::shared_ptr<StartupActionContext>) {
    if (!m_apiGatewayConfiguration || !m_localization || !m_popup) {
        Engine::Debug::LogError("[ActionShowUpcomingMaintenancePopup] The maintenance warning cannot be shown.");
        co_return;
    }
    // The popup is itself a routine, stepped by hand: each MoveNext advances it once and is
    // followed by one yield, and when it returns false this routine ends too. Values the popup
    // yields are not passed on.
    Engine::Routine popup = m_popup(HEADER_KEY, Platform::GameMaintenanceInfo::GetUpcomingMaintenanceMessage(
                                                    *m_apiGatewayConfiguration, *m_localization));
    while (popup.MoveNext()) co_yield nullptr;
}

}  // namespace Brask::Tezra::StartScreen
