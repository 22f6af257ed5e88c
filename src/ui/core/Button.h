#pragma once
// Buttons: the clickable component of nearly every screen. The widget
// toolkit reports press, release and drag end; a completed press becomes a
// click only when the pointer is still over the button, no scroll parent is
// dragging, and the UI coordinator allows input on the button's layer. The
// click is carried out by a ButtonImpl, which holds the handler, the layer and
// the coordinator and is itself the sender the coordinator's lock compares.
// After every click that was carried out the button announces its sound, then
// its sweetener, as ButtonClickedEventArgs on the event bus.
//
// AnimatedButton scales a target down while pressed and back on release;
// UrlButton opens a web link a moment after its click; GUIButtonScale is the
// older stand-alone press-scale component.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/PointerHandler.h"
#include "runtime/Enum.h"
#include "ui/core/UICoordinator.h"

#include "engine/tween/PlayTween.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"

namespace Brask::Tezra::UI::GUI {

enum class ButtonSound : int32_t {
    Silent = 0,
    DefaultClick = 1,
    BackClick = 2,
    Unused = 3,
    AlsoUnused = 4,
    SpendGem = 5,
    MapNodeClick = 6,
    DsCSweetener = 7,
};
TEZRA_ENUM(ButtonSound, Silent, DefaultClick, BackClick, Unused, AlsoUnused, SpendGem, MapNodeClick, DsCSweetener)

// Sent after a click, once for the sound and once for the sweetener.
struct ButtonClickedEventArgs {
    const ButtonSound buttonSound;
};

// The audio layer hears it (a locked-button sound); no button sends it.
struct DisabledButtonClickedEventArgs {
    ButtonSound buttonSound = ButtonSound::Silent;
};

class ButtonImpl : public std::enable_shared_from_this<ButtonImpl> {
public:
    // A null coordinator means the application's one (ServiceLocator); a null
    // layer fails with "Layer mustn't be null.".
    ButtonImpl(std::shared_ptr<UICoordinator> coordinator, std::shared_ptr<UIInteractionLayer> layer,
               ClickDelegate onClicked);
    ButtonImpl(std::shared_ptr<UICoordinator> coordinator, std::shared_ptr<UIInteractionLayer> layer,
               ClickAsyncDelegate onClickedAsync);

    // Suppressed (nothing run) when the coordinator refuses; otherwise runs the
    // handler, has its operation tracked on the layer and answers Clicked. An
    // asynchronous handler is started without waiting; its failure goes to the
    // unhandled-task report.
    ClickResult Click();
    bool ClickIsAllowed() const;
    Runtime::Task<void> HandleClickedAsync();

    const std::shared_ptr<UIInteractionLayer>& Layer() const noexcept { return m_layer; }
    void SetLayer(std::shared_ptr<UIInteractionLayer> layer);
    const std::shared_ptr<UICoordinator>& Coordinator() const noexcept { return m_coordinator; }

private:
    ClickDelegate m_onClicked;
    ClickAsyncDelegate m_onClickedAsync;
    std::shared_ptr<UICoordinator> m_coordinator;
    std::shared_ptr<UIInteractionLayer> m_layer;
};

class Button : public KXBehaviour, public Engine::Widgets::PointerHandler {
public:
    Button();
    ~Button() override;

    // Replace the handler used while enabled (or, for the disabled one, while
    // disabled); a null coordinator means the application's one.
    void SetClickDelegate(std::shared_ptr<UIInteractionLayer> layer, ClickDelegate clickDelegate,
                          std::shared_ptr<UICoordinator> coordinator = nullptr);
    void SetClickAsyncDelegate(std::shared_ptr<UIInteractionLayer> layer, ClickAsyncDelegate clickAsyncDelegate,
                               std::shared_ptr<UICoordinator> coordinator = nullptr);
    void SetDisabledClickDelegate(std::shared_ptr<UIInteractionLayer> layer, ClickDelegate clickDelegate,
                                  std::shared_ptr<UICoordinator> coordinator = nullptr);
    void ClearClickDelegates();
    // Moves the existing handlers to another layer.
    void SetLayer(std::shared_ptr<UIInteractionLayer> layer);

