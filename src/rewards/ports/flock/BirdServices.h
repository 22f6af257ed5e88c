#pragma once
// What the feather-meter handout and the hat names use of the birds: the
// localisation keys of a bird's name and the launcher of a bird's tutorial. Owned by the flock
// subsystem (the tutorial launcher by the run deck), which implements these,
// registers them in the service locator and takes the declarations over.
//
// Main thread only.

#include <string>

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Flock {

class IBirdLocalization {
public:
    virtual ~IBirdLocalization() = default;
    virtual std::string GetNameLocaKeyForBird(const std::string& birdId) = 0;
    // The key of the bird's name in the possessive form ("Zipp's").
    virtual std::string GetPossessiveLocaKeyForBird(const std::string& birdId) = 0;
};

class IBirdTutorialLauncher {
public:
    virtual ~IBirdTutorialLauncher() = default;
    // Completes when the tutorial has been shown and closed.
    virtual Runtime::Task<void> Show(std::string birdId, std::string returnState, bool advisorOnLeft,
                                     float advisorTime) = 0;
};

}  // namespace Brask::Tezra::Flock
