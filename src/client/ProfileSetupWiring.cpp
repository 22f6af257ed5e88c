/*
 * Connects the profile setup popup to the running game: names, gems, avatar choice, payment
 * confirmation, saving and the events sent afterwards. The launcher fills the popup's context with
 * a set of functions and waits until the popup closes; nearly all of those functions look up their
 * service when called and have a fallback when it is absent. Work that waits, such as the gem shop
 * or the avatar popup, runs as a forgotten task that marks a shared operation finished, on failure
 * too, so the button behind it is released. Saving awaits the server itself and reports failures
 * in its answer instead of throwing them.
 */
#include "client/ProfileSetupWiring.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/session/BackendCache.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "flock/avatars/Avatars.h"
#include "player/account/BackendPlayerController.h"
#include "player/account/ProfileHelpers.h"
#include "player/account/UIAccountServices.h"
#include "player/account/Wallets.h"
#include "player/account/ports/AccountUIPorts.h"
#include "player/config/TezraServerConfiguration.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "profile/events/ProfileEvents.h"
#include "profile_screens/profile_setup/GUIAvatarSelectionPopup.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/client/status/ConnectionChecker.h"
#include "server/client/status/ServerConfigController.h"
#include "social/clans/DetailedErrorResponseHandler.h"
#include "social/progress/FeatureTracking.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Bootstrap {

namespace {

using Player::BackendPlayers::BackendPlayerController;

std::shared_ptr<BackendPlayerController> Backend() { return ::ServiceLocator<BackendPlayerController>::Service(); }

std::shared_ptr<Player::PlayerController> Players() { return ::ServiceLocator<Player::PlayerController>::Service(); }

// Without a configuration provider the cost comes from a default-constructed configuration, so the
// default is kept in one place.
int32_t ProfileChangeCost() {
    auto configuration = ::ServiceLocator<
        Commons::Configuration::IConfigurationDataProvider<Configuration::TezraServerConfiguration>>::Service();
    return configuration ? configuration->GetConfiguration().ProfileChangeCost
                         : Configuration::TezraServerConfiguration{}.ProfileChangeCost;
}

// The request with its connection check and connecting popup; a request that fails or throws
// answers a failure, so that the done button is released.
Runtime::Task<Profile::ProfileSaveAnswer> SaveProfile(Profile::ProfileSaveRequest request) {
    Profile::ProfileSaveAnswer answer;
    // Awaited before the request is made. Its result is not read here, so the save goes on
    // whenever the check returns.
    if (auto checker = ::ServiceLocator<Online::IConnectionChecker>::Service()) {
        co_await checker->CheckConnectionAsync(false, true, false);
    }
    auto backend = Backend();
    if (!backend) {
        Engine::Debug::LogError("[ProfileSetup] The profile cannot be saved: no game-server player controller.");
        co_return answer;
    }
    auto player = Players();
    // Read before the request, since it serves both to drop the old cache entry and as the
    // fallback key for the new one.
    const std::string playerId = player ? player->PlayerId() : std::string();
    auto calculators = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
    auto calculator = calculators ? calculators->CreateTotalFlockPowerCalculator() : nullptr;
    // The power is sent along with both kinds of request; without a calculator it is 0.
    const int32_t flockPower = calculator ? calculator->Calculate() : 0;
    auto cache = ::ServiceLocator<Backend::Session::BackendCache>::Service();
    // Both branches fill this one variable, so the popup, the waiting and the error handling below
    // are written once.
    BackendPlayerController::PlayerAnswer pending;
    if (request.Create) {
        std::optional<std::string> region;
        if (auto configs = ::ServiceLocator<Online::ServerConfigController>::Service()) {
            std::string id = configs->GetUserRegion().Id;
            // An empty identifier is sent as no region at all and not as an empty string.
            if (!id.empty()) region = std::move(id);
        }
        pending =
            backend->CreatePlayer(request.NewName, request.AvatarId, request.FrameId, region, std::nullopt, flockPower);
    } else {
        // The cached player is dropped before the update goes out. If the update fails, this
        // function does not put the old entry back, so the player is simply absent from the cache.
        if (cache) cache->RemovePlayerFromCache(playerId);
        pending = backend->UpdatePlayer(request.NewName, request.AvatarId, std::nullopt, flockPower);
    }
    std::shared_ptr<UI::Ports::IClosablePopup> connecting;
    if (auto core = ::ServiceLocator<UI::IUICore>::Service())
        connecting = Player::Account::UICorePopups(core).ShowConnectingPopup(UI::ConnectionType::InternetConnection);
    // A handler cannot contain co_await, and the connecting popup must be closed with one. The
    // exception is therefore kept here, the popup closed, and the error dealt with afterwards.
    std::exception_ptr failure;
    try {
        Online::HttpResponse<Player::BackendPlayers::GameServerPlayer> response =
            co_await BraskTaskExtensions::ToTask(pending);
        answer.Success = response.IsSuccessful();
        answer.Error = response.Error;
        // Only a successful answer is cached, under the identifier the server returned or, if it
        // returned none, the one known before the request.
        if (answer.Success && cache)
            cache->AddPlayerToCache(response.Response.Id().value_or(playerId),
                                    GameServer::Common::Models::Players::PublicPlayer(response.Response));
    } catch (...) {
        failure = std::current_exception();
    }
    // Stands between catching and reporting so that the popup is closed after success and failure
    // alike.
    if (connecting) co_await connecting->CloseAsync();
    if (failure) {
        // The stored exception is rethrown just to get at its message. Both handlers end it here,
        // so the caller receives the answer and no exception.
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("[ProfileSetup] The profile save failed: ") + error.what());
        } catch (...) {
            Engine::Debug::LogError("[ProfileSetup] The profile save failed.");
        }
    }
    co_return answer;
}

}  // namespace

