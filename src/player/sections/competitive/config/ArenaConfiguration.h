#pragma once
// A section of the master configuration (key "ArenaConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; keys it does not declare are ignored.

#include <cstdint>
#include <string>
#include <vector>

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

struct ArenaConfiguration {
    // Gem price of restarting a match by the restarts already used in it.
    std::vector<int32_t> RestartMatchCostSequence;
    Competitive::ArenaShopConfiguration ArenaShopConfiguration;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RestartMatchCostSequence", s.RestartMatchCostSequence);
        v("ArenaShopConfiguration", s.ArenaShopConfiguration);
    }
};

}  // namespace Brask::Tezra::Competitive
