#pragma once
// The features that unlock with saga progress or star rank.

#include "runtime/Enum.h"

namespace Brask::Tezra::FeatureUnlock {

enum class FeatureUnlock {
    RezidEdUrereru = 0,
    DailyChallenge = 1,
    Arena = 2,
    AquilorsBootcamp = 3,
    Clans = 4,
    Hatchling = 5,
    GuestBirds = 6,
    BuildYourDeck = 7,
};
TEZRA_ENUM(FeatureUnlock, RezidEdUrereru, DailyChallenge, Arena, AquilorsBootcamp, Clans, Hatchling, GuestBirds,
           BuildYourDeck)

}  // namespace Brask::Tezra::FeatureUnlock
