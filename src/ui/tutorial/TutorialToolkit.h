#pragma once
// The overlay through which guided tutorials talk to the player: it dims the screen around one
// panel or widget, or lifts one object above a darkening layer; shows a pointing hand; lets the
// advisor speak; and restricts the clickable UI to the buttons the player is meant to press,
// waiting until one of them starts an operation or the screen is tapped.
//
// The toolkit owns what it takes: its interaction lock, highlight and focused object go back when
// it is disposed or destroyed (while the application's root exists). A new wait for input first
// answers the unanswered one with false; the toolkit's end answers a pending one with false.
//
// Its parts come from its template (UI/Tutorials/TutorialToolkit, mapped in the UI configuration);
// their types are complete here because every component that adds a toolkit wires and copies them.
//
// Main thread only; waits are frame routines, run as tasks on the toolkit itself.

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/shell/TutorialPointer.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::UI {

class UICoordinator;

namespace Tutorial {

using Side = GUIAdvisorCharacter::Side;

// A lit area: its centre and size.
struct HighlightRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class ITutorialToolkit {
public:
    static constexpr float DEFAULT_PADDING = 15.0f;
    static constexpr float INFINITE_PERIOD = std::numeric_limits<float>::infinity();

    virtual ~ITutorialToolkit() = default;
    virtual void UnlockInteraction() = 0;
    virtual void LockInteraction() = 0;
    virtual void ShowPointer(Engine::Transform* target, float pointerRotation = 0.0f) = 0;
    virtual void HidePointer() = 0;
    virtual void ShowMessage(const std::string& localizedText, Side side = Side::Right,
                             float period = INFINITE_PERIOD) = 0;
    virtual void HideMessage() = 0;
    virtual Engine::Routine WaitForScreenTap(float timeoutInSeconds = 0.0f) = 0;
    virtual Runtime::Task<bool> WaitForInputAsync(std::vector<GUI::Button*> buttons) = 0;
    virtual Runtime::Task<bool> WaitForScreenTapAsync(float timeoutInSeconds = 0.0f) = 0;
    virtual Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Panel* panel,
                                                                 float paddingLeft = DEFAULT_PADDING,
                                                                 float paddingTop = DEFAULT_PADDING,
                                                                 float paddingRight = DEFAULT_PADDING,
                                                                 float paddingBottom = DEFAULT_PADDING) = 0;
    virtual Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Widget* widget,
                                                                 float paddingLeft = DEFAULT_PADDING,
                                                                 float paddingTop = DEFAULT_PADDING,
                                                                 float paddingRight = DEFAULT_PADDING,
                                                                 float paddingBottom = DEFAULT_PADDING) = 0;
    virtual Runtime::Task<bool> StopHighlightAndDimmingAsync() = 0;
    virtual Runtime::Task<bool> FocusOnTransformAsync(Engine::Transform* t, float fadeInEndValue) = 0;
    virtual void ResetFocusedTransform() = 0;
    virtual Runtime::Task<bool> FadeInDarkenatorAsync(float fadeInEndValue) = 0;
    virtual Runtime::Task<bool> FadeOutDarkenatorAsync() = 0;
    virtual Runtime::Task<bool> ShowMessageAndWait(const std::string& localizedText, Side side) = 0;
    virtual void ShowPointer(Engine::Transform* target, float pointerRotation, Engine::Vector3 scale) = 0;
    virtual Runtime::Task<bool> HighlightAndDimLightsAroundWorldSpaceAsync(Engine::Widgets::Panel* panel) = 0;
};

class TutorialToolkit : public ::KXBehaviour, public ITutorialToolkit {
public:
    static constexpr float DEFAULT_DARKNESS = 0.8f;
    static constexpr float DARKENATOR_FADE_SECONDS = 0.2f;
    static constexpr const char* ADVISOR_CHARACTER = "DarEzid";

    // The parts of the toolkit's template.
    struct Parts {
        Engine::Widgets::Widget* highlightCenterRect = nullptr;
        ::Brask::Tezra::StartScreen::TutorialPointer* pointer = nullptr;
        Engine::GameObject* highlightGroup = nullptr;
        Engine::Tweener* highlightTweenAlpha = nullptr;
        Engine::Widgets::Panel* dimPanel = nullptr;
        Engine::Widgets::Panel* darkenator = nullptr;
        Engine::Widgets::Widget* darkenatorWidget = nullptr;
    };

    // Made from its configured template under the UI root (at the scene root when there is none).
    static TutorialToolkit* Create();

