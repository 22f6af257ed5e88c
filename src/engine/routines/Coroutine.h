#pragma once
// The handle of a started frame routine: what StartCoroutine answers, what
// StopCoroutine takes, and something a routine can yield to wait until that
// routine has ended (by running out or by being stopped). An empty handle
// means that nothing was started.

#include <memory>

namespace Engine {

namespace Detail {
class RoutineState;
class RoutineScheduler;
}  // namespace Detail

class Coroutine {
public:
    Coroutine() = default;
    explicit operator bool() const noexcept { return m_state != nullptr; }
    friend bool operator==(const Coroutine& a, const Coroutine& b) noexcept { return a.m_state == b.m_state; }

private:
    friend class Detail::RoutineScheduler;
    friend class YieldInstruction;
    explicit Coroutine(std::shared_ptr<Detail::RoutineState> state) : m_state(std::move(state)) {}

    std::shared_ptr<Detail::RoutineState> m_state;
};

}  // namespace Engine
