#pragma once
// A section of the master configuration (key "PreLevelPopupConfiguration"): whether a score level
// asks for its recommended flock power before it starts, and the recommendation of a level whose
// definition gives none (0 or less). Members not named here are ignored.

#include <cstdint>

namespace Brask::Tezra::Saga {

struct GUIPreLevelPopupConfiguration {
    bool IsRecommendedFlockPowerEnabled = false;
    int32_t DefaultRecommendedFlockPower = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsRecommendedFlockPowerEnabled", s.IsRecommendedFlockPowerEnabled);
        v("DefaultRecommendedFlockPower", s.DefaultRecommendedFlockPower);
    }
};

}  // namespace Brask::Tezra::Saga
