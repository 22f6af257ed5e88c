#pragma once
// A flow-local slot: the value set by some code flows into every continuation
// and task started from it afterwards (also onto pool threads and into awaits
// that resume on other threads), and never back to the code that started it.
// Reading an unset slot gives T{}. T must be copyable; values are immutable
// once set (SetValue stores a new one).

#include <memory>
#include <utility>

#include "runtime/tasks/ExecutionContext.h"

namespace Runtime {

template <class T>
class AsyncLocal {
public:
    AsyncLocal() : m_key(ExecutionContext::NewKey()) {}
    AsyncLocal(const AsyncLocal&) = delete;
    AsyncLocal& operator=(const AsyncLocal&) = delete;

    T Value() const {
        auto value = ExecutionContext::GetValue(m_key);
        return value ? *static_cast<const T*>(value.get()) : T{};
    }
    void SetValue(T value) { ExecutionContext::SetValue(m_key, std::make_shared<const T>(std::move(value))); }

private:
    uint64_t m_key;
};

}  // namespace Runtime
