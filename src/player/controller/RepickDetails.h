#pragma once
// What a re-picked reward tells about where it came from, as the inventory
// change event reports it (the rewards subsystem fills it from its own
// re-pick record).

#include <string>

namespace Brask::Tezra::Player {

struct RepickDetails {
    std::string RepickSourceAndAmount;
    std::string OriginalSource;
};

}  // namespace Brask::Tezra::Player
