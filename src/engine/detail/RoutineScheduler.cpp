/*
 * Steps coroutines held as stacks of enumerators and decides at which point of a frame each one
 * goes on. Start runs a routine through Advance until it has something to wait for; Advance stores
 * that wait with a mark, and the Resume methods compare the mark with the clock or a pass counter.
 * The Stop methods go through StopState, which ends an idle routine at once but only flags an
 * executing one, because Advance is still using its stack. Finished states stay listed while a
 * pass runs, so that it can go by index.
 */
#include "engine/detail/RoutineScheduler.h"

#include "engine/Debug.h"
#include "engine/detail/TimeState.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"

#include <utility>

namespace Engine::Detail {

namespace {

bool OwnerAlive(const RoutineState& state) { return state.ownerLife && state.ownerLife->alive; }

}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

Coroutine RoutineScheduler::Start(Behaviour* owner, std::shared_ptr<IEnumerator> root) {
    auto state = std::make_shared<RoutineState>();
    state->owner = owner;
    state->ownerLife = owner->Life();
    state->root = root.get();
    state->stack.push_back(std::move(root));
    // Listed and counted before the first step, so that code in that step can already stop the
    // routine: StopAll returns early when the owner's count is 0.
    m_routines.push_back(state);
    ++owner->m_routineCount;
    Advance(*state);
    return Coroutine(state);
}

void RoutineScheduler::Stop(Behaviour* owner, const Coroutine& routine) {
    if (!routine.m_state || routine.m_state->owner != owner) return;
    StopState(*routine.m_state);
}

void RoutineScheduler::Stop(Behaviour* owner, const IEnumerator* root) {
    if (root == nullptr) return;
    for (size_t i = 0; i < m_routines.size(); ++i) {
        std::shared_ptr<RoutineState> state = m_routines[i];
        // The root pointer is kept after its enumerator is destroyed, and a new enumerator may get
        // the same address, so finished states are passed over.
        if (state->owner == owner && state->root == root && !state->finished) StopState(*state);
    }
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (owner->m_routineCount == 0) return;
    for (size_t i = 0; i < m_routines.size(); ++i) {
        std::shared_ptr<RoutineState> state = m_routines[i];
        if (state->owner == owner && !state->finished) StopState(*state);
    }
}

void RoutineScheduler::StopState(RoutineState& state) {
    if (state.finished) return;
    if (state.executing) {
        state.stopRequested = true;
    } else {
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished) return;
    state.finished = true;
    state.stopRequested = false;
    // The count covers unfinished routines and lives in the owner, so it is touched only while the
    // owner is alive.
    if (OwnerAlive(state)) --state.owner->m_routineCount;
    // Frames go after the flags, so that code run by their destructors sees
    // the routine as ended.
    auto stack = std::move(state.stack);
    state.stack.clear();
    state.wait = nullptr;
    while (!stack.empty()) stack.pop_back();
}

// Steps the top enumerator until the routine has something to wait for, is stopped or runs out of
// frames, so one call can take many steps. An error goes to the top frame first; a frame that lets
// it escape is popped and the one below gets it next. What no frame catches is logged after the
// routine has finished.
void RoutineScheduler::Advance(RoutineState& state, std::exception_ptr error) {
    const TimeState& clock = Clock();
    state.executing = true;
    state.wait = nullptr;
    while (!state.stopRequested && !state.stack.empty()) {
        std::shared_ptr<IEnumerator> top = state.stack.back();
        if (error) {
            auto* routine = dynamic_cast<Routine*>(top.get());
            if (routine == nullptr) {
                // A plain enumerator cannot catch: the error passes it by.
                state.stack.pop_back();
                continue;
            }
            routine->Throw(std::exchange(error, nullptr));
        }
        bool more = false;
        try {
            more = top->MoveNext();
        } catch (...) {
            error = std::current_exception();
            state.stack.pop_back();
            continue;
        }
        // A step that stopped its own routine may still have yielded a value; it is dropped and
        // the routine ends below.
        if (state.stopRequested) break;
        if (!more) {
            state.stack.pop_back();
            continue;
        }
        YieldInstruction instruction = top->Current();
        switch (instruction.GetKind()) {
            case YieldInstruction::Kind::Enumerator:
                state.stack.push_back(instruction.Enumerator());
                continue;
            case YieldInstruction::Kind::Coroutine:
                // A routine that has already ended lets this one go on at once.
                if (instruction.GetCoroutine().m_state->finished) continue;
                break;
            case YieldInstruction::Kind::NextFrame:
            case YieldInstruction::Kind::Condition:
                // The mark holds the wait until a later frame: a yield made during Update of frame
                // 7 gets mark 7, is passed over by ResumeFrame in frame 7 and goes on in frame 8.
                state.mark = clock.frameCount;
                break;
            case YieldInstruction::Kind::Seconds:
                state.mark = clock.frameCount;
                state.due = clock.scaledTime + instruction.Seconds();
                break;
            case YieldInstruction::Kind::SecondsRealtime:
                state.mark = clock.frameCount;
                state.due = clock.realtime + instruction.Seconds();
                break;
            case YieldInstruction::Kind::EndOfFrame:
                // This mark counts passes, not frames. After 4 passes, a yield made during Update
                // gets mark 4 and resumes in pass 5 of the same frame; a yield made inside pass 5
                // gets mark 5 and waits for pass 6.
                state.mark = m_endOfFramePasses;
                break;
            case YieldInstruction::Kind::FixedUpdate:
                state.mark = m_fixedPasses;
                break;
        }
        state.wait = std::move(instruction);
        break;
    }
    state.executing = false;
    if (state.stopRequested || state.stack.empty()) Finish(state);
    if (error) Debug::LogException(error);
}

template <class Ready>
void RoutineScheduler::Pass(Ready ready) {
    ++m_passDepth;
    size_t count = m_routines.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> state = m_routines[i];
        if (state->finished || state->executing || !OwnerAlive(*state)) continue;
        std::exception_ptr error;
        bool go = false;
        try {
            go = ready(*state);
        } catch (...) {
            // A wait condition that throws fails the routine at its yield.
            error = std::current_exception();
            go = true;
        }
        if (go) Advance(*state, error);
    }
    --m_passDepth;
    Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    int64_t pass = ++m_fixedPasses;
    Pass([pass](RoutineState& state) {
        return state.wait.GetKind() == YieldInstruction::Kind::FixedUpdate && state.mark < pass;
    });
}

