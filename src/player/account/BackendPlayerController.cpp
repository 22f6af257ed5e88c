/*
 * Keeps one server-side player record in step with the game server: requests go out through the
 * player service, and continuations on the returned tasks write the answers back into the
 * controller's state. Login, create and update converge on Publish, which replaces the record,
 * refreshes the session's profile and sends the update event. Silent login and the refresh loop
 * are coroutines layered on CheckPlayerLogin, which in turn joins or starts LoginPlayer. Because
 * answers can arrive after the controller is destroyed, callbacks that use its members hold a weak
 * reference to m_alive and test it first. Initialize must run before clan events reach the record.
 */
#include "player/account/BackendPlayerController.h"

#include <nlohmann/json.hpp>

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/Task.h"
#include "server/client/rest/PlayerServices.h"
#include "server/client/rest/OnlineModel.h"

namespace Brask::Tezra::Player::BackendPlayers {

namespace Http = GameServer::Common::Http::Players;
namespace Models = GameServer::Common::Models::Players;
using Online::ErrorCode;

// PlayerService must be set, since the request methods call it without a null check; the other
// services are tested before use. Event registration is left to Initialize.
BackendPlayerController::BackendPlayerController(Services services) : m_services(std::move(services)) {}

BackendPlayerController::~BackendPlayerController() {
    *m_alive = false;
    // The registered handler captures a raw `this`, so it has to be removed before the object
    // goes. A handle of 0 means that nothing was registered.
    if (m_clanHandler && m_services.EventManager) {
        m_services.EventManager->RemoveHandler<PlayerClanWasUpdatedEventArgs>(m_clanHandler);
    }
}

void BackendPlayerController::Log(const std::string& message) const {
    if (m_services.Logger) m_services.Logger->Log(message);
}

void BackendPlayerController::Initialize() {
    // A second call does nothing while a handler is registered, so one clan event is not applied
    // twice. The test relies on the event manager handing out nonzero handles.
    if (!m_services.EventManager || m_clanHandler) return;
    m_clanHandler = m_services.EventManager->RegisterHandler<PlayerClanWasUpdatedEventArgs>(
        std::function<void(const PlayerClanWasUpdatedEventArgs&)>(
            [this](const PlayerClanWasUpdatedEventArgs& args) { ClanWasUpdated(args); }));
}

// --- login

std::shared_ptr<BraskTask<>> BackendPlayerController::LoginPlayer() {
    auto waiter = std::make_shared<BraskTask<>>();
    // The waiter is queued before the in-flight test and before the request is sent, so a caller
    // that joins a running login is answered with the rest, and so is the first caller even if the
    // answer comes at once.
    m_loginWaiters.push_back(waiter);
    if (m_loginInFlight) return waiter;

    // Set before the request goes out, because CompleteLogin clears it; setting it afterwards
    // could leave it stuck on true if the answer arrived immediately.
    m_loginInFlight = true;
    m_isPlayerNameInvalid = false;
    Log("[BackendPlayerController.LoginPlayer]");
    // Stamped when the login starts, not when it is answered, so a failed login also restarts the
    // interval that RefreshLogin measures.
    if (m_services.ServerTime) m_lastLoginTime = m_services.ServerTime->Now();
    Http::LoginRequest request;
    request.FacebookId = m_services.Session ? m_services.Session->FacebookId() : std::nullopt;
    std::weak_ptr<bool> alive = m_alive;
    m_services.PlayerService->LoginPlayer(std::move(request))
        ->ContinueWith(
            [this, alive](const std::shared_ptr<BraskTask<Online::HttpResponse<Http::LoginResponse>>>& task) {
                // m_alive is owned by the controller alone, so the weak pointer expires with it.
                // Nothing of `this` may be touched before this test.
                if (alive.expired()) return;
                OnLoginAnswered(task->Result());
            });
    return waiter;
}

void BackendPlayerController::OnLoginAnswered(const Online::HttpResponse<Http::LoginResponse>& response) {
    // Replaced by each answer, so a success clears the error of an earlier login.
    // HandleLoginFailure may reset this member again, which is why it is given the response's own
    // error rather than a reference to this copy.
    m_loginErrorResponse = response.Error;
    if (!response.IsSuccessful()) {
        HandleLoginFailure(*response.Error);
        CompleteLogin();
        return;
    }
    Log("[BackendPlayerController] : Login succeeded.");
    // Set before Publish, so code that reacts to the update event already reads the logged-in
    // state.
    m_loginState = LoginState::LoginStatePlayer;
    const auto& answer = response.Response;
    if (m_services.Neighbours.SetCurrentSeason) m_services.Neighbours.SetCurrentSeason(answer.CurrentSeason);
    std::optional<GameServerPlayer> player = answer.Login ? answer.Login->Player : std::nullopt;
    // Only the id: the record also holds the customer id and the age.
    Log("[response.Login.Player]:" + (player && player->PlayerId ? *player->PlayerId : std::string("<none>")));
    Publish(player);
    // An answer without a Login part passes two empty values, which clears the clan models instead
    // of leaving the previous player's clans in place.
    if (m_services.Neighbours.UpdateClanModels) {
        m_services.Neighbours.UpdateClanModels(answer.Login ? answer.Login->Clan : std::nullopt,
                                               answer.Login ? answer.Login->RequestedClan : std::nullopt);
    }
    m_lastTransactionId = answer.LastTransactionId;
    // Only the presence of a reward is kept; the reward itself comes back later through
    // OnSeasonRewardClaimed.
    m_hasSeasonReward = answer.PreviousSeasonReward.has_value();

    // Without a held record or an age restriction provider the player counts as not protected, and
    // the login completes right away.
    const bool coppa =
        m_player && m_services.ClanAgeRestriction &&
        Online::Model::ProfileDataExtensions::IsCoppaProtected(&*m_player, *m_services.ClanAgeRestriction);
    if (!coppa) {
        CompleteLogin();
        return;
    }
    Log("[BackendPlayerController] : Login - Auto updating player (coppa).");
    const auto name = m_services.Session ? m_services.Session->Name() : std::nullopt;
    // The avatar already in the record is sent back so that the automatic update does not change
    // it; a record without client settings gets the default avatar of ClientSettings.
    const int32_t avatar =
        m_player->ClientSettings ? m_player->ClientSettings->Avatar : Models::ClientSettings{}.Avatar;
    std::weak_ptr<bool> alive = m_alive;
    // The login stays in flight until this second request is answered, so waiters resume only
    // after the update's outcome is known. The dereferences of m_player hold because `coppa` is
    // true only with a record.
    UpdatePlayer(name, avatar, m_player->FacebookId, m_player->FlockPower)
        ->ContinueWith([this, alive](const PlayerAnswer& task) {
            if (alive.expired()) return;
            const auto& update = task->Result();
            if (update.IsSuccessful()) {
                Log("[BackendPlayerController] : Login - Auto update player succeeded.");
            } else {
                Log("[BackendPlayerController] : Login - Auto update player failed - " +
                    Runtime::EnumToString(update.Error->errorCode));
                // A failed update does not undo the login: the state stays LoginStatePlayer and
                // the waiters are completed as usual. Only a name rejected as profane is
                // remembered, for IsPlayerNameInvalid; other errors are just logged.
                m_isPlayerNameInvalid = update.Error->errorCode == ErrorCode::ProfanityName;
            }
            CompleteLogin();
        });
}

namespace {

// The text of a JSON value: a string as it stands, anything else as written.
std::optional<std::string> TextOf(const Runtime::Json::JsonValue& value) {
    // Integers are turned into their digits, so the number 3 and the string "3" give the same
    // text. Fractions, booleans, null, arrays and objects give no text, and the callers treat that
    // like a missing value.
    const auto& json = value.Get();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_number_integer()) return json.dump();
    return std::nullopt;
}

}  // namespace

