#pragma once
// The times of one start-up, in milliseconds of the device's local clock.

#include <string>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Bootstrap {

struct InitializationReport {
    float TotalInitializationTime = 0.0f;
    // By initializer type name, in the order the initializers completed.
    Runtime::OrderedDictionary<std::string, float> TypeInitializationTime;
    // By group name ("EarlyInitialization"), summed over its initializers.
    Runtime::OrderedDictionary<std::string, float> GroupInitializationTime;
};

}  // namespace Brask::Tezra::Bootstrap
