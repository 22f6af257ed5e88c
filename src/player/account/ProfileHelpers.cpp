/*
 * Gathers the helpers around the player profile: building avatar data, opening the profile popup,
 * checking login before an action, and deciding whether notification badges show. The popup
 * helpers turn the launcher's callbacks or failures into a result or a log line. The login helpers
 * wrap a callback-style check, and the awaitable form is built on the callback form. The start
 * screen's badge asks a list of other resolvers in turn.
 */
#include "player/account/ProfileHelpers.h"

#include "backend/vantor/ISessionManager.h"
#include "engine/Debug.h"
#include "player/controller/SocialManager.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/players/PublicPlayer.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::PlayerProfile {

// Missing ids and names become empty strings, and a player without client settings gets the avatar
// that default-built settings carry.
PlayerAvatarData PlayerAvatarDataExtensions::ToAvatarData(
    const GameServer::Common::Models::Players::PublicPlayer& publicPlayer) {
    PlayerAvatarData data;
    data.PlayerId = publicPlayer.PlayerId.value_or(std::string());
    data.Name = publicPlayer.Name.value_or(std::string());
    data.FacebookId = publicPlayer.FacebookId.value_or(std::string());
    data.AvatarId = publicPlayer.ClientSettings ? publicPlayer.ClientSettings->Avatar
                                                : GameServer::Common::Models::Players::ClientSettings().Avatar;
    data.FrameXp = publicPlayer.ScoreTournamentXp;
    data.LastAqbSeasonId = publicPlayer.LastSeason;
    return data;
}

PlayerAvatarData PlayerAvatarDataExtensions::ToAvatarData(const Player::TEZRAUser& user) {
    PlayerAvatarData data;
    data.PlayerId = user.PlayerId.value_or(std::string());
    data.Name = user.Name();
    data.FacebookId = user.FacebookId();
    data.AvatarId = user.AvatarId();
    data.FrameXp = user.FrameXp();
    data.LastAqbSeasonId = user.LastSeason();
    return data;
}

std::string PlayerProfileTabTypeAnalyticsExtensions::ToAnalyticsFeatureType(PlayerProfileTabType tabType) {
    switch (tabType) {
        case PlayerProfileTabType::Avatar:
            return "ProfileMain";
        case PlayerProfileTabType::SignIn:
            return "ProfileSignIn";
        case PlayerProfileTabType::Feats:
            return "DailyQuestsFeats";
        // Undefined ends here as well, so a caller must have a real tab; value 0 raises
        // "Unexpected profile tab type 0.".
        default:
            throw Runtime::ArgumentOutOfRangeException(
                "tabType", "Unexpected profile tab type " + std::to_string(static_cast<int32_t>(tabType)) + ".");
    }
}

LegacyPlayerProfilePresenterAdapter::LegacyPlayerProfilePresenterAdapter(
    std::shared_ptr<IPlayerProfilePopupLauncher> launcher)
    : m_launcher(std::move(launcher)) {}

// Turns the popup's two callbacks into one task: true when the popup is left, false when it fails.
Runtime::Task<bool> LegacyPlayerProfilePresenterAdapter::Show(
    std::string playerId, Engine::Transform* origin, bool showConnectingPopupOnFetchingData, bool showClanButtons,
    std::shared_ptr<UI::AsyncOperation> trackOperation, std::function<void()> onServerCallsComplete,
    std::optional<PlayerProfileData> optionalCachedData, bool hideAdvisoryBirdIfVisible) {
    Runtime::TaskCompletionSource<bool> source;
    PlayerProfilePopupRequest request;
    request.PlayerId = std::move(playerId);
    // The request always carries an operation; a caller that tracks none gets a new one.
    request.Operation = trackOperation != nullptr ? std::move(trackOperation) : std::make_shared<UI::AsyncOperation>();
    request.Origin = origin;
    if (optionalCachedData) {
        request.TezraUser = std::move(optionalCachedData->TezraUser);
        request.Clan = std::move(optionalCachedData->Clan);
    }
    request.OnServerCallsComplete = std::move(onServerCallsComplete);
    request.ShowConnectingPopupOnFetchingData = showConnectingPopupOnFetchingData;
    request.ShowClanButtons = showClanButtons;
    request.HideAdvisoryBirdIfVisible = hideAdvisoryBirdIfVisible;
    // Both callbacks hold copies of the source, which share one task, so they can still complete
    // it after this method has returned. The first result stands and later attempts are ignored.
    request.OnExit = [source]() mutable { source.TrySetResult(true); };
    request.OnFailure = [source]() mutable { source.TrySetResult(false); };
    Runtime::Task<void> popup = m_launcher->ShowPlayerProfilePopup(std::move(request));
    // A popup routine that fails before either handler ran counts as a failed fetch.
    if (popup.IsFaulted() || popup.IsCanceled()) source.TrySetResult(false);
    return source.Task();
}

// Shows the popup and logs a Runtime::Exception with the given message in front instead of passing
// it on. Other exception types still reach the awaiting caller.
Runtime::Task<void> ShowPlayerProfilePopupAndFinish(std::shared_ptr<IPlayerProfilePopupLauncher> profiles,
                                                    PlayerProfilePopupRequest request, std::string failureMessage) {
    // The destructor marks the operation finished on every way out, including an exception that is
    // not caught below. It takes its own reference to the operation before the request is moved
    // into the launcher.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() {
            if (operation) operation->MarkAsFinished();
        }
    } finish{request.Operation};
    try {
        Runtime::Task<void> shown = profiles->ShowPlayerProfilePopup(std::move(request));
        co_await shown;
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(failureMessage + error.Message());
    }
}

