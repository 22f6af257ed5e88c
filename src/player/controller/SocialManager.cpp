/*
 * Fills TEZRAUser objects in place with other players' public data. SocialManager collects the
 * player ids, gathers profile records from the backend cache, then loads the public documents and
 * applies both to each user. FetchUser starts a routine that queues one user with a
 * ProgressionProvider and polls the request until it is settled. The provider sends its queue as
 * one batch through the updater it was given and judges each request by whether the user has
 * Progress, because the updater's completion callback carries no result.
 */
#include "player/controller/SocialManager.h"

#include <unordered_map>

#include "backend/vantor/BackendCache.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "engine/routines/Routine.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerDataPatcher.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/storage/UserPublicDataProvider.h"
#include "runtime/Exception.h"
#include "server/model/players/PublicPlayer.h"
#include "server/model/players/RandomPlayerNameGenerator.h"

namespace Brask::Tezra::Player {

namespace Players = GameServer::Common::Models::Players;

// Costume and deck data start as empty objects, so a user whose document lacks them still has
// both. Progress, ArenaProgress, GuestBirdData and EventData start null, and readers must allow
// for that.
TEZRAUser::TEZRAUser()
    : CostumeData(std::make_shared<Costumes::PersistentCostumeData>()),
      DeckData(std::make_shared<Flock::DeckPersistentData>()) {}

TEZRAUser::TEZRAUser(std::string playerId) : TEZRAUser() { PlayerId = std::move(playerId); }

// Works on a copy of the session's profile, so the filled values reach the session only through
// UpdateProfile. With an empty name and avatar 7, the name comes from the controller, 7 stays, and
// the session is updated once.
TEZRAUser::TEZRAUser(ILocalPlayerIdentity& playerController, Backend::Vantor::IVantorSession& session) : TEZRAUser() {
    PlayerId = playerController.PlayerId();
    Online::Model::ProfileData profile = session.ProfileData();
    bool changed = false;
    if (!profile.Name || profile.Name->empty()) {
        // The controller may have no name either; the profile's name is then unset and Name()
        // falls back to the generated one.
        profile.Name = playerController.GetName();
        changed = true;
    }
    if (!profile.AvatarId || *profile.AvatarId == -1) {
        profile.AvatarId = playerController.AvatarId();
        changed = true;
    }
    if (changed) session.UpdateProfile(&profile);
    UpdatePublicProfile(profile);
}

// -1 means no avatar, the same mark the session constructor treats as missing. The getters below
// that default to 0 or the empty text do not tell an absent value from a stored one.
int32_t TEZRAUser::AvatarId() const { return m_profileData.AvatarId.value_or(-1); }
int32_t TEZRAUser::FallbackAvatarId() const { return GetAvatarIdForPlayer(PlayerId); }
int32_t TEZRAUser::AvatarFrameId() const { return m_profileData.AvatarFrameId.value_or(0); }
int32_t TEZRAUser::FrameXp() const { return m_profileData.FrameXp.value_or(0); }
int32_t TEZRAUser::LastSeason() const { return m_profileData.LastSeason.value_or(0); }
std::string TEZRAUser::RegionId() const { return m_profileData.RegionId.value_or(std::string()); }
std::string TEZRAUser::FacebookId() const { return m_profileData.FacebookId.value_or(std::string()); }

std::string TEZRAUser::Name() const {
    if (m_profileData.Name && !m_profileData.Name->empty()) return *m_profileData.Name;
    // Without a player id there is no seed: an unnamed, unknown player.
    if (!PlayerId) return std::string();
    return Players::RandomPlayerNameGenerator::GetRandomFullName(PlayerId);
}

// Presence decides, not content: a present 0 or empty text overwrites, an absent value keeps what
// was known. With avatar 4 and frame XP 100 stored, an update holding just avatar 9 leaves 9 and
// 100.
void TEZRAUser::UpdatePublicProfile(const Online::Model::ProfileData& profileData) {
    if (profileData.Name) m_profileData.Name = profileData.Name;
    if (profileData.Age) m_profileData.Age = profileData.Age;
    if (profileData.AvatarId) m_profileData.AvatarId = profileData.AvatarId;
    if (profileData.AvatarFrameId) m_profileData.AvatarFrameId = profileData.AvatarFrameId;
    if (profileData.FrameXp) m_profileData.FrameXp = profileData.FrameXp;
    if (profileData.LastSeason) m_profileData.LastSeason = profileData.LastSeason;
    if (profileData.FacebookId) m_profileData.FacebookId = profileData.FacebookId;
    if (profileData.RegionId) m_profileData.RegionId = profileData.RegionId;
}

// The copy is shallow: both users then point to the same section and card objects, so a change
// inside one of those shows in both.
void TEZRAUser::CopyFrom(const TEZRAUser& user) { *this = user; }

int32_t TEZRAUser::GetAvatarIdForPlayer(const std::optional<std::string>& memberId) {
    if (!memberId || memberId->empty()) return 1;
    const int32_t h = Players::RandomPlayerNameGenerator::GetStringHash(*memberId);
    // The hash can be negative and % keeps its sign, so h % 31 lies between -30 and 30; adding 31
    // and reducing again gives 0 to 30. For h = -5: -5, 26, 26, result 27. For h = 64: 2, 33, 2,
    // result 3.
    return 1 + (((h % 31) + 31) % 31);
}

// Only the game data is required. Each member of `services` may be empty and is tested before use.
SocialManager::SocialManager(std::shared_ptr<IGameDataProvider> gameData, SocialServices services)
    : m_gameDataProvider(std::move(gameData)), m_services(std::move(services)) {
    if (!m_gameDataProvider) throw Runtime::ArgumentNullException("gameData");
}

void SocialManager::Init(std::function<void()> onSuccess, std::function<void(SocialErrorCode)>) {
    if (m_isInitialized) return;
    // Set before the callback, so an Init made from inside onSuccess returns at once instead of
    // calling back again.
    m_isInitialized = true;
    if (onSuccess) onSuccess();
}

void SocialManager::CheckConnectionStatus(std::function<void(bool)> callback) {
    if (callback) callback(true);
}

void SocialManager::GetFacebookProfilePicture(const std::string&, std::function<void(std::string)>) {}

void SocialManager::UpdateUsersProgression(const std::optional<Users>& users, std::function<void()> syncCompleted,
                                           bool updateProfileData) {
    // Both outcomes lead to the same callback, so the two lambdas share one function object; this
    // form does not tell the caller which of them occurred.
    auto done = std::make_shared<std::function<void()>>(std::move(syncCompleted));
    UpdateUsersProgression(
        users,
        [done](const Users&) {
            if (*done) (*done)();
        },
        [done](SocialErrorCode) {
            if (*done) (*done)();
        },
        updateProfileData);
}

void SocialManager::UpdateUsersProgression(const std::optional<Users>& users,
                                           std::function<void(const Users&)> onSuccess,
                                           std::function<void(SocialErrorCode)> onError, bool updateProfileData) {
    // Captures by reference, which is fine because it runs only before this method returns; it
    // must not be stored in a later callback.
    auto fail = [&] {
        if (onError) onError(SocialErrorCode::UnknownError);
    };
    if (!users) return fail();
    std::vector<std::string> ids;
    // Null users and users without an id are left out of the request but stay in the list given to
    // onSuccess. One id among three users is enough to go on; with none the call fails.
    for (const auto& user : *users) {
        if (user && user->PlayerId) ids.push_back(*user->PlayerId);
    }
    if (ids.empty()) return fail();

    // Shared, so that the cache's callbacks and the document callback below see one map even after
    // this method has returned. The records in it when the documents arrive are the ones used.
    auto records = std::make_shared<std::unordered_map<std::string, Players::PublicPlayer>>();
    if (m_services.BackendCache) {
        m_services.BackendCache->TryGetPlayers(
            ids,
            [records](const std::vector<Players::PublicPlayer>& found) {
                for (const auto& record : found) {
                    if (record.PlayerId) (*records)[*record.PlayerId] = record;
                }
            },
            [records] { records->clear(); });
    }
    // Copies the pointers, not the users: the caller's own objects are filled, and they stay alive
    // until the load has answered.
    auto usersCopy = *users;
    auto finish = [usersCopy, onSuccess] {
        if (onSuccess) onSuccess(usersCopy);
    };
    if (!m_services.PublicData) return finish();
    // A failed load also ends in `finish`, so onSuccess means the attempt is over, not that data
    // came. A caller that needs to know looks at the user, as ProgressionProvider does with
    // Progress.
    m_services.PublicData->LoadPublicDataForUsers(
        ids,
        [this, usersCopy, records, updateProfileData, finish](const Storage::PublicDataById& documents) {
            for (const auto& user : usersCopy) {
                if (!user) continue;
                // Caught per user, so one bad record does not stop the others or keep `finish`
                // from running. If the profile step throws, that user's document is skipped too.
                try {
                    if (updateProfileData && user->PlayerId) {
                        auto record = records->find(*user->PlayerId);
                        if (record != records->end())
                            user->SetPublicProfileData(
                                Online::Model::ProfileDataExtensions::ToProfileData(record->second));
                    }
                    if (user->PlayerId) {
                        auto document = documents.find(*user->PlayerId);
                        if (document != documents.end()) FillFromPublicDocument(*user, document->second);
                    }
                } catch (...) {
                    if (m_services.Logger) m_services.Logger->LogException(std::current_exception());
                }
            }
            finish();
        },
        std::function<void()>(finish));
}

namespace {

// A missing key and a section of another type both give back `current`. Passing null for it lets
// the caller see that there was no usable section.
template <class T>
std::shared_ptr<T> SectionOf(
    const std::map<std::string, std::shared_ptr<Commons::Persistence::ConflictHandlingData>>& sections, const char* key,
    std::shared_ptr<T> current) {
    auto found = sections.find(key);
    if (found == sections.end()) return current;
    auto section = std::dynamic_pointer_cast<T>(found->second);
    return section ? section : current;
}

}  // namespace

void SocialManager::FillFromPublicDocument(TEZRAUser& user, const std::string& publicDocument) const {
    // A document that cannot be read leaves the user as it was.
    try {
        // Parsing comes before any assignment, so unreadable text changes nothing. An exception
        // further down keeps the sections assigned until then.
        auto sections = ::PlayerData::ReadSections(publicDocument);
        auto progress = SectionOf<PlayerProgress>(sections, "PD_PlayerProgress", nullptr);
        if (progress) {
            // Patched before the user points to it, so a patch that throws leaves the earlier
            // progress in place.
            PlayerDataPatcher::PerformLevelScoreMigrationPatching(*progress);
            user.Progress = progress;
        }
        // The result can be shorter than the specifications: those for which CreateCard gives no
        // card are dropped, and without a card provider the list is empty. The level limit is the
        // local player's, or 0 when no source for it was supplied.
        auto toCards = [this](const std::shared_ptr<Cards::CardSpecificationCollection>& specs) {
            std::vector<TEZRAUser::CardPtr> cards;
            auto provider = m_gameDataProvider->CardProvider();
            const int32_t maxLevel = m_services.MaxCardLevel ? m_services.MaxCardLevel() : 0;
            for (const auto& spec : specs->CardSpecifications()) {
                if (!provider) break;
                if (auto card = provider->CreateCard(spec->CardTemplateName(), maxLevel, spec->Tokens)) {
                    cards.push_back(std::move(card));
                }
            }
            return cards;
        };
        // CardCollection is optional, so a user whose document had no card section stays distinct
        // from one with an empty collection.
        if (auto specs = SectionOf<Cards::CardSpecificationCollection>(sections, "PD_CardSpecCollection", nullptr)) {
            user.CardCollection = toCards(specs);
        }
        if (auto specs = SectionOf<Cards::CardSpecificationCollection>(sections, "PD_GuestBirdCollection", nullptr)) {
            user.GuestBirdCardCollection = toCards(specs);
        }
        user.ArenaProgress = SectionOf(sections, "PD_ArenaPlayerState", user.ArenaProgress);
        user.GuestBirdData = SectionOf(sections, "PD_GuestBirdData", user.GuestBirdData);
        user.CostumeData = SectionOf(sections, "PD_CostumeData", user.CostumeData);
        user.EventData = SectionOf(sections, "PD_EventData", user.EventData);
        user.DeckData = SectionOf(sections, "PD_DeckPersistentData", user.DeckData);
    } catch (...) {
    }
}

namespace {

// Takes its arguments by value because they must outlast the suspensions. The provider has to be
// owned by a shared_ptr: its completion callback finds it through weak_from_this.
Engine::Routine FetchUserRoutine(std::shared_ptr<IUsersProgressionUpdater> playerController, std::string cloudAccountId,
                                 std::function<void(TEZRAUserPtr)> onDone) {
    auto provider = std::make_shared<ProgressionProvider>(std::move(playerController));
    auto request = provider->RequestProgress(std::make_shared<TEZRAUser>(std::move(cloudAccountId)));
    // RequestProgress only queues. Without this call the request would stay pending and the loop
    // below would not end.
    provider->ProcessNewRequests();
    while (request->status() == ProgressionProvider::Request::Status::Pending) co_yield nullptr;
    auto user = request->status() == ProgressionProvider::Request::Status::Ok ? request->value()
                                                                              : std::make_shared<TEZRAUser>();
    if (onDone) onDone(std::move(user));
}

}  // namespace

Engine::Coroutine TEZRAUser::FetchUser(std::shared_ptr<IUsersProgressionUpdater> playerController,
                                       std::string cloudAccountId,
                                       std::function<void(std::shared_ptr<TEZRAUser>)> onDone) {
    return ::RoutineHelper::RunRoutine(
        FetchUserRoutine(std::move(playerController), std::move(cloudAccountId), std::move(onDone)));
}

ProgressionProvider::ProgressionProvider(std::shared_ptr<IUsersProgressionUpdater> playerController)
    : m_playerController(std::move(playerController)) {}

std::shared_ptr<ProgressionProvider::Request> ProgressionProvider::RequestProgress(TEZRAUserPtr user) {
    auto request = std::make_shared<Request>(std::move(user));
    m_new.push_back(request);
    return request;
}

// One batch at a time. With A and B queued, both go out together; C, requested meanwhile, waits in
// m_new until that batch completes.
void ProgressionProvider::ProcessNewRequests() {
    if (!m_pending.empty() || m_new.empty()) return;
    std::vector<TEZRAUserPtr> users;
    for (const auto& request : m_new) users.push_back(request->value());
    // Must happen before the updater is called, since its callback may run at once and reads
    // m_pending. The clear() below is needed because a moved-from vector has no guaranteed
    // content.
    m_pending = std::move(m_new);
    m_new.clear();
    // A weak pointer, so an outstanding update does not keep the provider alive; if it is gone by
    // then, the answer is dropped.
    std::weak_ptr<ProgressionProvider> weak = weak_from_this();
    m_playerController->UpdateUsersProgression(users, [weak] {
        if (auto self = weak.lock()) self->OnUpdateUsersProgressionCallback();
    });
}

void ProgressionProvider::OnUpdateUsersProgressionCallback() {
    for (const auto& request : m_pending) {
        request->SetStatus(request->value() && request->value()->Progress ? Request::Status::Ok
                                                                          : Request::Status::Failed);
    }
    // Cleared before the next call, because ProcessNewRequests returns early while a batch is
    // pending and the waiting requests would not be sent.
    m_pending.clear();
    ProcessNewRequests();
}

}  // namespace Brask::Tezra::Player
