#pragma once
// A section of the master configuration (key "BirdAnnouncementConfiguration"): the bird the start
// screen announces once the player owns its card. Off by default.

#include <optional>
#include <string>

namespace Brask::Tezra::Cards {

struct BirdAnnouncementConfiguration {
    bool IsEnabled = false;
    std::optional<std::string> BirdId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("BirdId", s.BirdId);
    }
};

}  // namespace Brask::Tezra::Cards
