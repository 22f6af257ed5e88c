#pragma once
// Runs first-time tutorial steps over a tutorial overlay of their own: the executor makes the overlay
// and locks interaction when it is made, hands the overlay to each step it executes, and gives both
// back when it is disposed (interaction unlocked, darkening back to transparent, overlay destroyed).
// Interaction stays locked from construction to Dispose, except where a step unlocks it or opens
// single buttons. The executor never disposes itself on a failing step: whoever makes it owns it and
// disposes it on every path; the destructor disposes an executor nobody disposed. Disposing twice, or
// after the overlay went with its scene, does nothing more.
//
// A sequence of steps is lazy: the executor asks for the next step only after the previous one has
// ended, so the sequence decides each step when asked. A step's or the sequence's fault stops the
// walk (no further step is asked for), the sequence is destroyed, and the fault ends the task.
//
// Main thread only. One run at a time: the lock is the UI coordinator's single lock.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Generator.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI::Tutorial {
class TutorialToolkit;
}

namespace Brask::Tezra::Costumes::Ftue {

class IFtueStep {
public:
    virtual ~IFtueStep() = default;
    // The overlay reads empty once it has been destroyed; a step checks it after each wait.
    virtual Runtime::Task<void> Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit) = 0;
};

// A lazy sequence of steps, walked once.
using FtueSteps = Runtime::Generator<std::shared_ptr<IFtueStep>>;

// The steps of a list, in order (the list is copied into the sequence).
FtueSteps StepsOf(std::vector<std::shared_ptr<IFtueStep>> steps);

class IFtueStepExecutor {
public:
    virtual ~IFtueStepExecutor() = default;
    virtual Runtime::Task<void> Execute(std::shared_ptr<IFtueStep> step) = 0;
    virtual Runtime::Task<void> Execute(FtueSteps steps) = 0;
    virtual void Dispose() = 0;
};

class FtueStepExecutor final : public IFtueStepExecutor {
public:
    using ToolkitFactory = std::function<::Brask::Tezra::UI::Tutorial::TutorialToolkit*()>;

    // `createToolkit` empty: the overlay's configured template. Its exception reaches the caller;
    // an overlay that cannot be made raises InvalidOperationException.
    explicit FtueStepExecutor(ToolkitFactory createToolkit = {});
    ~FtueStepExecutor() override;
    FtueStepExecutor(const FtueStepExecutor&) = delete;
    FtueStepExecutor& operator=(const FtueStepExecutor&) = delete;

    // The step's task; a step's fault faults it. ArgumentNullException for no step,
    // InvalidOperationException once disposed. The task holds the step until it has ended and does
    // not need the executor to outlive it.
    Runtime::Task<void> Execute(std::shared_ptr<IFtueStep> step) override;
    // Plays the sequence's steps one after the other (a null step faults the run with
    // ArgumentNullException); complete at once for an empty sequence. InvalidOperationException
    // once disposed.
    Runtime::Task<void> Execute(FtueSteps steps) override;
    void Dispose() override;

    ::Brask::Tezra::UI::Tutorial::TutorialToolkit* Toolkit() const { return m_toolkit.Get(); }

private:
    Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> m_toolkit;
    bool m_disposed = false;
};

}  // namespace Brask::Tezra::Costumes::Ftue