void BackendPlayerController::HandleLoginFailure(const Online::DetailedErrorResponse& error) {
    Log("[BackendPlayerController] : Login failed - " + Runtime::EnumToString(error.errorCode));
    // Only NotFound is a settled answer, meaning that the server has no such player. Other errors,
    // a ban included, become LoginStateError, which makes the next CheckPlayerLogin ask the server
    // again.
    m_loginState =
        error.errorCode == ErrorCode::NotFound ? LoginState::LoginStateNoPlayer : LoginState::LoginStateError;
    switch (error.errorCode) {
        case ErrorCode::NotFound:
            m_player.reset();
            // A missing player is an expected outcome, so LoginErrorResponse reports no error for
            // it; the state alone carries the result.
            m_loginErrorResponse.reset();
            break;
        case ErrorCode::ServerUnreachable:
            m_isGameServerUnreachable = true;
            break;
        case ErrorCode::PlayerBanned: {
            const std::optional<Runtime::DateTime> expiry = GetBanExpiry(error);
            if (!expiry && m_services.Logger) {
                m_services.Logger->LogError(
                    "[BackendPlayerController] : The ban answer has no readable ban_expiration_date; the ban has no "
                    "expiry.");
            }
            m_banReason = GetReason(error);
            // A ban answer carries an error and no player, so a reduced record is built from the
            // session's identity and the expiry. Without a session only the expiry is filled in.
            GameServerPlayer banned;
            if (m_services.Session) {
                banned.PlayerId = m_services.Session->PlayerId();
                banned.Name = m_services.Session->Name();
                banned.RegionId = m_services.Session->RegionId();
                banned.Age = m_services.Session->Age();
            }
            banned.BanExpirationDate = expiry;
            // Assigned directly and not through Publish: the values came from the session, so its
            // profile is not written back, and no update event is sent.
            m_player = std::move(banned);
            // The ban is described by the held record and m_banReason from here on, so
            // LoginErrorResponse is empty after a ban.
            m_loginErrorResponse.reset();
            break;
        }
        default:
            break;
    }
}

