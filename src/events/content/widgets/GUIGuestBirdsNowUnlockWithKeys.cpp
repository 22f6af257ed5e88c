/*
 * Runs the notice as one routine: Init settles which toolkit maker applies and starts
 * CloseOnInput, which makes the toolkit, sits out the reading time, waits for input and then
 * closes the popup. The toolkit belongs to a guard inside the routine, so its disposal follows the
 * routine's end.
 */
#include "events/content/widgets/GUIGuestBirdsNowUnlockWithKeys.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "ui/core/UIOperation.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::Events::Content {

namespace {

// Disposes the toolkit when the routine that holds it ends or is stopped.
struct GuestBirdsNowUnlockWithKeysToolkitGuard {
    Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit;
    ~GuestBirdsNowUnlockWithKeysToolkitGuard() {
        if (UI::Tutorial::TutorialToolkit* made = toolkit.Get()) made->Dispose();
    }
};

}  // namespace

void GUIGuestBirdsNowUnlockWithKeys::Init(std::shared_ptr<InitContextBase> context,
                                          UI::FullScreenPopupStack& popupStack) {
    // Read before the move below empties the pointer. A null context, one of another type or one
    // without a maker leaves the maker set earlier in place.
    if (auto own = std::dynamic_pointer_cast<InitContext>(context); own && own->MakeToolkit)
        m_makeToolkit = own->MakeToolkit;
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    StartCoroutine(CloseOnInput(Engine::Ref<GUIGuestBirdsNowUnlockWithKeys>(this), m_makeToolkit));
}

Engine::Routine GUIGuestBirdsNowUnlockWithKeys::CloseOnInput(Engine::Ref<GUIGuestBirdsNowUnlockWithKeys> popup,
                                                             ToolkitMaker makeToolkit) {
    GuestBirdsNowUnlockWithKeysToolkitGuard guard;
    std::string failure;
    try {
        guard.toolkit = makeToolkit ? makeToolkit() : UI::Tutorial::TutorialToolkit::Create();
    } catch (const std::exception& error) {
        // Kept as text because the log line is written after the reading time, outside the
        // handler.
        failure = std::string(": ") + error.what();
    }
    co_yield Engine::WaitForSeconds(kReadingSeconds);
    if (UI::Tutorial::TutorialToolkit* toolkit = guard.toolkit.Get()) {
        co_yield toolkit->WaitForInputRoutine();
    } else {
        Engine::Debug::LogError("[GUIGuestBirdsNowUnlockWithKeys]: No tutorial toolkit to wait for input" + failure +
                                "; closing.");
    }
    // The popup may have been destroyed during the waits.
    if (!popup) co_return;
    co_yield popup->BackAfterTween();
}

}  // namespace Brask::Tezra::Events::Content
