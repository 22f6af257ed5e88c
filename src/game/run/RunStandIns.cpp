/*
 * Refuses to play the tutorial run by throwing as soon as it is asked.
 */
#include "game/run/RunStandIns.h"

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Run {

void StandInRunEntryPoint::PlayFtueRun(std::shared_ptr<const StartRunInfo>, Runtime::Task<bool>) {
    // Reaches the caller directly; the task argument is neither awaited nor completed.
    throw Runtime::NotSupportedException("The tutorial run is not available yet.");
}

}  // namespace Brask::Tezra::Run
