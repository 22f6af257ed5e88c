#pragma once
// Other players as the screens show them: TEZRAUser is one player's public
// profile and, once fetched, the public sections of that player's saved
// document; SocialManager fills users from the game server's public records
// (through the backend cache) and their public documents; ProgressionProvider
// batches such fetches for single users. The player's Facebook connection is
// never set in this system.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/account/Holders.h"
#include "player/controller/RootPlayerServices.h"
#include "player/sections/flock/cards/Card.h"
#include "engine/routines/Coroutine.h"
#include "runtime/Enum.h"
#include "server/client/rest/OnlineModel.h"

namespace Brask::Tezra::Backend::Vantor {
class IBackendCache;
class IVantorSession;
}  // namespace Brask::Tezra::Backend::Vantor
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Costumes {
class PersistentCostumeData;
}
namespace Brask::Tezra::Events {
class PersistentEventData;
}
namespace Brask::Tezra::Flock {
class DeckPersistentData;
}
namespace Brask::Tezra::Saga {
class ArenaPlayerState;
}
namespace Brask::Tezra::Player::Storage {
class IUserPublicDataProvider;
}

namespace Brask::Tezra::Player {

class IGameDataProvider;
class GuestBirdData;
class PlayerProgress;

// What the public view of the local player reads of the player controller.
class ILocalPlayerIdentity {
public:
    virtual ~ILocalPlayerIdentity() = default;
    virtual std::string PlayerId() = 0;
    virtual std::optional<std::string> GetName() = 0;
    virtual int32_t AvatarId() = 0;
};

class IUsersProgressionUpdater;

class TEZRAUser {
public:
    using CardPtr = std::shared_ptr<Cards::Card>;

    TEZRAUser();
    explicit TEZRAUser(std::string playerId);
    // The local player: the session's profile, whose missing name and avatar are first filled
    // from the controller (writing into the session's profile).
    TEZRAUser(ILocalPlayerIdentity& playerController, Backend::Vantor::IVantorSession& session);

    int32_t AvatarId() const;
    int32_t FallbackAvatarId() const;
    int32_t AvatarFrameId() const;
    int32_t FrameXp() const;
    int32_t LastSeason() const;
    std::string RegionId() const;
    std::string FacebookId() const;
    // The profile's name when it has one, else the made-up name seeded by the player id's hash
    // (the empty text for a user without a player id).
    std::string Name() const;
    const Online::Model::ProfileData& ProfileData() const { return m_profileData; }

    void SetPublicProfileData(Online::Model::ProfileData profileData) { m_profileData = std::move(profileData); }
    // Copies every value `profileData` has, all but the player id.
    void UpdatePublicProfile(const Online::Model::ProfileData& profileData);
    // Takes the player id, every section and the profile of `user`.
    void CopyFrom(const TEZRAUser& user);

    // 1 to 31, the same for an id on every device; 1 for none or the empty id.
    static int32_t GetAvatarIdForPlayer(const std::optional<std::string>& memberId);
    // Fetches the public data of the player `cloudAccountId` on the shared routine runner and
    // answers onDone with the user, or with a new empty user when no progress came; answers the
    // running routine.
    static Engine::Coroutine FetchUser(std::shared_ptr<IUsersProgressionUpdater> playerController,
                                       std::string cloudAccountId,
                                       std::function<void(std::shared_ptr<TEZRAUser>)> onDone);