    // Plays the optional disable tween forward when disabled and backward when
    // enabled; instantly, it jumps to where that play would end. An unchanged
    // flag changes nothing.
    void SetEnabled(bool shouldBeEnabled, bool instantAnimation = false);
    bool IsEnabled() const noexcept { return m_enabled; }
    // The flag alone, without the tween.
    void SetIsEnabled(bool enabled) noexcept { m_enabled = enabled; }
    // The scroll view a drag on the button scrolls (a button in a list).
    void SetScrollParent(Engine::Widgets::ScrollView* scrollView) {
        m_scrollParent = Engine::Ref<Engine::Widgets::ScrollView>(scrollView);
    }

    // A drag of that scroll view cancels the click of a press.
    void SetScrollViewParent(Engine::Widgets::ScrollView* scrollView);
    // A click as if released over the button.
    void PerformClick();

    Engine::Collider* Collider();
    int32_t ID() const noexcept { return m_id; }
    void SetID(int32_t id) noexcept { m_id = id; }
    const std::shared_ptr<ButtonImpl>& EnabledButtonImpl() const noexcept { return m_enabledButtonImpl; }
    const std::shared_ptr<ButtonImpl>& DisabledButtonImpl() const noexcept { return m_disabledButtonImpl; }

    ButtonSound Sound() const noexcept { return m_buttonSound; }
    void SetSound(ButtonSound sound) noexcept { m_buttonSound = sound; }
    ButtonSound SoundSweetener() const noexcept { return m_buttonSoundSweetener; }
    void SetSoundSweetener(ButtonSound sound) noexcept { m_buttonSoundSweetener = sound; }
    Engine::PlayTween* OptionalDisableTween() const { return m_optionalDisableTween.Get(); }
    void SetOptionalDisableTween(Engine::PlayTween* tween);

    // Toolkit input.
    void OnPress(bool isPressed) override;
    void OnDragEnd() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_buttonSound", s.m_buttonSound);
        v("m_buttonSoundSweetener", s.m_buttonSoundSweetener);
        v("m_optionalDisableTween", s.m_optionalDisableTween);
        v("m_scrollParent", s.m_scrollParent);
    }

protected:
    bool Pressed() const noexcept { return m_pressed; }
    bool PressedAndOverButton() const noexcept { return m_pressedAndOverButton; }

private:
    void EndPress();
    Engine::Routine TrackPress();

    ButtonSound m_buttonSound = ButtonSound::DefaultClick;
    ButtonSound m_buttonSoundSweetener = ButtonSound::Silent;
    Engine::Ref<Engine::PlayTween> m_optionalDisableTween;
    Engine::Ref<Engine::Collider> m_collider;
    int32_t m_id = 0;
    bool m_enabled = true;
    bool m_pressed = false;
    bool m_pressedAndOverButton = false;
    std::shared_ptr<ButtonImpl> m_enabledButtonImpl;
    std::shared_ptr<ButtonImpl> m_disabledButtonImpl;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollParent;
};

class AnimatedButton : public Button {
public:
    Engine::Transform* ScaleTarget() const { return m_scaleTarget.Get(); }
    // Also takes the target's current scale as the normal one.
    void SetScaleTarget(Engine::Transform* target);
    void CaptureNormalScale();
    void SetPressedScale(Engine::Vector3 scale) noexcept { m_onPressedScale = scale; }
    void SetScaleDuration(float seconds) noexcept { m_scaleDuration = seconds; }
    void SetDisableScalingWhenDisabled(bool disable) noexcept { m_disableScalingWhenDisabled = disable; }
    // Back to the normal scale at once (a list reusing an item).
    void ResetButton();

    std::function<void()> OnPressed;
    std::function<void()> OnReleased;

