#pragma once
// The run's screens over the UI core of the service locator: the HUD, made from its template
// (HUDController), the pause menu, the run-complete and the run-failed screens and the shared
// error popup on the UI core's popup stack; the UI core's input switch, its player info bar's state
// and the screen's sleep timeout. The branded-spell pay-off is the branded events' (their
// BrandedRunScreens wraps these screens and shows it).
//
// Main thread only.

#include <functional>
#include <memory>

#include "game/screens/RunScreenContracts.h"

namespace Brask::Tezra::UI {
class InputActivationContext;
}

namespace Brask::Tezra::Run {

class UICoreRunScreens final : public IRunScreens {
public:
    using Interfaces = std::tuple<IRunScreens>;
    // The HUD's template (under the resource root).
    static constexpr const char* kHudTemplate = "UI/HUD";

    UICoreRunScreens();
    // Gives the UI core's input back when it is still switched off.
    ~UICoreRunScreens() override;
    UICoreRunScreens(const UICoreRunScreens&) = delete;
    UICoreRunScreens& operator=(const UICoreRunScreens&) = delete;

    // Off takes the UI core's input away (once, however often it is called); on gives it back.
    // Without an initialised UI core nothing is switched (logged).
    void SetUserInteraction(bool enabled) override;
    // Builds the HUD under the UI root, whose camera draws it and whose world units its layout
    // (anchors, the picture-in-picture frame's slide) is measured in; the current run and its
    // dealer must exist (the hand takes them when it wakes). The HUD's scene object owns it: the
    // pointer answered does not, and is dropped when the run state destroys that object after
    // TearDown. Null (logged) when the template cannot be built.
    std::shared_ptr<IRunHud> CreateHud() override;
    // Whether the UI core's popup stack holds no popup (true without one).
    bool IsFullscreenPopupStackEmpty() const override;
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
    // The UI core's player info bar into the matching state; nothing without a bar.
    void SetPlayerInfoState(PlayerInfoState state) override;
    // The engine screen's sleep timeout.
    void SetSleepTimeout(int32_t timeout) override;
    // No pay-off popup of its own: `onClosed(false)` at once.
    void ShowBrandedSpellPayOff(std::function<void(bool bannerClicked)> onClosed) override {
        if (onClosed) onClosed(false);
    }

private:
    std::unique_ptr<UI::InputActivationContext> m_inputOff;
};

}  // namespace Brask::Tezra::Run
