#pragma once
// What the get-bird-back meter announces on the event bus besides GotBirdBackEventArgs.

namespace Brask::Tezra::Run {

// The meter's fill: progress over limit (above 1 while the meter is disabled). RunStarting is
// true only when the meter is restored after a room reload.
struct GetBirdBackProgressEventArgs {
    float FractionComplete = 0.0f;
    bool RunStarting = false;
};

// Meters filled so far plus the current fraction.
struct GetBirdBackSummedProgressEventArgs {
    float Progress = 0.0f;
};

}  // namespace Brask::Tezra::Run
