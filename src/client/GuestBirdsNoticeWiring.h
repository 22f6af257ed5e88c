#pragma once
// The start screen's notice that guest birds can now be unlocked with keys, over the live-event
// content's popup: it opens from its template on the popup stack of the service locator's UI core
// and waits for the player through a tutorial toolkit. The toolkit is the UI's own when the UI
// configuration maps one, else a bare one (the notice only waits for input through it). Put in
// the service locator by the game's lifetime scope.
//
// Main thread only.

#include "shell/startup/AnnouncementStartupActions.h"

namespace Brask::Tezra::UI::Tutorial {
class TutorialToolkit;
}

namespace Brask::Tezra::Bootstrap {

class GuestBirdsNowUnlockWithKeysNotice final : public StartScreen::IGuestBirdsNowUnlockWithKeysPopup {
public:
    // Ends when the notice has closed or was destroyed; a notice that cannot be shown (no popup
    // stack, its template missing) is logged and the routine ends at once.
    Engine::Routine ShowAndWaitUntilClosed() override;

    static UI::Tutorial::TutorialToolkit* MakeToolkit();
};

}  // namespace Brask::Tezra::Bootstrap
