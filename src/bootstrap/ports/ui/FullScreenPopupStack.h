#pragma once
// What the client commons use of the UI core's stack of full-screen popups. Replaced by the UI
// framework (subsystem 3), whose UI core gives its stack. Main thread only.

namespace Brask::Tezra::UI {

class GUIFullscreenPopup;

class IFullScreenPopupStack {
public:
    virtual ~IFullScreenPopupStack() = default;
    // True when the popup is the top of the stack; false for an empty stack.
    virtual bool IsOnTop(const GUIFullscreenPopup* popup) const = 0;
};

}  // namespace Brask::Tezra::UI