void BackendPlayerController::CompleteLogin() {
    // The flag is cleared and the list moved out before any waiter runs. A continuation may call
    // LoginPlayer again, which then starts a new login and appends to the fresh list; appending to
    // the vector being looped over would invalidate its iterators.
    m_loginInFlight = false;
    auto waiters = std::move(m_loginWaiters);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    m_loginWaiters.clear();
    for (const auto& waiter : waiters) waiter->Complete();
}

std::optional<Runtime::DateTime> BackendPlayerController::GetBanExpiry(const Online::DetailedErrorResponse& error) {
    auto found = error.Params.find("ban_expiration_date");
    auto text = found != error.Params.end() ? TextOf(found->second) : std::nullopt;
    if (!text) return std::nullopt;
    // Parse throws on text that is not a date. The exception stops here, so a malformed answer
    // reads like a missing expiry and the rest of the ban handling still runs.
    try {
        return Runtime::DateTime::Parse(*text);
    } catch (...) {
        return std::nullopt;
    }
}

Models::ModReason BackendPlayerController::GetReason(const Online::DetailedErrorResponse& error) {
    auto found = error.Params.find("ban_reason");
    if (found == error.Params.end()) return Models::ModReason::Unspecified;
    auto text = TextOf(found->second);
    Models::ModReason reason = Models::ModReason::Unspecified;
    // A successful parse is not enough, because digits can parse without matching a member; the
    // name lookup below turns such a value into Unspecified.
    if (!text || !Runtime::EnumTryParse(*text, reason, false)) return Models::ModReason::Unspecified;
    // A number that names no member is no reason.
    std::string name;
    if (!Runtime::EnumTableOf<Models::ModReason>().TryGetName(Runtime::EnumRaw(reason), name)) {
        return Models::ModReason::Unspecified;
    }
    return reason;
}

