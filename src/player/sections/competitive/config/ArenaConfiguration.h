#pragma once
// A section of the master configuration (key "ArenaConfiguration"): the arena's shop, match
// costs, tickets, seasons and the settings of its generated runs. Keys it does not declare are
// ignored; a master configuration without the section gives the defaults below.

#include <cstdint>
#include <string>
#include <vector>

#include "bootstrap/commons/system/MinMax.h"
#include "player/sections/events/core/config/EventDefinition.h"
#include "server/ports/competitive/ArenaLeague.h"

namespace Brask::Tezra::Competitive {

// The arena's shop as the hat shop reads it.
struct ArenaShopConfiguration {
    // False: the arena shop is closed (the forced sets still count as offered there).
    bool IsEnabled = true;
    bool ShowAnnouncementInStartScreen = false;
    // Hat sets always listed as obtainable in the arena shop, whatever the player's access.
    std::vector<std::string> HatSetsToForceOnArena{"AtlanteanGuard", "Celestial"};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("ShowAnnouncementInStartScreen", s.ShowAnnouncementInStartScreen);
        v("HatSetsToForceOnArena", s.HatSetsToForceOnArena);
    }
};

// The level settings of arena runs when the section does not give them.
Events::EventDefinition DefaultArenaEventRunSettings();

struct ArenaConfiguration {
    Competitive::ArenaShopConfiguration ArenaShopConfiguration;
    // Price of restarting a match, by the restarts already used in it.
    std::vector<int32_t> RestartMatchCostSequence{60, 180, 360, 720, 1440};
    std::vector<int32_t> NewOpponentCostSequence{100, 250, 750, 2000, 5000};
    int32_t FreeTicketIntervalInMinutes = 180;
    std::vector<int32_t> SeasonalTitleRangeLimits{100, 500};
    int32_t MaxVisibleSeasonLeaderboardTopEntries = 100;
    Arena::LeagueName ValidLeagueNameForSeasonalTitle = Arena::LeagueName::Master;
    int32_t ValidLeagueRankForSeasonalTitle = 0;
    int32_t MinimumWinsToQualifyForEndSeasonRewards = 5;
    Events::EventDefinition EventRunSettings = DefaultArenaEventRunSettings();
    int32_t MinAmountToForceMatchAgainstFakeOpponent = 1;
    bool CanPurchaseGuestBirds = false;
    int32_t InitialTicketsAmount = 10;
    bool CanChooseNewOpponent = false;
    bool CanShowFtue = false;
    bool ShowLoadingScreen = false;
    std::string MatchingGroup;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ArenaShopConfiguration", s.ArenaShopConfiguration);
        v("RestartMatchCostSequence", s.RestartMatchCostSequence);
        v("NewOpponentCostSequence", s.NewOpponentCostSequence);
        v("FreeTicketIntervalInMinutes", s.FreeTicketIntervalInMinutes);
        v("SeasonalTitleRangeLimits", s.SeasonalTitleRangeLimits);
        v("MaxVisibleSeasonLeaderboardTopEntries", s.MaxVisibleSeasonLeaderboardTopEntries);
        v("ValidLeagueNameForSeasonalTitle", s.ValidLeagueNameForSeasonalTitle);
        v("ValidLeagueRankForSeasonalTitle", s.ValidLeagueRankForSeasonalTitle);
        v("MinimumWinsToQualifyForEndSeasonRewards", s.MinimumWinsToQualifyForEndSeasonRewards);
        v("EventRunSettings", s.EventRunSettings);
        v("MinAmountToForceMatchAgainstFakeOpponent", s.MinAmountToForceMatchAgainstFakeOpponent);
        v("CanPurchaseGuestBirds", s.CanPurchaseGuestBirds);
        v("InitialTicketsAmount", s.InitialTicketsAmount);
        v("CanChooseNewOpponent", s.CanChooseNewOpponent);
        v("CanShowFtue", s.CanShowFtue);
        v("ShowLoadingScreen", s.ShowLoadingScreen);
        v("MatchingGroup", s.MatchingGroup);
    }
};

}  // namespace Brask::Tezra::Competitive
