#pragma once
// A member of a sorted set with its score; immutable once built. In JSON
// {"Value": ..., "Score": ...}, the form in which a store hands ranges with
// scores to CacheValueTarget.

#include <utility>

namespace Brask::Commons::System::Caching::SortedSets {

template <class T>
class SortedSetItem {
public:
    // T as constructed and score 0: the state a reading starts from.
    SortedSetItem() = default;
    SortedSetItem(T value, double score) : m_value(std::move(value)), m_score(score) {}

    const T& Value() const { return m_value; }
    double Score() const { return m_score; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Value", s.m_value);
        v("Score", s.m_score);
    }

private:
    T m_value{};
    double m_score = 0.0;
};

}  // namespace Brask::Commons::System::Caching::SortedSets