void RoutineScheduler::ResumeFrame() {
    const TimeState& clock = Clock();
    int64_t frame = clock.frameCount;
    Pass([&clock, frame](RoutineState& state) {
        const YieldInstruction& wait = state.wait;
        switch (wait.GetKind()) {
            case YieldInstruction::Kind::NextFrame:
                return state.mark < frame;
            case YieldInstruction::Kind::Seconds:
                // A wait of 0.5 s yielded at scaled time 2.0 is due at 2.5. Because of the mark,
                // even a wait of 0 s lasts until the next frame.
                return state.mark < frame && clock.scaledTime + kDueTolerance >= state.due;
            case YieldInstruction::Kind::SecondsRealtime:
                return state.mark < frame && clock.realtime + kDueTolerance >= state.due;
            case YieldInstruction::Kind::Condition:
                return state.mark < frame && !wait.Condition()->KeepWaiting();
            case YieldInstruction::Kind::Coroutine:
                return wait.GetCoroutine().m_state->finished;
            default:
                return false;
        }
    });
    // Routines that waited on one that ended during this pass go on in it.
    bool resumed = true;
    // If A waits on B and stands before it in the list, the pass tests A while B is still
    // unfinished. This loop then resumes A, and sweeps again because A may end in turn and release
    // a routine that waits on it.
    while (resumed) {
        resumed = false;
        for (size_t i = 0; i < m_routines.size(); ++i) {
            std::shared_ptr<RoutineState> state = m_routines[i];
            if (state->finished || state->executing || !OwnerAlive(*state)) continue;
            if (state->wait.GetKind() == YieldInstruction::Kind::Coroutine &&
                state->wait.GetCoroutine().m_state->finished) {
                Advance(*state);
                resumed = true;
            }
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    int64_t pass = ++m_endOfFramePasses;
    Pass([pass](RoutineState& state) {
        return state.wait.GetKind() == YieldInstruction::Kind::EndOfFrame && state.mark < pass;
    });
}

void RoutineScheduler::Compact() {
    if (m_passDepth > 0) return;
    std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
}

void RoutineScheduler::Clear() {
    for (size_t i = 0; i < m_routines.size(); ++i) {
        std::shared_ptr<RoutineState> state = m_routines[i];
        if (!state->finished) {
            state->stopRequested = false;
            if (state->executing) continue;
            Finish(*state);
        }
    }
    std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
}

}  // namespace Engine::Detail
