/*
 * Turns toolkit press events into tracked clicks and runs the scale animations that go with them.
 * A press sets a flag and starts a per-frame coroutine; EndPress clears the flag, decides whether
 * the release counts, and hands over to PerformClick, which picks the enabled or disabled
 * ButtonImpl and sends the sounds only if Click was not suppressed. The coroutines are not stopped
 * on release: they poll the shared pressed flag and end themselves. Scene objects are held through
 * Ref and fetched again after a wait, because they may be gone by then.
 */
#include "ui/core/Button.h"

#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::UI::GUI {

namespace {

// The lookup happens while the ButtonImpl is built, so the coordinator service must be registered
// before a handler is set without one. Later calls can then use m_coordinator without a null
// check.
std::shared_ptr<UICoordinator> CoordinatorOrDefault(std::shared_ptr<UICoordinator> coordinator) {
    if (coordinator) return coordinator;
    coordinator = ::ServiceLocator<UICoordinator>::Service();
    if (!coordinator) throw Runtime::InvalidOperationException("No UICoordinator is registered.");
    return coordinator;
}

void CheckLayer(const std::shared_ptr<UIInteractionLayer>& layer) {
    if (!layer) throw Runtime::Exception("Layer mustn't be null.");
}

// One step of a press-scale animation: the factor grows by the unscaled frame
// time over the duration (at once for a duration of 0 or less).
float Step(float progress, float duration) {
    // With a duration of 0.12 s and a frame of 0.03 s each step adds 0.25, so the fourth step
    // reaches 1. The cap below keeps a long frame from overshooting the end scale.
    const float step = duration > 0.0f ? Engine::Time::UnscaledDeltaTime() / duration : 1.0f;
    return std::min(1.0f, progress + step);
}

}  // namespace

// ---- ButtonImpl

ButtonImpl::ButtonImpl(std::shared_ptr<UICoordinator> coordinator, std::shared_ptr<UIInteractionLayer> layer,
                       ClickDelegate onClicked)
    : m_onClicked(std::move(onClicked)), m_layer(std::move(layer)) {
    // Checked before the coordinator lookup, so a null layer is reported even when no coordinator
    // is registered.
    CheckLayer(m_layer);
    m_coordinator = CoordinatorOrDefault(std::move(coordinator));
}

ButtonImpl::ButtonImpl(std::shared_ptr<UICoordinator> coordinator, std::shared_ptr<UIInteractionLayer> layer,
                       ClickAsyncDelegate onClickedAsync)
    : m_onClickedAsync(std::move(onClickedAsync)), m_layer(std::move(layer)) {
    CheckLayer(m_layer);
    m_coordinator = CoordinatorOrDefault(std::move(coordinator));
}

void ButtonImpl::SetLayer(std::shared_ptr<UIInteractionLayer> layer) {
    CheckLayer(layer);
    m_layer = std::move(layer);
}

// Passes this object as the sender, so a replaced ButtonImpl counts as a different sender to the
// coordinator.
bool ButtonImpl::ClickIsAllowed() const { return m_coordinator->IsInteractionAllowed(m_layer.get(), this); }

ClickResult ButtonImpl::Click() {
    // Both handlers empty is a setup error and throws, even at a time when the coordinator would
    // refuse the click.
    if (!m_onClicked && !m_onClickedAsync) throw MissingClickCallbackException();
    if (!ClickIsAllowed()) return ClickResult::Suppressed;
    // The handler may drop the button that owns this object.
    std::shared_ptr<ButtonImpl> self = shared_from_this();
    if (m_onClicked) {
        // The handler runs before anything is tracked, so an exception from it leaves no operation
        // on the layer. A null result stands for work that is already done.
        std::shared_ptr<UIOperation> operation = m_onClicked();
        if (!operation) operation = std::make_shared<FinishedOperation>();
        m_coordinator->TrackOperation(*m_layer, std::move(operation));
    } else {
        Utility::Async::AsyncHelper::ExecuteAsync([self] { return self->HandleClickedAsync(); });
    }
    return ClickResult::Clicked;
}

Runtime::Task<void> ButtonImpl::HandleClickedAsync() {
    // Kept in the coroutine frame, so the layer and coordinator stay alive across the await even
    // if the handler drops the button.
    std::shared_ptr<ButtonImpl> self = shared_from_this();
    Runtime::Task<void> task = m_onClickedAsync();
    co_await self->m_coordinator->TrackOperationAsync(self->m_layer, std::move(task));
}

// ---- Button

Button::Button() = default;
Button::~Button() = default;

// The synchronous and asynchronous setters fill the same slot, so the last one called wins. The
// new ButtonImpl is built before the old one is released: if construction throws, the previous
// handler stays in place.
void Button::SetClickDelegate(std::shared_ptr<UIInteractionLayer> layer, ClickDelegate clickDelegate,
                              std::shared_ptr<UICoordinator> coordinator) {
    m_enabledButtonImpl =
        std::make_shared<ButtonImpl>(std::move(coordinator), std::move(layer), std::move(clickDelegate));
}

