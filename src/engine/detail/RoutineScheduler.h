#pragma once
// Internal: the frame routines of every behaviour, stepped by the frame loop
// (see YieldInstruction.h for when each yield resumes).
//
// A routine is a stack of enumerators: the one started, then the nested ones
// it yielded. Only the top one is stepped; when it ends the one below resumes
// at once. The scheduler owns the stacks; a routine's frames are destroyed
// when it ends or is stopped, never while one of them is executing (a routine
// stopped from within itself ends at its next yield).

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/routines/Coroutine.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Object.h"

namespace Engine {
class Behaviour;
}

namespace Engine::Detail {

class RoutineState {
public:
    Behaviour* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    IEnumerator* root = nullptr;
    std::vector<std::shared_ptr<IEnumerator>> stack;
    YieldInstruction wait;
    double due = 0.0;
    int64_t mark = 0;
    bool finished = false;
    bool executing = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs `root` at once up to its first yield. The owner must be able to
    // run routines (the caller checks).
    Coroutine Start(Behaviour* owner, std::shared_ptr<IEnumerator> root);
    void Stop(Behaviour* owner, const Coroutine& routine);
    void Stop(Behaviour* owner, const IEnumerator* root);
    void StopAll(Behaviour* owner);

    // The three resume points of a frame.
    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

    // Ends every routine without resuming it.
    void Clear();

private:
    void Advance(RoutineState& state, std::exception_ptr error = nullptr);
    void Finish(RoutineState& state);
    void StopState(RoutineState& state);
    // Resumes the routines that `ready` selects among those present when the pass began.
    template <class Ready>
    void Pass(Ready ready);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> m_routines;
    int64_t m_fixedPasses = 0;
    int64_t m_endOfFramePasses = 0;
    int32_t m_passDepth = 0;
};

}  // namespace Engine::Detail
