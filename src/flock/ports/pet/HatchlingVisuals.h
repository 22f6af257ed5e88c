#pragma once
// What the pet bird's power change animation uses of the pet's visuals handler, which builds on the
// flock: the pet bird shown in a life state at a level. Declared here in the owner's namespace; the
// pet subsystem's visuals handler implements it, as a component on the visuals' object.
//
// Main thread only.

#include <cstdint>

#include "server/model/hatchlings/HatchlingState.h"

namespace Brask::Tezra::Hatchlings {

class IHatchlingVisualsHandler {
public:
    virtual ~IHatchlingVisualsHandler() = default;
    // `Fed` plays the happy state, `Sad` and `Dying` the sad one; `toggleStates` switches between the
    // egg and the bird visuals.
    virtual void SetVisuals(GameServer::Common::Models::Hatchlings::HatchlingState state, int32_t level,
                            bool toggleStates, bool showFeverEffect) = 0;
};

}  // namespace Brask::Tezra::Hatchlings
