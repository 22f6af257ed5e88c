// The argument of a "ReachLevelTof" quest action as the offline quest file brings it back, with the
// quest's target floor on the first line: judged, or refused with an ArgumentException.

#include <string>

#include "FuzzInput.h"
#include "QuietLog.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/glue/season_pass/TowerSeasonPass.h"

using Brask::Tezra::RezidEdUrereru::SeasonPass::ReachFloorActionEvaluator;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string target(input.TakeLine());
    const std::string argument(input.Rest());
    ReachFloorActionEvaluator evaluator;
    try {
        (void)evaluator.CanComplete(target, argument);
    } catch (const Runtime::ArgumentException&) {
    }
    return 0;
}
