#pragma once
// The small records the run states send or hear while a level ends: a replay,
// leaving the run, the pause menu and tutorial actions taking over, and extra
// cards bought when out of birds; and the end of a run's set-up.

#include <memory>

#include "bootstrap/ports/run/RunServices.h"

namespace Brask::Tezra::GameStates {

struct ReplayLevelEventArgs {
    // The new description of the replayed run.
    std::shared_ptr<Run::StartRunInfo> RunInfo;
};

struct LeaveRunEventArgs {};

// The run's HUD has been created.
struct HUDCreatedEventArgs {};

struct PauseMenuToggledEventArgs {
    bool Enabled = false;
};

struct BorrowCardToggledEventArgs {
    bool Enabled = false;
};

struct TutorialActionToggledEventArgs {
    bool Enabled = false;
};

struct OutOfBirdsGotMoreCardsEventArgs {};

// A run's set-up is complete: its description and configuration.
struct RunSetupCompleteEventArgs {
    std::shared_ptr<Run::StartRunInfo> RunInfo;
    std::shared_ptr<const Run::RunConfig> RunConfig;
};

}  // namespace Brask::Tezra::GameStates
