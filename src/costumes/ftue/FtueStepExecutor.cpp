#include "costumes/ftue/FtueStepExecutor.h"

#include <exception>
#include <utility>

#include "runtime/Exception.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::Costumes::Ftue {

namespace {

// Parameters by value: the run must not need the executor, which its owner may dispose and destroy
// while a step waits.
Runtime::Task<void> FtueStepExecutorPlay(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit, FtueSteps steps) {
    std::exception_ptr failure;
    try {
        for (auto it = steps.begin(); it != steps.end(); ++it) {
            std::shared_ptr<IFtueStep> step = *it;
            if (!step) throw Runtime::ArgumentNullException("step");
            co_await step->Execute(toolkit);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The sequence ends (its locals are destroyed) before the caller hears of the run's end.
    steps = FtueSteps();
    if (failure) std::rethrow_exception(failure);
}

// The run holds the step: a step handed over as a temporary lives until it has ended.
Runtime::Task<void> FtueStepExecutorPlayOne(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit,
                                            std::shared_ptr<IFtueStep> step) {
    co_await step->Execute(std::move(toolkit));
}

}  // namespace

FtueSteps StepsOf(std::vector<std::shared_ptr<IFtueStep>> steps) {
    for (const std::shared_ptr<IFtueStep>& step : steps) co_yield step;
}

FtueStepExecutor::FtueStepExecutor(ToolkitFactory createToolkit) {
    UI::Tutorial::TutorialToolkit* toolkit = createToolkit ? createToolkit() : UI::Tutorial::TutorialToolkit::Create();
    if (toolkit == nullptr) throw Runtime::InvalidOperationException("The tutorial overlay could not be created.");
    m_toolkit = Engine::Ref<UI::Tutorial::TutorialToolkit>(toolkit);
    toolkit->LockInteraction();
}

FtueStepExecutor::~FtueStepExecutor() { Dispose(); }

Runtime::Task<void> FtueStepExecutor::Execute(std::shared_ptr<IFtueStep> step) {
    if (!step) throw Runtime::ArgumentNullException("step");
    if (m_disposed) throw Runtime::InvalidOperationException("The tutorial step executor has been disposed.");
    return FtueStepExecutorPlayOne(m_toolkit, std::move(step));
}

Runtime::Task<void> FtueStepExecutor::Execute(FtueSteps steps) {
    if (m_disposed) throw Runtime::InvalidOperationException("The tutorial step executor has been disposed.");
    return FtueStepExecutorPlay(m_toolkit, std::move(steps));
}

void FtueStepExecutor::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    if (UI::Tutorial::TutorialToolkit* toolkit = m_toolkit.Get()) {
        toolkit->UnlockInteraction();
        toolkit->Dispose();
    }
}

}  // namespace Brask::Tezra::Costumes::Ftue
