#pragma once
// One floor's pod on a tower of the tower-climb screen, as the screen's presenter drives it.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "runtime/Enum.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::PowerGrind::UI {

enum class PodAnimation : int32_t {
    Idle = 0,
    New = 1,
    Complete = 2,
};
TEZRA_ENUM(PodAnimation, Idle, New, Complete)

class IPowerGrindLevelPod {
public:
    virtual ~IPowerGrindLevelPod() = default;

    virtual Engine::Transform* transform() = 0;
    virtual void SetText(const std::string& levelName) = 0;
    // Plays the state at once; ArgumentOutOfRangeException ("podAnimation") for another value.
    virtual void PlayAnimation(PodAnimation podAnimation) = 0;
    virtual void ShowCheckmark(bool show) = 0;
    virtual void ShowLevelLabel(bool show) = 0;
};

}  // namespace Brask::Tezra::PowerGrind::UI
