#pragma once
// The remote-control buttons as this client reads them, until the platform services subsystem
// brings its gamepad and cursor input: once a frame, each arrow key that went down sends the
// short press of its direction (InputPressUp, InputPressDown, InputPressLeft, InputPressRight) and
// the gamepad's A and B buttons that went down send InputShortPressA and InputShortPressB, as
// OnOutInputEvent on the event bus, in that order. Nothing is sent while no bus exists.
//
// Main thread only.

#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::StartScreen {

class StandInPadInput final : public Engine::Behaviour {
public:
    // Creates the one reader for the whole run of the application (kept across scenes).
    static StandInPadInput* Bootstrap();

protected:
    void Update() override;
};

}  // namespace Brask::Tezra::StartScreen
