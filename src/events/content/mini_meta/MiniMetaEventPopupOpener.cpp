/*
 * Turns the opener's services into the callbacks the popup flow asks for, and runs that flow
 * behind a connection check. FlowServices builds lambdas that capture shared pointers rather than
 * the opener, and these read the player, session and save when called, not when built. Open adds
 * onShown and passes everything by value to a coroutine, which waits for the check and then steps
 * the flow's routine until it ends.
 */
#include "events/content/mini_meta/MiniMetaEventPopupOpener.h"

#include <exception>
#include <optional>
#include <utility>

#include "backend/session/BackendCache.h"
#include "backend/vantor/ISessionManager.h"
#include "engine/Debug.h"
#include "events/core/leaderboards/EventLeaderboardTracker.h"
#include "events/core/leaderboards/EventLeaderboardsController.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/SocialManager.h"
#include "player/document/PlayerData.h"
#include "player/document/SmallSections.h"
#include "player/sections/flock/DeckPersistentData.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/status/IConnectionChecker.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events::MiniMeta {

namespace {

constexpr const char* kMiniMetaOpenerTag = "[MiniMetaEventPopupOpener] ";

using MiniMetaOpenerPlayers = std::vector<GameServer::Common::Models::Players::PublicPlayer>;

// The ids live in this frame until the cache has answered.
Runtime::Task<void> MiniMetaOpenerLookUpPlayers(std::shared_ptr<Backend::Session::BackendCache> cache,
                                                std::vector<std::string> playerIds,
                                                std::function<void(const MiniMetaOpenerPlayers&)> onSuccess,
                                                std::function<void(const Online::DetailedErrorResponse&)> onError) {
    Backend::Session::BackendCache::PlayersResponse response;
    std::optional<Online::DetailedErrorResponse> failure;
    // Whatever is thrown becomes an ordinary error response with ServerUnreachable, while a
    // refused lookup keeps the error code of the response. Nothing thrown by the lookup leaves
    // this detached task.
    try {
        response = co_await cache->TryGetPlayers(&playerIds, nullptr);
        if (!response.IsSuccessful()) failure = *response.Error;
    } catch (const std::exception& error) {
        failure.emplace();
        failure->errorCode = Online::ErrorCode::ServerUnreachable;
        failure->message = error.what();
    } catch (...) {
        failure.emplace();
        failure->errorCode = Online::ErrorCode::ServerUnreachable;
        failure->message = "The players lookup failed.";
    }
    // The callbacks run outside the try on purpose: an exception from onSuccess would otherwise
    // count as a failed lookup and run onError as well.
    if (failure) {
        if (onError) onError(*failure);
    } else if (onSuccess) {
        onSuccess(response.Response);
    }
}

// All parameters are taken by value, since the routine is resumed long after Open has returned and
// references to its locals would dangle.
Engine::Routine MiniMetaOpenerOpen(std::shared_ptr<Online::IConnectionChecker> checker,
                                   MiniMetaEventPopupFlowServices flow,
                                   std::shared_ptr<const GameServer::Common::Models::Events::Event> event) {
    if (checker) {
        // The task is polled, one look per MoveNext, until it completes. Success is tested before
        // Result, so a check that failed or was cancelled counts as offline and its result is not
        // read.
        Runtime::Task<bool> check = checker->CheckConnectionAsync(false, false, false);
        while (!check.IsCompleted()) co_yield nullptr;
        // Offline the board cannot be fetched: the popup still opens, with an empty board.
        if (!check.IsCompletedSuccessfully() || !check.Result())
            Engine::Debug::LogWarning(std::string(kMiniMetaOpenerTag) +
                                      "No connection: the mini-meta board stays empty.");
    }
    // The inner routine is stepped by hand. Its first step runs in the same MoveNext that sees the
    // check completed, so no frame is lost in between, and this routine ends together with the
    // flow.
    Engine::Routine popup = ShowMiniMetaEventPopup(std::move(event), std::move(flow));
    while (popup.MoveNext()) co_yield nullptr;
}

}  // namespace

LocalPlayerSave ReadLocalPlayerSave(Player::PlayerDataController& save) {
    LocalPlayerSave sections;
    sections.Progress = save.GetProgress();
    sections.CoreBirds = save.GetCoreBirdsCollection();
    // Only std::bad_optional_access is taken to mean an empty collection; any other exception goes
    // on to the caller.
    try {
        sections.GuestBirds = save.GetGuestBirdCollection();
    } catch (const std::bad_optional_access&) {
        // Not built before the document is installed.
    }
    sections.GuestBirdData = save.GetGuestBirdSelectionData();
    if (std::shared_ptr<::PlayerData> document = save.GetDocument()) sections.Deck = document->DeckPersistentData;
    return sections;
}

