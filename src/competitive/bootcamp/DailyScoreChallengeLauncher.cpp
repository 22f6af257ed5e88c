/*
 * Takes the player from a button press to the bootcamp lobby, or ends early at one of several
 * checks. LaunchDailyScoreEvent serves a button that brings its own operation; it goes through
 * GoToDailyScoreChallengeAsync, which hands one fixed set of services to the static coroutine Run.
 * Run passes the gates and the login, whose continuation starts SetUpData detached, so the two
 * meet again only through the operation that Run waits on. SetUpData uploads, fetches and then
 * starts the lobby, or leaves through ConnectionError. FromServiceLocator supplies the services
 * when the caller gave none.
 */
#include "competitive/bootcamp/DailyScoreChallengeLauncher.h"

#include <exception>
#include <utility>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/LaunchDailyScoreChallengeHandler.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "engine/Debug.h"
#include "player/account/BackendPlayerController.h"
#include "player/account/ProfileHelpers.h"
#include "player/account/ports/AccountUIPorts.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/FeatureUnlock.h"
#include "player/ports/saga/FeatureGates.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Competitive {

namespace {

using TournamentResponse = DailyScoreChallengeLauncherServices::TournamentResponse;

// Writes two log entries, first the step that failed and then the exception itself, so `step` has
// to read as the subject of "failed:", as in "The profile login failed:".
void LogFailure(const std::string& step, const std::exception_ptr& error) {
    Engine::Debug::LogError("[DailyScoreChallengeLauncher] " + step + " failed:");
    Engine::Debug::LogException(error);
}

// Accepts a null operation, since LaunchDailyScoreEvent passes on whatever its caller gave it.
void Finish(const BootcampOperation& op) {
    if (op) op->MarkAsFinished();
}

// Turns the operation's listener callback into something a coroutine can await. `op` must not be
// null; it is taken by value so that the coroutine frame keeps the operation alive while it is
// suspended.
Runtime::Task<void> WaitUntilFinished(BootcampOperation op) {
    if (op->HasFinished()) co_return;
    Runtime::TaskCompletionSource<void> finished;
    op->AddListener([finished]() mutable { finished.TrySetResult(); });
    co_await finished.Task();
}

// Closes the connecting popup with its exit tween; a failure to close is logged, not passed on.
Runtime::Task<void> Close(std::shared_ptr<UI::Ports::IClosablePopup> popup) {
    if (!popup) co_return;
    std::exception_ptr failure;
    try {
        co_await popup->CloseAsync();
    } catch (...) {
        // C++ does not allow co_await inside a catch block, so the coroutines here store the
        // exception and deal with it after the handler.
        failure = std::current_exception();
    }
    if (failure) LogFailure("Closing the connecting popup", failure);
}

// Reads a switch whose function may be missing: an empty function gives true, otherwise its answer
// counts.
bool On(const std::function<bool()>& value) { return !value || value(); }

// Builds a separate configuration object from the provider's current one, or gives null without a
// provider. The switches call this each time they are asked, so they follow a configuration that
// changes after the services were collected.
std::shared_ptr<Configuration::TweakDataConfiguration> Tweaks() {
    auto tweaks = ::ServiceLocator<
        Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>::Service();
    return tweaks ? std::make_shared<Configuration::TweakDataConfiguration>(tweaks->GetConfiguration()) : nullptr;
}

}  // namespace

// Both comparisons are strict, so the exact end moment still lets the player in. With a pending
// tournament that ends at 12:00, 12:00 gives false and 12:01 gives true; if its status is no
// longer pending, 12:01 gives false unless the season's grace period is over too. Missing boards,
// seasons or tournaments count as no obstacle.
bool IsBetweenSeasons(const TournamentResponse& response, Runtime::DateTime now) {
    if (response.SeasonLeaderboard && response.SeasonLeaderboard->Season &&
        now > response.SeasonLeaderboard->Season->GracePeriodEndTime)
        return true;
    if (response.CurrentLeaderboard && response.CurrentLeaderboard->Tournament) {
        const auto& tournament = *response.CurrentLeaderboard->Tournament;
        using Tournament = GameServer::Common::Models::Tournaments::ScoreTournament;
        if (now > tournament.EndTime && tournament.Status == Tournament::PendingScoreTournamentStatus) return true;
    }
    return false;
}

