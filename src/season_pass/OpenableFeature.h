#pragma once
// A feature that a season-pass quest can take the player to: the one whose CanHandle accepts the
// quest's action id is opened.
//
// Main thread only.

#include <string>

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::SeasonPass {

class IOpenableFeature {
public:
    virtual ~IOpenableFeature() = default;
    virtual bool CanHandle(const std::string& actionId) = 0;
    virtual Runtime::Task<void> OpenAsync() = 0;
};

}  // namespace Brask::Tezra::SeasonPass
