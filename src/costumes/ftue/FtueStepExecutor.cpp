#include "costumes/ftue/FtueStepExecutor.h"

#include "runtime/Exception.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::Costumes::Ftue {

FtueStepExecutor::FtueStepExecutor(ToolkitFactory createToolkit) {
    UI::Tutorial::TutorialToolkit* toolkit = createToolkit ? createToolkit() : UI::Tutorial::TutorialToolkit::Create();
    if (toolkit == nullptr) throw Runtime::InvalidOperationException("The tutorial overlay could not be created.");
    m_toolkit = Engine::Ref<UI::Tutorial::TutorialToolkit>(toolkit);
    toolkit->LockInteraction();
}

FtueStepExecutor::~FtueStepExecutor() { Dispose(); }

Runtime::Task<void> FtueStepExecutor::Execute(const std::shared_ptr<IFtueStep>& step) {
    if (!step) throw Runtime::ArgumentNullException("step");
    return step->Execute(m_toolkit);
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
