#pragma once
// The default entry point of popup analytics, from the run being played:
// "TOF" outside a run, "Event_" and the event run type during an event run,
// else the run type's name.
//
// Main thread only.

#include <tuple>

#include "analytics/core/PopupAnalytics.h"

namespace Brask::Tezra::Analytics::Hub {

class PopupEntryPointProvider final : public IPopupEntryPointProvider {
public:
    using Interfaces = std::tuple<IPopupEntryPointProvider>;

    // Reads the service locator's run information on each call.
    std::string Get() override;
};

}  // namespace Brask::Tezra::Analytics::Hub