    // The template's parts, wired when the template is built.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_highlightCenterRect", s.m_highlightCenterRect);
        v("m_pointer", s.m_pointer);
        v("m_highlightGroup", s.m_highlightGroup);
        v("m_highlightTweenAlpha", s.m_highlightTweenAlpha);
        v("dimPanel", s.m_dimPanel);
        v("m_darkenator", s.m_darkenator);
        v("m_darkenatorWidget", s.m_darkenatorWidget);
    }

    // Wires the parts by hand (a template that does not name them); the pointer is initialised
    // (hidden) and the highlight group deactivated, as at creation.
    void Wire(const Parts& parts);
    // The coordinator whose interaction it locks (the UI core's by default) and the advisor that
    // speaks (the UI core's by default).
    void SetCoordinator(std::shared_ptr<UICoordinator> coordinator) { m_coordinator = std::move(coordinator); }
    void SetAdvisor(GUIAdvisorCharacter* advisor) { m_advisor = Engine::Ref<GUIAdvisorCharacter>(advisor); }

    // Sets the darkness to 0, gives the focused object back and destroys the toolkit's object.
    void Dispose();
    Engine::Routine DisposeAfterTween();

    void UnlockInteraction() override;
    void LockInteraction() override;
    // Locks interaction to the buttons; true once any UI operation starts (everything then stays
    // locked). A second wait first answers this one with false.
    Runtime::Task<bool> WaitForInput(std::vector<GUI::Button*> buttons);
    Runtime::Task<bool> WaitForInputAsync(std::vector<GUI::Button*> buttons) override;
    // Ends on input activity, or after the timeout in unscaled seconds (0: no limit).
    Engine::Routine WaitForInputRoutine(float timeoutInSeconds = 0.0f);
    // Ends when the primary pointer has been pressed and released (a press held at the start counts),
    // or after the timeout in unscaled seconds (0: no limit).
    Engine::Routine WaitForScreenTap(float timeoutInSeconds = 0.0f) override;
    Runtime::Task<bool> WaitForScreenTapAsync(float timeoutInSeconds = 0.0f) override;

    // `position` is in the overlay's units from its centre (the UI root's: the screen's centre).
    void ShowPointer(Engine::Vector2 position, float pointerRotation = 0.0f);
    void ShowPointer(Engine::Transform* target, float pointerRotation = 0.0f) override;
    void ShowPointer(Engine::Transform* target, float pointerRotation, Engine::Vector3 scale) override;
    void HidePointer() override;

    void ShowMessage(const std::string& localizedText, Side side = Side::Right,
                     float period = INFINITE_PERIOD) override;
    void ShowMessage(const std::string& localizedText, Engine::Vector3 bubbleOffset, Side side = Side::Right);
    void HideMessage() override;
    Runtime::Task<bool> ShowMessageAndWait(const std::string& localizedText, Side side) override;

    static HighlightRect AreaAround(Engine::Widgets::Panel* panel, float paddingLeft, float paddingTop,
                                    float paddingRight, float paddingBottom);
    static HighlightRect AreaAround(Engine::Widgets::Widget* widget, float paddingLeft, float paddingTop,
                                    float paddingRight, float paddingBottom);
    Engine::Routine HighlightAndDimLightsAround(HighlightRect rect);
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Panel* panel,
                                                         float paddingLeft = DEFAULT_PADDING,
                                                         float paddingTop = DEFAULT_PADDING,
                                                         float paddingRight = DEFAULT_PADDING,
                                                         float paddingBottom = DEFAULT_PADDING) override;
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Widget* widget,
                                                         float paddingLeft = DEFAULT_PADDING,
                                                         float paddingTop = DEFAULT_PADDING,
                                                         float paddingRight = DEFAULT_PADDING,
                                                         float paddingBottom = DEFAULT_PADDING) override;
    Runtime::Task<bool> HighlightAndDimLightsAroundWorldSpaceAsync(Engine::Widgets::Panel* panel) override;
    Engine::Routine StopHighlightAndDimming();
    Runtime::Task<bool> StopHighlightAndDimmingAsync() override;
    void ActivateDimPanel(bool activate);

    // Starts a fade of the darkness to `fadeInEndValue` (forward) or 0; resumes on the next frame
    // while the fade runs on.
    Engine::Routine FadeDarkenatorSprite(bool forward, float fadeInEndValue = DEFAULT_DARKNESS);
    Engine::Routine FadeInDarkenator(float fadeInEndValue = DEFAULT_DARKNESS);
    Runtime::Task<bool> FadeInDarkenatorAsync(float fadeInEndValue) override;
    // Starts the fade to 0, then hands the focused object back while the darkness still fades.
    Engine::Routine FadeOutDarkenator();
    Runtime::Task<bool> FadeOutDarkenatorAsync() override;
    void ShowDarkenator();
    void HideDarkenator();
    void SetDarkenatorRenderQueue(int32_t renderQueue);

    // Nothing while an object is focused; else after one frame lifts t under the darkening layer
    // (keeping its world placement) and fades the darkness in.
    Engine::Routine FocusOnTransform(Engine::Transform* t, float fadeInEndValue = DEFAULT_DARKNESS);
    Runtime::Task<bool> FocusOnTransformAsync(Engine::Transform* t, float fadeInEndValue) override;
    void ResetFocusedTransform() override;
    Engine::Transform* FocusedTransform() const { return m_focusedTransform.Get(); }

    struct WaitState;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<UICoordinator> Coordinator() const;
    GUIAdvisorCharacter* Advisor() const;
    Runtime::Task<bool> RunAsTask(Engine::Routine routine);
    void EndWait(bool result);
    void SetDarkness(float alpha);
    static void TellWidgetsParentChanged(Engine::Transform* root);

    Engine::Ref<Engine::Widgets::Widget> m_highlightCenterRect;
    Engine::Ref<::Brask::Tezra::StartScreen::TutorialPointer> m_pointer;
    Engine::Ref<Engine::GameObject> m_highlightGroup;
    Engine::Ref<Engine::Tweener> m_highlightTweenAlpha;
    Engine::Ref<Engine::Widgets::Panel> m_dimPanel;
    Engine::Ref<Engine::Widgets::Panel> m_darkenator;
    Engine::Ref<Engine::Widgets::Widget> m_darkenatorWidget;
    std::shared_ptr<WaitState> m_wait;
    Engine::Ref<Engine::Transform> m_focusedTransformOriginalParent;
    Engine::Ref<Engine::Transform> m_focusedTransform;
    std::shared_ptr<UICoordinator> m_coordinator;
    Engine::Ref<GUIAdvisorCharacter> m_advisor;
};

}  // namespace Tutorial
}  // namespace Brask::Tezra::UI