void Button::SetClickAsyncDelegate(std::shared_ptr<UIInteractionLayer> layer, ClickAsyncDelegate clickAsyncDelegate,
                                   std::shared_ptr<UICoordinator> coordinator) {
    m_enabledButtonImpl =
        std::make_shared<ButtonImpl>(std::move(coordinator), std::move(layer), std::move(clickAsyncDelegate));
}

void Button::SetDisabledClickDelegate(std::shared_ptr<UIInteractionLayer> layer, ClickDelegate clickDelegate,
                                      std::shared_ptr<UICoordinator> coordinator) {
    m_disabledButtonImpl =
        std::make_shared<ButtonImpl>(std::move(coordinator), std::move(layer), std::move(clickDelegate));
}

// Afterwards PerformClick finds no ButtonImpl and returns quietly instead of throwing the
// missing-callback exception.
void Button::ClearClickDelegates() {
    m_enabledButtonImpl.reset();
    m_disabledButtonImpl.reset();
}

// Reaches only handlers that exist now; one set later brings its own layer. Without any handler
// the call does nothing, even for a null layer.
void Button::SetLayer(std::shared_ptr<UIInteractionLayer> layer) {
    if (m_enabledButtonImpl) m_enabledButtonImpl->SetLayer(layer);
    if (m_disabledButtonImpl) m_disabledButtonImpl->SetLayer(layer);
}

void Button::SetEnabled(bool shouldBeEnabled, bool instantAnimation) {
    // Compares with the flag, not with the tween's position: after SetIsEnabled(false),
    // SetEnabled(false) returns here and plays nothing.
    if (m_enabled == shouldBeEnabled) return;
    m_enabled = shouldBeEnabled;
    Engine::PlayTween* tween = m_optionalDisableTween.Get();
    if (tween == nullptr) return;
    // Disabling plays forward, enabling backward.
    if (instantAnimation) {
        tween->PlayInstantly(!shouldBeEnabled);
    } else {
        tween->Play(!shouldBeEnabled);
    }
}

void Button::SetOptionalDisableTween(Engine::PlayTween* tween) { m_optionalDisableTween = tween; }

void Button::SetScrollViewParent(Engine::Widgets::ScrollView* scrollView) { m_scrollParent = scrollView; }

Engine::Collider* Button::Collider() {
    // Looked up on first use and again whenever the stored handle is empty.
    if (m_collider.Get() == nullptr) m_collider = GetComponent<Engine::Collider>();
    return m_collider.Get();
}

void Button::OnPress(bool isPressed) {
    if (isPressed) {
        m_pressed = true;
        m_pressedAndOverButton = true;
        // An inactive button gets no tracking coroutine, but the pressed flag is set all the same,
        // so its release still goes through EndPress.
        if (IsActiveAndEnabled()) StartCoroutine(TrackPress());
        return;
    }
    EndPress();
}

void Button::OnDragEnd() { EndPress(); }

void Button::EndPress() {
    // Release and drag end both lead here. The first clears the flag and the second returns, so
    // one press gives at most one click.
    if (!m_pressed) return;
    m_pressed = false;
    // While a pointer's event is delivered, the object under that pointer (the
    // toolkit hovers nothing with a held mouse button); else the hovered one.
    Engine::Widgets::PointerTouch* touch = Engine::Widgets::EventSystem::CurrentTouch();
    Engine::GameObject* over = touch != nullptr ? touch->current.Get() : Engine::Widgets::EventSystem::HoveredObject();
    m_pressedAndOverButton = over == GameObject();
    Engine::Widgets::ScrollView* scroll = m_scrollParent.Get();
    // The over-button state is already updated at this point; a dragging scroll parent cancels
    // only the click.
    if (scroll != nullptr && scroll->IsDragging()) return;
    if (!m_pressedAndOverButton) return;
    PerformClick();
}

Engine::Routine Button::TrackPress() {
    while (m_pressed) {
        co_yield Engine::WaitForEndOfFrame{};
        // The release may have come during the wait. Without this test the line below would
        // overwrite the result EndPress has stored.
        if (!m_pressed) break;
        m_pressedAndOverButton = Engine::Widgets::EventSystem::IsPressed(GameObject());
    }
}

