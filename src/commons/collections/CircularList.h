#pragma once
// A list with a cursor that wraps around at both ends: stepping past the last
// element comes back to the first and before the first to the last. It holds
// its own copy of the elements; the cursor always stands on one of them.
// Not thread-safe.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "commons/collections/EnumerableExtensions.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Commons::Collections {

template <class T>
class ICircularList {
public:
    virtual ~ICircularList() = default;
    virtual const T& Current() const = 0;
    // Move the cursor one step and answer the element it then stands on.
    virtual const T& Next() = 0;
    virtual const T& Previous() = 0;
    virtual int32_t Count() const = 0;
};

template <class T>
class CircularList : public ICircularList<T> {
public:
    // Starts at the first element equal to `initialElement`; one that is not
    // in `data` raises ArgumentException (so an empty list cannot be made).
    CircularList(std::vector<T> data, const T& initialElement) : m_list(std::move(data)) {
        m_currentIndex = GetIndexOfElement(initialElement);
    }

    const T& Current() const override { return m_list[static_cast<size_t>(m_currentIndex)]; }
    const T& Next() override {
        m_currentIndex = GetNextIndex(m_currentIndex);
        return Current();
    }
    const T& Previous() override {
        m_currentIndex = GetPreviousIndex(m_currentIndex);
        return Current();
    }
    int32_t Count() const override { return static_cast<int32_t>(m_list.size()); }

    // The index of the first element equal to `element`; none raises
    // ArgumentException naming the element and the list's elements.
    int32_t GetIndexOfElement(const T& element) const {
        const int32_t index = Enumerable::IndexOf(m_list, element);
        if (index < 0) {
            throw Runtime::ArgumentException(
                Runtime::Format("Could not find element {0} in the list of birds provided: {1}.", TextOf(element),
                                Enumerable::JoinToString(m_list, ",")));
        }
        return index;
    }
    int32_t GetNextIndex(int32_t currentIndex) const { return currentIndex >= Count() - 1 ? 0 : currentIndex + 1; }
    int32_t GetPreviousIndex(int32_t currentIndex) const { return currentIndex <= 0 ? Count() - 1 : currentIndex - 1; }

private:
    using Enumerable = ::Brask::Commons::System::Collections::Generic::EnumerableExtensions;
    static std::string TextOf(const T& element) {
        return ::Brask::Commons::System::Collections::Generic::EnumerableDetail::TextOf(element);
    }

    std::vector<T> m_list;
    int32_t m_currentIndex = 0;
};

}  // namespace Brask::Tezra::Commons::Collections
