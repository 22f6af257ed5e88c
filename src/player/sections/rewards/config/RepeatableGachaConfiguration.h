#pragma once
// A section of the master configuration (key "RepeatableGachaConfiguration"): the repeatable
// free chests. The gacha controller applies the rules; this record only carries the values.

#include <cstdint>

namespace Brask::Tezra::Rewards {

struct RepeatableGachaConfiguration {
    // After a free chest is collected while repeatable chests are on, the
    // next one unlocks this many hours after the start of the next day.
    int32_t NextDayCountdownHoursOffset = 5;
    bool Enabled = false;
    // How many repeatable free chests a day allows (also the default of the
    // device preference that counts the remaining ones).
    int32_t NumberOfRepeatableGachas = 5;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("NextDayCountdownHoursOffset", s.NextDayCountdownHoursOffset);
        v("Enabled", s.Enabled);
        v("NumberOfRepeatableGachas", s.NumberOfRepeatableGachas);
    }
};

}  // namespace Brask::Tezra::Rewards
