#pragma once
// The aim-trajectory display among the slingshot's children, as the slingshot sees it: the two
// callbacks it sets at start-up and the perfect-aim state the tutorials switch. Stand-in of the
// game states and run orchestration subsystem (9), which brings the drawing and the perfect-aim
// test; until then the test's latest result is set from outside.
//
// Main thread only.

#include <functional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

class TrajectoryLine : public KXBehaviour {
public:
    // The force of the current pull.
    std::function<Engine::Vector3()> ForceVectorCallback;
    // Whether the line may update (a shot is possible).
    std::function<bool()> AllowedToUpdateCallback;

    // True without a perfect-aim target or with perfect aim off; otherwise false when the latest
    // perfect-aim test failed, else the allowed-to-update callback's answer.
    bool PerfectAim() const;
    bool PerfectAimEnabled() const noexcept { return m_perfectAimEnabled; }
    void SetPerfectAimEnabled(bool enabled) noexcept { m_perfectAimEnabled = enabled; }

    void SetPerfectAimTarget(Engine::GameObject* target) { m_perfectAimTarget = target; }
    void SetLatestPerfectAimTestFailed(bool failed) noexcept { m_latestTestFailed = failed; }

private:
    Engine::Ref<Engine::GameObject> m_perfectAimTarget;
    bool m_perfectAimEnabled = false;
    bool m_latestTestFailed = false;
};

}  // namespace Brask::Tezra::Run