// Looks most services up once and captures them in the functions, leaving a member empty when its
// service is missing. The tweak switches, the localisation and the lobby start are set in every
// case, because they do their lookup or their work only when called.
DailyScoreChallengeLauncherServices DailyScoreChallengeLauncherServices::FromServiceLocator() {
    DailyScoreChallengeLauncherServices services;
    services.DailyScoreChallengeEnabled = [] {
        auto tweaks = Tweaks();
        return !tweaks || tweaks->DailyScoreChallengeEnabled;
    };
    services.ClanLeaderboardEnabled = [] {
        auto tweaks = Tweaks();
        return !tweaks || tweaks->DailyScoreChallengeClanLbEnabled;
    };
    if (auto access = ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::Service()) {
        services.HasFeatureAccess = [access] { return access->HasAccess(Backend::Compliance::AQBFeatureAccess::AQB); };
    }
    if (auto guard = ::ServiceLocator<UI::OfflineAccessBlock>::Service()) {
        services.TryBlockOffline = [guard] { return guard->TryBlock(); };
    }
    if (auto gates = ::ServiceLocator<Saga::IFeatureGateLocator>::Service()) {
        services.LockReason = [gates]() -> std::optional<std::string> {
            std::shared_ptr<Saga::IFeatureGate> gate = gates->GetGate(FeatureUnlock::FeatureUnlock::AquilorsBootcamp);
            // No gate for the bootcamp means the same as an unlocked one: there is no reason to
            // refuse.
            if (!gate) return std::nullopt;
            const Saga::FeatureAccessResult access = gate->RequestAccess();
            if (access.IsUnlocked) return std::nullopt;
            return access.LocalizedLockReason;
        };
    }
    if (auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service()) {
        services.ShowAdvisor = [advisors](const std::string& text, float seconds, bool left,
                                          const std::string& character) {
            if (auto advisor = advisors->Create())
                advisor->ShowLocalized(text, seconds,
                                       left ? StartScreen::AdvisorSide::Left : StartScreen::AdvisorSide::Right,
                                       character, std::nullopt);
        };
    }
    services.Localize = [](const std::string& key) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        // Without localisation the key itself is shown, so the text is never empty for want of the
        // service.
        return localization ? localization->Get(key) : key;
    };
    if (auto login = ::ServiceLocator<PlayerProfile::PlayerProfileLoginHandler>::Service()) {
        services.ProfileLogin = [login](BootcampOperation op, ProfileLoginContinuation continuation,
                                        Engine::Transform* origin) {
            return login->HandlePlayerLoginAndBan(std::move(op), std::move(continuation), origin, nullptr);
        };
    }
    auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
    auto calculators = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
    // The upload needs both services. If one is missing the member stays empty, and SetUpData
    // treats that as a failure of the flow.
    if (backend && calculators) {
        services.UpdateFlockPower = [backend, calculators] {
            // The calculators are created and run at the time of the call, so the upload carries
            // the values of that moment and not those from when the services were collected.
            const int32_t total = calculators->CreateTotalFlockPowerCalculator()->Calculate();
            const int32_t hidden = calculators->CreateHiddenFlockPowerCalculator()->Calculate();
            return backend->UpdatePlayerFlockpowerAsync(total, hidden);
        };
    }
    if (backend) {
        services.PlayerClanId = [backend]() -> std::optional<Runtime::Guid> {
            const auto& player = backend->Player();
            return player ? player->ClanId : std::nullopt;
        };
    }
    services.Controller = ::ServiceLocator<ScoreTournament::IScoreTournamentController>::Service();
    if (auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service()) {
        services.Now = [time] { return time->Now(); };
    }
    if (auto errors = ::ServiceLocator<Online::IDetailedErrorResponseHandler>::Service()) {
        services.ShowError = [errors](const Online::DetailedErrorResponse& error) {
            return errors->ShowErrorAsync(error, true);
        };
    }
    services.StartLobby = [](BootcampOperation op, std::optional<TournamentResponse> response,
                             ScoreTournamentStartScreenType type) {
        // Starts the handler without waiting for it. The operation goes along, so from here the
        // handler holds it and Run learns of the end only through it.
        Runtime::Forget(
            ScoreTournament::LaunchDailyScoreChallengeHandler::Start(std::move(op), std::move(response), type));
    };
    return services;
}

