/*
 * Converts game-server player records to and from the session's profile, words clan hub entries
 * for display, and offers stateless helpers for times, clan roles and scene children. The profile
 * merges share one rule: an optional without a value leaves the target field as it was, so partial
 * profiles can be layered. A hub entry keeps its raw data and the player lookup; name, age and
 * sentence are worked out afresh at each call. Times arrive as milliseconds since the epoch and
 * become DateTime through TimeExtensions, which HubMessage relies on too.
 */
#include "server/client/rest/OnlineModel.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Online::Model {

using Frameworks::Localization::LocalizationStore;
using GameServer::Common::Models::Clans::HubMessageType;

bool ProfileDataExtensions::IsCoppaProtected(const Player* player, IClanAgeRestrictionProvider& restriction) {
    if (!player) return true;
    // Must come before the comparison, which reads the optional and would take a negative age as
    // below the limit.
    if (!player->Age || *player->Age < 0) return false;
    // The limit itself is not protected: with a restriction of 16, age 15 gives true and age 16
    // gives false.
    return *player->Age < restriction.ClanAgeRestriction();
}

ProfileData ProfileDataExtensions::ToProfileData(const Player& player) {
    // The cast picks the PublicPlayer overload; passing the player as it is would call this same
    // function again without end.
    ProfileData profile = ToProfileData(static_cast<const PublicPlayer&>(player));
    profile.Age = player.Age;
    profile.RegionId = player.RegionId;
    return profile;
}

ProfileData ProfileDataExtensions::ToProfileData(const PublicPlayer& player) {
    ProfileData profile;
    profile.PlayerId = player.PlayerId;
    profile.Name = player.Name;
    // Missing client settings give 0, which is a set value and not an empty optional, so a later
    // merge of this profile copies the 0 as well.
    profile.AvatarId = player.ClientSettings ? player.ClientSettings->Avatar : 0;
    profile.AvatarFrameId = player.ClientSettings ? player.ClientSettings->Frame : 0;
    profile.FrameXp = player.ScoreTournamentXp;
    profile.LastSeason = player.LastSeason;
    profile.FacebookId = player.FacebookId;
    return profile;
}

void ProfileDataExtensions::UpdateFromProfileData(PublicPlayer& player, const ProfileData& other) {
    if (other.Name) player.Name = other.Name;
    // A player without client settings gets them when the profile carries an avatar or frame.
    if ((other.AvatarId || other.AvatarFrameId) && !player.ClientSettings) player.ClientSettings.emplace();
    // Tests presence, not value: an avatar id of 0 is written too. The settings are sure to exist
    // here, because the step above creates them when either id is set.
    if (other.AvatarId) player.ClientSettings->Avatar = *other.AvatarId;
    if (other.AvatarFrameId) player.ClientSettings->Frame = *other.AvatarFrameId;
    if (other.FrameXp) player.ScoreTournamentXp = *other.FrameXp;
    if (other.LastSeason) player.LastSeason = *other.LastSeason;
    if (other.FacebookId) player.FacebookId = other.FacebookId;
}

// A merge can replace a field but never clear one: a profile with name A and age 20, merged with
// one that has just name B, ends as B and 20.
void ProfileDataExtensions::Update(ProfileData& profile, const ProfileData& other) {
    if (other.Name) profile.Name = other.Name;
    if (other.FacebookId) profile.FacebookId = other.FacebookId;
    if (other.RegionId) profile.RegionId = other.RegionId;
    if (other.Age) profile.Age = other.Age;
    if (other.AvatarId) profile.AvatarId = other.AvatarId;
    if (other.AvatarFrameId) profile.AvatarFrameId = other.AvatarFrameId;
    if (other.FrameXp) profile.FrameXp = other.FrameXp;
    if (other.LastSeason) profile.LastSeason = other.LastSeason;
}

HubMessage::HubMessage(const GameServer::Common::Http::Clans::HubMessageResponse& response,
                       std::shared_ptr<IPublicPlayerLookup> players)
    : m_param(response.Param), m_time(response.Time), m_type(response.Type), m_players(std::move(players)) {}

Runtime::DateTime HubMessage::Time() const { return Extensions::TimeExtensions::ToDateTimeFromMilliseconds(m_time); }

// The bounds check lets callers ask for positions a short entry lacks: with two parameters, index
// 2 gives empty text instead of reading past the end.
std::string HubMessage::Param(size_t index) const { return index < m_param.size() ? m_param[index] : std::string(); }

std::string HubMessage::MemberId() const { return Param(0); }

// Asks the lookup at every call, so an entry that first showed the placeholder can show the real
// name once the lookup holds that player. A missing lookup, an unknown id and a player without a
// name all give the same placeholder.
std::string HubMessage::MemberName() const {
    if (!m_players) return UnknownMemberName;
    const auto player = m_players->GetPlayerById(MemberId());
    if (!player || !player->Name) return UnknownMemberName;
    return *player->Name;
}

