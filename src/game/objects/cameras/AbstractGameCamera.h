#pragma once
// The room camera as the slingshot, the launched bird and the bird powers ask it: whether the
// player may give input now and whether a room transition runs. Stand-in of the pigs, hazards and
// level objects subsystem (13), which brings the camera's cutscenes, transitions and UI checks;
// until then its answers are settable.

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Run {

class AbstractGameCamera : public KXBehaviour {
public:
    // False while a cutscene is active or while the player interacts with the user interface.
    virtual bool IsInputAllowed() const { return m_isInputAllowed; }
    // True while the camera runs a room transition.
    virtual bool IsInTransition() const { return m_isInTransition; }

    void SetIsInputAllowed(bool allowed) noexcept { m_isInputAllowed = allowed; }
    void SetIsInTransition(bool inTransition) noexcept { m_isInTransition = inTransition; }

private:
    bool m_isInputAllowed = true;
    bool m_isInTransition = false;
};

// The run's camera (IRun::GameCamera).
class GameCamera : public AbstractGameCamera {};

}  // namespace Brask::Tezra::Run
