#include "commons/math/FixedPointEnumerableExtensions.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "runtime/Exception.h"

namespace Brask::Commons::System::Math {

namespace {

[[noreturn]] void ThrowNoElements() { throw Runtime::InvalidOperationException("Sequence contains no elements."); }

// sum / count in raw units, rounded to the nearest unit with ties away from
// zero (what the FixedPoint division gives), then clamped. The sum is exact:
// a mean of values in range is in range, however large their sum.
FixedPoint RoundedMean(__int128 sum, uint64_t count) {
    const bool negative = sum < 0;
    const auto magnitude = static_cast<unsigned __int128>(negative ? -sum : sum);
    const unsigned __int128 rounded = (magnitude + count / 2) / count;
    constexpr unsigned __int128 beyond = static_cast<unsigned __int128>(1) << 63;
    const int64_t raw = rounded >= beyond ? (negative ? INT64_MIN : INT64_MAX)
                                          : (negative ? -static_cast<int64_t>(rounded) : static_cast<int64_t>(rounded));
    return FixedPoint::FromRawInternal(raw);
}

}  // namespace

FixedPoint FixedPointEnumerableExtensions::Sum(std::span<const FixedPoint> source) {
    FixedPoint sum = FixedPoint::Zero;
    for (FixedPoint value : source) sum = sum + value;
    return sum;
}

FixedPoint FixedPointEnumerableExtensions::Average(std::span<const FixedPoint> source) {
    if (source.empty()) ThrowNoElements();
    __int128 sum = 0;
    for (FixedPoint value : source) sum += value.RawValue();
    return RoundedMean(sum, source.size());
}

FixedPoint FixedPointEnumerableExtensions::Median(std::span<const FixedPoint> source) {
    std::vector<FixedPoint> sorted(source.begin(), source.end());
    if (sorted.empty()) ThrowNoElements();
    std::stable_sort(sorted.begin(), sorted.end());
    const double middle = static_cast<double>(sorted.size() - 1) * 0.5;
    const auto lower = static_cast<size_t>(middle);
    const auto upper = static_cast<size_t>(middle + 0.5);
    return RoundedMean(static_cast<__int128>(sorted[lower].RawValue()) + sorted[upper].RawValue(), 2);
}

FixedPoint FixedPointEnumerableExtensions::Mode(std::span<const FixedPoint> source) {
    if (source.empty()) ThrowNoElements();
    // Groups in order of first appearance; the strict comparison keeps the earliest among equal counts.
    std::vector<std::pair<FixedPoint, size_t>> groups;
    std::unordered_map<int64_t, size_t> groupOf;
    for (FixedPoint value : source) {
        auto [it, added] = groupOf.try_emplace(value.RawValue(), groups.size());
        if (added) groups.emplace_back(value, 0);
        ++groups[it->second].second;
    }
    const auto* best = &groups.front();
    for (const auto& group : groups)
        if (group.second > best->second) best = &group;
    return best->first;
}

}  // namespace Brask::Commons::System::Math