std::string HubMessage::TimeAgo() const { return TimeAgo(Runtime::DateTime::UtcNow()); }

std::string HubMessage::TimeAgo(Runtime::DateTime utcNow) const {
    const Runtime::TimeSpan span = utcNow - Time();
    const std::string ago = LocalizationStore::Get("Clan-Chat-Duration-Ago", true);
    const std::string day = LocalizationStore::Get("Clan-Chat-Duration-Day", true);
    const std::string hour = LocalizationStore::Get("Clan-Chat-Duration-Hour", true);
    const std::string minute = LocalizationStore::Get("Clan-Chat-Duration-Minute", true);
    const std::string now = LocalizationStore::Get("Clan-Chat-Duration-Now", true);
    // Integer division drops the remainder, so the largest unit with at least one whole count
    // wins: 36 hours give 1 day; 90 minutes give 0 days, then 1 hour.
    int64_t count = span.Ticks() / Runtime::TimeSpan::TicksPerDay;
    std::string unit = day;
    if (count < 1) {
        count = span.Ticks() / Runtime::TimeSpan::TicksPerHour;
        unit = hour;
    }
    if (count < 1) {
        count = span.Ticks() / Runtime::TimeSpan::TicksPerMinute;
        unit = minute;
    }
    // Reached with less than a whole minute, or with a time ahead of utcNow, whose count is zero
    // or negative in every unit.
    if (count < 1) return now;
    return Runtime::Format("{0}{1} {2}", count, unit, ago);
}

// Which parameters are read depends on the type, but parameter 0 is the member id throughout.
// Missing ones appear as empty text in the sentence.
std::string HubMessage::Text() const {
    const std::string name = MemberName();
    switch (m_type) {
        case HubMessageType::CompleteArenaWinningStreak:
            return LocalizationStore::Format("Clan-Hub-Flow-Message-Arena-Streak", {name});
        case HubMessageType::ObtainLegendaryHat:
            return LocalizationStore::Format("Clan-Hub-Flow-Message-Legendary-Hat", {name});
        case HubMessageType::StarRankMilestone:
            return LocalizationStore::Format("Clan-Hub-Flow-Message-Star-Rank", {name, Param(1)});
        case HubMessageType::RezidEdUrereru:
            return LocalizationStore::Format("Clan-Hub-Flow-Message-Reached-Floor", {name, Param(1)});
        case HubMessageType::ClanCreated:
            return LocalizationStore::Format("Clan-Hub-Flow-Message-Created-Clan", {name});
        case HubMessageType::MemberJoined:
            return LocalizationStore::Format("Clan-Hub-Flow-Message-Joined", {name});
        case HubMessageType::MemberLeft:
            return LocalizationStore::Format("Clan-Hub-Flow-Message-Left", {name});
        case HubMessageType::MembersPromoted:
            // The rank is a localised text of its own, with parameter 2 as the end of its key:
            // "Leader" would look up "Clan-Rank-Leader".
            return LocalizationStore::Format("Clan-Hub-Flow-Message-Promoted",
                                             {name, LocalizationStore::Get("Clan-Rank-" + Param(2), true)});
        case HubMessageType::MembersKicked:
            return LocalizationStore::Format("Clan-Flow-Kicked", {name});
        case HubMessageType::SignedUpForBattle:
            return LocalizationStore::Format("Clan-Hub-Flow-Message-Battle-SignUp", {Param(1)});
        default:
            // Types without a case give this literal word, so a new HubMessageType needs its own
            // case above.
            return "null";
    }
}

}  // namespace Brask::Tezra::Online::Model

