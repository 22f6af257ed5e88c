// The tower screen's side of the scripted tutorial run: the practice intro on the first floor,
// the hand-over to autoplay, and the end of the run pointing at the exit.
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/widgets/DoorPanel.h"
#include "ui/core/UIOperation.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Tower = Brask::Tezra::RezidEdUrereru;
namespace TezraUI = Brask::Tezra::UI;
using Toolkit = Brask::Tezra::UI::Tutorial::ITutorialToolkit;

namespace {

constexpr float PRACTICE_BANNER_PAUSE = 0.5f;
constexpr float FIRST_MESSAGE_TIMEOUT = 3.0f;
constexpr float SECOND_MESSAGE_PAUSE = 1.2f;
constexpr float AUTOPLAY_HANDOVER_PAUSE = 1.0f;
constexpr float EXIT_POINTER_PAUSE = 0.8f;
// Zero-based index into m_normalCardTransforms, so 2 is the third slot.
constexpr int32_t POINTED_CARD = 2;

// The start of play ends however the practice intro ends, the screen torn down included.
struct FinishOnExit {
    explicit FinishOnExit(std::shared_ptr<TezraUI::AsyncOperation> started) : operation(std::move(started)) {}
    // A copy would run the destructor too and finish the operation while the routine is still
    // under way, so copying is off.
    FinishOnExit(const FinishOnExit&) = delete;
    FinishOnExit& operator=(const FinishOnExit&) = delete;
    ~FinishOnExit() {
        // When the intro runs to its end the routine has already marked the operation itself, so
        // this is a second call on it. The null check lets the guard be built without an
        // operation.
        if (operation) operation->MarkAsFinished();
    }
    std::shared_ptr<TezraUI::AsyncOperation> operation;
};

}  // namespace

std::shared_ptr<Toolkit> EntryView::CreateTutorialToolkit() {
    // The factory may be unset or may return null. Both give a null toolkit and one logged error,
    // and both callers test for it and end their routine early.
    std::shared_ptr<Toolkit> toolkit = m_services.CreateTutorialToolkit ? m_services.CreateTutorialToolkit() : nullptr;
    if (!toolkit) Engine::Debug::LogError("The tower's tutorial has no overlay to show its messages.");
    return toolkit;
}

Runtime::Task<void> EntryView::PracticeTowerIntroRoutineAsync(std::shared_ptr<TezraUI::AsyncOperation> operation) {
    return RunAsTask(PracticeTowerIntroRoutine(std::move(operation)));
}

Engine::Routine EntryView::PracticeTowerIntroRoutine(std::shared_ptr<TezraUI::AsyncOperation> operation) {
    // The guard lives in the coroutine frame, so it fires on the normal end, on the early
    // co_return below and when a suspended routine is destroyed. It takes a copy because the
    // operation is used again further down.
    FinishOnExit guard(operation);
    co_yield GoToNextFloorRoutine();
    if (Engine::GameObject* banner = m_practiceBanner.Get()) banner->SetActive(true);
    co_yield Engine::WaitForSeconds{PRACTICE_BANNER_PAUSE};
    std::shared_ptr<Toolkit> toolkit = CreateTutorialToolkit();
    if (!toolkit) co_return;
    toolkit->ShowMessage(Localize("RezidEdUrereruTutorial-AdvisoryBird1"));
    co_yield toolkit->WaitForScreenTap(FIRST_MESSAGE_TIMEOUT);
    toolkit->ShowMessage(Localize("RezidEdUrereruTutorial-AdvisoryBird2"));
    co_yield Engine::WaitForSeconds{SECOND_MESSAGE_PAUSE};
    // The pointer stands on the third card's slot, where that card lies.
    toolkit->ShowPointer(Slot(m_normalCardTransforms, POINTED_CARD), 0.0f);
    // Marked before the last tap wait, so whatever waits for the start of play can go on while the
    // second message and the pointer are still up. Left to the guard, it would stay open until the
    // tap.
    operation->MarkAsFinished();
    co_yield toolkit->WaitForScreenTap(0.0f);
    toolkit->HidePointer();
    toolkit->HideMessage();
}

Engine::Routine EntryView::EnableAutoPlayRoutine() {
    co_yield Engine::WaitForSeconds{AUTOPLAY_HANDOVER_PAUSE};
    // The flag is set before the buttons are refreshed, so the refresh runs with autoplay already
    // allowed.
    m_canAutoPlay = true;
    SetAutoplayButtonStates();
}

Engine::Routine EntryView::EndTutorialRoutine() {
    // These three calls run before the first wait: autoplay is withdrawn and the exit enabled in
    // one go, with no frame between them. A missing door or toolkit further down therefore cannot
    // keep the player from leaving.
    m_canAutoPlay = false;
    SetAutoPlayActive(false);
    EnableExitButton(true, false);
    if (Tower::DoorPanel* door = m_door.Get()) co_yield door->Open(m_config.DoorOpenDuration * SpeedMultiplier());
    co_yield PigAnimationTrigger("Exit");
    std::shared_ptr<Toolkit> toolkit = CreateTutorialToolkit();
    if (!toolkit) co_return;
    toolkit->ShowMessage(Localize("RezidEdUrereruTutorial-AdvisoryBird4"));
    co_yield Engine::WaitForSeconds{EXIT_POINTER_PAUSE};
    // The button is looked up after the pause, not before it, since it may have gone meanwhile;
    // the pointer then gets a null target.
    Engine::GameObject* exit = m_rewardExitButton.Get();
    toolkit->ShowPointer(exit ? exit->Transform() : nullptr, 0.0f);
    co_yield toolkit->WaitForScreenTap(0.0f);
    toolkit->HideMessage();
    toolkit->HidePointer();
}