std::shared_ptr<BraskTask<LoginState>> BackendPlayerController::CheckPlayerLogin() {
    // These two states are final answers and need no request. After LoginStateNone or
    // LoginStateError the call joins the login in flight or starts one.
    if (m_loginState == LoginState::LoginStatePlayer || m_loginState == LoginState::LoginStateNoPlayer) {
        return BraskTask<LoginState>::FromResult(m_loginState);
    }
    auto result = std::make_shared<BraskTask<LoginState>>();
    std::weak_ptr<bool> alive = m_alive;
    LoginPlayer()->ContinueWith([this, alive, result](const std::shared_ptr<BraskTask<>>&) {
        // The state is read when the login completes, not when the call was made. If the
        // controller is gone by then, the caller gets LoginStateNone.
        result->InternalComplete(alive.expired() ? LoginState::LoginStateNone : m_loginState);
    });
    return result;
}

std::shared_ptr<BraskTask<SilentLoginResult>> BackendPlayerController::SilentPlayerLogin() {
    auto result = std::make_shared<BraskTask<SilentLoginResult>>();
    // The outcome travels through `result`, not through the coroutine's own task, which is dropped
    // here.
    RunSilentLogin(result);
    return result;
}

Runtime::Task<void> BackendPlayerController::RunSilentLogin(std::shared_ptr<BraskTask<SilentLoginResult>> result) {
    // Taken before the first suspension, while `this` is certain to exist. After a co_await the
    // controller may be gone, so the weak pointer is tested before members are used again.
    std::weak_ptr<bool> alive = m_alive;
    try {
        if (m_services.Neighbours.TrySessionRestore) {
            auto restore = m_services.Neighbours.TrySessionRestore();
            const bool restored = co_await restore;
            if (!restored) {
                // Touches only `result`, which the coroutine holds itself, so it can come before
                // the alive test.
                result->InternalComplete(SilentLoginResult::Error);
                co_return;
            }
        }
        if (alive.expired()) co_return;
        // The clock is synchronised before the login, so that the login's time stamp and the ban
        // comparison further down both use the corrected time.
        if (m_services.ServerTime) {
            auto sync = m_services.ServerTime->SyncWithServer();
            co_await sync;
        }
        if (alive.expired()) co_return;
        auto login = ::BraskTaskExtensions::ToTask(CheckPlayerLogin());
        const LoginState state = co_await login;
        if (alive.expired()) co_return;
        // LoginStateNoPlayer passes on purpose of the condition: a session without a player record
        // yet can still end in Success.
        if (state == LoginState::LoginStateError || state == LoginState::LoginStateNone) {
            result->InternalComplete(SilentLoginResult::Error);
            co_return;
        }
        // A missing configuration check counts as not configured and ends in Error, unlike a
        // missing session restore or server clock, which are simply skipped.
        bool configured = false;
        if (m_services.Neighbours.CheckConfigs) {
            auto check = m_services.Neighbours.CheckConfigs();
            configured = co_await check;
        }
        if (alive.expired()) co_return;
        if (!configured) {
            result->InternalComplete(SilentLoginResult::Error);
            co_return;
        }
        const auto now = m_services.ServerTime ? m_services.ServerTime->Now() : Runtime::DateTime::UtcNow();
        // The comparison is strict: with an expiry of 12:00 the player is banned at 11:59 and no
        // longer at 12:00. A record without an expiry is not reported as banned here.
        const bool banned = m_player && m_player->BanExpirationDate && *m_player->BanExpirationDate > now;
        result->InternalComplete(banned ? SilentLoginResult::PlayerBanned : SilentLoginResult::Success);
    } catch (...) {
        // Logging needs a member and so the alive test; completing `result` does not, so the
        // caller is answered even if the controller is gone.
        if (!alive.expired() && m_services.Logger) m_services.Logger->LogException(std::current_exception());
        result->InternalComplete(SilentLoginResult::Error);
    }
}

