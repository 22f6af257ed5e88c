#pragma once
// What the full-screen popup stack and its popups send on the event bus.

namespace Brask::Tezra::UI {

class GUIFullscreenPopup;

// A popup was pushed on the stack.
struct PopupPushedEventArgs {
    GUIFullscreenPopup* const Popup;
};

// The stack has popped up to and including this popup.
struct PopupPoppedEventArgs {
    GUIFullscreenPopup* const Popup;
};

// A pop left the stack empty.
struct EmptyPopupStackEventArgs {};

// The back key was pressed on an empty stack while back handling was not
// suppressed.
struct AndroidBackPressedOnEmptyPopupStackEventArgs {};

// A popup's open (true) or close (false) animation has just started.
struct PopupAnimationStartedEventArgs {
    GUIFullscreenPopup* const Sender;
    const bool AnimatingIn;
};

}  // namespace Brask::Tezra::UI
