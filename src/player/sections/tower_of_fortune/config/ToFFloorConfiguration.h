#pragma once
// A section of the master configuration (key "ToFFloorConfiguration"): the jackpot egg's floor
// ratchet of the Tower of Fortune. A member the delivered section leaves out keeps its default; a
// delivered list replaces the default list whole.

#include <cstdint>
#include <vector>

namespace Brask::Tezra::RezidEdUrereru {

struct ToFFloorConfiguration {
    // The jackpot egg's floor moves among RatchetFloors.
    bool AllowJackpotEggRatcheting = false;
    // Minutes without a ratchet after which the egg moves one step down.
    int32_t RatchetDownDurationMinutes = 5760;
    // Tower floors, counted from 1.
    std::vector<int32_t> RatchetFloors{40, 50, 60};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AllowJackpotEggRatcheting", s.AllowJackpotEggRatcheting);
        v("RatchetDownDurationMinutes", s.RatchetDownDurationMinutes);
        v("RatchetFloors", s.RatchetFloors);
    }
};

}  // namespace Brask::Tezra::RezidEdUrereru
