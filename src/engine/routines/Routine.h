#pragma once
// Routine: a frame routine written as a C++20 coroutine. A function returning
// Routine yields with `co_yield` whatever YieldInstruction.h lists; `co_yield
// nullptr` waits for the next frame. The body does not run until a component
// starts it (Behaviour::StartCoroutine) or another routine yields it; then it
// runs at once up to its first co_yield.
//
//     Engine::Routine Bird::Flap(int32_t times) {
//         for (int32_t i = 0; i < times; ++i) {
//             m_wing->Flap();
//             co_yield Engine::WaitForSeconds(0.5f);
//         }
//     }
//     ...
//     StartCoroutine(Flap(3));
//
// Rules that keep a routine sound:
// - Parameters by value (no const&, string_view or span): references dangle
//   after the first suspension.
// - No lambda expression inside a co_yield operand; bind it to a local first.
// - A routine belongs to the component that started it and never resumes
//   after that component is destroyed or its object deactivated; stopping it
//   destroys its frame (and its locals) without resuming it.
// - An exception escaping a nested routine is rethrown at the co_yield that
//   waits on it, so `try { co_yield Inner(); } catch (...) {}` works; one
//   escaping the outermost routine ends it and is logged.

#include <coroutine>
#include <exception>

#include "engine/routines/IEnumerator.h"
#include "engine/routines/YieldInstruction.h"

namespace Engine {

class Routine final : public IEnumerator {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct YieldAwaiter {
        promise_type* promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const;
    };

    struct promise_type {
        YieldInstruction current;
        std::exception_ptr error;     // escaped the body
        std::exception_ptr injected;  // to be thrown at the current co_yield

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        YieldAwaiter yield_value(YieldInstruction instruction) {
            current = std::move(instruction);
            return YieldAwaiter{this};
        }
        void return_void() noexcept { current = nullptr; }
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() override;

    // Runs the body up to its next co_yield; false once it has returned (an
    // exception that escaped the body is rethrown here).
    bool MoveNext() override;
    YieldInstruction Current() const override;
    // Makes the next MoveNext() throw `error` at the co_yield the body waits at.
    void Throw(std::exception_ptr error);
    bool IsDone() const noexcept { return !m_handle || m_handle.done(); }

private:
    explicit Routine(Handle handle) noexcept : m_handle(handle) {}

    Handle m_handle;
};

}  // namespace Engine
