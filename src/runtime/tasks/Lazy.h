#pragma once
// A value made on first use. Value() runs the factory once even under
// concurrent first access (other callers wait for it); an exception from the
// factory is kept and rethrown by every later Value(). A factory that reads
// Value() of its own Lazy throws InvalidOperationException.

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "runtime/Exception.h"

namespace Runtime {

template <class T>
class Lazy {
public:
    Lazy() requires std::is_default_constructible_v<T> : m_factory([] { return T(); }) {}
    explicit Lazy(std::function<T()> factory) : m_factory(std::move(factory)) {
        if (!m_factory) throw ArgumentNullException("valueFactory");
    }
    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;

    bool IsValueCreated() const noexcept { return m_state.load(std::memory_order_acquire) == kCreated; }

    const T& Value() const {
        int state = m_state.load(std::memory_order_acquire);
        if (state == kCreated) return *m_value;
        if (state == kFailed) std::rethrow_exception(m_error);
        std::unique_lock lock(m_mutex);
        state = m_state.load(std::memory_order_relaxed);
        if (state == kCreated) return *m_value;
        if (state == kFailed) std::rethrow_exception(m_error);
        if (m_creator == std::this_thread::get_id())
            throw InvalidOperationException("ValueFactory attempted to access the Value property of this instance.");
        m_creator = std::this_thread::get_id();
        auto factory = std::move(m_factory);
        try {
            m_value.emplace(factory());
            m_state.store(kCreated, std::memory_order_release);
        } catch (...) {
            m_error = std::current_exception();
            m_state.store(kFailed, std::memory_order_release);
        }
        m_creator = std::thread::id();
        if (m_error) std::rethrow_exception(m_error);
        return *m_value;
    }

private:
    static constexpr int kPending = 0;
    static constexpr int kCreated = 1;
    static constexpr int kFailed = 2;

    // The factory runs under m_mutex (held recursively by nothing: m_creator
    // catches re-entry before it could deadlock).
    mutable std::recursive_mutex m_mutex;
    mutable std::function<T()> m_factory;
    mutable std::optional<T> m_value;
    mutable std::exception_ptr m_error;
    mutable std::thread::id m_creator;
    mutable std::atomic<int> m_state{kPending};
};

}  // namespace Runtime