std::shared_ptr<Player::TEZRAUser> CreateTezraUserFromLocalPlayer(Player::ILocalPlayerIdentity& player,
                                                                  Backend::Vantor::IVantorSession& session,
                                                                  const LocalPlayerSave& save) {
    auto user = std::make_shared<Player::TEZRAUser>(player, session);
    // These four sections are assigned outright, so an empty save replaces what the new user held.
    // The deck alone is guarded: a null one would overwrite the empty deck the user starts with,
    // and readers would then find none.
    user->Progress = save.Progress;
    user->CardCollection = save.CoreBirds;
    user->GuestBirdCardCollection = save.GuestBirds;
    user->GuestBirdData = save.GuestBirdData;
    if (save.Deck) user->DeckData = save.Deck;
    return user;
}

FetchPlayersFunction FetchPlayersThroughBackendCache(std::shared_ptr<Backend::Session::BackendCache> cache) {
    if (!cache) return nullptr;
    return [cache](std::vector<std::string> playerIds, std::function<void(const MiniMetaOpenerPlayers&)> onSuccess,
                   std::function<void(const Online::DetailedErrorResponse&)> onError) {
        // The lookup runs detached, so its coroutine frame must own the cache, the ids and both
        // callbacks; hence the moves by value.
        Runtime::Forget(
            MiniMetaOpenerLookUpPlayers(cache, std::move(playerIds), std::move(onSuccess), std::move(onError)));
    };
}

MiniMetaEventPopupOpener::MiniMetaEventPopupOpener(Services services) : m_services(std::move(services)) {}

MiniMetaEventPopupFlowServices MiniMetaEventPopupOpener::FlowServices() const {
    MiniMetaEventPopupFlowServices flow;
    if (std::shared_ptr<Leaderboards::EventLeaderboardsController> boards = m_services.Leaderboards) {
        flow.FindTracker = [boards](const Runtime::Guid& eventId) {
            std::shared_ptr<Leaderboards::EventLeaderboardTracker> tracker;
            // The return value is not needed: the flow tests the pointer itself and ends with an
            // error line when it is null.
            boards->TryGetTrackerForEvent(eventId, tracker);
            return tracker;
        };
    }
    flow.CreatePopup = m_services.CreatePopup;
    if (!flow.CreatePopup) {
        // The stack is looked up when the popup is made, so a stack installed after FlowServices
        // ran is still found. Without a stack the null popup ends the flow.
        flow.CreatePopup = [](std::shared_ptr<GUIMiniMetaEventPopupInitContext> context) -> GUIMiniMetaEventPopup* {
            UI::IFullScreenPopupStack* stack = UI::CurrentFullScreenPopupStack();
            return stack ? stack->CreateAndInitButDontShow<GUIMiniMetaEventPopup>(std::move(context)) : nullptr;
        };
    }
    // The caller's view model services are copied first and then overlaid, so this line must stay
    // ahead of the ones below. The local player, local user and wallet callbacks keep the caller's
    // value when their service is missing, but FetchPlayers is replaced in either case, and is
    // empty without a cache.
    flow.ViewModel = m_services.ViewModel;
    std::shared_ptr<Player::ILocalPlayerIdentity> player = m_services.Player;
    std::shared_ptr<Backend::Vantor::IVantorSession> session = m_services.Session;
    std::shared_ptr<Player::PlayerDataController> save = m_services.Save;
    if (player) flow.ViewModel.LocalPlayerId = [player] { return player->PlayerId(); };
    if (player && session) {
        flow.ViewModel.LocalUser = [player, session, save] {
            return CreateTezraUserFromLocalPlayer(*player, *session,
                                                  save ? ReadLocalPlayerSave(*save) : LocalPlayerSave{});
        };
    }
    if (save) flow.ViewModel.Wallet = [save] { return save->GetWallet(); };
    flow.ViewModel.FetchPlayers = FetchPlayersThroughBackendCache(m_services.BackendCache);
    return flow;
}

Engine::Routine MiniMetaEventPopupOpener::Open(std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
                                               std::function<void()> onShown) {
    // Open is a plain function, not a coroutine: the services are gathered during the call, and
    // the returned routine does not refer to the opener.
    MiniMetaEventPopupFlowServices flow = FlowServices();
    flow.OnShown = std::move(onShown);
    return MiniMetaOpenerOpen(m_services.ConnectionChecker, std::move(flow), std::move(event));
}

}  // namespace Brask::Tezra::Events::MiniMeta
