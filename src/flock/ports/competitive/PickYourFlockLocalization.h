#pragma once
// The flock picker's header key for a run type.

#include "player/sections/game/run/EventRunType.h"

namespace Brask::Tezra::Competitive {

class PickYourFlockLocalizationProvider {
public:
    // "BYD-Arena-PYF" for the arena, "Pick-Your-Flock-Header" for every other run type.
    static const char* GetPopupHeaderKey(Run::EventRunType eventRunType) {
        return eventRunType == Run::EventRunType::NewArena ? "BYD-Arena-PYF" : "Pick-Your-Flock-Header";
    }
};

}  // namespace Brask::Tezra::Competitive