void Button::PerformClick() {
    // With no provider registered, interaction counts as on.
    if (auto provider = ::ServiceLocator<IUIInteractionProvider>::Service()) {
        if (!provider->IsGUIInteractionOn()) return;
    }
    // A local copy keeps the handler object alive if the click replaces or clears this button's
    // delegates.
    std::shared_ptr<ButtonImpl> impl = m_enabled ? m_enabledButtonImpl : m_disabledButtonImpl;
    if (!impl) return;
    // The handler may destroy this button: what is sent afterwards is read first.
    const ButtonSound sound = m_buttonSound;
    const ButtonSound sweetener = m_buttonSoundSweetener;
    if (impl->Click() == ClickResult::Suppressed) return;
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(ButtonClickedEventArgs{sound});
        events->Send(ButtonClickedEventArgs{sweetener});
    }
}

// ---- AnimatedButton

void AnimatedButton::SetScaleTarget(Engine::Transform* target) {
    m_scaleTarget = target;
    CaptureNormalScale();
}

// Call this while the target is at rest: during a press it would record the shrunken scale as the
// normal one.
void AnimatedButton::CaptureNormalScale() {
    if (Engine::Transform* target = m_scaleTarget.Get()) m_normalScale = target->LocalScale();
}

void AnimatedButton::ResetButton() {
    StopRecorded();
    if (Engine::Transform* target = m_scaleTarget.Get()) target->SetLocalScale(m_normalScale);
}

void AnimatedButton::OnPress(bool isPressed) {
    Button::OnPress(isPressed);
    if (!isPressed) return;
    const std::shared_ptr<ButtonImpl>& impl = EnabledButtonImpl();
    // A press that could not click gives no feedback: neither OnPressed nor the scaling runs.
    if (!impl || !impl->ClickIsAllowed()) return;
    if (!IsEnabled() && m_disableScalingWhenDisabled) return;
    if (OnPressed) OnPressed();
    if (IsActiveAndEnabled()) StartCoroutine(PressScale());
}

// The goal is cleared along with the coroutine; otherwise PressScale would take the stopped
// animation for one still heading there and not start another.
void AnimatedButton::StopRecorded() {
    if (m_scaleAnimation) StopCoroutine(m_scaleAnimation);
    m_scaleAnimation = {};
    m_scaleGoal.reset();
}

Engine::Routine AnimatedButton::PressScale() {
    for (;;) {
        Engine::Transform* target = m_scaleTarget.Get();
        if (!Pressed()) {
            if (OnReleased) OnReleased();
            // The shrinking animation must end before the return starts, or both would write the
            // same transform each frame.
            StopRecorded();
            if (target != nullptr) StartCoroutine(ScaleTo(m_normalScale));
            co_return;
        }
        const Engine::Vector3 wanted = PressedAndOverButton() ? m_onPressedScale : m_normalScale;
        // A running animation towards the same scale is left to finish.
        const bool heading = m_scaleGoal && (*m_scaleGoal - wanted).SqrMagnitude() < 1e-10f;
        // The tolerance is a squared distance, so scales within 0.00001 count as equal. Going from
        // 1 to 0.9 on three axes gives 0.03 and starts an animation.
        if (target != nullptr && !heading && (target->LocalScale() - wanted).SqrMagnitude() >= 1e-10f) {
            StopRecorded();
            m_scaleGoal = wanted;
            m_scaleAnimation = StartCoroutine(ScaleTo(wanted));
        }
        co_yield Engine::WaitForEndOfFrame{};
    }
}

// Starts from the current scale, so an interrupted animation turns back without a jump. The first
// step is applied before the first yield; a duration of 0 therefore reaches the end at once.
Engine::Routine AnimatedButton::ScaleTo(Engine::Vector3 end) {
    Engine::Transform* target = m_scaleTarget.Get();
    if (target == nullptr) co_return;
    const Engine::Vector3 start = target->LocalScale();
    float progress = 0.0f;
    for (;;) {
        progress = Step(progress, m_scaleDuration);
        if (Engine::Transform* t = m_scaleTarget.Get()) t->SetLocalScale(Engine::Vector3::Lerp(start, end, progress));
        co_yield Engine::WaitForEndOfFrame{};
        if (progress >= 1.0f) co_return;
    }
}

void AnimatedButtonExtensions::DisableTweenScaleWhenPressed(AnimatedButton& button) {
    Engine::ScaleTween* tween = button.GetComponentInChildren<Engine::ScaleTween>(true);
    if (tween == nullptr) return;
    Engine::Ref<Engine::ScaleTween> handle(tween);
    // Earlier callbacks are wrapped and still run first. Assigning OnPressed or OnReleased after
    // this call discards the wrapper and with it the tween switching.
    auto pressed = std::move(button.OnPressed);
    button.OnPressed = [pressed, handle] {
        if (pressed) pressed();
        if (Engine::ScaleTween* t = handle.Get()) t->SetEnabled(false);
    };
    auto released = std::move(button.OnReleased);
    button.OnReleased = [released, handle] {
        if (released) released();
        if (Engine::ScaleTween* t = handle.Get()) t->SetEnabled(true);
    };
}

// ---- UrlButton

