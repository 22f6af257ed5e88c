#pragma once
// A section of the master configuration (key "StartupConfiguration"): which start-up actions exist,
// in the order the start-up queue considers and runs them, with their settings. The constructor
// holds the built-in table.

#include <cstdint>
#include <vector>

#include "bootstrap/ports/startscreen/StartupActionConfig.h"

namespace Brask::Tezra::StartScreen {

struct StartupConfiguration {
    StartupConfiguration();

    // At most this many actions are queued in one list, except in the forced last list.
    int32_t MaxActionsTogether = 5;
    // Run on the start screen before its menu shows.
    std::vector<StartupActionConfig> ActionsBeforeMenuShown;
    // Run on the start screen after the menu shows, and on the map.
    std::vector<StartupActionConfig> ActionsAfterMenuShown;
    // Run last on the start screen; neither the limit nor a broken flow applies.
    std::vector<StartupActionConfig> ActionsLast;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MaxActionsTogether", s.MaxActionsTogether);
        v("ActionsBeforeMenuShown", s.ActionsBeforeMenuShown);
        v("ActionsAfterMenuShown", s.ActionsAfterMenuShown);
        v("ActionsLast", s.ActionsLast);
    }
};

}  // namespace Brask::Tezra::StartScreen
