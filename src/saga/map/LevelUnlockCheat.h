#pragma once
// The developer switch that opens every level of the map (the device preference
// "UnlockLevelsCheat"). A shipped build never reads the preference: the switch is off unless a
// development build (TEZRA_DEV_TOOLS) or a test installs the reader of saga/map/devtools/.
//
// Main thread only.

#include <functional>

namespace Brask::Tezra::Saga {

class LevelUnlockCheat {
public:
    static bool IsOn();
    // Null puts back the build's own reader.
    static void SetReader(std::function<bool()> reader);
};

}  // namespace Brask::Tezra::Saga
