#pragma once
// A clan as the game server shows it, with its members. Deprecated second
// names travel as keys of their own beside the member they stand for: both
// are written, and reading either sets the one value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::GameServer::Common::Models::Clans {

// What a clan may not change at the moment.
enum class ClanUpdateRestrictions : int32_t { None = 0, Description = 1 };
TEZRA_FLAGS(ClanUpdateRestrictions, None, Description)

class ClanPlayer : public Players::PublicPlayer {
public:
    std::optional<Runtime::DateTime> LastActivityDate;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        PublicPlayer::JsonFields(v, s);
        v("LastActivityDate", s.LastActivityDate);
    }
};
TEZRA_JSON_RECORD(ClanPlayer);

struct Clan {
    // Clan battles start from this rating.
    static constexpr int32_t InitialRating = 0;

    Runtime::Guid ClanId;
    int32_t Tag = 0;
    std::string Name;
    std::string Description;
    // Banner picture number.
    int32_t Banner = 0;
    // Players may join without approval.
    bool AutoJoin = false;
    std::string RegionId;
    Runtime::DateTime Created;
    int32_t MemberCount = 0;
    // The clan's message to its members.
    std::string Message;
    int32_t FlockPower = 0;
    // Flock power without boosts.
    int32_t BaseFlockPower = 0;
    std::vector<ClanPlayer> Members;
    std::optional<int32_t> ClanStreak;
    std::optional<int32_t> ClanRating;
    // Share of clan battles won, 0 to 1.
    double ClanBattleWinRate = 0.0;

    // Deprecated second names.
    const std::string& ClanName() const { return Name; }
    void SetClanName(std::string value) { Name = std::move(value); }
    int32_t MembersCount() const { return MemberCount; }
    void SetMembersCount(int32_t value) { MemberCount = value; }
    int32_t Flockpower() const { return FlockPower; }
    void SetFlockpower(int32_t value) { FlockPower = value; }
    int32_t BaseFlockpower() const { return BaseFlockPower; }
    void SetBaseFlockpower(int32_t value) { BaseFlockPower = value; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClanId", s.ClanId);
        v("Tag", s.Tag);
        v("Name", s.Name);
        v("ClanName", s.Name);
        v("Description", s.Description);
        v("Banner", s.Banner);
        v("AutoJoin", s.AutoJoin);
        v("RegionId", s.RegionId);
        v("Created", s.Created);
        v("MemberCount", s.MemberCount);
        v("MembersCount", s.MemberCount);
        v("Message", s.Message);
        v("FlockPower", s.FlockPower);
        v("Flockpower", s.FlockPower);
        v("BaseFlockPower", s.BaseFlockPower);
        v("BaseFlockpower", s.BaseFlockPower);
        v("Members", s.Members);
        v("ClanStreak", s.ClanStreak);
        v("ClanRating", s.ClanRating);
        v("ClanBattleWinRate", s.ClanBattleWinRate);
    }
};
TEZRA_JSON_RECORD(Clan);

}  // namespace Brask::Tezra::GameServer::Common::Models::Clans
