#pragma once
// An integer range of configuration records: both bounds inclusive. A range
// whose Max is below its Min is not refused; it draws its Min.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Commons::System {

class SystemRandom;

struct MinMax {
    int32_t Min = 0;
    int32_t Max = 0;

    MinMax() = default;
    MinMax(int32_t min, int32_t max) : Min(min), Max(max) {}

    // Min plus one full-range draw of `random` modulo the count of values in
    // the range; Min without drawing when the range holds none. The count is
    // taken in 32-bit wrapping arithmetic, so a range wider than 2^31 - 1
    // values draws its Min too.
    int32_t GetRandomValueInRange(SystemRandom& random) const;
    // "[min:1,max:4]".
    std::string ToString() const;
    MinMax GetDeepCopy() const { return *this; }

    // From an integer range record of the configuration (the game server's
    // Range<int32_t>): anything with MinValue() and MaxValue().
    template <class Range>
    static MinMax ToMinMax(const Range& range) {
        return MinMax(range.MinValue(), range.MaxValue());
    }
    template <class Range>
    static std::vector<MinMax> ToMinMax(const std::vector<Range>& ranges) {
        std::vector<MinMax> result;
        result.reserve(ranges.size());
        for (const auto& range : ranges) result.push_back(ToMinMax(range));
        return result;
    }

    bool operator==(const MinMax&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Min", s.Min);
        v("Max", s.Max);
    }
};
TEZRA_JSON_RECORD(MinMax);

}  // namespace Brask::Tezra::Commons::System
