#pragma once
// ObjectPool<T>: keeps released objects for reuse. Get takes the most
// recently released object, or makes a new one with the create callback;
// the take callback runs on every object handed out. Release runs the release
// callback and keeps the object while fewer than the maximum are kept;
// beyond that it runs the destroy callback instead. Clear destroys every kept
// object. With the collection check on (the default), releasing an object that
// the pool already keeps is an InvalidOperationException and changes nothing.
//
// T is a handle or pointer type (a raw pointer, Ref or shared_ptr); the pool
// does not own what it points to beyond calling the destroy callback.
// Threads: main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "runtime/Exception.h"

namespace Engine {

template <class T>
class ObjectPool {
public:
    static constexpr int32_t kDefaultCapacity = 10;
    static constexpr int32_t kDefaultMaxSize = 10000;

    ObjectPool(std::function<T()> createFunc, std::function<void(T&)> actionOnGet = {},
               std::function<void(T&)> actionOnRelease = {}, std::function<void(T&)> actionOnDestroy = {},
               bool collectionCheck = true, int32_t defaultCapacity = kDefaultCapacity,
               int32_t maxSize = kDefaultMaxSize)
        : m_createFunc(std::move(createFunc)),
          m_actionOnGet(std::move(actionOnGet)),
          m_actionOnRelease(std::move(actionOnRelease)),
          m_actionOnDestroy(std::move(actionOnDestroy)),
          m_collectionCheck(collectionCheck),
          m_maxSize(maxSize) {
        if (!m_createFunc) throw Runtime::ArgumentNullException("createFunc");
        if (maxSize <= 0) throw Runtime::ArgumentException("Max Size must be greater than 0", "maxSize");
        m_stack.reserve(static_cast<size_t>(std::clamp(defaultCapacity, 0, maxSize)));
    }

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() { Clear(); }

    // Objects made and not destroyed by the pool, handed out or kept.
    int32_t CountAll() const noexcept { return m_countAll; }
    int32_t CountInactive() const noexcept { return static_cast<int32_t>(m_stack.size()); }
    int32_t CountActive() const noexcept { return m_countAll - CountInactive(); }

    T Get() {
        T element;
        if (m_stack.empty()) {
            element = m_createFunc();
            ++m_countAll;
        } else {
            element = std::move(m_stack.back());
            m_stack.pop_back();
        }
        if (m_actionOnGet) m_actionOnGet(element);
        return element;
    }

    void Release(T element) {
        if (m_collectionCheck && std::find(m_stack.begin(), m_stack.end(), element) != m_stack.end()) {
            throw Runtime::InvalidOperationException(
                "Trying to release an object that has already been released to the pool.");
        }
        if (m_actionOnRelease) m_actionOnRelease(element);
        if (CountInactive() < m_maxSize) {
            m_stack.push_back(std::move(element));
        } else {
            --m_countAll;
            if (m_actionOnDestroy) m_actionOnDestroy(element);
        }
    }

    void Clear() {
        std::vector<T> kept = std::move(m_stack);
        m_stack.clear();
        m_countAll -= static_cast<int32_t>(kept.size());
        if (m_actionOnDestroy) {
            for (T& element : kept) m_actionOnDestroy(element);
        }
    }

private:
    std::function<T()> m_createFunc;
    std::function<void(T&)> m_actionOnGet;
    std::function<void(T&)> m_actionOnRelease;
    std::function<void(T&)> m_actionOnDestroy;
    bool m_collectionCheck;
    int32_t m_maxSize;
    int32_t m_countAll = 0;
    std::vector<T> m_stack;
};

}  // namespace Engine
