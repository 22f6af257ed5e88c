#pragma once
// Generator<T>: a lazy sequence coroutine. The body runs only as the sequence
// is walked: each `co_yield` hands out one element and suspends until the
// next one is asked for. Walk it once, with range-for or begin()/end(); an
// exception from the body reaches the code that advanced the iterator.
// Move-only; destroying it ends the body where it stands (its locals are
// destroyed). A sequence to be walked again is a callable that makes a new
// generator. Elements are read through const T&, valid until the next step.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

namespace Runtime {

template <class T>
class Generator {
public:
    class promise_type {
    public:
        Generator get_return_object() noexcept {
            return Generator(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        std::suspend_always yield_value(const T& value) noexcept {
            m_current = std::addressof(value);
            return {};
        }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { m_error = std::current_exception(); }
        // Generators cannot await.
        template <class U>
        std::suspend_never await_transform(U&&) = delete;

        const T& Current() const noexcept { return *m_current; }
        void RethrowIfFailed() {
            if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
        }

    private:
        const T* m_current = nullptr;
        std::exception_ptr m_error;
    };

    using Handle = std::coroutine_handle<promise_type>;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = std::remove_cvref_t<T>;
        using reference = const T&;
        using pointer = const T*;

        Iterator() = default;
        explicit Iterator(Handle handle) noexcept : m_handle(handle) {}

        reference operator*() const noexcept { return m_handle.promise().Current(); }
        pointer operator->() const noexcept { return std::addressof(operator*()); }
        Iterator& operator++() {
            Advance(m_handle);
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) noexcept {
            return !it.m_handle || it.m_handle.done();
        }

    private:
        Handle m_handle;
    };

    Generator() = default;
    Generator(Generator&& other) noexcept
        : m_handle(std::exchange(other.m_handle, nullptr)), m_started(std::exchange(other.m_started, false)) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, nullptr);
            m_started = std::exchange(other.m_started, false);
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator() { Reset(); }

    // Runs the body to its first element.
    Iterator begin() {
        if (m_handle && !m_started) {
            m_started = true;
            Advance(m_handle);
        }
        return Iterator(m_handle);
    }
    std::default_sentinel_t end() const noexcept { return {}; }

private:
    explicit Generator(Handle handle) noexcept : m_handle(handle) {}
    static void Advance(Handle handle) {
        handle.resume();
        if (handle.done()) handle.promise().RethrowIfFailed();
    }
    void Reset() noexcept {
        if (m_handle) m_handle.destroy();
        m_handle = nullptr;
    }

    Handle m_handle;
    bool m_started = false;
};

}  // namespace Runtime
