#pragma once
// A section of the master configuration (key "SagaWinningStreakConfiguration"): the saga winning
// streak, which grants boosters in the runs after consecutive first-time wins. Members not named
// here are ignored.

#include <cstdint>
#include <vector>

#include "player/sections/saga/config/Booster.h"

namespace Brask::Tezra::Saga {

struct SagaWinningStreakConfiguration {
    bool IsEnabled = false;
    // By streak step: a streak of n grants the first n entries.
    std::vector<Booster> Boosters{Booster::BirdOnFire, Booster::GoldenPig, Booster::PigInflater};
    // Should not exceed the number of Boosters; a longer streak grants the whole list.
    int32_t MaxStreak = 3;
    // The newest unlocked level (total level number) that unlocks the feature.
    int32_t FeatureUnlockAtLevel = 1;
    // How many pigs the pig-inflater booster inflates.
    int32_t PigsNumToInflate = 1;
    // The length of the reset timer, started by the win that makes the streak 1.
    int32_t BoosterDurationInMinutes = 1440;
    bool TimerEnabled = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("Boosters", s.Boosters);
        v("MaxStreak", s.MaxStreak);
        v("FeatureUnlockAtLevel", s.FeatureUnlockAtLevel);
        v("PigsNumToInflate", s.PigsNumToInflate);
        v("BoosterDurationInMinutes", s.BoosterDurationInMinutes);
        v("TimerEnabled", s.TimerEnabled);
    }
};

}  // namespace Brask::Tezra::Saga
