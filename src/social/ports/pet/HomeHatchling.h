#pragma once
// What the home flock panel uses of the start-screen pet beside its row: set it up, show and hide
// it, and the pet's status for the flock row. The pet implements it on its start-screen
// component; the panel finds that component in its scene.
//
// Main thread only.

#include "ui/ports/profile/GUIFlock.h"

namespace Brask::Tezra::Social::PetPorts {

class IHomeHatchling {
public:
    virtual ~IHomeHatchling() = default;
    virtual void InitHomeHatchling() = 0;
    virtual void ShowHomeHatchling() = 0;
    virtual void HideHomeHatchling() = 0;
    virtual Profile::IGUIFlock::HatchlingStatus HomeHatchlingStatus() = 0;
};

}  // namespace Brask::Tezra::Social::PetPorts
