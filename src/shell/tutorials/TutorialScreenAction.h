#pragma once
// The base of the tutorial steps that put a tutorial overlay over the game, and the base of the
// steps that point at a scene object. Neither has a name of its own: plans create their
// subclasses.
//
// A step's overlay exists from its Enter until a subclass or the step's disposal destroys it;
// event-bus handlers a subclass registers from its constructor stay until the step is disposed.
//
// Main thread only.

#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "shell/tutorials/AutomationAction.h"
#include "ui/ports/shell/TutorialPointer.h"

namespace Brask::Tezra::StartScreen {

namespace Tutorials {
class GUITutorialScreen;
}

class TutorialScreenAction : public AutomationAction {
public:
    // Makes an overlay (not yet initialised); null when none can be made.
    using ScreenCreator = std::function<Tutorials::GUITutorialScreen*()>;

    // Localisation key of the screen's message; no message when empty.
    std::string MessageId;
    double MessageDisplayTime = 0.0;
    // Shows the screen's close-by-tap button when true, hides it when false (after the message,
    // which shows it, is set).
    bool DisableGameUI = false;
    bool BlockInteraction = false;

    ~TutorialScreenAction() override;

    // Throws InvalidOperationException when no overlay can be made.
    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;

    Tutorials::GUITutorialScreen* Screen() const { return m_screen.Get(); }

    // A new overlay under the UI core's root, from its template; null without a UI root.
    static Tutorials::GUITutorialScreen* NewScreen();
    // How the steps make their overlays from now on; null goes back to NewScreen.
    static void SetScreenCreator(ScreenCreator creator);

protected:
    // Creates the step's overlay and initialises it with BlockInteraction, waiting for the tween
    // before closing, no minimum time shown and no tap area.
    void CreateScreen();
    // Destroys the step's overlay, when it has one, and forgets it.
    void DestroyScreen();
    // Subclasses that listen from construction register here; their constructor calls it.
    virtual void RegisterHandlersFromCtor() {}
    virtual void RemoveHandlersInDispose() {}
    void Dispose(bool disposing) override;

    // The settings of this class, for the tables of subclasses.
    static PropertyTable ScreenProperties();

    Engine::Ref<Tutorials::GUITutorialScreen> m_screen;
};

// A step that points at the scene object under PointerTransform. Enter keeps the target's
// transform and the animation state; the subclasses place the pointer.
class TutorialPointerAction : public TutorialScreenAction {
public:
    double PointerRotation = 0.0;
    // Context key of the scene object to point at.
    std::string PointerTransform;
    // Accepted; has no effect.
    bool PlayPointingAnimation = false;
    // The name of a PointerAnimationState value; Swipe when empty.
    std::string AnimationState;

    // Throws ArgumentException for an AnimationState that names no value.
    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;

    // The value of that exact name; ArgumentException for any other text.
    static PointerAnimationState ParseAnimationState(const std::string& name);

protected:
    static PropertyTable PointerProperties();

    Engine::Ref<Engine::Transform> m_transform;
    PointerAnimationState m_animationState = PointerAnimationState::Tap;
};

}  // namespace Brask::Tezra::StartScreen
