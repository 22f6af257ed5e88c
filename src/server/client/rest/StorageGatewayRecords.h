#pragma once
// What the client shares with the storage gateway, the server of other
// players' public player data: the storage keys of the player document, the
// sections that are public, and the public-data query. The JSON members are
// named as the fields; a response without "PlayerIdToDataDict" reads as an
// empty map.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::StorageGateway::Common {

class Constants {
public:
    static constexpr std::string_view PRIVATE_DATA_KEY = "CombinedPlayerData";
    static constexpr std::string_view PUBLIC_DATA_KEY = "PublicPlayerData";
    static constexpr std::array<std::string_view, 8> PLAYER_DATA_PUBLIC_KEYS = {
        "PD_PlayerProgress", "PD_ArenaPlayerState", "PD_CardSpecCollection", "PD_GuestBirdCollection",
        "PD_GuestBirdData",  "PD_CostumeData",      "PD_EventData",          "PD_DeckPersistentData"};
};

}  // namespace Brask::Tezra::StorageGateway::Common

namespace Brask::Tezra::StorageGateway::Common::Http {

struct GetPublicPlayerDataRequest {
    std::vector<std::string> PlayerIds;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerIds", s.PlayerIds);
    }
};
TEZRA_JSON_RECORD(GetPublicPlayerDataRequest);

struct GetPublicPlayerDataResponse {
    // Player id to that player's public data text.
    std::unordered_map<std::string, std::string> PlayerIdToDataDict;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerIdToDataDict", s.PlayerIdToDataDict);
    }
};
TEZRA_JSON_RECORD(GetPublicPlayerDataResponse);

}  // namespace Brask::Tezra::StorageGateway::Common::Http