// Copies the given services, or collects fresh ones, into a shared constant object. A running flow
// keeps its own set through that pointer and does not depend on the launcher's member.
DailyScoreChallengeLauncher::Services DailyScoreChallengeLauncher::Resolved() const {
    return std::make_shared<const DailyScoreChallengeLauncherServices>(
        m_services ? *m_services : DailyScoreChallengeLauncherServices::FromServiceLocator());
}

bool DailyScoreChallengeLauncher::IsDailyScoreUnlocked() {
    const Services services = Resolved();
    // No lock function and a function that returns no reason both mean unlocked.
    return !services->LockReason || !services->LockReason().has_value();
}

Runtime::Task<void> DailyScoreChallengeLauncher::GoToDailyScoreChallengeAsync(Engine::Transform* origin) {
    // Run is static and receives the type and services by value, so the flow does not touch this
    // launcher after the call.
    return Run(Resolved(), m_type, origin);
}

void DailyScoreChallengeLauncher::LaunchDailyScoreEvent(BootcampOperation op, Engine::Transform* origin,
                                                        std::optional<DailyScoreChallengeLauncherServices> services) {
    DailyScoreChallengeLauncherServices resolved =
        services ? std::move(*services) : DailyScoreChallengeLauncherServices::FromServiceLocator();
    // Unlike the switches read through On, a missing access check counts as refused.
    const bool access = resolved.HasFeatureAccess && resolved.HasFeatureAccess();
    if (!access || !On(resolved.DailyScoreChallengeEnabled)) {
        // Nothing is launched: the button that started this must not wait for ever.
        Finish(op);
        return;
    }
    auto launcher =
        std::make_shared<DailyScoreChallengeLauncher>(ScoreTournamentStartScreenType::Lobby, std::move(resolved));
    // The lambda captures nothing and takes its state as parameters, because parameters are kept
    // in the coroutine frame while captures would die with the temporary lambda at the end of this
    // statement.
    Runtime::Forget([](std::shared_ptr<DailyScoreChallengeLauncher> held, BootcampOperation bound,
                       Engine::Transform* from) -> Runtime::Task<void> {
        std::exception_ptr failure;
        try {
            co_await held->GoToDailyScoreChallengeAsync(from);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) LogFailure("The way into the bootcamp", failure);
        // This is the caller's operation, not the one Run creates. It finishes after Run has
        // ended, whether the flow succeeded, was blocked or threw.
        Finish(bound);
    }(std::move(launcher), std::move(op), origin));
}