void UrlButton::Init(std::shared_ptr<UIInteractionLayer> layer) {
    SetClickDelegate(std::move(layer), [this] { return OnButtonClicked(); });
}

void UrlButton::SetLink(std::string linkText, std::string url) {
    if (Engine::Widgets::Label* label = m_text.Get()) label->SetText(std::move(linkText));
    m_Url = std::move(url);
}

std::shared_ptr<UIOperation> UrlButton::OnButtonClicked() {
    // A repeated click gets a finished operation, so it still counts as carried out and plays its
    // sound, but starts no second wait.
    if (m_urlRequestInProgress) return std::make_shared<FinishedOperation>();
    m_urlRequestInProgress = true;
    auto operation = std::make_shared<AsyncOperation>();
    // Stored before the coroutine starts, so OnDisable can finish the operation if the wait is cut
    // short.
    m_pending = operation;
    StartCoroutine(LeaveApp(operation));
    return operation;
}

Engine::Routine UrlButton::LeaveApp(std::shared_ptr<AsyncOperation> operation) {
    // Cuts the delay to whole milliseconds: 0.15 s becomes 150 and then 0.15 again, while 0.0004 s
    // becomes 0.
    const int32_t milliseconds = static_cast<int32_t>(m_delayBeforeLeavingApp * SECOND_TO_MILLISECONDS);
    co_yield Engine::WaitForSecondsRealtime(static_cast<float>(milliseconds) / SECOND_TO_MILLISECONDS);
    m_userHaveLeftApp = true;
    // Cleared before finishing, so a later OnDisable does not finish the operation again. The
    // in-progress flag stays set until the application regains focus.
    m_pending.reset();
    operation->MarkAsFinished();
    Engine::Application::OpenURL(m_Url);
}

void UrlButton::OnApplicationFocus(bool focused) {
    if (!focused) return;
    m_userHaveLeftApp = false;
    m_urlRequestInProgress = false;
}

void UrlButton::OnDisable() {
    // The wait stops with the object: its layer must not stay blocked.
    if (std::shared_ptr<AsyncOperation> pending = std::move(m_pending)) {
        // Without this reset, clicks after the object is enabled again would be ignored until the
        // next focus event.
        m_urlRequestInProgress = false;
        pending->MarkAsFinished();
    }
}

// ---- GUIButtonScale

void GUIButtonScale::OnPress(bool isPressed) {
    m_pressed = isPressed;
    if (isPressed && m_enabled && IsActiveAndEnabled()) StartCoroutine(WhilePressed());
}

void GUIButtonScale::OnDragEnd() { m_pressed = false; }

void GUIButtonScale::ScaleValues(float extraScale) {
    m_extraScale = extraScale;
    // The factor multiplies the pressed scale too: with 2, the target rests at 2 and is pressed to
    // 2.2 by default.
    if (Engine::Transform* target = m_scaleTarget.Get()) target->SetLocalScale(Engine::Vector3::One() * extraScale);
}

void GUIButtonScale::SetEnabled(bool shouldBeEnabled) {
    m_enabled = shouldBeEnabled;
    // Ends a running WhilePressed, which then returns the target to its resting scale.
    if (!shouldBeEnabled) m_pressed = false;
}

Engine::Routine GUIButtonScale::WhilePressed() {
    // Starts as true to match the pressed scale applied next, so the loop animates only once the
    // pointer has left.
    m_hovering = true;
    co_yield ScaleTo(m_onPressedScale * m_extraScale);
    co_yield nullptr;
    for (;;) {
        if (auto provider = ::ServiceLocator<IUIInteractionProvider>::Service()) {
            // Interaction being switched off ends the press just as a release does.
            if (!provider->IsGUIInteractionOn()) m_pressed = false;
        }
        if (!m_pressed) break;
        const bool hovering = Engine::Widgets::EventSystem::HoveredObject() == GameObject();
        if (hovering != m_hovering) {
            m_hovering = hovering;
            co_yield ScaleTo((hovering ? m_onPressedScale : Engine::Vector3::One()) * m_extraScale);
        }
        co_yield nullptr;
    }
    co_yield ScaleTo(Engine::Vector3::One() * m_extraScale);
}

Engine::Routine GUIButtonScale::ScaleTo(Engine::Vector3 end) {
    Engine::Transform* target = m_scaleTarget.Get();
    if (target == nullptr) co_return;
    const Engine::Vector3 start = target->LocalScale();
    float progress = 0.0f;
    for (;;) {
        progress = Step(progress, m_scaleDuration);
        if (Engine::Transform* t = m_scaleTarget.Get()) t->SetLocalScale(Engine::Vector3::Lerp(start, end, progress));
        co_yield nullptr;
        if (progress >= 1.0f) co_return;
    }
}

}  // namespace Brask::Tezra::UI::GUI
