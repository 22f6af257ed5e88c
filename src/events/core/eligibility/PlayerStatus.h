#pragma once
// The facts about the player that the live-event requirements read, taken once by the caller
// before a report. A value: every requirement holds its own copy, but the lists are shared
// objects, so a change to a list after the copy reaches every holder while the numbers and flags
// stay those of the copy. A null list reads as empty.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::Events {

struct PlayerStatus {
    using IdList = std::shared_ptr<std::vector<std::string>>;

    // Card template names of the player's bird cards.
    IdList BirdsIds = std::make_shared<std::vector<std::string>>();
    // Card template names of the player's guest birds.
    IdList GuestBirdsId = std::make_shared<std::vector<std::string>>();
    // The set id of each owned costume part, one entry per part (repeats possible).
    IdList HatSetsIds = std::make_shared<std::vector<std::string>>();
    // Ids of the clan events the player takes part in.
    IdList ClanEventsIds = std::make_shared<std::vector<std::string>>();
    int32_t FlockPower = 0;
    bool IsInAClan = false;
    bool HasHatchlingHatched = false;
    // The last unlocked saga level.
    int32_t LastLevelUnlocked = 0;
};

}  // namespace Brask::Tezra::Events
