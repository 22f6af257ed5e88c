/*
 * Draws the profile button from a set of replaceable services and redraws parts of it when bus
 * events arrive. Init starts the work: it resolves the services, drops the handlers of an earlier
 * run, registers new ones and draws everything once. The handlers ignore what the event carries
 * and read the current values through m_services again, so an event only says that something
 * changed. A click takes a separate path, a coroutine that goes through the offline, login and ban
 * checks in turn and then awaits the setup popup. That coroutine works on its own copy of the
 * services, because the widget may be destroyed while it is suspended.
 */
#include "profile/profile_popup/GUIPlayerProfile.h"

#include <exception>
#include <utility>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "flock/avatars/Avatars.h"
#include "player/account/BackendPlayerController.h"
#include "player/account/Banning.h"
#include "player/account/UIAccountServices.h"
#include "player/account/ports/AccountUIPorts.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "player/controller/PlayerController.h"
#include "player/controller/ThirdPartyAuthentication.h"
#include "profile/profile_popup/ProfileSetupPopupLauncher.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/client/status/ServerConfigController.h"
#include "server/ports/gamestates/SessionRestore.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Profile {

namespace {

// Rethrows the stored exception to get at its message; one not derived from std::exception is
// logged without a message. The pointer must not be null, since rethrowing a null one is
// undefined, so callers test it first.
void LogFailure(const char* what, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[GUIPlayerProfile] ") + what + " failed: " + error.what());
    } catch (...) {
        Engine::Debug::LogError(std::string("[GUIPlayerProfile] ") + what + " failed.");
    }
}

}  // namespace

