#pragma once
// Everything the clan lobby loads at once: the clan, whether the player is
// enlisted, the clan's chests, and its events with their state and progress.

#include <optional>
#include <utility>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/clans/Clan.h"
#include "server/model/clans/ClanChestProduct.h"
#include "server/model/clans/events/ClanEvent.h"
#include "server/model/clans/events/ClanEventResponses.h"

namespace Brask::Tezra::GameServer::Common::Http::Clans {

struct AggregatedClanData {
    std::optional<Models::Clans::Clan> Clan;
    bool IsEnlisted = false;
    std::vector<Models::Clans::PurchasedChestResponse> Chests;
    // The events and, per event id, their state values; travels as
    // {"Item1": [...], "Item2": {...}}.
    std::pair<std::vector<Models::Clans::ClanEvent>, ClanEventStates> EventInfos;
    std::vector<ClanBattleEventResponse> BattleEvents;
    std::vector<ClanBattleEventProgressResponse> BattleEventProgresses;
    std::vector<ClanStreakEventResponse> StreakEvents;
    std::vector<ClanStreakEventProgressResponse> StreakEventProgresses;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Clan", s.Clan);
        v("IsEnlisted", s.IsEnlisted);
        v("Chests", s.Chests);
        v("EventInfos", s.EventInfos);
        v("BattleEvents", s.BattleEvents);
        v("BattleEventProgresses", s.BattleEventProgresses);
        v("StreakEvents", s.StreakEvents);
        v("StreakEventProgresses", s.StreakEventProgresses);
    }
};
TEZRA_JSON_RECORD(AggregatedClanData);

}  // namespace Brask::Tezra::GameServer::Common::Http::Clans
