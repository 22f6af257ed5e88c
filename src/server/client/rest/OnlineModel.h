#pragma once
// Small shared pieces of the online layer: the player's profile as the login
// session keeps it (ProfileData) and its conversions from and to game-server
// player records; one entry of a clan's hub feed as display texts
// (HubMessage); and helpers for times, clan events, clan roles and scene
// children.
//
// Threads: main thread (the localised texts and the scene objects are main
// thread only; the rest keeps no state).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/MinMax.h"
#include "runtime/time/DateTime.h"
#include "server/model/clans/ClanLeague.h"
#include "server/model/clans/HubMessages.h"
#include "server/model/clans/events/ClanEvent.h"
#include "server/model/common/Range.h"
#include "server/model/players/PublicPlayer.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Online::Model {

using GameServer::Common::Models::Players::Player;
using GameServer::Common::Models::Players::PublicPlayer;

struct ProfileData {
    std::optional<std::string> PlayerId;
    std::optional<std::string> Name;
    std::optional<int32_t> Age;
    std::optional<int32_t> AvatarId;
    std::optional<int32_t> AvatarFrameId;
    std::optional<int32_t> FrameXp;
    std::optional<int32_t> LastSeason;
    std::optional<std::string> FacebookId;
    std::optional<std::string> RegionId;
};

// The age under which a player may not use clans (the game-server
// configuration of the master data holds it; the player state subsystem
// provides it). Read at every call.
class IClanAgeRestrictionProvider {
public:
    virtual ~IClanAgeRestrictionProvider() = default;
    virtual int32_t ClanAgeRestriction() = 0;
};

// A public player by id, when the cache holds a valid entry for it (the
// backend cache implements it).
class IPublicPlayerLookup {
public:
    virtual ~IPublicPlayerLookup() = default;
    virtual std::optional<PublicPlayer> GetPlayerById(const std::string& playerId) = 0;
};

class ProfileDataExtensions {
public:
    // True for no player; false when the age is none or negative; else age < restriction.
    static bool IsCoppaProtected(const Player* player, IClanAgeRestrictionProvider& restriction);
    static ProfileData ToProfileData(const Player& player);
    // Without Age and RegionId.
    static ProfileData ToProfileData(const PublicPlayer& player);
    // Copies what `other` has onto the public player (not its id, age or region).
    static void UpdateFromProfileData(PublicPlayer& player, const ProfileData& other);
    // Merges `other` into `profile`; PlayerId never changes.
    static void Update(ProfileData& profile, const ProfileData& other);
};

// One entry of a clan's hub feed.
class HubMessage {
public:
    static constexpr const char* UnknownMemberName = "???";

    // `players` may be null (every member is then unknown).
    HubMessage(const GameServer::Common::Http::Clans::HubMessageResponse& response,
               std::shared_ptr<IPublicPlayerLookup> players);

    int64_t EpochTime() const noexcept { return m_time; }
    Runtime::DateTime Time() const;
    // Parameter 0, empty when there is none.
    std::string MemberId() const;
    std::string MemberName() const;
    // The localised age text against the device's UTC clock.
    std::string TimeAgo() const;
    std::string TimeAgo(Runtime::DateTime utcNow) const;
    std::string Text() const;

private:
    std::string Param(size_t index) const;

    std::vector<std::string> m_param;
    int64_t m_time = 0;
    GameServer::Common::Models::Clans::HubMessageType m_type;
    std::shared_ptr<IPublicPlayerLookup> m_players;
};

}  // namespace Brask::Tezra::Online::Model

namespace Brask::Tezra::Online::Extensions {

class TimeExtensions {
public:
    // 1970-01-01 00:00:00 UTC.
    static Runtime::DateTime Epoch();
    static Runtime::DateTime ToDateTimeFromMilliseconds(int64_t milliseconds);
    // Whole milliseconds since the epoch (the fraction dropped toward zero).
    static int64_t ToLongFromDateTime(Runtime::DateTime dateTime);
    // "2d ago", "1h ago", "3m ago", "12s ago" or "Now" (below 6 s, or in the future).
    static std::string ToTimeString(int64_t milliseconds);
    static std::string ToTimeString(int64_t milliseconds, Runtime::DateTime utcNow);
};

class ClanEventsExtensions {
public:
    // "streak" or "battle"; InvalidOperationException "Cannot convert event type Undefined" otherwise.
    static std::string ToUrl(GameServer::Common::Models::Clans::ClanEventType type);
    static Commons::System::MinMax ToMinMax(const GameServer::Common::Range<int32_t>& range);
    static std::vector<Commons::System::MinMax> ToMinMaxList(
        const std::vector<GameServer::Common::Range<int32_t>>& ranges);
};

class ClanExtensions {
public:
    using RoleType = GameServer::Common::Models::Clans::RoleType;

    // -1 when `second` is none; else the order of the role numbers. A first
    // role of none against a set second one counts as below it.
    static int32_t CompareTo(std::optional<RoleType> first, std::optional<RoleType> second);
    static bool IsWithin(int32_t value, int32_t minimum, int32_t maximum) {
        return minimum <= value && value <= maximum;
    }
    static bool IsWithin(int64_t value, int64_t minimum, int64_t maximum) {
        return minimum <= value && value <= maximum;
    }
    // InvalidOperationException "Cannot promote a leader"; a number that is no role gives Member.
    static RoleType Next(RoleType role);
    // InvalidOperationException "Cannot demote a member" for Member or a number that is no role.
    static RoleType Prev(RoleType role);
    static bool IsBanned(const GameServer::Common::Models::Players::PublicPlayer& player,
                         const Commons::ServerTime::IServerTime& serverTime);
};

class TransformExtension {
public:
    // Destroys every child at the end of the frame; gives `gameObject`.
    static Engine::GameObject* DestroyAllChildren(Engine::GameObject* gameObject);
    // Destroys every child at once; gives `gameObject`.
    static Engine::GameObject* DestroyAllChildrenImmediate(Engine::GameObject* gameObject);
};

}  // namespace Brask::Tezra::Online::Extensions
