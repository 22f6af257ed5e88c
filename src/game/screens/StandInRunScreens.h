#pragma once
// The run's screens until the in-run screens subsystem brings the rest of them. The HUD is the
// real one, made from its template (HUDController), and so are the pause menu, the run-complete
// and the run-failed screens and the shared error popup; the input switch and sleep setting change
// nothing.
//
// Main thread only.

#include <functional>
#include <memory>

#include "game/screens/RunScreenContracts.h"

namespace Brask::Tezra::Run {

class StandInRunScreens final : public IRunScreens {
public:
    using Interfaces = std::tuple<IRunScreens>;
    // The HUD's template (under the resource root).
    static constexpr const char* kHudTemplate = "UI/HUD";

    void SetUserInteraction(bool) override {}
    // Builds the HUD under the UI root, whose camera draws it and whose world units its layout
    // (anchors, the picture-in-picture frame's slide) is measured in; the current run and its
    // dealer must exist (the hand
    // takes them when it wakes). The HUD's scene object owns it: the pointer answered does not,
    // and is dropped when the run state destroys that object after TearDown. Null (logged) when
    // the template cannot be built.
    std::shared_ptr<IRunHud> CreateHud() override;
    bool IsFullscreenPopupStackEmpty() const override { return true; }
    // The pause menu on the UI core's popup stack.
    std::shared_ptr<IPauseMenuScreen> ShowPauseMenu(IPauseMenuScreen::InitContext context) override;
    // The run-complete screen on the UI core's popup stack; none (logged) without one.
    std::shared_ptr<IRunCompletedScreen> ShowRunCompleted(IRunCompletedScreen::InitContext context) override;
    // The run-failed screen on the UI core's popup stack: the flock-power form when the context
    // asks for it, else the classic one.
    std::shared_ptr<IRunFailedScreen> ShowRunFailed(IRunFailedScreen::InitContext context) override;
    // The shared error popup, with its OK button, on the UI core's popup stack; `onClose` once it
    // has gone. Without a UI core (logged) `onClose` runs at once.
    void ShowErrorPopup(std::function<void()> onClose) override;
    void SetPlayerInfoState(PlayerInfoState) override {}
    void SetSleepTimeout(int32_t) override {}
    void ShowBrandedSpellPayOff(std::function<void(bool bannerClicked)> onClosed) override {
        if (onClosed) onClosed(false);
    }
};

}  // namespace Brask::Tezra::Run