// The returned operation finishes when the popup has closed, or is already finished when no popup
// could be shown. It is never null, so the caller can wait on it in both cases.
std::shared_ptr<UI::UIOperation> OpenAvatarSelectionFromApp() {
    auto done = std::make_shared<UI::AsyncOperation>();
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    Profile::GUIAvatarSelectionPopup* popup =
        stack ? stack->ShowTemplate<Profile::GUIAvatarSelectionPopup>(AVATAR_SELECTION_TEMPLATE) : nullptr;
    if (popup == nullptr) {
        Engine::Debug::LogError("[ProfileSetup] The avatar selection popup could not be shown.");
        done->MarkAsFinished();
        return done;
    }
    // The lambda captures nothing and takes its data as parameters, because a coroutine keeps
    // copies of its parameters while the closure object dies at the end of this statement.
    // Captured values would be gone after the first suspension.
    Runtime::Forget([](Runtime::Task<void> closed, std::shared_ptr<UI::AsyncOperation> done) -> Runtime::Task<void> {
        try {
            co_await std::move(closed);
        } catch (...) {
            // Destroyed before it closed: the picture button is released all the same.
        }
        done->MarkAsFinished();
    }(popup->WaitUntilClosedAsync(), done));
    return done;
}

Profile::GUIPlayerProfileSetupPopup::Services ProfileSetupServicesFromApp() {
    Profile::GUIPlayerProfileSetupPopup::Services services;
    services.OpenAvatarSelection = &OpenAvatarSelectionFromApp;
    services.TrackSubFeature = [](const std::string& feature) {
        Social::FeatureAccessTrackingHelper::TrackSubFeature(Analytics::FeatureType{feature});
    };
    // Taken once when the services are built, unlike the functions around it, so the popup keeps
    // this event manager for as long as it holds the services.
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.PlayerId = [] {
        auto player = Players();
        return player ? player->PlayerId() : std::string();
    };
    services.Localize = [](const std::string& key) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        // Without localization the key itself is returned, so the text is never empty for lack of
        // a service.
        return localization ? localization->Get(key) : key;
    };

    Profile::ProfileSetupFlow::Services& flow = services.Flow;
    flow.ClansFeatureEnabled = [] {
        auto tweaks = ::ServiceLocator<
            Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>::Service();
        // Counts as enabled when there is no configuration to ask.
        return tweaks ? tweaks->GetConfiguration().ClansFeatureEnabled : true;
    };
    flow.PlayerName = [] {
        auto player = Players();
        return player ? player->GetName().value_or(std::string()) : std::string();
    };
    flow.ServerName = []() -> std::optional<std::string> {
        auto backend = Backend();
        // No value means that the server player is not known, which the flow can tell apart from a
        // player whose name is empty.
        if (!backend || !backend->Player()) return std::nullopt;
        return backend->Player()->Name;
    };
    flow.IsPlayerNameInvalid = [] {
        auto backend = Backend();
        return backend && backend->IsPlayerNameInvalid();
    };
    flow.PlayerAvatarId = [] {
        auto player = Players();
        return player ? player->AvatarId() : 0;
    };
    flow.ProfileChangeCost = &ProfileChangeCost;
    flow.Gems = [] {
        auto player = Players();
        auto wallet = player ? player->GetWallet() : nullptr;
        return wallet ? wallet->GetGems() : 0;
    };
    flow.FrameBonuses = [] {
        auto player = Players();
        auto progress = player ? player->GetProgress() : nullptr;
        // Without progress both flags are false, so neither frame counts as unlocked. The pair's
        // order is rode frame, then prince frame.
        if (!progress) return std::pair<bool, bool>{};
        const auto& bonuses = progress->UnlockedFeatureBonuses;
        auto has = [&bonuses](Player::FeatureBonus bonus) {
            return std::find(bonuses.begin(), bonuses.end(), bonus) != bonuses.end();
        };
        return std::pair<bool, bool>{has(Player::FeatureBonus::RodeFrame), has(Player::FeatureBonus::PrinceFrame)};
    };
    flow.OpenGemShop = [](std::shared_ptr<UI::AsyncOperation> operation) {
        auto shop = ::ServiceLocator<Shop::IGemShopFactory>::Service();
        if (!shop) {
            Engine::Debug::LogError("[ProfileSetup] No gem shop is bound.");
            // The operation must be finished on this path too, or whoever waits for the shop to
            // close would wait without end.
            operation->MarkAsFinished();
            return;
        }
        Runtime::Forget([](std::shared_ptr<Shop::IGemShopFactory> shop,
                           std::shared_ptr<UI::AsyncOperation> operation) -> Runtime::Task<void> {
            // The failure is held back until the operation is finished, then rethrown out of the
            // forgotten task. Rethrowing at once would skip the finishing step.
            std::exception_ptr failure;
            try {
                co_await shop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::PlayerProfileSetupPopup);
            } catch (...) {
                failure = std::current_exception();
            }
            operation->MarkAsFinished();
            if (failure) std::rethrow_exception(failure);
        }(std::move(shop), std::move(operation)));
    };
    flow.ConfirmSpend = [](bool mayShow, std::function<void()> accept, std::function<void()> refuse) {
        auto handlers = ::ServiceLocator<Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory>::Service();
        auto handler = handlers ? handlers->Create() : nullptr;
        // With no confirmation to show, accept runs directly, before this function returns.
        // Otherwise exactly one of accept and refuse runs once the player has answered, so callers
        // must handle both immediate and later calls.
        if (!mayShow || !handler) {
            accept();
            return;
        }
        Runtime::Forget([](std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandler> handler,
                           std::function<void()> accept, std::function<void()> refuse) -> Runtime::Task<void> {
            // The cost is read again at this moment, so the confirmation shows the configured
            // value of now and not one remembered from the popup's opening.
            const bool accepted = co_await handler->ShowConfirmationAsync(
                std::make_shared<PlayerProfile::PlayerRenameStrategy>(), ProfileChangeCost(), 0);
            if (accepted) accept();
            else refuse();
        }(std::move(handler), std::move(accept), std::move(refuse)));
    };
    flow.Save = &SaveProfile;
    flow.ConsumeGems = [](int32_t gems) {
        auto player = Players();
        if (!player) return;
        // A withdrawal that does not succeed ends here, so the gem display is not told of a change
        // that did not happen.
        if (player->GetPlayerDataController().RequestGemWithdrawal(gems, Player::InventoryChangeType::NameChange, "") !=
            Player::PurchaseStatus::Success)
            return;
        if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
            // Read after the withdrawal and sent as both numbers: if the wallet now holds 100
            // gems, the event carries 100 and 100 in absolute mode.
            const int32_t now = player->GetWallet() ? player->GetWallet()->GetGems() : 0;
            events->Send(::Core::Player::Wallets::UpdateGemsVisually{
                now, now, ::Core::Player::Wallets::UpdateVisuallyMode::Absolute});
        }
    };
    flow.Saved = [](const Profile::ProfileSaveRequest& request, bool) {
        auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
        if (!events) return;
        auto player = Players();
        // The player's current avatar wins over the requested one, which serves only when there is
        // no player controller. The event carries the same identifier in both places.
        const int32_t avatar = player ? player->AvatarId() : request.AvatarId;
        events->Send(Flock::Avatars::PlayerAvatarChangedEvent{avatar, avatar});
        events->Send(Profile::PlayerNameChangedEventArgs{request.NewName, request.OldName});
    };
    flow.HandlerDisplays = [](Online::ErrorCode code) {
        // True for these two codes and false for every other one.
        return code == Online::ErrorCode::ServerMaintenance || code == Online::ErrorCode::ClanChestIsActive;
    };
    flow.ShowError = [](const Online::DetailedErrorResponse& error, std::function<void()> onClose) {
        Social::DetailedErrorResponseHandler().ShowError(error, std::move(onClose), true);
    };
    flow.Advise = [](const std::string& text, float seconds) {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        // Without a core or an advisor the text is dropped silently; advice is not needed for the
        // flow to continue.
        if (UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr)
            advisor->SetText(text, seconds, UI::GUIAdvisorCharacter::Side::Right);
    };
    return services;
}

