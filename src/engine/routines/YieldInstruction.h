#pragma once
// What a frame routine yields, and so when it resumes:
// - nullptr: the next frame, in the routine pass after Update;
// - WaitForEndOfFrame: this frame's end-of-frame pass (the next one's when
//   yielded during it or between frames);
// - WaitForFixedUpdate: after the next fixed step's physics;
// - WaitForSeconds(s): the first routine pass, on a later frame, at which
//   scaled time has advanced by s (never while the time scale is 0 and s > 0);
// - WaitForSecondsRealtime(s): the same on the unscaled clock;
// - a CustomYieldInstruction (WaitUntil, WaitWhile, AsyncOperation, ...):
//   polled through KeepWaiting() in the routine pass of each later frame,
//   resuming on the first one where it answers false;
// - another routine (a Routine coroutine or any IEnumerator): run at once as
//   a nested routine, resuming this one as soon as it ends;
// - a Coroutine handle: resumes once that routine has ended (at once if it
//   already has).
// Shared instructions (std::shared_ptr) stay shared; one yielded by value is
// moved into the routine's keeping.

#include <memory>
#include <type_traits>

#include "engine/routines/Coroutine.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "engine/routines/IEnumerator.h"

namespace Engine {

struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
};

class YieldInstruction {
public:
    enum class Kind {
        NextFrame,
        EndOfFrame,
        FixedUpdate,
        Seconds,
        SecondsRealtime,
        Condition,
        Enumerator,
        Coroutine,
    };

    YieldInstruction(std::nullptr_t = nullptr) noexcept {}
    YieldInstruction(WaitForEndOfFrame) noexcept : m_kind(Kind::EndOfFrame) {}
    YieldInstruction(WaitForFixedUpdate) noexcept : m_kind(Kind::FixedUpdate) {}
    YieldInstruction(WaitForSeconds wait) noexcept : m_kind(Kind::Seconds), m_seconds(wait.seconds) {}
    YieldInstruction(WaitForSecondsRealtime wait) noexcept : m_kind(Kind::SecondsRealtime), m_seconds(wait.seconds) {}
    // A shared enumerator or wait condition (a null pointer waits one frame).
    template <class T>
        requires std::is_base_of_v<IEnumerator, T> YieldInstruction(std::shared_ptr<T> enumerator) {
            SetEnumerator(std::static_pointer_cast<IEnumerator>(std::move(enumerator)));
        }
    // An enumerator or wait condition given by value: moved into a shared one.
    template <class T>
        requires(std::is_base_of_v<IEnumerator, std::remove_cvref_t<T>> && !std::is_lvalue_reference_v<T>)
    YieldInstruction(T&& enumerator) {  // NOLINT(bugprone-forwarding-reference-overload): rvalues only
        SetEnumerator(std::make_shared<std::remove_cvref_t<T>>(std::forward<T>(enumerator)));
    }
    YieldInstruction(Engine::Coroutine coroutine) : m_coroutine(std::move(coroutine)) {
        m_kind = m_coroutine ? Kind::Coroutine : Kind::NextFrame;
    }

    Kind GetKind() const noexcept { return m_kind; }
    float Seconds() const noexcept { return m_seconds; }
    // For Condition and Enumerator: the yielded object.
    const std::shared_ptr<IEnumerator>& Enumerator() const noexcept { return m_enumerator; }
    // For Condition: the same object as a wait condition.
    CustomYieldInstruction* Condition() const noexcept { return m_condition; }
    const Engine::Coroutine& GetCoroutine() const noexcept { return m_coroutine; }

private:
    void SetEnumerator(std::shared_ptr<IEnumerator> enumerator) {
        if (!enumerator) return;
        m_condition = dynamic_cast<CustomYieldInstruction*>(enumerator.get());
        m_kind = m_condition != nullptr ? Kind::Condition : Kind::Enumerator;
        m_enumerator = std::move(enumerator);
    }

    Kind m_kind = Kind::NextFrame;
    float m_seconds = 0.0f;
    std::shared_ptr<IEnumerator> m_enumerator;
    CustomYieldInstruction* m_condition = nullptr;
    Engine::Coroutine m_coroutine;
};

}  // namespace Engine
