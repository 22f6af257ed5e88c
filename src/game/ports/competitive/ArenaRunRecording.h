#pragma once
// An arena opponent's recorded run as the opponent card slot reads it: the birds it played with and
// how they were dressed and levelled, and the run's score. Declared here until the competitive modes subsystem brings
// its recordings.

#include <cstdint>
#include <string>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Competitive {

struct ArenaBirdData {
    std::string CostumeId;
    int32_t CostumeEvolutionTier = 0;
    int32_t CardLevel = 0;
    int32_t BonusMultiplier = 0;
    bool IsBoosted = false;
};

struct ArenaRunRecording {
    Runtime::OrderedDictionary<std::string, ArenaBirdData> AllBirds;
    // The recorded run's score.
    int32_t TotalScore = 0;
};

}  // namespace Brask::Tezra::Competitive