    std::optional<std::string> PlayerId;
    std::shared_ptr<PlayerProgress> Progress;
    std::optional<std::vector<CardPtr>> CardCollection;
    std::vector<CardPtr> GuestBirdCardCollection;
    std::shared_ptr<Costumes::PersistentCostumeData> CostumeData;
    std::shared_ptr<Saga::ArenaPlayerState> ArenaProgress;
    std::shared_ptr<Player::GuestBirdData> GuestBirdData;
    std::shared_ptr<Events::PersistentEventData> EventData;
    std::shared_ptr<Flock::DeckPersistentData> DeckData;

private:
    Online::Model::ProfileData m_profileData;
};

using TEZRAUserPtr = std::shared_ptr<TEZRAUser>;

enum class SocialErrorCode : int32_t {
    NotSupportedError = 0,
    NoProfileError = 1,
    NotLoggedInError = 2,
    ServiceNotAvailableError = 3,
    NetworkFailureError = 4,
    UnknownError = 5,
};
TEZRA_ENUM(SocialErrorCode, NotSupportedError, NoProfileError, NotLoggedInError, ServiceNotAvailableError,
           NetworkFailureError, UnknownError)

// What the social manager reads and fills users with.
struct SocialServices {
    std::shared_ptr<Backend::Vantor::IBackendCache> BackendCache;
    std::shared_ptr<Storage::IUserPublicDataProvider> PublicData;
    std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    // The local player's maximum card level, for turning fetched card records into cards.
    std::function<int32_t()> MaxCardLevel;
};

class SocialManager final : public ISocialManager {
public:
    using Users = std::vector<TEZRAUserPtr>;

    // ArgumentNullException naming "gameData" without one.
    explicit SocialManager(std::shared_ptr<IGameDataProvider> gameData, SocialServices services = {});

    // The first call marks the manager initialized and calls onSuccess; later calls do nothing.
    void Init(std::function<void()> onSuccess, std::function<void(SocialErrorCode)> onError);
    bool IsInitialized() const { return m_isInitialized; }
    bool IsConnectedToFacebook() const override { return m_isConnectedToFacebook; }
    const std::optional<std::string>& Name() const { return m_name; }
    const std::optional<std::string>& UID() const { return m_uid; }
    void CheckConnectionStatus(std::function<void(bool)> callback) override;

    // Fills `users` with their public records and documents; calls `syncCompleted` once either way.
    void UpdateUsersProgression(const std::optional<Users>& users, std::function<void()> syncCompleted,
                                bool updateProfileData);
    // The inner form: onError(UnknownError) without users or player ids, else onSuccess(users).
    void UpdateUsersProgression(const std::optional<Users>& users, std::function<void(const Users&)> onSuccess,
                                std::function<void(SocialErrorCode)> onError, bool updateProfileData);
    // Does nothing: no Facebook picture in this system.
    void GetFacebookProfilePicture(const std::string& facebookId, std::function<void(std::string)> onSuccess);

    // A public document's sections into `user`; a key missing keeps the user's value.
    void FillFromPublicDocument(TEZRAUser& user, const std::string& publicDocument) const;

private:
    std::shared_ptr<IGameDataProvider> m_gameDataProvider;
    SocialServices m_services;
    bool m_isInitialized = false;
    bool m_isConnectedToFacebook = false;
    std::optional<std::string> m_name;
    std::optional<std::string> m_uid;
};

// What the progression provider asks of the player controller.
class IUsersProgressionUpdater {
public:
    virtual ~IUsersProgressionUpdater() = default;
    virtual void UpdateUsersProgression(const std::vector<TEZRAUserPtr>& users,
                                        std::function<void()> updateCompleted) = 0;
};

// Batches public-data fetches of single users: one batch at a time, requests made meanwhile go
// out when it completes.
class ProgressionProvider : public std::enable_shared_from_this<ProgressionProvider> {
public:
    using Request = ResourceRequest<TEZRAUserPtr>;

    explicit ProgressionProvider(std::shared_ptr<IUsersProgressionUpdater> playerController);
    virtual ~ProgressionProvider() = default;

    virtual std::shared_ptr<Request> RequestProgress(TEZRAUserPtr user);
    void ProcessNewRequests();
    virtual void OnUpdateUsersProgressionCallback();

    size_t NewCount() const { return m_new.size(); }
    size_t PendingCount() const { return m_pending.size(); }

private:
    std::vector<std::shared_ptr<Request>> m_new;
    std::vector<std::shared_ptr<Request>> m_pending;
    std::shared_ptr<IUsersProgressionUpdater> m_playerController;
};

}  // namespace Brask::Tezra::Player
