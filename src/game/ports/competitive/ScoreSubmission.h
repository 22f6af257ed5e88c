#pragma once
// The score tournament's score submission after a score-event run, and its
// result screens, as the score-event post-run popups use them. The
// competitive modes build on the game module: they implement these and give
// the submission to the score-event provider.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::GameStates {
struct StartEventRunInfo;
}

namespace Brask::Tezra::Competitive {

struct AQBScoreSubmissionData {
    int32_t NewPlayerCoinsAmount = 0;
    int32_t CoinsRewarded = 0;
    std::optional<int32_t> RewardMultiplier;
    int32_t RoomsClearedDelta = 0;
};

class IAQBScoreSubmissionHandler {
public:
    virtual ~IAQBScoreSubmissionHandler() = default;
    // None without submitting once the event's end date has passed; otherwise shows the connecting
    // popup and submits the run's score and rooms cleared with its validation data: the submission
    // data on success, none (after the server's error popup) on failure.
    virtual Runtime::Task<std::optional<AQBScoreSubmissionData>> HandleScoreSubmission(
        std::shared_ptr<GameStates::StartEventRunInfo> startEventRunInfo) = 0;
};

// The daily score challenge's result screens on the full-screen popup stack; each answers its idle
// time in real seconds, none when it cannot be created.
class IDailyScoreChallengeScreens {
public:
    virtual ~IDailyScoreChallengeScreens() = default;
    virtual std::optional<float> ShowWinScreen(int32_t score) = 0;
    virtual std::optional<float> ShowLoseScreen(int32_t score, int32_t highScore) = 0;
    virtual std::optional<float> ShowNonRegisteredScoreScreen(int32_t score, int32_t highScore) = 0;
};

}  // namespace Brask::Tezra::Competitive
