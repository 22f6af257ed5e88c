#include "game/orchestration/trajectory/TrajectoryLine.h"

#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Run {

bool TrajectoryLine::PerfectAim() const {
    if (m_perfectAimTarget.Get() == nullptr || !m_perfectAimEnabled) return true;
    if (m_latestTestFailed) return false;
    return AllowedToUpdateCallback ? AllowedToUpdateCallback() : false;
}

}  // namespace Brask::Tezra::Run
