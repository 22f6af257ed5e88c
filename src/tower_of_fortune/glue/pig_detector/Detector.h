#pragma once
// A pig detector the player can win in the tower: its rarity and the charges it brings. A value.

#include <cstdint>

#include "player/sections/tower_of_fortune/config/PigDetectorConfiguration.h"

namespace Brask::Tezra::RezidEdUrereru::PigDetector {

struct Detector {
    PigDetector::Rarity Rarity = PigDetector::Rarity::Rare;
    int32_t Charges = 0;

    Detector() = default;
    Detector(PigDetector::Rarity rarity, int32_t charges) : Rarity(rarity), Charges(charges) {}

    bool operator==(const Detector&) const = default;
};

}  // namespace Brask::Tezra::RezidEdUrereru::PigDetector