PlayerProfileLoginHandler::PlayerProfileLoginHandler(std::shared_ptr<IPlayerLoginAndBanChecks> checks,
                                                     std::shared_ptr<UI::Ports::IAccountPopups> popups)
    : m_checks(std::move(checks)), m_popups(std::move(popups)) {}

Runtime::Task<void> PlayerProfileLoginHandler::HandlePlayerLoginAndBan(
    std::shared_ptr<UI::AsyncOperation> operation, IPlayerLoginAndBanChecks::Continuation onPlayerLoginCompleted,
    Engine::Transform* popupOrigin, std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup) {
    // Set only when this method opens the popup itself. A connecting popup passed in by the caller
    // is therefore never closed here.
    std::shared_ptr<UI::Ports::IClosablePopup> opened;
    if (connectingPopup == nullptr) {
        opened = m_popups->ShowConnectingPopup(UI::ConnectionType::InternetConnection);
        connectingPopup = opened;
    }
    // Screens opened after the check open from the connecting popup unless told otherwise.
    if (popupOrigin == nullptr && connectingPopup != nullptr) popupOrigin = connectingPopup->PopupTransform();
    // Shared with the continuation, which sets it before calling the caller's callback. From then
    // on the popup belongs to the continued flow, even if that callback throws.
    auto continued = std::make_shared<bool>(false);
    IPlayerLoginAndBanChecks::Continuation continuation = [continued, onPlayerLoginCompleted](
                                                              std::shared_ptr<UI::AsyncOperation> op,
                                                              std::shared_ptr<UI::Ports::IClosablePopup> popup) {
        *continued = true;
        if (onPlayerLoginCompleted) onPlayerLoginCompleted(std::move(op), std::move(popup));
    };
    // A catch block cannot contain co_await, so the failure is kept, the popup closed outside the
    // block, and the failure raised again afterwards.
    std::exception_ptr failure;
    try {
        co_await m_checks->CheckPlayerLoginAndBanChecks(operation, popupOrigin, connectingPopup, continuation, false);
    } catch (...) {
        failure = std::current_exception();
    }
    // The login check ended without continuing, so nobody else took over the popup opened above.
    if (opened != nullptr && !*continued) co_await opened->CloseAsync();
    if (failure) std::rethrow_exception(failure);
}

// Awaitable form of the check. LoggedIn is set only inside the continuation, so a check that ends
// without calling it returns the result as it was default-built. A failed check raises here too.
Runtime::Task<PlayerLoginResult> PlayerProfileLoginHandler::HandlePlayerLoginAndBanAsync(
    std::shared_ptr<UI::AsyncOperation> operation, Engine::Transform* popupOrigin,
    std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup) {
    // Held by shared pointer because the continuation writes to it from outside this coroutine's
    // own code; the caller receives a copy.
    auto result = std::make_shared<PlayerLoginResult>();
    IPlayerLoginAndBanChecks::Continuation record = [result](std::shared_ptr<UI::AsyncOperation> op,
                                                             std::shared_ptr<UI::Ports::IClosablePopup> popup) {
        result->Operation = std::move(op);
        result->ConnectingPopup = std::move(popup);
        result->LoggedIn = true;
    };
    Runtime::Task<void> handled =
        HandlePlayerLoginAndBan(std::move(operation), std::move(record), popupOrigin, std::move(connectingPopup));
    co_await handled;
    co_return *result;
}

AvatarNotificationBadgeResolver::AvatarNotificationBadgeResolver(
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Rewards::Screens::PersistentRewardData>> rewardData)
    : m_rewardData(std::move(rewardData)) {}

// Answers at once from the stored data, and missing data counts as nothing unseen.
Runtime::Task<bool> AvatarNotificationBadgeResolver::GetNotificationState() {
    std::shared_ptr<Rewards::Screens::PersistentRewardData> data = m_rewardData->Value();
    return Runtime::FromResult(data != nullptr && data->HasUnseenRewardedAvatars);
}

StartScreenPlayerProfileNotificationBadgeResolver::StartScreenPlayerProfileNotificationBadgeResolver(
    std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> inner,
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineMode)
    : m_inner(std::move(inner)), m_offlineMode(std::move(offlineMode)) {}

std::shared_ptr<StartScreenPlayerProfileNotificationBadgeResolver>
StartScreenPlayerProfileNotificationBadgeResolver::Create(
    const std::function<std::shared_ptr<UI::INotificationBadgeResolver>(int32_t)>& resolverOf,
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineMode) {
    std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> inner;
    // This order is the order in which the resolvers are asked later. A type without a resolver is
    // left out, so the list holds no null and may be empty.
    for (int32_t type : {AvatarSelectionBadge, FeatsTabBadge}) {
        if (auto resolver = resolverOf(type)) inner.push_back(std::move(resolver));
    }
    return std::make_shared<StartScreenPlayerProfileNotificationBadgeResolver>(std::move(inner),
                                                                               std::move(offlineMode));
}

// Offline gives false without asking any resolver. Otherwise the first true ends the search: if
// the avatar badge is on, the feats resolver is not asked. An empty list gives false.
Runtime::Task<bool> StartScreenPlayerProfileNotificationBadgeResolver::GetNotificationState() {
    if (m_offlineMode != nullptr && m_offlineMode->IsOfflineMode()) co_return false;
    // The copy keeps the resolvers alive and the loop valid while an answer is awaited.
    std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> inner = m_inner;
    for (const std::shared_ptr<UI::INotificationBadgeResolver>& resolver : inner) {
        Runtime::Task<bool> state = resolver->GetNotificationState();
        if (co_await state) co_return true;
    }
    co_return false;
}

}  // namespace Brask::Tezra::PlayerProfile
