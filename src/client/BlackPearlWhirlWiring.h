#pragma once
// The black-pearl whirl as the hat shop reads it while the whirl event itself is not built: never
// enabled, no spins left. Bound into the service locator by the game's lifetime scope; the whirl's
// own controller takes its place when it is built.
//
// Main thread only.

#include "costumes/ports/events/BlackPearlWhirl.h"

namespace Brask::Tezra::Bootstrap {

class InactiveBlackPearlWhirlController final : public Events::Currency::IBlackPearlWhirlController {
public:
    bool IsEnabled() const override { return false; }
    bool HasFreeSpinLeft() const override { return false; }
    bool CanSpinWheel() const override { return false; }
};

}  // namespace Brask::Tezra::Bootstrap
