#pragma once
// A first-in-first-out queue that keeps only its newest entries: after each
// Enqueue it holds at most the limit fixed at construction, dropping the
// oldest. Walked with range-for from the oldest to the newest. Not
// thread-safe.

#include <cstdint>
#include <deque>
#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::Collections {

template <class T>
class FixedSizedQueue {
public:
    // A negative limit raises ArgumentOutOfRangeException("capacity").
    explicit FixedSizedQueue(int32_t limit) : m_limit(limit) {
        if (limit < 0) throw Runtime::ArgumentOutOfRangeException("capacity", "Non-negative number required.");
    }

    void Enqueue(T obj) {
        m_queue.push_back(std::move(obj));
        while (static_cast<int64_t>(m_queue.size()) > m_limit) m_queue.pop_front();
    }

    auto begin() const { return m_queue.begin(); }
    auto end() const { return m_queue.end(); }

private:
    std::deque<T> m_queue;
    int32_t m_limit;
};

}  // namespace Brask::Tezra::Commons::Collections
