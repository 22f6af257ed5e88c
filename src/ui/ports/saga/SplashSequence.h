#pragma once
// The splash sequence of the chapter screen, as the start-screen background
// uses it. A stand-in until the saga map subsystem brings it: it only
// remembers the cameras to switch off while it plays.
//
// Main thread only.

#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {
class Camera;
}

namespace Brask::Tezra::Saga {

class SplashSequence : public Engine::Behaviour {
public:
    void AddCameraToDisableDuringSplashSequence(Engine::Camera* camera) { m_cameras.push_back(camera); }
    const std::vector<Engine::Camera*>& CamerasToDisable() const noexcept { return m_cameras; }

private:
    std::vector<Engine::Camera*> m_cameras;
};

}  // namespace Brask::Tezra::Saga
