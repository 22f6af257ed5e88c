#include "commons/math/FixedPointEnumerableExtensions.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "runtime/Exception.h"

namespace Brask::Commons::System::Math {

namespace {

[[noreturn]] void ThrowNoElements() { throw Runtime::InvalidOperationException("Sequence contains no elements."); }

}  // namespace

FixedPoint FixedPointEnumerableExtensions::Sum(std::span<const FixedPoint> source) {
    FixedPoint sum = FixedPoint::Zero;
    for (FixedPoint value : source) sum = sum + value;
    return sum;
}

FixedPoint FixedPointEnumerableExtensions::Average(std::span<const FixedPoint> source) {
    FixedPoint sum = FixedPoint::Zero;
    FixedPoint count = FixedPoint::Zero;
    for (FixedPoint value : source) {
        sum = sum + value;
        ++count;
    }
    if (count == FixedPoint::Zero) ThrowNoElements();
    return sum / count;
}

FixedPoint FixedPointEnumerableExtensions::Median(std::span<const FixedPoint> source) {
    std::vector<FixedPoint> sorted(source.begin(), source.end());
    if (sorted.empty()) ThrowNoElements();
    std::stable_sort(sorted.begin(), sorted.end());
    const double middle = static_cast<double>(sorted.size() - 1) * 0.5;
    const auto lower = static_cast<size_t>(middle);
    const auto upper = static_cast<size_t>(middle + 0.5);
    return (sorted[lower] + sorted[upper]) / FixedPoint::Two;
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
