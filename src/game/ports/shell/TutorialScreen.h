#pragma once
// The start screen and app shell's tutorial screen as the scene root's
// first-level hint drives it. The shell builds on the game module, so the
// hint reaches the screen through these interfaces; the shell implements them
// and puts the provider into the service locator.

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "game/ports/shell/TutorialHighlight.h"
#include "ui/ports/shell/OutInput.h"
#include "ui/ports/shell/TutorialPointer.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::StartScreen {

class GUITutorialScreen {
public:
    virtual ~GUITutorialScreen() = default;
    virtual void Init(bool blockInteraction, bool waitForTweenBeforeClose, float minimumTimeShown, bool useTapArea) = 0;
    virtual void SetCloseInputType(OutInputType type) = 0;
    virtual void SetExtraAreaState(bool shown) = 0;
    // The gamepad tips' pointer animation at `target`; null: at the screen's own transform.
    virtual void PlaceZivAtTransformState(Engine::Transform* target, float rotation, PointerAnimationState state,
                                          const std::string& textKey, Engine::Vector3 spritePositions,
                                          int32_t animationMask) = 0;
    virtual void SetWidgetAnchor(float x, float y) = 0;
    virtual void SetTopLabelState(bool shown, const std::string& text) = 0;
    virtual void SetLabelState(bool shown) = 0;
    // The action run when the screen closes.
    virtual void SetClose(std::function<void()> onClose) = 0;
    // The action run when the pause input reaches the screen; null clears it.
    virtual void SetPause(std::function<void()> onPause) = 0;
    virtual void CloseButton_Click() = 0;

    // Points the screen at one element of the run's interface.
    virtual void HighlightElement(TutorialHighlightType type, Engine::GameObject* scoreObject,
                                  float highlightClipRadius, Engine::GameObject* targetObject) = 0;
    virtual void AllowCloseTutorialAfterUserTap(bool allow) = 0;
    // The action run once the screen has left the screen.
    virtual void SetExited(std::function<void()> onExited) = 0;
    // Closes with the closing animation; the screen's object goes when it ends.
    virtual void CloseAfterTween() = 0;
    // Destroys the screen's object at once.
    virtual void Destroy() = 0;
    // True once the screen's object is gone.
    virtual bool IsDestroyed() const = 0;

    // While set, the screen serves the spell selection's gamepad focus and
    // does not close on the A key.
    virtual void SetSpellSelect(bool spellSelect) = 0;
    // The pointer at `target` with its tap animation, without a marker of its own.
    virtual void PlacePointerAt(Engine::Transform* target, float rotation, PointerAnimationState state,
                                float scale) = 0;
    // True hides the shown elements (pointer, aim, message, highlight, darkening, tips) and
    // remembers them; false shows the remembered ones again. A screen without them does nothing.
    virtual void ToggleActiveElements(bool /*hide*/) {}
};

class ITutorialScreenProvider {
public:
    virtual ~ITutorialScreenProvider() = default;
    // The tutorial screen already in the loaded scenes, or null.
    virtual std::shared_ptr<GUITutorialScreen> FindInScene() = 0;
    // A new tutorial screen under the UI root.
    virtual std::shared_ptr<GUITutorialScreen> CreateUnderUIRoot() = 0;
};

}  // namespace Brask::Tezra::StartScreen