Runtime::Task<void> ProfileSetupPopupLauncher::ShowProfileSetupPopupAsync(Engine::Transform* popupOrigin,
                                                                          Engine::GameObject* mainMenu) {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[ProfileSetup] The profile setup popup has no popup stack to open on.");
        // Ends the task normally, so to the caller a popup that could not open looks the same as
        // one that has closed.
        co_return;
    }
    // The context has to be complete before ShowTemplate, which receives it. Origin and main menu
    // are kept as plain pointers, so this code does not extend their lives.
    auto context = std::make_shared<Profile::GUIPlayerProfileSetupPopup::InitContext>();
    context->PopupOrigin = popupOrigin;
    context->MainMenu = mainMenu;
    context->PopupServices = ProfileSetupServicesFromApp();
    Profile::GUIPlayerProfileSetupPopup* popup =
        stack->ShowTemplate<Profile::GUIPlayerProfileSetupPopup>(TEMPLATE, context);
    if (popup == nullptr) {
        Engine::Debug::LogError("[ProfileSetup] The profile setup popup could not be shown.");
        co_return;
    }
    // Keeps the task running until the popup has closed, so a caller that awaits it continues only
    // then.
    co_await popup->WaitUntilClosedAsync();
}

}  // namespace Brask::Tezra::Bootstrap
