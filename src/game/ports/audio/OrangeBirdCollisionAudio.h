#pragma once
// The orange bird's collision audio, a component on its ability object, as the bird and the parts
// of its inflated body use it. The audio subsystem gives it its sounds (it builds on the game
// module); this stand-in keeps only whether the bird has inflated.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/level/objects/SoftBodyPhysics.h"

namespace Brask::Tezra::Audio {

class OrangeBirdCollisionAudio : public KXBehaviour, public Run::ISoftBodyCollisionAudio {
public:
    // The bird has inflated: from now on its parts' contacts are the inflated bird's.
    virtual void OnInflate() { m_isInflated = true; }
    bool IsInflated() const noexcept { return m_isInflated; }
    void PlayInflatedCollisionSound() override {}

private:
    bool m_isInflated = false;
};

}  // namespace Brask::Tezra::Audio