// Fills only the slots still empty, so a service given through SetServices wins over the locator.
// It runs once: SetServices has to come before the first Init or click, because slots replaced
// later are not filled again.
void GUIPlayerProfile::Resolve() {
    if (m_resolved) return;
    m_resolved = true;
    Services& s = m_services;
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    // The adapter is looked up on each call, so one registered after Init is still found. Without
    // an adapter the key itself is the text.
    if (!s.Localize) {
        s.Localize = [](const std::string& key) {
            auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
            return localization ? localization->Get(key) : key;
        };
    }
    if (!s.LocalPlayer) s.LocalPlayer = &LocalProfileBoardPlayer;
    if (!s.AvatarIdForPlayer)
        s.AvatarIdForPlayer = [](const std::string& playerId) {
            return Player::TEZRAUser::GetAvatarIdForPlayer(playerId);
        };
    if (!s.FlockPower) {
        s.FlockPower = [] {
            auto factory = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
            auto calculator = factory ? factory->CreateTotalFlockPowerCalculator() : nullptr;
            return calculator ? calculator->Calculate() : 0;
        };
    }
    // Unlike the lookups made per call, this factory is fetched now and kept by the closure. If
    // none is registered yet the slot stays empty, and Init then creates no presenter.
    if (!s.CreateBadgePresenter) {
        if (auto factory = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service()) {
            s.CreateBadgePresenter = [factory](UI::INotificationBadgeView* view) {
                return factory->CreatePresenter(UI::NotificationBadgeType::StartScreenPlayerProfile, view, {});
            };
        }
    }
    if (!s.ShowConnectingPopup) {
        if (auto core = ::ServiceLocator<UI::IUICore>::Service()) {
            auto popups = std::make_shared<Player::Account::UICorePopups>(core);
            s.ShowConnectingPopup = [popups] {
                return popups->ShowConnectingPopup(UI::ConnectionType::InternetConnection);
            };
        }
    }
    // With no guard registered the slot stays empty and the click flow skips the offline check.
    if (!s.TryBlockOffline) {
        if (auto guard = ::ServiceLocator<UI::OfflineAccessBlock>::Service())
            s.TryBlockOffline = [guard] { return guard->TryBlock(); };
    }
    // The defaults are added only to an empty list, so a caller that supplies even one step
    // replaces all three. GetPlayerNickAsync awaits them one after another in this order. The
    // lambdas capture nothing, so the coroutines do not depend on the closure objects staying
    // alive.
    if (s.RefreshLogin.empty()) {
        s.RefreshLogin.emplace_back([]() -> Runtime::Task<void> {
            auto restore = ::ServiceLocator<GameStates::ISessionRestore>::Service();
            if (!restore) co_return;
            co_await RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(restore->TrySessionRestore()));
        });
        s.RefreshLogin.emplace_back([]() -> Runtime::Task<void> {
            auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
            if (!backend) co_return;
            co_await BraskTaskExtensions::ToTask(backend->CheckPlayerLogin());
        });
        s.RefreshLogin.emplace_back([]() -> Runtime::Task<void> {
            auto configs = ::ServiceLocator<Online::ServerConfigController>::Service();
            if (!configs) co_return;
            co_await BraskTaskExtensions::ToTask(configs->CheckConfigs());
        });
    }
    // No controller, no player record and a record without an expiry all read as not banned.
    if (!s.BanExpiry) {
        s.BanExpiry = []() -> std::optional<Runtime::DateTime> {
            auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
            if (!backend || !backend->Player()) return std::nullopt;
            return backend->Player()->BanExpirationDate;
        };
    }
    // Falls back to the device's UTC clock when there is no server time, so the ban comparison has
    // a value to use in either case.
    if (!s.ServerNow) {
        s.ServerNow = [] {
            auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
            return time ? time->Now() : Runtime::DateTime::UtcNow();
        };
    }
    if (!s.ShowBanPopup) {
        if (auto bans = ::ServiceLocator<Players::Banning::BanPopupFactory>::Service()) {
            s.ShowBanPopup = [bans](Runtime::DateTime expiry) -> Runtime::Task<void> {
                auto presenter = bans->Create(Players::Banning::ModReason::Unspecified, expiry);
                presenter->Show();
                return presenter->WaitUntilClosed();
            };
        }
    }
    // A missing launcher is logged at the click and the task completes normally, so the awaiting
    // flow simply ends.
    if (!s.OpenSetupPopup) {
        s.OpenSetupPopup = [](Engine::Transform* origin, Engine::GameObject* mainMenu) -> Runtime::Task<void> {
            auto launcher = ::ServiceLocator<IProfileSetupPopupLauncher>::Service();
            if (!launcher) {
                Engine::Debug::LogError("[GUIPlayerProfile] The profile setup popup has no launcher.");
                co_return;
            }
            co_await launcher->ShowProfileSetupPopupAsync(origin, mainMenu);
        };
    }
}

// May be called again: TearDown first removes the handlers of the run before, otherwise each event
// would run its action twice. Resolve has to precede the registrations and the drawing, which both
// use m_services.
void GUIPlayerProfile::Init(std::shared_ptr<UI::UIInteractionLayer> layer, Engine::GameObject* mainMenu) {
    Resolve();
    TearDown();
    m_mainMenu = Engine::Ref<Engine::GameObject>(mainMenu);
    if (auto events = m_services.Events) {
        // Registers an action for event type E and stores the matching removal beside it. The
        // action takes no arguments, so one callback shape fits events of different types.
        auto add = [this, &events]<class E>(std::function<void()> action) {
            const GameStates::EventHandlerKey key =
                events->RegisterHandler<E>(std::function<void(const E&)>([action](const E&) { action(); }));
            // Holds the event manager itself along with the key, so the removal goes to the
            // manager that issued the key even if m_services is replaced in between.
            m_removeHandlers.emplace_back([events, key] { events->RemoveHandler<E>(key); });
        };
        add.template operator()<Flock::Avatars::PlayerAvatarChangedEvent>([this] { OnPlayerAvatarChanged(); });
        add.template operator()<Costumes::CostumeChangedEventArgs>([this] { UpdateFlockPower(); });
        add.template operator()<Flock::CardLevelChangedEventArgs>([this] { UpdateFlockPower(); });
        add.template operator()<Hatchling::HatchlingScoreMultiplierUpdatedEvent>([this] { UpdateFlockPower(); });
        add.template operator()<Flock::GuestBirdSelectedEventArgs>([this] { UpdateFlockPower(); });
        add.template operator()<Feats::FeatClaimedEventArgs>([this] { RefreshBadge(); });
        add.template operator()<Feats::FeatTierChangedEventArgs>([this] { RefreshBadge(); });
    }
    if (UI::GUI::Button* button = m_changeNameButton.Get())
        button->SetClickDelegate(std::move(layer), [this] { return TryOpenChangeNameWindow(); });
    SetProfileButtonLabel();
    RefreshPicture();
    // The presenter must exist before the RefreshBadge below, which does nothing without one.
    if (m_services.CreateBadgePresenter && m_notificationBadgeView.Get())
        m_badgePresenter = m_services.CreateBadgePresenter(m_notificationBadgeView.Get());
    RefreshBadge();
    UpdateFlockPower();
}

