/*
 * Holds one notification as plain data: when it applies, what it shows and where it leads.
 * GoToAction picks the destination, with EventId and ActionData beside it as further details. The
 * record stores these fields independently and does not check that they fit together.
 */
#pragma once
// A notification the game server shows the player, with the action it
// offers.

#include <optional>
#include <string>
#include <unordered_map>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameServer::Common::Models::Configs {

// Numbers and names both matter to readers of the JSON, since the wire settings write names but
// accept numbers too; keep existing values when adding a member.
enum class NotificationAction : int32_t {
    None = 0,
    OpenArena = 1,
    OpenClans = 2,
    OpenDailyQuests = 3,
    OpenToF = 4,
    OpenShop = 5,
    OpenFeats = 6,
    OpenGacha = 7,
    OpenClanEvent = 8,
    OpenDailyChallenge = 9,
    OpenAquilorBootcamp = 10,
    OpenUrl = 11,
    OpenJoinClan = 12,
};
// A new action must be added to this list as well as to the enumeration.
TEZRA_ENUM(NotificationAction, None, OpenArena, OpenClans, OpenDailyQuests, OpenToF, OpenShop, OpenFeats, OpenGacha,
           OpenClanEvent, OpenDailyChallenge, OpenAquilorBootcamp, OpenUrl, OpenJoinClan)

struct Notification {
    // Unset is distinct from an all-zero Guid, and the wire settings leave an unset one out of the
    // JSON.
    std::optional<Runtime::Guid> Id;
    Runtime::DateTime StartTimeUtc;
    Runtime::DateTime EndTimeUtc;
    // Asset references by name.
    std::unordered_map<std::string, std::string> Assets;
    bool ClanOnly = false;
    bool ViewOnce = false;
    NotificationAction GoToAction = NotificationAction::None;
    std::optional<Runtime::Guid> EventId;
    std::string ActionData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("StartTimeUtc", s.StartTimeUtc);
        v("EndTimeUtc", s.EndTimeUtc);
        v("Assets", s.Assets);
        v("ClanOnly", s.ClanOnly);
        v("ViewOnce", s.ViewOnce);
        v("GoToAction", s.GoToAction);
        v("EventId", s.EventId);
        v("ActionData", s.ActionData);
    }
};
TEZRA_JSON_RECORD(Notification);

}  // namespace Brask::Tezra::GameServer::Common::Models::Configs
