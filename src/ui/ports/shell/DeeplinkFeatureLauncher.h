#pragma once
// A feature that the deep link the game was started with can open from the start screen: the link
// names it by a key and a value. Features implement it and add their launchers to the one list the
// start screen's deep-link action reads.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::StartScreen {

class IDeeplinkFeatureLauncher {
public:
    virtual ~IDeeplinkFeatureLauncher() = default;
    virtual std::string DeeplinkKey() const = 0;
    virtual std::string DeeplinkValue() const = 0;
    virtual bool CanLaunch() = 0;
    // Opens the feature; completes when it is done.
    virtual Runtime::Task<void> Launch() = 0;
};

// The launchers in the order they are considered.
struct DeeplinkFeatureLaunchers {
    std::vector<std::shared_ptr<IDeeplinkFeatureLauncher>> Launchers;
};

}  // namespace Brask::Tezra::StartScreen
