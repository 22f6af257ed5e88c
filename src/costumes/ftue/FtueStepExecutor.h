#pragma once
// Runs first-time tutorial steps over a tutorial overlay of their own: the executor makes the overlay
// and locks interaction when it is made, hands the overlay to each step it executes, and gives both
// back when it is disposed (interaction unlocked, darkening back to transparent, overlay destroyed).
// Disposing twice, or after the overlay went with its scene, does nothing more; the destructor
// disposes an executor nobody disposed.
//
// Main thread only.

#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI::Tutorial {
class TutorialToolkit;
}

namespace Brask::Tezra::Costumes::Ftue {

class IFtueStep {
public:
    virtual ~IFtueStep() = default;
    // The overlay reads empty once it has been destroyed; a step checks it after each wait.
    virtual Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) = 0;
};

class FtueStepExecutor {
public:
    using ToolkitFactory = std::function<UI::Tutorial::TutorialToolkit*()>;

    // `createToolkit` empty: the overlay's configured template. Its exception reaches the caller.
    explicit FtueStepExecutor(ToolkitFactory createToolkit = {});
    ~FtueStepExecutor();
    FtueStepExecutor(const FtueStepExecutor&) = delete;
    FtueStepExecutor& operator=(const FtueStepExecutor&) = delete;

    // The step's task; a step's fault faults it.
    Runtime::Task<void> Execute(const std::shared_ptr<IFtueStep>& step);
    void Dispose();

    UI::Tutorial::TutorialToolkit* Toolkit() const { return m_toolkit.Get(); }

private:
    Engine::Ref<UI::Tutorial::TutorialToolkit> m_toolkit;
    bool m_disposed = false;
};

}  // namespace Brask::Tezra::Costumes::Ftue