Runtime::Task<void> BackendPlayerController::RefreshLogin() {
    std::weak_ptr<bool> alive = m_alive;
    for (;;) {
        if (alive.expired()) co_return;
        // Read again on each turn of the loop, so a changed refresh time takes effect at the next
        // check without a restart.
        const int32_t refreshSeconds = m_services.ServerConfiguration
                                           ? m_services.ServerConfiguration->GetConfiguration().LoginRefreshTime
                                           : Configuration::TezraServerConfiguration{}.LoginRefreshTime;
        if (!m_loginInFlight &&
            Runtime::DateTime::UtcNow() - m_lastLoginTime >= Runtime::TimeSpan::FromSeconds(refreshSeconds)) {
            // CheckPlayerLogin would otherwise answer from the settled state without a request.
            // While the new login runs, CurrentLoginState therefore reads LoginStateNone, although
            // the held record stays.
            m_loginState = LoginState::LoginStateNone;
            auto check = ::BraskTaskExtensions::ToTask(CheckPlayerLogin());
            co_await check;
            if (alive.expired()) co_return;
        }
        auto wait = Runtime::Delay(5000);
        co_await wait;
    }
}

Runtime::Task<void> BackendPlayerController::CheckPlayerLoginAndBanChecks(std::shared_ptr<UI::AsyncOperation>,
                                                                          Engine::Transform*,
                                                                          std::shared_ptr<UI::Ports::IClosablePopup>,
                                                                          Continuation, bool) {
    return Runtime::CompletedTask();
}

Runtime::Task<void> BackendPlayerController::ShowOfflinePopup(std::function<void(bool)> shouldRetry) {
    bool retry = false;
    if (!m_services.Popups) {
        if (m_services.Logger)
            m_services.Logger->LogError("[BackendPlayerController] : The offline popup cannot be shown.");
    } else {
        // Held on the heap and shared with the callback, because the popup may keep the callback
        // longer than this coroutine lives. The value is read only after the popup has closed;
        // closing it without choosing retry leaves it false.
        auto chosen = std::make_shared<bool>(false);
        auto popup = m_services.Popups->ShowOfflinePopup([chosen] { *chosen = true; });
        auto closed = popup->WaitUntilClosedAsync();
        co_await closed;
        retry = *chosen;
    }
    // Only locals and the by-value parameter are used after the wait, so this part needs no alive
    // test.
    if (shouldRetry) shouldRetry(retry);
}

std::optional<GameServer::Common::Models::Clans::Clan> BackendPlayerController::RequestedClan() const {
    return m_services.Neighbours.RequestedClan ? m_services.Neighbours.RequestedClan() : std::nullopt;
}

void BackendPlayerController::LogoutPlayer() {
    Publish(std::nullopt);
    if (m_services.Neighbours.UpdateClanModels) m_services.Neighbours.UpdateClanModels(std::nullopt, std::nullopt);
    // Makes the next CheckPlayerLogin ask the server instead of answering for the player who has
    // left.
    m_loginState = LoginState::LoginStateNone;
}

// --- the record

void BackendPlayerController::Publish(std::optional<GameServerPlayer> record) {
    // The new record is stored first, because the profile and the event are both built from the
    // held one. With an empty record the session's profile is left as it is, but the event still
    // goes out, carrying no player.
    m_player = std::move(record);
    if (m_player && m_services.Session) {
        const auto profile = Online::Model::ProfileDataExtensions::ToProfileData(*m_player);
        m_services.Session->UpdateProfile(&profile);
    }
    if (m_services.EventManager) m_services.EventManager->Send(BackendPlayerUpdatedArgs{m_player});
}

