/*
 * Carries the player through the checks before the clan lobby, then asks for the lobby with an
 * event on the bus. Open tests consent, the offline block and the feature lock, and hands a
 * continuation to the profile login. That continuation runs FetchClanData, which uploads flock
 * power when due, refreshes the clan or player, closes the popup and passes on to the launch
 * handler and its connection check. One ClanOperation travels along from the login onwards, and
 * Open waits for it, so a stage that stops early has to mark it finished.
 */
#include "social/clans/ClanLauncher.h"

#include <exception>
#include <utility>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "player/account/BackendPlayerController.h"
#include "player/account/ProfileHelpers.h"
#include "player/account/ports/AccountUIPorts.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/FeatureUnlock.h"
#include "player/ports/saga/FeatureGates.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "social/clans/ClanController.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Social {

namespace {

void LogFailure(const std::string& step, const std::exception_ptr& error) {
    Engine::Debug::LogError("[ClanLauncher] " + step + " failed:");
    Engine::Debug::LogException(error);
}

// Accepts a null operation, so the flow can also run for a caller that has nothing waiting on it.
void Finish(const ClanOperation& op) {
    if (op) op->MarkAsFinished();
}

// Turns the operation's listener into something a coroutine can await. The operation must not be
// null here, unlike in Finish. It is taken by value, so the coroutine holds its own reference
// while suspended.
Runtime::Task<void> WaitUntilFinished(ClanOperation op) {
    // An operation that has already ended is answered at once, without relying on a listener added
    // afterwards being called.
    if (op->HasFinished()) co_return;
    Runtime::TaskCompletionSource<void> finished;
    op->AddListener([finished]() mutable { finished.TrySetResult(); });
    co_await finished.Task();
}

// Closes the popup with its exit tween; a failure to close is logged, not passed on.
Runtime::Task<void> Close(std::shared_ptr<UI::Ports::IClosablePopup> popup) {
    if (!popup) co_return;
    std::exception_ptr failure;
    try {
        co_await popup->CloseAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogFailure("Closing the connecting popup", failure);
}

}  // namespace

// ---- launch handler ----

LaunchClansHandler::Services LaunchClansHandler::Services::FromServiceLocator() {
    Services services;
    services.RetryPrompt = ::ServiceLocator<Platform::IInternetRetryPrompt>::Service();
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    return services;
}

// Services given to the handler win, and the locator fills only the gaps, one by one. It runs anew
// on each call, so a service registered between two calls is picked up by the second.
LaunchClansHandler::Services LaunchClansHandler::Resolved() const {
    Services services = m_services;
    const Services located = Services::FromServiceLocator();
    if (!services.RetryPrompt) services.RetryPrompt = located.RetryPrompt;
    if (!services.Events) services.Events = located.Events;
    return services;
}

// Returns without waiting for the connection check. The caller learns of the end only through the
// operation.
void LaunchClansHandler::StartClans(ClanOperation op, std::optional<Runtime::Guid> eventId,
                                    StartClanActions::Action action) {
    Runtime::Forget(CheckInternetConnectionAndLoadClans(std::move(op), eventId, action));
}

Runtime::Task<void> LaunchClansHandler::CheckInternetConnectionAndLoadClans(ClanOperation op,
                                                                            std::optional<Runtime::Guid> eventId,
                                                                            StartClanActions::Action action) {
    const Services services = Resolved();
    // Stays false when the check is missing or throws, so both cases end like a lost connection:
    // the lobby is not asked for.
    bool reachable = false;
    if (services.RetryPrompt) {
        std::exception_ptr failure;
        try {
            reachable = co_await services.RetryPrompt->IsInternetReachableWithRetryPrompt(true, false, false);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            LogFailure("The connection check", failure);
            reachable = false;
        }
    } else {
        Engine::Debug::LogError("[LaunchClansHandler] No connection check: the clans are not opened.");
    }
    // The flow stops here, and nothing further along will see the operation, so it is finished on
    // the spot.
    if (!reachable) {
        Finish(op);
        co_return;
    }
    LoadClanLobby(std::move(op), eventId, action);
}

void LaunchClansHandler::LoadClanLobby(ClanOperation op, std::optional<Runtime::Guid>, StartClanActions::Action) {
    const Services services = Resolved();
    if (services.Events) {
        services.Events->Send(LoadClanLobbyEventArgs{});
    } else {
        Engine::Debug::LogError("[LaunchClansHandler] No event bus: the clan lobby cannot be asked for.");
    }
    // Marks the end of the request, not of the lobby's loading: it runs as soon as Send returns,
    // and also when there is no bus to send on.
    Finish(op);
}

// ---- launcher ----

ClanLauncherServices ClanLauncherServices::FromServiceLocator() {
    // A service the locator does not have leaves its function empty, and callers test for that
    // before calling. The meaning of empty depends on the step: no consent check or lock check
    // counts as passed, while no profile login, power calculator or launch handler stops the flow.
    ClanLauncherServices services;
    if (auto consent = ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::Service()) {
        services.HasClansConsent = [consent] {
            return consent->HasAccess(Backend::Compliance::ClanFeatureAccess::Clans);
        };
    }
    if (auto gates = ::ServiceLocator<Saga::IFeatureGateLocator>::Service()) {
        // An empty result means the clans are open, which is also the answer when no gate is
        // registered for them. A value means locked and carries the text to show.
        services.ClansLockReason = [gates]() -> std::optional<std::string> {
            std::shared_ptr<Saga::IFeatureGate> gate = gates->GetGate(FeatureUnlock::FeatureUnlock::Clans);
            if (!gate) return std::nullopt;
            const Saga::FeatureAccessResult access = gate->RequestAccess();
            if (access.IsUnlocked) return std::nullopt;
            return access.LocalizedLockReason;
        };
    }
    if (auto guard = ::ServiceLocator<UI::OfflineAccessBlock>::Service()) {
        services.TryBlockOffline = [guard] { return guard->TryBlock(); };
    }
    if (auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service()) {
        services.ShowAdvisorLeft = [advisors](const std::string& text, float seconds, const std::string& character) {
            if (auto advisor = advisors->Create())
                advisor->ShowLocalized(text, seconds, StartScreen::AdvisorSide::Left, character, std::nullopt);
        };
    }
    // Looks the adapter up at each call rather than once here, and shows the bare key when there
    // is none.
    services.Localize = [](const std::string& key) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Get(key) : key;
    };
    if (auto login = ::ServiceLocator<PlayerProfile::PlayerProfileLoginHandler>::Service()) {
        services.ProfileLogin = [login](ClanOperation op, ProfileLoginContinuation continuation,
                                        Engine::Transform* origin) {
            return login->HandlePlayerLoginAndBan(std::move(op), std::move(continuation), origin, nullptr);
        };
    }
    if (auto calculators = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service()) {
        services.TotalFlockPower = [calculators] {
            return calculators->CreateTotalFlockPowerCalculator()->Calculate();
        };
        services.HiddenFlockPower = [calculators] {
            return calculators->CreateHiddenFlockPowerCalculator()->Calculate();
        };
    }
    if (auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service()) {
        // Empty while the backend has no player record; FlockPowerDue takes that as a reason to
        // upload.
        services.RecordedFlockPower = [backend]() -> std::optional<int32_t> {
            const auto& player = backend->Player();
            if (!player) return std::nullopt;
            return player->FlockPower;
        };
        services.UpdateFlockPower = [backend](int32_t total, int32_t hidden) {
            return backend->UpdatePlayerFlockpowerAsync(total, hidden);
        };
        services.RefreshPlayer = [backend] { return ::BraskTaskExtensions::ToTask(backend->LoginPlayer()); };
    }
    // Without a tweak configuration the answer is true, so an unchanged flock power is still
    // uploaded.
    services.AlwaysUpdateFlockpower = [] {
        auto tweaks = ::ServiceLocator<
            Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>::Service();
        return tweaks ? tweaks->GetConfiguration().AlwaysUpdateFlockpower : true;
    };
    if (auto clans = ::ServiceLocator<ClanController>::Service()) {
        // This and the pending check read the controller's model when called, so they see changes
        // made earlier in the same flow, not the state at the time the set was built.
        services.IsInClan = [clans] { return clans->Clan().has_value(); };
        services.HasPendingJoinRequest = [clans] { return clans->GetRequestedClan().has_value(); };
        // The awaited answer is dropped, so a refresh stops the flow only by throwing.
        // GetClanDetails needs a clan to be present, which is why FetchClanData asks IsInClan
        // first.
        services.RefreshClan = [clans]() -> Runtime::Task<void> {
            co_await ::BraskTaskExtensions::ToTask(clans->GetClanDetails());
        };
    }
    if (auto errors = ::ServiceLocator<Online::IDetailedErrorResponseHandler>::Service()) {
        services.ShowError = [errors](const Online::DetailedErrorResponse& error) {
            Runtime::Forget(errors->ShowErrorAsync(error, true));
        };
    }
    services.StartClans = [](ClanOperation op, std::optional<Runtime::Guid> eventId, StartClanActions::Action action) {
        LaunchClansHandler().StartClans(std::move(op), eventId, action);
    };
    return services;
}

