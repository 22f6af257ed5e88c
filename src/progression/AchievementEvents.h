#pragma once
// Messages of the platform achievements.

#include <string>

namespace Brask::Tezra::Progression {

// The platform finished reporting the achievement `Id`.
struct AchievementReportedDoneEvent {
    std::string Id;
};

}  // namespace Brask::Tezra::Progression
