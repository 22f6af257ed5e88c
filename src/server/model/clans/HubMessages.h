#pragma once
// Clan happenings shown in the clan's message stream. Each message type
// fixes how many parameters its messages carry and whether the client may
// post it; the server posts the others. Param[0] names the member the
// message is about.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Clans {

enum class HubMessageType : int32_t {
    CompletedHatSet = 0,
    CompleteArenaWinningStreak = 1,
    ObtainLegendaryHat = 2,
    StarRankMilestone = 3,
    RezidEdUrereru = 4,
    ClanCreated = 5,
    MemberJoined = 6,
    MemberLeft = 7,
    MembersPromoted = 8,
    MembersKicked = 9,
    SignedUpForBattle = 10,
};
TEZRA_ENUM(HubMessageType, CompletedHatSet, CompleteArenaWinningStreak, ObtainLegendaryHat, StarRankMilestone,
           RezidEdUrereru, ClanCreated, MemberJoined, MemberLeft, MembersPromoted, MembersKicked, SignedUpForBattle)

struct HubMessageTypeAttribute {
    // How many entries Param holds.
    int32_t NumberOfHubParams = 0;
    // The client may post messages of this type.
    bool ClientHubMessage = false;
};

class HubMessageTypeAttributes {
public:
    // Null for a number that names no member.
    static const HubMessageTypeAttribute* GetAttribute(HubMessageType type);
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Clans

namespace Brask::Tezra::GameServer::Common::Http::Clans {

// A message the client posts.
struct HubMessageRequest {
    std::vector<std::string> Param;
    Models::Clans::HubMessageType Type = Models::Clans::HubMessageType::CompletedHatSet;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Param", s.Param);
        v("Type", s.Type);
    }
};
TEZRA_JSON_RECORD(HubMessageRequest);

struct HubMessageResponse {
    std::vector<std::string> Param;
    Models::Clans::HubMessageType Type = Models::Clans::HubMessageType::CompletedHatSet;
    // Milliseconds since the Unix epoch.
    int64_t Time = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Param", s.Param);
        v("Type", s.Type);
        v("Time", s.Time);
    }
};
TEZRA_JSON_RECORD(HubMessageResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Clans