// All or nothing, unlike the launch handler: an injected set is copied whole with its empty
// functions left empty, and the locator is used only when no set was injected. The shared,
// constant result lets the coroutines and the login continuation hold the same set for the whole
// flow.
ClanLauncher::Services ClanLauncher::Resolved() const {
    return std::make_shared<const ClanLauncherServices>(m_services ? *m_services
                                                                   : ClanLauncherServices::FromServiceLocator());
}

// Applies the same consent and lock rules as Open, but shows no advisor and leaves out the offline
// block, so Open can still stop after this returned true.
bool ClanLauncher::CanAccess() {
    const Services services = Resolved();
    const bool consent = !services->HasClansConsent || services->HasClansConsent();
    const bool unlocked = !services->ClansLockReason || !services->ClansLockReason().has_value();
    return consent && unlocked;
}

bool ClanLauncher::CanUpdateFlockPower(int32_t totalFlockPower) { return FlockPowerDue(*Resolved(), totalFlockPower); }

bool ClanLauncher::FlockPowerDue(const ClanLauncherServices& services, int32_t totalFlockPower) {
    const std::optional<int32_t> recorded =
        services.RecordedFlockPower ? services.RecordedFlockPower() : std::optional<int32_t>{};
    // With 1200 recorded, a total of 1250 is due at once. A total of 1200 is due only if the tweak
    // says to upload always or cannot be asked. No record at all is due as well.
    if (!recorded || *recorded != totalFlockPower) return true;
    return !services.AlwaysUpdateFlockpower || services.AlwaysUpdateFlockpower();
}

