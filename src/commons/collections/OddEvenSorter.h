#pragma once
// Rearranges a list in place so that elements of two kinds alternate: the
// odd kind at the 1st, 3rd, 5th ... place (indices 0, 2, 4, ...), the even
// kind at the 2nd, 4th ... (indices 1, 3, 5, ...), for as long as both kinds
// last; the surplus of one kind stays at the end. Elements keep their order
// within each kind, and no storage beyond the list is used.
//
// An element whose kind is neither of the two is never out of place and
// never swapped for; it moves only when a rotation passes over it, so with
// such elements the alternation holds only where they do not stand in the way.
// The sorter keeps no state between calls.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "runtime/Exception.h"

namespace Brask::Commons::System::Collections {

template <class TType, class TValue>
class OddEvenSorter {
public:
    OddEvenSorter(std::function<TValue(const TType&)> getValue, TValue oddValue, TValue evenValue)
        : m_getValue(std::move(getValue)), m_oddValue(std::move(oddValue)), m_evenValue(std::move(evenValue)) {}

    void Sort(std::vector<TType>& list) const {
        // The first position known to hold an element of the wrong kind, or
        // -1; the next element of the other kind is rotated into it.
        int32_t lookAhead = -1;
        for (int32_t current = 0; current < static_cast<int32_t>(list.size()); ++current) {
            if (lookAhead >= 0) lookAhead = Sort(list, current, lookAhead);
            if (lookAhead == -1 && OddElementAtEvenOrEvenElementAtOdd(list[current], current)) lookAhead = current;
        }
    }

    // When the element at `current` is of the kind the element at
    // `lookAhead` lacks, rotates it into `lookAhead` and answers the next
    // misplaced position; otherwise answers `lookAhead`.
    int32_t Sort(std::vector<TType>& list, int32_t current, int32_t lookAhead) const {
        if (CurrentIsOppositeToLookAhead(list[current], list[lookAhead])) {
            RightRotateBetween(list, current, lookAhead);
            return NextLookAhead(current, lookAhead);
        }
        return lookAhead;
    }

    // After a rotation the wrong kind stands from disarranged + 1 to index,
    // so disarranged + 2 is out of place when it is below index; at index
    // itself the caller finds it on the same pass.
    static int32_t NextLookAhead(int32_t index, int32_t disarranged) {
        return index - disarranged > 2 ? disarranged + 2 : -1;
    }

    bool OddElementAtEvenOrEvenElementAtOdd(const TType& element, int32_t index) const {
        const TValue value = m_getValue(element);
        return index % 2 == 0 ? value == m_evenValue : value == m_oddValue;
    }

    bool CurrentIsOppositeToLookAhead(const TType& current, const TType& lookAhead) const {
        const TValue currentValue = m_getValue(current);
        const TValue lookAheadValue = m_getValue(lookAhead);
        return (currentValue == m_evenValue && lookAheadValue == m_oddValue) ||
               (currentValue == m_oddValue && lookAheadValue == m_evenValue);
    }

    // Moves the element at startIndex down to endIndex and the elements from
    // endIndex to startIndex - 1 one place up. Needs
    // 0 <= endIndex <= startIndex < size (ArgumentOutOfRangeException
    // otherwise, with the list unchanged).
    static void RightRotateBetween(std::vector<TType>& list, int32_t startIndex, int32_t endIndex) {
        if (endIndex < 0 || startIndex < endIndex || startIndex >= static_cast<int32_t>(list.size())) {
            throw Runtime::ArgumentOutOfRangeException(
                "startIndex", "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        TType kept = std::move(list[startIndex]);
        for (int32_t i = startIndex; i > endIndex; --i) list[i] = std::move(list[i - 1]);
        list[endIndex] = std::move(kept);
    }

private:
    std::function<TValue(const TType&)> m_getValue;
    TValue m_oddValue;
    TValue m_evenValue;
};

}  // namespace Brask::Commons::System::Collections
