#pragma once
// A frame routine step by step: the scheduler calls MoveNext() once when the
// routine starts and again whenever the instruction it yielded (Current())
// says so; MoveNext() answers false when the routine has ended. An exception
// thrown by MoveNext() ends the routine (and reaches the routine that waits
// on it, when that is a Routine coroutine).

namespace Engine {

class YieldInstruction;

class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    // What the last MoveNext() yielded.
    virtual YieldInstruction Current() const = 0;
    // Enumerators are not restartable unless they say so: NotSupportedException.
    virtual void Reset();
};

}  // namespace Engine
