#pragma once
// What the client commons use of the UI core's stack of full-screen popups:
// which popup is on top. The UI framework's stack implements it. Main thread
// only.

namespace Brask::Tezra::UI {

class GUIFullscreenPopup;

class IPopupStackTop {
public:
    virtual ~IPopupStackTop() = default;
    // True when the popup is the top of the stack; false for an empty stack.
    virtual bool IsOnTop(const GUIFullscreenPopup* popup) const = 0;
};

}  // namespace Brask::Tezra::UI
