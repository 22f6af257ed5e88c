/*
 * Answers questions about other players, their clans and their pets from three maps keyed by id
 * text, and asks the server only when a map has no valid entry. Every stored value goes through
 * Store, which stamps it with server time, and lookups go through Valid, which judges that stamp.
 * The id-list form of TryGetPlayers carries both its callback form and TryGetPlayer, while
 * TryGetProfile joins player, clan and pet status into one report. Valid hands out a pointer into
 * a map, so its target has to be used or copied before a coroutine suspends, because other calls
 * can change the maps meanwhile.
 */
#include "backend/session/BackendCache.h"

#include <algorithm>
#include <unordered_set>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Backend::Session {

namespace {

// Runs in the constructor's initialiser list, so a null collaborator throws before the object
// exists and the methods can use these pointers untested. The popup stack does not pass through
// here and is tested where it is used.
template <class T>
std::shared_ptr<T> BackendCacheRequired(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

// Closes the connecting popup with its tween and waits, a frame at a time, until it has closed.
Runtime::Task<void> Close(std::shared_ptr<UI::IConnectingPopup> popup) {
    // With no popup there is nothing to wait for, so TryGetProfile can pass its pointer on without
    // a test.
    if (!popup) co_return;
    // A null instruction counts as already closed: the loop then ends at once.
    std::shared_ptr<Engine::CustomYieldInstruction> closing = popup->BackAfterTween();
    while (closing && closing->KeepWaiting()) co_await Commons::Async::Awaitable::NextFrameAsync();
}

}  // namespace

BackendCache::BackendCache(std::shared_ptr<Player::IBackendPlayerQueries> backendPlayerController,
                           std::shared_ptr<Social::IClanInfoSource> clanController,
                           std::shared_ptr<Pet::IHatchlingStatusSource> hatchlingController,
                           std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                           std::shared_ptr<UI::IConnectingPopupStack> uiCore,
                           std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger)
    : m_backendPlayerController(BackendCacheRequired(std::move(backendPlayerController), "backendPlayerController")),
      m_clanController(BackendCacheRequired(std::move(clanController), "clanController")),
      m_hatchlingController(BackendCacheRequired(std::move(hatchlingController), "hatchlingController")),
      m_serverTime(BackendCacheRequired(std::move(serverTime), "serverTime")),
      m_uiCore(std::move(uiCore)),
      m_debugLogger(BackendCacheRequired(std::move(debugLogger), "debugLogger")) {}

// An empty item is stored like any other and gets a full lifetime, which is how "the server has no
// such record" is remembered. Renewing overwrites both the item and the stamp, so an old item
// never carries on under a new time.
template <class T>
void BackendCache::Store(std::map<std::string, BackendCacheEntry<T>>& cache, const std::string& key,
                         std::optional<T> item, const char* message) {
    // Read once, so that the logged time and the stored stamp are the same.
    const Runtime::DateTime now = m_serverTime->Now();
    auto found = cache.find(key);
    if (found != cache.end()) {
        found->second.Item = std::move(item);
        found->second.LastUpdatedTime = now;
        return;
    }
    m_debugLogger->Log(std::string(message) + " " + key + " to cache at " + now.ToString());
    cache.emplace(key, BackendCacheEntry<T>{std::move(item), now});
}

// Null means absent or stale, and a caller then has to fetch. A non-null entry can still hold an
// empty Item, so callers test both. An entry stored at 12:00:00 is returned at 13:59:59 and
// refused at 14:00:00. The stale entry itself stays in the map, since this method is const.
template <class T>
const BackendCacheEntry<T>* BackendCache::Valid(const std::map<std::string, BackendCacheEntry<T>>& cache,
                                                const std::string& key) const {
    auto found = cache.find(key);
    if (found == cache.end() || !found->second.IsValid(m_serverTime->Now())) return nullptr;
    return &found->second;
}

void BackendCache::AddPlayerToCache(const std::string& playerId, std::optional<PublicPlayer> player) {
    Store(m_playerCache, playerId, std::move(player), "Adding player");
}

void BackendCache::AddClanToCache(const Clan& clan) {
    // The explicit optional is needed for Store to deduce its type: a plain Clan would not match
    // std::optional<T>.
    Store(m_clanCache, clan.ClanId.ToString(), std::optional<Clan>(clan), "Adding clan");
}

void BackendCache::AddHatchlingToCache(const std::string& playerId, std::optional<HatchlingStatus> status) {
    Store(m_hatchlingCache, playerId, std::move(status), "Adding hatchling for player");
}

// The next lookup of this id finds no entry and goes to the server; erasing an unknown id does
// nothing.
void BackendCache::RemovePlayerFromCache(const std::string& playerId) { m_playerCache.erase(playerId); }

// None can mean absent, stale or known to have no record; the caller cannot tell these apart and
// no fetch is started.
std::optional<BackendCache::PublicPlayer> BackendCache::GetPlayerById(const std::string& playerId) const {
    const BackendCacheEntry<PublicPlayer>* entry = Valid(m_playerCache, playerId);
    return entry ? entry->Item : std::nullopt;
}

// Works in three steps: collect the valid cached records, work out which ids still need a request,
// then fetch those in one call and store them. Friend profiles touch only freshly fetched players;
// a record served from the cache is returned as it was stored.
Runtime::Task<BackendCache::PlayersResponse> BackendCache::TryGetPlayers(const std::vector<std::string>* playerIds,
                                                                         const FriendProfiles* friendProfiles) {
    if (!playerIds) throw Runtime::ArgumentNullException("playerIds");
    std::vector<PublicPlayer> cached;
    for (const std::string& id : *playerIds) {
        const BackendCacheEntry<PublicPlayer>* entry = Valid(m_playerCache, id);
        if (entry) {
            // An entry without a record adds nothing to the list but is kept, so the id is not
            // requested again while the entry is valid.
            if (entry->Item) cached.push_back(*entry->Item);
        } else {
            m_playerCache.erase(id);
        }
    }
    // Seeded with the cached players' ids, then extended by each requested id, so that insert
    // succeeds only for the first sight of an id.
    std::unordered_set<std::string> known;
    for (const PublicPlayer& player : cached) known.insert(player.Id().value_or(""));
    std::vector<std::string> missing;
    for (const std::string& id : *playerIds) {
        // The Valid test catches ids remembered as having no record, which are not in the set.
        // With ids A, B, C, C, where A is cached and B is remembered as none, A fails the insert,
        // B fails the Valid test, the first C is taken and the second C fails the insert: only C
        // is requested.
        if (known.insert(id).second && !Valid(m_playerCache, id)) missing.push_back(id);
    }
    // Copied before the co_await below, because the profiles are needed after it and the caller's
    // map may be gone by then.
    const std::optional<FriendProfiles> profiles =
        friendProfiles ? std::optional<FriendProfiles>(*friendProfiles) : std::nullopt;

    PlayersResponse response;
    if (!missing.empty()) {
        PlayersResponse fetched = co_await m_backendPlayerController->QueryPlayersAsync(std::move(missing), true);
        // A failed fetch gives up the whole list: the caller gets the error and not the cached
        // players found above, though these stay in the cache.
        if (!fetched.IsSuccessful()) {
            response.Error = fetched.Error;
            co_return response;
        }
        // Only players the server returned are stored. A requested id missing from the answer
        // leaves no entry, so the next call asks for it again.
        for (PublicPlayer& player : fetched.Response) {
            const std::string id = player.Id().value_or("");
            // The update comes before the store, so the cached copy and the returned one carry the
            // same data.
            if (player.AutoGen && profiles) {
                auto profile = profiles->find(id);
                if (profile != profiles->end())
                    Online::Model::ProfileDataExtensions::UpdateFromProfileData(player, profile->second);
            }
            AddPlayerToCache(id, player);
            cached.push_back(player);
        }
    }
    response.Response = std::move(cached);
    co_return response;
}

Runtime::Task<void> BackendCache::TryGetPlayers(const std::vector<std::string>* playerIds,
                                                std::function<void(const std::vector<PublicPlayer>&)> onSuccess,
                                                std::function<void(const Online::DetailedErrorResponse&)> onError,
                                                const FriendProfiles* friendProfiles) {
    PlayersResponse response = co_await TryGetPlayers(playerIds, friendProfiles);
    if (response.IsSuccessful()) {
        if (onSuccess) onSuccess(response.Response);
    } else if (onError) {
        // Relies on an unsuccessful response carrying an Error.
        onError(*response.Error);
    }
}

Runtime::Task<std::optional<BackendCache::PublicPlayer>> BackendCache::TryGetPlayer(std::string playerId) {
    // Lives in the coroutine's frame, so the pointer passed on stays valid until the awaited call
    // has ended.
    const std::vector<std::string> ids{playerId};
    PlayersResponse response = co_await TryGetPlayers(&ids, nullptr);
    if (!response.IsSuccessful() || response.Response.empty()) co_return std::nullopt;
    co_return response.Response.front();
}

Runtime::Task<void> BackendCache::TryGetClanForPlayer(PublicPlayer player,
                                                      std::function<void(std::optional<Clan>)> onSuccess) {
    // Checked before the optional is dereferenced below; TryGetProfile tests ClanId itself and so
    // does not reach this throw.
    if (!player.ClanId) throw Runtime::ArgumentException("The player has no clan.", "player");
    co_await TryGetClanForPlayer(*player.ClanId, std::move(onSuccess));
}

// Despite its name, onSuccess also runs after a failed fetch, with none. A failure is not stored,
// so the next call asks the server again.
Runtime::Task<void> BackendCache::TryGetClanForPlayer(Runtime::Guid clanId,
                                                      std::function<void(std::optional<Clan>)> onSuccess) {
    if (const BackendCacheEntry<Clan>* entry = Valid(m_clanCache, clanId.ToString())) {
        if (onSuccess) onSuccess(entry->Item);
        co_return;
    }
    Online::HttpResponse<Clan> answer = co_await m_clanController->GetClanInfoAsync(clanId);
    std::optional<Clan> clan;
    if (answer.IsSuccessful()) {
        clan = answer.Response;
        AddClanToCache(*clan);
    }
    if (onSuccess) onSuccess(std::move(clan));
}

// Follows the clan lookup's pattern, but a cached entry may be empty here: it is then reported as
// none without a request.
Runtime::Task<void> BackendCache::TryGetPlayerHatchlingStatus(
    std::string playerId, std::function<void(std::optional<HatchlingStatus>)> onSuccess) {
    if (const BackendCacheEntry<HatchlingStatus>* entry = Valid(m_hatchlingCache, playerId)) {
        if (onSuccess) onSuccess(entry->Item);
        co_return;
    }
    Online::HttpResponse<HatchlingStatus> answer =
        co_await m_hatchlingController->GetPlayerHatchlingStatusAsync(playerId);
    std::optional<HatchlingStatus> status;
    if (answer.IsSuccessful()) {
        status = answer.Response;
        AddHatchlingToCache(playerId, status);
    }
    if (onSuccess) onSuccess(std::move(status));
}

Runtime::Task<void> BackendCache::TryGetPlayerHatchlingStatus(
    PublicPlayer player, std::function<void(std::optional<HatchlingStatus>)> onSuccess) {
    co_await TryGetPlayerHatchlingStatus(player.Id().value_or(""), std::move(onSuccess));
}

// Turns the callback form into a returned value. The callback writes into a shared slot that
// starts empty, and the slot is read once the awaited call has reported.
Runtime::Task<std::optional<BackendCache::HatchlingStatus>> BackendCache::RenewHatchlingStatus(PublicPlayer player) {
    auto status = std::make_shared<std::optional<HatchlingStatus>>();
    std::function<void(std::optional<HatchlingStatus>)> keep = [status](std::optional<HatchlingStatus> found) {
        *status = std::move(found);
    };
    co_await TryGetPlayerHatchlingStatus(player, keep);
    // Stored again, none too: no new fetch for the player's pet for two hours.
    AddHatchlingToCache(player.Id().value_or(""), *status);
    co_return *status;
}

Runtime::Task<void> BackendCache::TryGetProfile(std::string playerId, ProfileSuccess onSuccess,
                                                ProfileFailure onFailure, bool showConnectionPopup) {
    // Reported before a popup is opened, so this path has none to close.
    if (playerId.empty()) {
        if (onFailure) onFailure(std::nullopt);
        co_return;
    }
    // These three stay empty unless a step below fills them, so onSuccess may receive a player
    // without a clan or pet status, or none of the three.
    std::optional<PublicPlayer> player;
    std::optional<Clan> clan;
    std::optional<HatchlingStatus> status;
    std::shared_ptr<UI::IConnectingPopup> popup;
    if (showConnectionPopup && m_uiCore) {
        popup =
            m_uiCore->ShowConnectingPopup(UI::GUIConnectingPopupInitContext{UI::ConnectionType::InternetConnection});
    }

    if (const BackendCacheEntry<PublicPlayer>* entry = Valid(m_playerCache, playerId)) {
        if (entry->Item) {
            // A copy, because the awaits below let other calls replace or erase the entry.
            const PublicPlayer cachedPlayer = *entry->Item;
            if (cachedPlayer.ClanId) {
                auto found = std::make_shared<std::optional<Clan>>();
                std::function<void(std::optional<Clan>)> keep = [found](std::optional<Clan> c) {
                    *found = std::move(c);
                };
                // A failed clan fetch leaves the clan empty and the profile still counts as a
                // success.
                co_await TryGetClanForPlayer(cachedPlayer, keep);
                clan = *found;
            } else {
                m_debugLogger->Log("Player found with no clan");
            }
            status = co_await RenewHatchlingStatus(cachedPlayer);
            player = cachedPlayer;
        } else {
            m_debugLogger->Log("No player profile on backend");
        }
    } else {
        m_playerCache.erase(playerId);
        Online::HttpResponse<GameServer::Common::Models::Players::PlayerProfile> answer =
            co_await m_backendPlayerController->GetPlayerProfileAsync(playerId);
        if (answer.IsSuccessful()) {
            m_debugLogger->Log("Fetched profile from backend");
            if (answer.Response.Player) {
                player = answer.Response.Player;
                // The record's own id is the key, with the requested id as the fallback when the
                // record has none.
                AddPlayerToCache(player->Id().value_or(playerId), player);
            }
            // The profile answer brings the clan along, so this path makes no separate clan
            // request.
            if (answer.Response.Clan) {
                clan = answer.Response.Clan;
                AddClanToCache(*clan);
            }
            if (player) status = co_await RenewHatchlingStatus(*player);
        } else if (answer.Error->errorCode == Online::ErrorCode::NotFound) {
            m_debugLogger->Log("No player profile on backend");
            // Remembers the absence; control then falls through to onSuccess with nothing found.
            AddPlayerToCache(playerId, std::nullopt);
        } else {
            // Other errors are not stored, so the next call tries the server again.
            m_debugLogger->Log("Failure!!?!?");
            co_await Close(popup);
            if (onFailure) onFailure(answer.Error);
            co_return;
        }
    }

    co_await Close(popup);
    if (onSuccess) onSuccess(std::move(player), std::move(clan), std::move(status));
}

}  // namespace Brask::Tezra::Backend::Session
