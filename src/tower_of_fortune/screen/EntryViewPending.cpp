// The parts of the tower screen that are not built yet: the tutorial run. Each logs what
// it cannot do; the files of those parts replace this one.
#include <string>

#include "engine/Debug.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "ui/core/UIOperation.h"

namespace {

void NotBuilt(const char* what) { Engine::Debug::LogError(std::string("The tower screen cannot yet ") + what + "."); }

}  // namespace

Runtime::Task<void> EntryView::PracticeTowerIntroRoutineAsync(
    std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation) {
    NotBuilt("play the practice intro");
    operation->MarkAsFinished();
    return Runtime::CompletedTask();
}

Engine::Routine EntryView::EnableAutoPlayRoutine() { co_return; }

Engine::Routine EntryView::EndTutorialRoutine() {
    NotBuilt("end the tutorial run");
    co_return;
}
