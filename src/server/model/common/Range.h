#pragma once
// Inclusive bounds of a value: Range is immutable (JSON fills it as its
// two-value constructor would: a missing bound reads as zero), RangeData is
// its settable twin. In JSON both are {"MinValue": ..., "MaxValue": ...}.
// Used with int32_t and double.

#include <cstddef>
#include <functional>

namespace Brask::Tezra::GameServer::Common {

template <class T>
class Range {
public:
    constexpr Range() = default;
    constexpr Range(T minValue, T maxValue) : m_minValue(minValue), m_maxValue(maxValue) {}

    constexpr T MinValue() const { return m_minValue; }
    constexpr T MaxValue() const { return m_maxValue; }

    // By T's equality, so a range with a NaN bound equals no range.
    constexpr bool operator==(const Range& other) const {
        return m_minValue == other.m_minValue && m_maxValue == other.m_maxValue;
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MinValue", s.m_minValue);
        v("MaxValue", s.m_maxValue);
    }

private:
    T m_minValue{};
    T m_maxValue{};
};

template <class T>
struct RangeData {
    T MinValue{};
    T MaxValue{};

    RangeData() = default;
    RangeData(T minValue, T maxValue) : MinValue(minValue), MaxValue(maxValue) {}

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MinValue", s.MinValue);
        v("MaxValue", s.MaxValue);
    }
};

}  // namespace Brask::Tezra::GameServer::Common

// The exclusive-or of the bounds' hashes.
template <class T>
struct std::hash<Brask::Tezra::GameServer::Common::Range<T>> {
    size_t operator()(const Brask::Tezra::GameServer::Common::Range<T>& range) const noexcept {
        return std::hash<T>()(range.MinValue()) ^ std::hash<T>()(range.MaxValue());
    }
};
