#pragma once
// A section of the master configuration (key "DailyChallengeConfiguration"). Its members and built-in defaults belong
// to its feature and are added there; until then the section reads as an empty record and
// ignores every key of the document.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events {

struct DailyChallengeConfiguration {
    // Read by the player state's daily-challenge energy.
    int32_t MaxDailyChallengeEnergy = 3;
    int32_t DailyChallengeEnergyGemCost = 0;
    bool UseDailyChallengeEnergy = false;
    // Daily-challenge runs cost a unit of energy.
    bool CanLoseEnergy = false;
    // Read by the run's gift packs: daily-challenge runs place no gacha gift pack.
    bool IsSpawnOfChestDisabled = true;
    // The time of day at which daily content changes, "hh:mm" in the invariant culture.
    std::string DailyChallengeStartTime = "05:00";
    // Gem prices of an out-of-birds continue by level of the challenge (1, 2, 3 and beyond), by
    // continues already bought; the daily challenge's and Grunthar panic's.
    std::vector<int32_t> DCLevel01ContinueCost;
    std::vector<int32_t> DCLevel02ContinueCost;
    std::vector<int32_t> DCLevel03ContinueCost;
    std::vector<int32_t> GRXLevel01ContinueCost;
    std::vector<int32_t> GRXLevel02ContinueCost;
    std::vector<int32_t> GRXLevel03ContinueCost;

    // DailyChallengeStartTime read as a time span; 5 hours when it does not parse.
    Runtime::TimeSpan ParsedDailyChallengeStartTime() const {
        Runtime::TimeSpan parsed;
        return Runtime::TimeSpan::TryParse(DailyChallengeStartTime, parsed) ? parsed : Runtime::TimeSpan::FromHours(5);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MaxDailyChallengeEnergy", s.MaxDailyChallengeEnergy);
        v("DailyChallengeEnergyGemCost", s.DailyChallengeEnergyGemCost);
        v("UseDailyChallengeEnergy", s.UseDailyChallengeEnergy);
        v("CanLoseEnergy", s.CanLoseEnergy);
        v("IsSpawnOfChestDisabled", s.IsSpawnOfChestDisabled);
        v("DailyChallengeStartTime", s.DailyChallengeStartTime);
        v("DCLevel01ContinueCost", s.DCLevel01ContinueCost);
        v("DCLevel02ContinueCost", s.DCLevel02ContinueCost);
        v("DCLevel03ContinueCost", s.DCLevel03ContinueCost);
        v("GRXLevel01ContinueCost", s.GRXLevel01ContinueCost);
        v("GRXLevel02ContinueCost", s.GRXLevel02ContinueCost);
        v("GRXLevel03ContinueCost", s.GRXLevel03ContinueCost);
    }
};

}  // namespace Brask::Tezra::Events
