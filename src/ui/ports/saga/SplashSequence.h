#pragma once
// The splash sequence of the chapter screen as the start-screen background uses it: the cameras
// it switches off while it plays. The saga map's SplashSequence implements it.
//
// Main thread only.

namespace Engine {
class Camera;
}

namespace Brask::Tezra::Saga {

class SplashSequenceBase {
public:
    virtual ~SplashSequenceBase() = default;
    virtual void AddCameraToDisableDuringSplashSequence(Engine::Camera* camera) = 0;
};

}  // namespace Brask::Tezra::Saga