// Shows 0 while no power service is set, which is also the case when this is called before Init.
void GUIPlayerProfile::UpdateFlockPower() {
    if (Engine::Widgets::Label* label = m_flockPowerLabel.Get())
        label->SetText(std::to_string(m_services.FlockPower ? m_services.FlockPower() : 0));
}

void GUIPlayerProfile::SetProfileButtonLabel() {
    if (UI::GUI::Button* button = m_changeNameButton.Get()) button->GameObject()->SetActive(true);
    SetNickname();
    // TearDown leaves this handler alone, so the key is the guard against a second registration
    // when Init runs twice without a disable in between.
    if (m_services.Events && !m_backendPlayerKey) {
        m_backendPlayerKey = m_services.Events->RegisterHandler<Player::BackendPlayers::BackendPlayerUpdatedArgs>(
            std::function<void(const Player::BackendPlayers::BackendPlayerUpdatedArgs&)>(
                [this](const Player::BackendPlayers::BackendPlayerUpdatedArgs&) { SetNickname(); }));
    }
}

// Shows the player's name, or the localized fallback when it is empty, and keeps it within
// m_nameMaximumWidth. With a limit of 200, a name 260 wide is set to 200 and shrunk to fit, while
// one 150 wide keeps its natural size.
void GUIPlayerProfile::SetNickname() {
    Engine::Widgets::Label* label = m_nickNameLabel.Get();
    if (label == nullptr) return;
    std::string name = m_services.LocalPlayer ? m_services.LocalPlayer().Name : std::string();
    if (name.empty()) name = m_services.Localize(NICKNAME_FALLBACK_KEY);
    label->SetText(std::move(name));
    if (m_nameMaximumWidth <= 0) return;
    Engine::Transform* transform = label->GameObject()->Transform();
    // Remembered before the label is resized and put back at the end, so fitting the name cannot
    // leave the label somewhere else.
    const Engine::Vector3 position = transform->LocalPosition();
    // The label may still be capped and shrinking from a longer earlier name. It has to size
    // freely again first, or the width read below would be the old limit and not that of the new
    // text.
    label->SetOverflow(Engine::Widgets::Overflow::ResizeFreely);
    label->PrintedSize();
    if (label->Width() > m_nameMaximumWidth) {
        label->SetWidth(m_nameMaximumWidth);
        label->SetOverflow(Engine::Widgets::Overflow::ShrinkContent);
    }
    transform->SetLocalPosition(position);
}

void GUIPlayerProfile::RefreshPicture() {
    GUIPhotoOrAvatarWidget* picture = m_photoOrAvatar.Get();
    if (picture == nullptr || !m_services.LocalPlayer) return;
    const ProfileBoardPlayer player = m_services.LocalPlayer();
    // The id derived from the player id is the fallback, used when the player's own avatar id is
    // -1.
    picture->SetUserImage(player.FacebookId, player.AvatarId, m_services.AvatarIdForPlayer(player.PlayerId));
    // The false marks real data, not a placeholder, so frame XP earned in another season counts as
    // 0.
    picture->SetFrame(std::string(), player.FrameXp, player.LastSeason, false);
}

