/*
 * Names the place a popup was opened from by looking at the current run, with the event type added
 * for event runs.
 */
#include "analytics_hub/popups/PopupEntryPointProvider.h"

#include <memory>

#include "commons/system/ServiceLocator.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Analytics::Hub {

std::string PopupEntryPointProvider::Get() {
    const auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    Run::IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    // Covers both a missing run information service and a service that has no current run.
    if (run == nullptr) return "TOF";
    const std::string runType = Runtime::EnumToString(run->RunType());
    if (run->RunType() != Run::RunType::Event) return runType;
    // An event run without event start information reports the run type alone.
    const auto eventInfo = std::dynamic_pointer_cast<GameStates::StartEventRunInfo>(run->StartRunInfo());
    if (!eventInfo) return runType;
    // For example, an event run whose type is named Gameplay gives "Event_Gameplay".
    return runType + "_" + Runtime::EnumToString(eventInfo->EventType);
}

}  // namespace Brask::Tezra::Analytics::Hub
