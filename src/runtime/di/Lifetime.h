#pragma once
// How long a resolved instance lives, with the container's values.

#include <cstdint>

namespace Runtime::DI {

enum class Lifetime : int32_t {
    // A new instance for every resolution; the resolver owns nothing of it.
    Transient = 0,
    // One instance for the scope that holds the registration and every scope
    // below it; created on first resolution, disposed with that scope.
    Singleton = 1,
    // One instance per scope that resolves it; disposed with that scope.
    Scoped = 2,
};

}  // namespace Runtime::DI
