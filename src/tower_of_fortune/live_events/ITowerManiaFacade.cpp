/*
 * Answers a repick offer with an already finished task holding false, so an awaiting caller need
 * not wait.
 */
#include "tower_of_fortune/live_events/ITowerManiaFacade.h"

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::TowerMania {

Runtime::Task<bool> DisabledTowerManiaFacade::HandleRepickAsync(const RezidEdUrereru::Cards::CardList&, int32_t) {
    return Runtime::FromResult(false);
}

}  // namespace Brask::Tezra::Events::TowerMania