Runtime::Task<void> ClanLauncher::OpenAsync(std::optional<Runtime::Guid> eventId, StartClanActions::Action action,
                                            Engine::Transform* transform) {
    return Open(Resolved(), eventId, action, transform);
}

// Joins the flow after the gates and the login, which the caller must have dealt with. Operation
// and popup may both be null.
Runtime::Task<void> ClanLauncher::GetClanData(ClanOperation op,
                                              std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup,
                                              std::optional<Runtime::Guid> eventId, StartClanActions::Action action) {
    return FetchClanData(Resolved(), std::move(op), std::move(connectingPopup), eventId, action);
}

Runtime::Task<void> ClanLauncher::Open(Services services, std::optional<Runtime::Guid> eventId,
                                       StartClanActions::Action action, Engine::Transform* transform) {
    // This gate and the two after it return before the operation exists, so they have nothing to
    // finish. A refusal here shows nothing.
    if (services->HasClansConsent && !services->HasClansConsent()) co_return;
    if (services->TryBlockOffline) {
        const bool blocked = co_await services->TryBlockOffline();
        if (blocked) co_return;
    }
    if (services->ClansLockReason) {
        // Asked once and kept, so the text shown belongs to the same answer that closed the gate.
        const std::optional<std::string> lockReason = services->ClansLockReason();
        if (lockReason) {
            if (services->ShowAdvisorLeft) {
                const auto localize = [&](const std::string& key) {
                    return services->Localize ? services->Localize(key) : key;
                };
                // Only the header is a key to localize; the reason arrives as finished text and is
                // appended after a space.
                services->ShowAdvisorLeft(localize(LockedHeaderKey) + " " + *lockReason, LockedAdvisorSeconds,
                                          AdvisorCharacter);
            }
            co_return;
        }
    }

    auto op = std::make_shared<UI::AsyncOperation>();
    if (!services->ProfileLogin) {
        Engine::Debug::LogError("[ClanLauncher] No profile login: the clans are not opened.");
        op->MarkAsFinished();
        co_return;
    }
    // The login flow may end without going on (it has shown why, or it never goes on): the
    // operation must finish then too, or the button that started the flow waits for ever.
    auto continued = std::make_shared<bool>(false);
    // The flag is shared because the continuation is moved into the login flow while Open still
    // has to read it afterwards. The lambda captures the service set and not the launcher, so the
    // fetch does not depend on the launcher object.
    auto continuation = [services, continued, eventId, action](
                            ClanOperation loginOp, std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup) {
        *continued = true;
        // The fetch runs detached and from now on answers for ending loginOp. Open waits on the
        // operation it created, so the login flow has to pass that same one on or finish it
        // itself.
        Runtime::Forget(FetchClanData(services, std::move(loginOp), std::move(connectingPopup), eventId, action));
    };
    std::exception_ptr failure;
    try {
        co_await services->ProfileLogin(op, std::move(continuation), transform);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed login is only logged. If it threw after calling the continuation, the fetch is
    // already running and still decides when the operation ends.
    if (failure) LogFailure("The profile login", failure);
    // Marking it when the continuation has run would release the waiting caller while the clan
    // data is still being fetched.
    if (!*continued) op->MarkAsFinished();
    co_await WaitUntilFinished(op);
}

// Has three ends: an exception is logged, a refused upload is shown to the player, and success
// goes on to the launch handler. The popup is closed in each of them before the operation is
// finished or handed on.
Runtime::Task<void> ClanLauncher::FetchClanData(Services services, ClanOperation op,
                                                std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup,
                                                std::optional<Runtime::Guid> eventId, StartClanActions::Action action) {
    // Failures are carried out of the try block in variables because closing the popup has to be
    // awaited, and C++ does not allow co_await inside a catch handler.
    std::exception_ptr failure;
    std::optional<Online::DetailedErrorResponse> uploadError;
    try {
        if (!services->TotalFlockPower)
            throw Runtime::InvalidOperationException("The flock power calculators are missing.");
        const int32_t total = services->TotalFlockPower();
        if (FlockPowerDue(*services, total)) {
            if (!services->UpdateFlockPower)
                throw Runtime::InvalidOperationException("The backend player controller is missing.");
            const int32_t hidden = services->HiddenFlockPower ? services->HiddenFlockPower() : 0;
            Online::HttpResponse<std::string> answer = co_await services->UpdateFlockPower(total, hidden);
            // A refusal without details still sets an empty error, since the presence of
            // uploadError is what skips the refresh and stops the flow below.
            if (!answer.IsSuccessful()) uploadError = answer.Error ? *answer.Error : Online::DetailedErrorResponse{};
        }
        if (!uploadError) {
            const bool inClan = services->IsInClan && services->IsInClan();
            // Membership takes precedence: with both a clan and a pending request only the clan is
            // refreshed. With neither, nothing is fetched and the flow goes on.
            const bool pending = !inClan && services->HasPendingJoinRequest && services->HasPendingJoinRequest();
            if (inClan && services->RefreshClan) {
                co_await services->RefreshClan();
            } else if (pending && services->RefreshPlayer) {
                co_await services->RefreshPlayer();
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogFailure("Fetching the clan data", failure);
        co_await Close(connectingPopup);
        Finish(op);
        co_return;
    }
    co_await Close(connectingPopup);
    if (uploadError) {
        if (services->ShowError) {
            // An exception from the error display must not get past this point, or the operation
            // would stay open and Open would go on waiting.
            try {
                services->ShowError(*uploadError);
            } catch (...) {
                LogFailure("Showing the flock power error", std::current_exception());
            }
        }
        Finish(op);
        co_return;
    }
    if (!services->StartClans) {
        Engine::Debug::LogError("[ClanLauncher] No launch handler: the clans are not opened.");
        Finish(op);
        co_return;
    }
    // The operation is handed over unfinished; the launch handler ends it after its connection
    // check.
    services->StartClans(std::move(op), eventId, action);
}

}  // namespace Brask::Tezra::Social