    void OnPress(bool isPressed) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Button::SceneFields(v, s);
        v("m_scaleTarget", s.m_scaleTarget);
        v("m_onPressedScale", s.m_onPressedScale);
        v("m_scaleDuration", s.m_scaleDuration);
        v("m_disableScalingWhenDisabled", s.m_disableScalingWhenDisabled);
        v("m_normalScale", s.m_normalScale);
    }

private:
    Engine::Routine PressScale();
    Engine::Routine ScaleTo(Engine::Vector3 end);
    void StopRecorded();

    Engine::Ref<Engine::Transform> m_scaleTarget;
    Engine::Vector3 m_onPressedScale{0.9f, 0.9f, 0.9f};
    float m_scaleDuration = 0.12f;
    bool m_disableScalingWhenDisabled = false;
    Engine::Coroutine m_scaleAnimation;
    std::optional<Engine::Vector3> m_scaleGoal;
    Engine::Vector3 m_normalScale{1.0f, 1.0f, 1.0f};
};

class AnimatedButtonExtensions {
public:
    AnimatedButtonExtensions() = delete;
    // A toolkit scale tween on the button's object or below it is switched off
    // while the button is held; nothing changes without one.
    static void DisableTweenScaleWhenPressed(AnimatedButton& button);
};

// Opens its link in the system browser a moment after a click. The click's
// operation keeps the layer blocked until the link is asked for; a second
// click before the player has come back to the game opens nothing.
class UrlButton : public AnimatedButton {
public:
    static constexpr int32_t SECOND_TO_MILLISECONDS = 1000;

    void Init(std::shared_ptr<UIInteractionLayer> layer);
    void SetLink(std::string linkText, std::string url);
    const std::string& Url() const noexcept { return m_Url; }
    void SetDelayBeforeLeavingApp(float seconds) noexcept { m_delayBeforeLeavingApp = seconds; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        AnimatedButton::SceneFields(v, s);
        v("m_text", s.m_text);
        v("m_Url", s.m_Url);
        v("m_delayBeforeLeavingApp", s.m_delayBeforeLeavingApp);
    }

protected:
    void OnApplicationFocus(bool focused) override;
    void OnDisable() override;

private:
    std::shared_ptr<UIOperation> OnButtonClicked();
    Engine::Routine LeaveApp(std::shared_ptr<AsyncOperation> operation);

    Engine::Ref<Engine::Widgets::Label> m_text;
    std::string m_Url;
    float m_delayBeforeLeavingApp = 0.15f;
    bool m_userHaveLeftApp = false;
    bool m_urlRequestInProgress = false;
    std::shared_ptr<AsyncOperation> m_pending;
};

// The older press-scale component: grows its target while pressed and
// hovered, shrinks it back when the press ends or leaves.
class GUIButtonScale : public KXBehaviour, public Engine::Widgets::PointerHandler {
public:
    Engine::Transform* ScaleTarget() const { return m_scaleTarget.Get(); }
    void SetScaleTarget(Engine::Transform* target) { m_scaleTarget = target; }
    void SetPressedScale(Engine::Vector3 scale) noexcept { m_onPressedScale = scale; }
    void SetScaleDuration(float seconds) noexcept { m_scaleDuration = seconds; }

    void OnPress(bool isPressed) override;
    void OnDragEnd() override;
    // Stores the factor and applies (1, 1, 1) times it at once.
    void ScaleValues(float extraScale);
    void SetEnabled(bool shouldBeEnabled);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scaleTarget", s.m_scaleTarget);
        v("m_onPressedScale", s.m_onPressedScale);
        v("m_scaleDuration", s.m_scaleDuration);
    }

private:
    Engine::Routine WhilePressed();
    Engine::Routine ScaleTo(Engine::Vector3 end);

    Engine::Ref<Engine::Transform> m_scaleTarget;
    Engine::Vector3 m_onPressedScale{1.1f, 1.1f, 1.1f};
    float m_scaleDuration = 0.12f;
    bool m_pressed = false;
    bool m_hovering = false;
    float m_extraScale = 1.0f;
    bool m_enabled = true;
};

}  // namespace Brask::Tezra::UI::GUI
