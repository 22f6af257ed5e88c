#pragma once
// The released core and guest birds as the whole game asks for them, read from the bird-id
// repository in the service locator at every call (the flock registers it). Without one (tools
// and tests that register none) the shared configuration's built-in lists answer. Ids compare
// ordinally.
//
// Main thread only.

#include <string>
#include <vector>

namespace Brask::Tezra::Flock {

class CoreBirds {
public:
    CoreBirds() = delete;
    static std::vector<std::string> All();
    static bool IsValidId(const std::string& birdId);
};

class GuestBirds {
public:
    GuestBirds() = delete;
    static std::vector<std::string> All();
    static bool IsValidId(const std::string& birdId);
};

class AllBirds {
public:
    AllBirds() = delete;
    // Core ids, then guest ids.
    static std::vector<std::string> All();
    static bool IsValidId(const std::string& birdId);
};

}  // namespace Brask::Tezra::Flock