BackendPlayerController::PlayerAnswer BackendPlayerController::SendPlayer(bool create, GameServerPlayer record) {
    // Always sent as "age not given by the client".
    record.Age = -2;
    auto answer = std::make_shared<BraskTask<Online::HttpResponse<GameServerPlayer>>>();
    std::weak_ptr<bool> alive = m_alive;
    // Shared by create and update, whose answers have the same shape. A failure passes the error
    // on and leaves the held record and the login state alone.
    auto handle = [this, alive, answer, create](const Online::HttpResponse<Http::PlayerResponse>& response) {
        Online::HttpResponse<GameServerPlayer> result;
        if (!response.IsSuccessful()) {
            result.Error = response.Error;
        } else if (!alive.expired()) {
            m_isPlayerNameInvalid = false;
            // The server's version is published, not the record that was sent, whose age was
            // overwritten with -2 and whose unset fields hold defaults.
            Publish(response.Response.Player);
            // A newly created player belongs to no clan, so both clan models are emptied. The
            // state then becomes LoginStatePlayer, which lets CheckPlayerLogin answer without
            // another login.
            if (create) {
                if (m_services.Neighbours.UpdateClanModels)
                    m_services.Neighbours.UpdateClanModels(std::nullopt, std::nullopt);
                m_loginState = LoginState::LoginStatePlayer;
            }
            if (response.Response.Player) result.Response = *response.Response.Player;
        }
        // Completed last, so a caller's continuation finds the held record, clan models and login
        // state already updated.
        answer->InternalComplete(std::move(result));
    };
    using Sent = std::shared_ptr<BraskTask<Online::HttpResponse<Http::PlayerResponse>>>;
    Sent sent;
    if (create) {
        Http::CreatePlayerRequestV3 request;
        request.Player = std::move(record);
        sent = m_services.PlayerService->CreatePlayer(std::move(request));
    } else {
        Http::UpdatePlayerRequestV3 request;
        request.Player = std::move(record);
        sent = m_services.PlayerService->UpdatePlayer(std::move(request));
    }
    sent->ContinueWith([handle](const Sent& task) { handle(task->Result()); });
    return answer;
}

BackendPlayerController::PlayerAnswer BackendPlayerController::CreatePlayer(
    const std::string& name, int32_t avatarId, int32_t frameId, const std::optional<std::string>& regionId,
    const std::optional<std::string>& facebookId, int32_t flockPower) {
    GameServerPlayer record;
    record.Name = name;
    record.ClientSettings = Models::ClientSettings{avatarId, frameId};
    record.RegionId = regionId;
    record.FacebookId = facebookId;
    record.FlockPower = flockPower;
    return SendPlayer(true, std::move(record));
}

BackendPlayerController::PlayerAnswer BackendPlayerController::UpdatePlayer(
    const std::optional<std::string>& name, int32_t avatarId, const std::optional<std::string>& facebookId,
    int32_t flockPower) {
    // Refused locally and without a request. The error has the same shape as a server error, so
    // callers need only one failure path.
    if (!m_player) {
        Online::HttpResponse<GameServerPlayer> missing;
        Online::DetailedErrorResponse error;
        error.errorCode = ErrorCode::NotFound;
        error.message = "No local player found to update";
        missing.Error = std::move(error);
        return BraskTask<Online::HttpResponse<GameServerPlayer>>::FromResult(std::move(missing));
    }
    // Starts from an empty record, not a copy of the held one, so only the fields set below carry
    // player values. The frame falls back to 0 when the held record has no client settings.
    GameServerPlayer record;
    record.Name = name;
    const int32_t frame = m_player->ClientSettings ? m_player->ClientSettings->Frame : 0;
    record.ClientSettings = Models::ClientSettings{avatarId, frame};
    record.RegionId = m_player->RegionId;
    record.FacebookId = facebookId;
    record.FlockPower = flockPower;
    return SendPlayer(false, std::move(record));
}

std::shared_ptr<BraskTask<>> BackendPlayerController::GetPrivatePlayerProfile() {
    auto done = std::make_shared<BraskTask<>>();
    std::weak_ptr<bool> alive = m_alive;
    using Sent = std::shared_ptr<BraskTask<Online::HttpResponse<Models::PrivatePlayerProfile>>>;
    m_services.PlayerService->GetPrivateProfile()->ContinueWith([this, alive, done](const Sent& task) {
        const auto& response = task->Result();
        if (!alive.expired() && response.IsSuccessful() && m_services.Neighbours.UpdatePrivatePlayerProfile) {
            m_services.Neighbours.UpdatePrivatePlayerProfile(response.Response);
        }
        // Completed on success, on failure and when the controller is gone, so a waiting caller
        // always resumes but cannot tell from this task whether a profile arrived.
        done->Complete();
    });
    return done;
}

