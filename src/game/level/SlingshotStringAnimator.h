#pragma once
// The slingshot's band as the slingshot drives it: where the shootable's rubber-band point is,
// and which of its three poses it holds. Stand-in of the slingshot visuals (its own work in the
// level construction subsystem, 11), which animate the band from these.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"

namespace Brask::Tezra::Run {

class SlingshotStringAnimator : public KXBehaviour {
public:
    enum class Pose { Loaded, Aiming, Released };

    Engine::Vector3 ShootableRubberbandPosition;

    Pose CurrentPose() const noexcept { return m_pose; }
    virtual void SetLoadedPose() { m_pose = Pose::Loaded; }
    virtual void SetAimingPose() { m_pose = Pose::Aiming; }
    // The band bounces back ("RubberBounce").
    virtual void SetReleasedPose() { m_pose = Pose::Released; }

private:
    Pose m_pose = Pose::Loaded;
};

}  // namespace Brask::Tezra::Run
