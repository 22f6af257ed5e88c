#pragma once
// A section of the master configuration (key "AdvisoryBirdConfiguration"), created with its defaults
// when the master configuration is built.

#include <cstdint>

namespace Brask::Tezra::Platform {

struct AdvisoryBirdConfiguration {
    // How many times the advisor bird shows its hint on a costume gameplay-challenge event's popup
    // after an event run that was not completed while the event's hat set is incomplete.
    int32_t AdvisoryBirdSpawnsPerEvent = 2;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AdvisoryBirdSpawnsPerEvent", s.AdvisoryBirdSpawnsPerEvent);
    }
};

}  // namespace Brask::Tezra::Platform
