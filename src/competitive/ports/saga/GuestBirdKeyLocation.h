#pragma once
// Where the next guest-bird key lies on the saga map for the player's last unlocked level, as the
// extra-card panel tells it when a locked card is pressed. The saga's bird-key locator answers it;
// the composition root implements this over it and puts it into the service locator.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Competitive {

class IGuestBirdKeyLocation {
public:
    virtual ~IGuestBirdKeyLocation() = default;
    // A level number in decimal text, or "" when no guest-bird key is left.
    virtual std::string NextGuestBirdKeyLocation() = 0;
};

}  // namespace Brask::Tezra::Competitive