// The checks run from the mode switch to the offline guard and then the lock, and the first that
// refuses ends the flow. They come before the operation is created, so these exits have nothing to
// finish.
Runtime::Task<void> DailyScoreChallengeLauncher::Run(Services services, ScoreTournamentStartScreenType type,
                                                     Engine::Transform* origin) {
    if (!On(services->DailyScoreChallengeEnabled)) co_return;
    if (services->TryBlockOffline) {
        const bool blocked = co_await services->TryBlockOffline();
        if (blocked) co_return;
    }
    if (services->LockReason) {
        const std::optional<std::string> lockReason = services->LockReason();
        if (lockReason) {
            if (services->ShowAdvisor) {
                const std::string header =
                    services->Localize ? services->Localize(AQB_HEADER_TEXT_KEY) : std::string(AQB_HEADER_TEXT_KEY);
                // Joins header and reason with one space. Without localisation the line starts
                // with the key, "Score-Challenge-Header", followed by the lock reason.
                services->ShowAdvisor(header + " " + *lockReason, LockedAdvisorSeconds, true, AdvisorCharacter);
            }
            co_return;
        }
    }

    auto op = std::make_shared<UI::AsyncOperation>();
    if (!services->ProfileLogin) {
        Engine::Debug::LogError("[DailyScoreChallengeLauncher] No profile login: the bootcamp is not opened.");
        op->MarkAsFinished();
        co_return;
    }
    // The login flow may end without going on (it has shown why, or it never goes on): the
    // operation must finish then too, or the button that started the flow waits for ever.
    auto continued = std::make_shared<bool>(false);
    // The flag is a shared object because std::function copies its captures: each copy of the
    // continuation must set the same flag that Run reads below.
    auto continuation = [services, continued, type](BootcampOperation loginOp,
                                                    std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup) {
        *continued = true;
        Runtime::Forget(SetUpData(services, type, std::move(loginOp), std::move(connectingPopup)));
    };
    std::exception_ptr failure;
    try {
        co_await services->ProfileLogin(op, std::move(continuation), origin);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogFailure("The profile login", failure);
    // Once the continuation has run, SetUpData is responsible for the operation, even if the login
    // threw afterwards. Finishing it here in that case would end the wait while the data is still
    // loading.
    if (!*continued) op->MarkAsFinished();
    // SetUpData runs detached, so the end of the login does not mean the end of the flow; only the
    // operation tells that.
    co_await WaitUntilFinished(op);
}

// Closes the connecting popup first so that it does not cover the error, then finishes the
// operation before showing it. Run can therefore end while the player is still reading the error.
// `error` is taken by value, which keeps it alive for the awaited ShowError.
Runtime::Task<void> DailyScoreChallengeLauncher::ConnectionError(
    Services services, BootcampOperation op, std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup,
    Online::DetailedErrorResponse error) {
    co_await Close(std::move(connectingPopup));
    Finish(op);
    if (!services->ShowError) co_return;
    std::exception_ptr failure;
    try {
        co_await services->ShowError(error);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogFailure("Showing the server error", failure);
}

// Ends in one of three ways: an exception is only logged, an error response from the server is
// shown to the player, and a successful fetch goes on to the season check and the lobby.
Runtime::Task<void> DailyScoreChallengeLauncher::SetUpData(Services services, ScoreTournamentStartScreenType type,
                                                           BootcampOperation op,
                                                           std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup) {
    std::exception_ptr failure;
    std::optional<Online::DetailedErrorResponse> error;
    std::optional<TournamentResponse> response;
    try {
        // Thrown inside the try so that a missing service takes the same way out as a failed call:
        // logged, popup closed, operation finished.
        if (!services->UpdateFlockPower || !services->Controller)
            throw Runtime::InvalidOperationException("The flock power upload or the tournament controller is missing.");
        Online::HttpResponse<std::string> uploaded = co_await services->UpdateFlockPower();
        if (!uploaded.IsSuccessful()) {
            error = *uploaded.Error;
        } else {
            // Asked only after the upload succeeded; a refused upload skips the fetch and reports
            // its own error.
            auto fetched = co_await services->Controller->GetTournamentLeaderboardsAsync();
            if (!fetched.IsSuccessful()) {
                error = *fetched.Error;
            } else {
                response = std::move(fetched.Response);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogFailure("Setting up the bootcamp data", failure);
        co_await Close(std::move(connectingPopup));
        Finish(op);
        co_return;
    }
    if (error) {
        co_await ConnectionError(services, std::move(op), std::move(connectingPopup), std::move(*error));
        co_return;
    }
    // Awaited before the advisor or the lobby appears, so the popup's closing does not overlap
    // with them.
    co_await Close(std::move(connectingPopup));

    const Runtime::DateTime now = services->Now ? services->Now() : Runtime::DateTime::UtcNow();
    // A successful answer without content skips this check, and the lobby is then started with an
    // empty response.
    if (response && IsBetweenSeasons(*response, now)) {
        if (services->ShowAdvisor) {
            const std::string text =
                services->Localize ? services->Localize(AQB_WAIT_TEXT_KEY) : std::string(AQB_WAIT_TEXT_KEY);
            services->ShowAdvisor(text, ADVISOR_TIMER, false, AdvisorCharacter);
        }
        Finish(op);
        co_return;
    }
    if (On(services->ClanLeaderboardEnabled)) {
        const std::optional<Runtime::Guid> clanId =
            services->PlayerClanId ? services->PlayerClanId() : std::optional<Runtime::Guid>{};
        // Whatever the clan board answers, the way in goes on.
        try {
            co_await services->Controller->GetClanLeaderboardsAsync(clanId);
        } catch (...) {
            // `failure` is still empty at this point, since the branch above returned when it was
            // set, so what is logged below belongs to the clan fetch alone.
            failure = std::current_exception();
        }
        if (failure) LogFailure("Fetching the clan leaderboard", failure);
    }
    if (!services->StartLobby) {
        Engine::Debug::LogError("[DailyScoreChallengeLauncher] No lobby handler: the bootcamp is not opened.");
        Finish(op);
        co_return;
    }
    // The operation is moved away here, and SetUpData must not finish it afterwards: the lobby
    // start now holds it.
    services->StartLobby(std::move(op), std::move(response), type);
}

}  // namespace Brask::Tezra::Competitive
