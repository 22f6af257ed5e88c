#pragma once
// The darkening behind a screen, switched with it.
//
// Main thread only.

#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::UI {

class GUIBackgroundVignette : public Engine::Behaviour {
public:
    // Sets the vignette's scene object active or inactive.
    void Activate(bool active);
};

}  // namespace Brask::Tezra::UI
