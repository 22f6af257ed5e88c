#pragma once
// One entry of the start-up table (the master configuration's StartupConfiguration): which start-up
// action, and the settings the queue and the action's readiness rule apply to it.

#include <cstdint>
#include <string>

namespace Brask::Tezra::StartScreen {

// One entry of the start-up table.
struct StartupActionConfig {
    // The full type name of the action's class, namespace included (exact case); also the key of
    // the action's persisted run record. Empty: no action.
    std::string Id;
    // Once this action is queued, the queue takes no further actions from the table.
    bool ShouldBreakFlow = false;
    // The action is only built when the player's last unlocked saga level is at least this.
    int32_t RequiredSagaLevel = 0;
    // 0: ready at every start; negative: once ever; positive: at most once per that many minutes.
    // Any value but 0 makes the queue record each run.
    int32_t CadenceInMinutes = 1440;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("ShouldBreakFlow", s.ShouldBreakFlow);
        v("RequiredSagaLevel", s.RequiredSagaLevel);
        v("CadenceInMinutes", s.CadenceInMinutes);
    }
};

}  // namespace Brask::Tezra::StartScreen
