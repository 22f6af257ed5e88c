#pragma once
// A section of the master configuration (key "SagaAnnouncementConfiguration"): whether the saga
// announcement popup is shown at start-up, how many times, and up to which level. Members not named
// here are ignored.

#include <cstdint>

namespace Brask::Tezra::Saga {

struct SagaAnnouncementConfiguration {
    bool IsEnabled = false;
    // How many times the popup may be shown.
    int32_t AnnouncementShows = 0;
    // The popup is shown only while the player's last unlocked level is below this.
    int32_t AnnounceUntilLevelReached = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("AnnouncementShows", s.AnnouncementShows);
        v("AnnounceUntilLevelReached", s.AnnounceUntilLevelReached);
    }
};

}  // namespace Brask::Tezra::Saga