std::shared_ptr<BraskTask<Online::HttpResponse<Models::PlayerProfile>>> BackendPlayerController::GetPlayerProfile(
    const std::string& playerId) {
    using Sent = std::shared_ptr<BraskTask<Online::HttpResponse<Http::ProfileResponse>>>;
    Runtime::Guid id;
    // The service takes a Guid, so text that does not parse is answered with BadArgument at once
    // and no request is sent.
    if (!Runtime::Guid::TryParse(playerId, id)) {
        Online::HttpResponse<Models::PlayerProfile> refused;
        refused.Error = Online::DetailedErrorResponse{};
        refused.Error->errorCode = Online::ErrorCode::BadArgument;
        refused.Error->message = "The player id \"" + playerId + "\" is not a GUID.";
        return BraskTask<Online::HttpResponse<Models::PlayerProfile>>::FromResult(refused);
    }
    return m_services.PlayerService->GetPlayerProfile(id)->ContinueWith([](const Sent& task) {
        const auto& response = task->Result();
        Online::HttpResponse<Models::PlayerProfile> answer;
        answer.Error = response.Error;
        // A successful answer without a profile gives a default PlayerProfile and no error, so
        // callers cannot rely on its fields being filled.
        if (response.IsSuccessful() && response.Response.Profile) answer.Response = *response.Response.Profile;
        return answer;
    });
}

void BackendPlayerController::QueryPlayers(const std::vector<std::string>& playerIds, bool generateMissingPlayers,
                                           std::function<void(const std::vector<Models::PublicPlayer>&)> onSuccess,
                                           std::function<void(const Online::DetailedErrorResponse&)> onError) {
    Http::QueryPlayersRequestV2 request;
    request.PlayerIds = playerIds;
    request.GenerateMissingPlayers = generateMissingPlayers;
    using Sent = std::shared_ptr<BraskTask<Online::HttpResponse<Http::QueryPlayersResponse>>>;
    // The continuation captures only the two callbacks, so one of them can still run after the
    // controller is gone. Either may be empty, in which case that outcome is dropped silently.
    m_services.PlayerService->QueryPlayers(std::move(request))->ContinueWith([onSuccess, onError](const Sent& task) {
        const auto& response = task->Result();
        if (response.IsSuccessful()) {
            if (onSuccess) onSuccess(response.Response.Players);
        } else if (onError) {
            onError(*response.Error);
        }
    });
}

std::shared_ptr<BraskTask<Online::HttpResponse<std::string>>> BackendPlayerController::UpdatePlayerFlockpower(
    int32_t flockPower, int32_t hiddenFlockPower) {
    Http::UpdatePlayerFlockPowerRequest request;
    request.FlockPower = flockPower;
    request.HiddenFlockPower = hiddenFlockPower;
    // The answer goes straight to the caller; the flock power in the held record is not changed by
    // it.
    return m_services.PlayerService->UpdatePlayerFlockpower(std::move(request));
}

Runtime::Task<Online::HttpResponse<std::string>> BackendPlayerController::UpdatePlayerFlockpowerAsync(
    int32_t flockPower, int32_t hiddenFlockPower) {
    return ::BraskTaskExtensions::ToTask(UpdatePlayerFlockpower(flockPower, hiddenFlockPower));
}

std::shared_ptr<BraskTask<Online::HttpResponse<std::string>>> BackendPlayerController::StoreChinesePlayerInformation(
    const std::string& chineseId, const std::string& chineseRealName, const std::string& chinesePhoneNumber) {
    Http::StoreChinesePlayerInformationRequest request;
    request.chineseId = chineseId;
    request.realName = chineseRealName;
    request.phoneNumber = chinesePhoneNumber;
    return m_services.PlayerService->StoreChinesePlayerInformation(std::move(request));
}

void BackendPlayerController::SetFrameXpAndLastSeason(int32_t xp, int32_t seasonId) {
    if (!m_player) return;
    // Works on a copy and hands it to Publish, so both values change together under a single
    // update event.
    auto record = *m_player;
    record.ScoreTournamentXp = xp;
    record.LastSeason = seasonId;
    Publish(std::move(record));
}

