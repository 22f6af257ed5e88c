#pragma once
// A player as the game server shows it to others (PublicPlayer) and to its
// owner (Players::Player). Deprecated second names travel as keys of their
// own beside the member they stand for: both are written, and reading either
// sets the one value.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/clans/ClanLeague.h"

namespace Brask::Tezra::GameServer::Common::Models::Players {

struct ClientSettings {
    int32_t Avatar = 1;
    int32_t Frame = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Avatar", s.Avatar);
        v("Frame", s.Frame);
    }
};
TEZRA_JSON_RECORD(ClientSettings);

class PublicPlayer {
public:
    virtual ~PublicPlayer() = default;

    std::optional<std::string> PlayerId;
    Runtime::Guid PlayerGuid;
    std::optional<std::string> Name;
    std::optional<Players::ClientSettings> ClientSettings;
    int32_t FlockPower = 0;
    // Absent (and then left out) while no social account is linked.
    std::optional<std::string> FacebookId;
    std::optional<Runtime::DateTime> ClanJoinDate;
    std::optional<Clans::RoleType> ClanRole;
    std::optional<Runtime::Guid> ClanId;
    std::optional<Runtime::DateTime> BanExpirationDate;
    std::optional<Runtime::DateTime> MuteExpirationDate;
    int32_t ScoreTournamentXp = 0;
    int32_t LastSeason = 0;
    // The server made this player up.
    bool AutoGen = false;

    // Deprecated second name of PlayerId.
    const std::optional<std::string>& Id() const { return PlayerId; }
    void SetId(std::optional<std::string> value) { PlayerId = std::move(value); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerId", s.PlayerId);
        v("Id", s.PlayerId);
        v("PlayerGuid", s.PlayerGuid);
        v("Name", s.Name);
        v("ClientSettings", s.ClientSettings);
        v("FlockPower", s.FlockPower);
        v("FacebookId", s.FacebookId);
        v("ClanJoinDate", s.ClanJoinDate);
        v("ClanRole", s.ClanRole);
        v("ClanId", s.ClanId);
        v("BanExpirationDate", s.BanExpirationDate);
        v("MuteExpirationDate", s.MuteExpirationDate);
        v("ScoreTournamentXp", s.ScoreTournamentXp);
        v("LastSeason", s.LastSeason);
        v("AutoGen", s.AutoGen);
    }
};
TEZRA_JSON_RECORD(PublicPlayer);

// The record that only its owner receives.
class Player : public PublicPlayer {
public:
    // A negative age means that none is known.
    std::optional<int32_t> Age = -2;
    std::optional<std::string> RegionId;
    int32_t EagleCoins = 0;
    // Kept by the server beside FlockPower.
    int32_t HiddenFlockPower = 0;
    int32_t BaseFlockPower = 0;
    // The backend-services customer id; absent (and left out) until known.
    std::optional<std::string> CustomerId;

    // Deprecated second names.
    int32_t HiddenFlockpower() const { return HiddenFlockPower; }
    void SetHiddenFlockpower(int32_t value) { HiddenFlockPower = value; }
    int32_t BaseFlockpower() const { return BaseFlockPower; }
    void SetBaseFlockpower(int32_t value) { BaseFlockPower = value; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        PublicPlayer::JsonFields(v, s);
        v("Age", s.Age);
        v("RegionId", s.RegionId);
        v("EagleCoins", s.EagleCoins);
        v("HiddenFlockPower", s.HiddenFlockPower);
        v("HiddenFlockpower", s.HiddenFlockPower);
        v("BaseFlockPower", s.BaseFlockPower);
        v("BaseFlockpower", s.BaseFlockPower);
        v("CustomerId", s.CustomerId);
    }
};
TEZRA_JSON_RECORD(Player);

}  // namespace Brask::Tezra::GameServer::Common::Models::Players