void GUIPlayerProfile::RefreshBadge() {
    if (m_badgePresenter) m_badgePresenter->UpdateVisibility();
}

void GUIPlayerProfile::OnPlayerAvatarChanged() {
    RefreshBadge();
    RefreshPicture();
}

// The returned operation is already finished, so it tells the button nothing about how the checks
// or the popup end.
std::shared_ptr<UI::UIOperation> GUIPlayerProfile::TryOpenChangeNameWindow() {
    Runtime::Forget(GetPlayerNickAsync());
    return std::make_shared<UI::FinishedOperation>();
}

// The connecting popup covers the offline and login checks and is closed on both ways out of them.
// Only a block, a failed offline check, an active ban or a destroyed widget keeps the setup popup
// from opening.
Runtime::Task<void> GUIPlayerProfile::GetPlayerNickAsync() {
    Resolve();
    // Members must not be touched after a suspension, as the widget may be gone by then. The copy
    // keeps the services alive, and the Ref tells at the end whether the widget still exists.
    Services services = m_services;
    Engine::Ref<GUIPlayerProfile> self(this);
    std::shared_ptr<UI::Ports::IClosablePopup> connecting;
    if (services.ShowConnectingPopup) connecting = services.ShowConnectingPopup();
    if (services.TryBlockOffline) {
        // A failing check stops the flow like a block: the connecting popup never stays up.
        bool blocked = true;
        std::exception_ptr failure;
        try {
            blocked = co_await services.TryBlockOffline();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) LogFailure("The offline check before the profile setup", failure);
        if (blocked) {
            co_await Player::Authentication::Detail::ClosePopupAndWaitUntilDone(connecting);
            co_return;
        }
    }
    // A failing step is logged and the next one still runs, unlike the offline check, where a
    // failure ends the flow.
    for (const auto& step : services.RefreshLogin) {
        std::exception_ptr failure;
        try {
            co_await step();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) LogFailure("A login check before the profile setup", failure);
    }
    co_await Player::Authentication::Detail::ClosePopupAndWaitUntilDone(connecting);
    const std::optional<Runtime::DateTime> ban = services.BanExpiry ? services.BanExpiry() : std::nullopt;
    // Only an expiry later than now is a ban: at 12:00 one of 12:01 stops the flow, one of exactly
    // 12:00 does not. The time is read after the login steps, so the comparison is not made with a
    // value from before those waits.
    if (ban && *ban > services.ServerNow()) {
        if (services.ShowBanPopup) co_await services.ShowBanPopup(*ban);
        else Engine::Debug::LogError("[GUIPlayerProfile] The player is banned and no ban popup can be shown.");
        co_return;
    }
    // First use of the widget since the awaits; when it has been destroyed there is nothing to
    // open the popup from.
    GUIPlayerProfile* profile = self.Get();
    if (profile == nullptr) co_return;
    Engine::Transform* origin = nullptr;
    if (UI::GUI::Button* button = profile->m_changeNameButton.Get()) origin = button->GameObject()->Transform();
    co_await services.OpenSetupPopup(origin, profile->m_mainMenu.Get());
}

// Removes only the nickname handler; those added by Init stay until TearDown. Clearing the key
// lets the next Init register again.
void GUIPlayerProfile::OnDisable() {
    if (m_backendPlayerKey && m_services.Events)
        m_services.Events->RemoveHandler<Player::BackendPlayers::BackendPlayerUpdatedArgs>(*m_backendPlayerKey);
    m_backendPlayerKey.reset();
}

// Safe to repeat, as the list is empty after the first call. The handlers hold a plain pointer to
// this widget, so whoever owns it has to call this before it is destroyed.
void GUIPlayerProfile::TearDown() {
    for (auto& remove : m_removeHandlers) remove();
    m_removeHandlers.clear();
}

void RegisterPlayerProfileButtonComponents() {
    Engine::ComponentRegistry::Register<GUIPlayerProfile>("GUIPlayerProfile");
}

}  // namespace Brask::Tezra::Profile