void BackendPlayerController::OnSeasonRewardClaimed(
    const GameServer::Common::Models::Tournaments::ScoreTournamentSeasonReward& reward) {
    // Without a record nothing happens, and the season reward flag also stays as it was.
    if (!m_player) return;
    auto record = *m_player;
    // The reward is added to the balance while the season XP starts over: 100 coins and a reward
    // of 50 give 150 coins and 0 XP.
    record.EagleCoins += reward.EagleCoins;
    // Cleared before Publish, so code reacting to the event already sees that no reward is
    // waiting.
    m_hasSeasonReward = false;
    record.ScoreTournamentXp = 0;
    record.LastSeason = reward.SeasonId;
    Publish(std::move(record));
}

void BackendPlayerController::SetEagleCoins(int32_t coins) {
    if (!m_player) return;
    // Changed in place and announced directly. Unlike Publish, this does not rewrite the session's
    // profile.
    m_player->EagleCoins = coins;
    if (m_services.EventManager) m_services.EventManager->Send(BackendPlayerUpdatedArgs{m_player});
}

void BackendPlayerController::OverwriteEagleCoins(int32_t coins) {
    if (m_player) m_player->EagleCoins = coins;
}

// A result of 0 can mean an empty balance or no held record; HasPlayer tells the two apart.
int32_t BackendPlayerController::GetEagleCoins() const { return m_player ? m_player->EagleCoins : 0; }

void BackendPlayerController::ClanWasUpdated(const PlayerClanWasUpdatedEventArgs& args) {
    if (!m_player) return;
    // The three fields are taken over as they come, so an event with empty values removes the
    // membership from the record. Without a held record the event is ignored.
    m_player->ClanId = args.ClanId;
    m_player->ClanRole = args.Role;
    m_player->ClanJoinDate = args.Time;
    if (m_services.EventManager) m_services.EventManager->Send(BackendPlayerUpdatedArgs{m_player});
}

void BackendPlayerController::MakeClanNull() {
    if (!m_player) return;
    m_player->ClanId.reset();
    m_player->ClanJoinDate.reset();
    m_player->ClanRole.reset();
}

void BackendPlayerController::SetClanRole(std::optional<GameServer::Common::Models::Clans::RoleType> role) {
    if (m_player) m_player->ClanRole = role;
}

void BackendPlayerController::UpdatePlayerClan(
    const std::optional<GameServer::Common::Models::Clans::Clan>& clan,
    const std::optional<GameServer::Common::Models::Clans::Clan>& requestedClan) {
    // Only forwards the clans; the clan id, role and join date in the held record are not touched.
    if (m_services.Neighbours.UpdateClanModels) m_services.Neighbours.UpdateClanModels(clan, requestedClan);
}

bool BackendPlayerController::IsPlayerMuted() const {
    // Without a server clock the expiry cannot be judged, and the player counts as not muted.
    if (!m_player || !m_player->MuteExpirationDate || !m_services.ServerTime) return false;
    return *m_player->MuteExpirationDate > m_services.ServerTime->Now();
}

Runtime::TimeSpan BackendPlayerController::GetMuteDuration() const {
    // This test also guarantees that the record, its expiry and the server clock exist for the
    // line below. With an expiry of 12:10 and a server time of 12:00 the result is ten minutes; an
    // unmuted player gets a zero span.
    if (!IsPlayerMuted()) return Runtime::TimeSpan();
    return *m_player->MuteExpirationDate - m_services.ServerTime->Now();
}

Runtime::DateTime BackendPlayerController::GetMuteExpiration() const {
    // Unlike the two methods above, this one throws without a record, so callers should check
    // HasPlayer first. A record without a mute gives the smallest date, which compares as long
    // past.
    if (!m_player)
        throw Runtime::InvalidOperationException(
            "[BackendPlayerController] No local player to read the mute expiry of.");
    return m_player->MuteExpirationDate.value_or(Runtime::DateTime::MinValue());
}

}  // namespace Brask::Tezra::Player::BackendPlayers
