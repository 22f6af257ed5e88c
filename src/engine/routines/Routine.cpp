/*
 * Drives a coroutine through a handle that one Routine owns at a time. Exceptions enter the body
 * through the promise's injected field and leave it through error.
 */
#include "engine/routines/Routine.h"

#include "runtime/Exception.h"

#include <utility>

namespace Engine {

void IEnumerator::Reset() { throw Runtime::NotSupportedException(); }

YieldInstruction CustomYieldInstruction::Current() const { return nullptr; }

void Routine::YieldAwaiter::await_resume() const {
    // Cleared before throwing, so a body that catches it does not get it again at its next
    // co_yield.
    if (promise->injected) std::rethrow_exception(std::exchange(promise->injected, nullptr));
}

Routine::Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

bool Routine::MoveNext() {
    if (!m_handle || m_handle.done()) return false;
    m_handle.resume();
    if (!m_handle.done()) return true;
    // The body suspends at its end, so the promise still exists here; once the error is taken,
    // later calls just answer false.
    if (auto error = std::exchange(m_handle.promise().error, nullptr)) std::rethrow_exception(error);
    return false;
}

YieldInstruction Routine::Current() const {
    if (!m_handle) return nullptr;
    return m_handle.promise().current;
}

void Routine::Throw(std::exception_ptr error) {
    if (m_handle && !m_handle.done()) m_handle.promise().injected = std::move(error);
}

}  // namespace Engine
