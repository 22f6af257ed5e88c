#pragma once
// A section of the master configuration (key "CardsRefillExtraRewardConfiguration"): whether the
// out-of-birds continue offer also carries the extra reward after refills were bought.

#include <cstdint>
#include <vector>

#include "player/sections/game/run/EventRunType.h"
#include "player/sections/game/run/RunType.h"

namespace Brask::Tezra::Cards {

struct CardsRefillExtraRewardConfiguration {
    bool UseRedrawReplacementOption = false;
    int32_t FailsBeforeRedrawReplacement = 1;
    std::vector<Run::RunType> RedrawReplacementActiveRunTypes{Run::RunType::Normal, Run::RunType::Daily,
                                                              Run::RunType::Event};
    std::vector<Run::EventRunType> RedrawReplacementActiveEventTypes{Run::EventRunType::Gameplay,
                                                                     Run::EventRunType::Streak};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UseRedrawReplacementOption", s.UseRedrawReplacementOption);
        v("FailsBeforeRedrawReplacement", s.FailsBeforeRedrawReplacement);
        v("RedrawReplacementActiveRunTypes", s.RedrawReplacementActiveRunTypes);
        v("RedrawReplacementActiveEventTypes", s.RedrawReplacementActiveEventTypes);
    }
};

}  // namespace Brask::Tezra::Cards
