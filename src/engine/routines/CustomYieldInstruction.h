#pragma once
// CustomYieldInstruction: the base of wait conditions a frame routine can
// yield. The scheduler polls KeepWaiting() once in the routine pass of each
// frame after the yield and resumes the routine on the first frame where it
// answers false. As an enumerator it steps while KeepWaiting() holds, so it
// can also be started or nested as a routine of its own.
//
// WaitUntil resumes once its predicate holds, WaitWhile once it no longer
// does. Bind a lambda with captures to a local before yielding the wait (see
// the coroutine rules): `auto ready = [this] { return m_ready; };
// co_yield WaitUntil(ready);`.

#include <functional>

#include "engine/routines/IEnumerator.h"

namespace Engine {

class CustomYieldInstruction : public IEnumerator {
public:
    virtual bool KeepWaiting() = 0;

    bool MoveNext() override { return KeepWaiting(); }
    YieldInstruction Current() const override;
};

class WaitUntil final : public CustomYieldInstruction {
public:
    explicit WaitUntil(std::function<bool()> predicate) : m_predicate(std::move(predicate)) {}
    bool KeepWaiting() override { return !m_predicate(); }

private:
    std::function<bool()> m_predicate;
};

class WaitWhile final : public CustomYieldInstruction {
public:
    explicit WaitWhile(std::function<bool()> predicate) : m_predicate(std::move(predicate)) {}
    bool KeepWaiting() override { return m_predicate(); }

private:
    std::function<bool()> m_predicate;
};

}  // namespace Engine