namespace Brask::Tezra::Online::Extensions {

using GameServer::Common::Models::Clans::ClanEventType;

Runtime::DateTime TimeExtensions::Epoch() { return Runtime::DateTime(1970, 1, 1, Runtime::DateTimeKind::Utc); }

Runtime::DateTime TimeExtensions::ToDateTimeFromMilliseconds(int64_t milliseconds) {
    // 1500 milliseconds give one and a half seconds past the epoch; negative values give times
    // before it.
    return Epoch() + Runtime::TimeSpan(milliseconds * Runtime::TimeSpan::TicksPerMillisecond);
}

int64_t TimeExtensions::ToLongFromDateTime(Runtime::DateTime dateTime) {
    // Going to UTC first puts both sides of the subtraction on the same clock; a local time would
    // otherwise be off by its zone offset.
    return (dateTime.ToUniversalTime() - Epoch()).Ticks() / Runtime::TimeSpan::TicksPerMillisecond;
}

std::string TimeExtensions::ToTimeString(int64_t milliseconds) {
    return ToTimeString(milliseconds, Runtime::DateTime::UtcNow());
}

// Steps down through the units as HubMessage::TimeAgo does, but with fixed English words and an
// extra step for seconds: 25 hours give "1d ago", 90 seconds "1m ago".
std::string TimeExtensions::ToTimeString(int64_t milliseconds, Runtime::DateTime utcNow) {
    const int64_t ticks = (utcNow - ToDateTimeFromMilliseconds(milliseconds)).Ticks();
    if (const int64_t days = ticks / Runtime::TimeSpan::TicksPerDay; days >= 1)
        return Runtime::Format("{0}d ago", days);
    if (const int64_t hours = ticks / Runtime::TimeSpan::TicksPerHour; hours >= 1)
        return Runtime::Format("{0}h ago", hours);
    if (const int64_t minutes = ticks / Runtime::TimeSpan::TicksPerMinute; minutes >= 1)
        return Runtime::Format("{0}m ago", minutes);
    const int64_t seconds = ticks / Runtime::TimeSpan::TicksPerSecond;
    // 5 seconds still read "Now", 6 give "6s ago". A future time reaches this line with a zero or
    // negative count.
    if (seconds < 6) return "Now";
    return Runtime::Format("{0}s ago", seconds);
}

std::string ClanEventsExtensions::ToUrl(ClanEventType type) {
    switch (type) {
        case ClanEventType::Streak:
            return "streak";
        case ClanEventType::Battle:
            return "battle";
        default:
            throw Runtime::InvalidOperationException("Cannot convert event type Undefined");
    }
}

Commons::System::MinMax ClanEventsExtensions::ToMinMax(const GameServer::Common::Range<int32_t>& range) {
    return Commons::System::MinMax(range.MinValue(), range.MaxValue());
}

// Gives one entry per range in the same order, so indexes match between both lists.
std::vector<Commons::System::MinMax> ClanEventsExtensions::ToMinMaxList(
    const std::vector<GameServer::Common::Range<int32_t>>& ranges) {
    std::vector<Commons::System::MinMax> list;
    list.reserve(ranges.size());
    for (const auto& range : ranges) list.push_back(ToMinMax(range));
    return list;
}

int32_t ClanExtensions::CompareTo(std::optional<RoleType> first, std::optional<RoleType> second) {
    if (!second) return -1;
    if (!first) return -1;
    const int32_t a = static_cast<int32_t>(*first);
    const int32_t b = static_cast<int32_t>(*second);
    // The order follows the numeric values of RoleType, so renumbering that enum changes which
    // role ranks higher.
    return a < b ? -1 : (a == b ? 0 : 1);
}

// Goes one step up the ladder Member, CoLeader, Leader; Prev goes the same ladder down, so both
// must change together when a role is added.
ClanExtensions::RoleType ClanExtensions::Next(RoleType role) {
    switch (role) {
        case RoleType::Member:
            return RoleType::CoLeader;
        case RoleType::CoLeader:
            return RoleType::Leader;
        case RoleType::Leader:
            throw Runtime::InvalidOperationException("Cannot promote a leader");
    }
    return RoleType::Member;
}

ClanExtensions::RoleType ClanExtensions::Prev(RoleType role) {
    switch (role) {
        case RoleType::CoLeader:
            return RoleType::Member;
        case RoleType::Leader:
            return RoleType::CoLeader;
        default:
            throw Runtime::InvalidOperationException("Cannot demote a member");
    }
}

bool ClanExtensions::IsBanned(const GameServer::Common::Models::Players::PublicPlayer& player,
                              const Commons::ServerTime::IServerTime& serverTime) {
    // No expiry date means not banned. The comparison is strict, so a ban is over at the very
    // moment of its expiry, measured by the server time passed in.
    return player.BanExpirationDate && *player.BanExpirationDate > serverTime.Now();
}

namespace {

Engine::GameObject* DestroyChildren(Engine::GameObject* gameObject, bool immediate) {
    if (!gameObject) throw Runtime::ArgumentNullException("gameObject");
    std::vector<Engine::GameObject*> children;
    auto* transform = gameObject->Transform();
    // Collects the children before destroying the first. Immediate destruction takes a child out
    // of the transform at once, so destroying inside this loop would shift the indexes: after
    // child 0 is gone, index 1 holds the former third child and the second is skipped.
    for (int32_t i = 0; i < transform->ChildCount(); ++i) children.push_back(transform->GetChild(i)->GameObject());
    for (auto* child : children) {
        if (immediate) Engine::Object::DestroyImmediate(child);
        else Engine::Object::Destroy(child);
    }
    return gameObject;
}

}  // namespace

Engine::GameObject* TransformExtension::DestroyAllChildren(Engine::GameObject* gameObject) {
    return DestroyChildren(gameObject, false);
}

Engine::GameObject* TransformExtension::DestroyAllChildrenImmediate(Engine::GameObject* gameObject) {
    return DestroyChildren(gameObject, true);
}

}  // namespace Brask::Tezra::Online::Extensions
