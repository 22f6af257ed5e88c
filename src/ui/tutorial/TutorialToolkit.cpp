/*
 * Runs a tutorial overlay whose timed steps are frame routines; the Async methods start these on
 * this object through RunAsTask, or report a failure as a failed task. Two pieces of state tie the
 * methods together: m_wait, the one open wait for a button, and m_focusedTransform with its
 * original parent, the one object moved under the darkening layer. The methods that end such a
 * state clear it, so they can be called again without harm. Template parts are tested before use,
 * and a missing part turns its step into nothing. The coordinator and advisor are looked up at
 * each call unless they were set by hand.
 */
#include "ui/tutorial/TutorialToolkit.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Input.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/ports/game/GameServices.h"
#include "ui/ports/shell/TutorialPointer.h"
#include "ui/widgets/Helpers.h"

namespace Brask::Tezra::UI::Tutorial {

// One wait for a button: its task and whether its handler still listens.
struct TutorialToolkit::WaitState {
    // Answered by the handler in WaitForInput with true or by EndWait with the given result; both
    // empty m_wait first, so only one of them gets to answer.
    Runtime::TaskCompletionSource<bool> completion;
    // Weak, so that an open wait does not keep the coordinator alive; if the coordinator is gone
    // there is no handler list left to clean.
    std::weak_ptr<UICoordinator> coordinator;
};

namespace {

// The handler a wait puts on the coordinator; found again by its state to be taken off.
struct OperationStartedHandler {
    // Serves only as an identity for RemoveHandler to compare and is not dereferenced.
    TutorialToolkit::WaitState* state;
    std::function<void()> onStarted;
    void operator()() const { onStarted(); }
};

// target() yields null for a listener of another type, so the listeners of other code stay in the
// list. Erasing a handler also destroys its captures.
void RemoveHandler(UICoordinator& coordinator, const void* state) {
    std::erase_if(coordinator.OperationStarted, [state](const std::function<void()>& listener) {
        const auto* handler = listener.target<OperationStartedHandler>();
        return handler != nullptr && handler->state == state;
    });
}

// With several fingers down this stays true until the last one lifts.
bool PrimaryPointerDown() { return Engine::Input::GetMouseButton(0) || Engine::Input::TouchCount() > 0; }

}  // namespace

// ---- creation and end ----

TutorialToolkit* TutorialToolkit::Create() {
    // Under the UI root its sizes are the root's units and its panels draw through the UI camera;
    // at the scene root (scale 1) a hand of 96 would cover the screen many times over.
    auto core = ::ServiceLocator<UICore>::Service();
    return UI::Create<TutorialToolkit>(core ? core->UIRoot() : nullptr);
}

// Awake comes last because it acts on the parts just stored. If it already ran while they were
// empty, it did nothing then, so this call does the real setup. A null part leaves its reference
// empty and its features idle.
void TutorialToolkit::Wire(const Parts& parts) {
    m_highlightCenterRect = Engine::Ref<Engine::Widgets::Widget>(parts.highlightCenterRect);
    m_pointer = Engine::Ref<StartScreen::TutorialPointer>(parts.pointer);
    m_highlightGroup = Engine::Ref<Engine::GameObject>(parts.highlightGroup);
    m_highlightTweenAlpha = Engine::Ref<Engine::Tweener>(parts.highlightTweenAlpha);
    m_dimPanel = Engine::Ref<Engine::Widgets::Panel>(parts.dimPanel);
    m_darkenator = Engine::Ref<Engine::Widgets::Panel>(parts.darkenator);
    m_darkenatorWidget = Engine::Ref<Engine::Widgets::Widget>(parts.darkenatorWidget);
    Awake();
}

void TutorialToolkit::Awake() {
    if (m_pointer) m_pointer->Initialize();
    if (m_highlightGroup) m_highlightGroup->SetActive(false);
}

// The focused object must leave the darkening layer before Destroy, or it would be destroyed with
// it. The open wait and the interaction lock are not handled here but in OnDestroy.
void TutorialToolkit::Dispose() {
    SetDarkness(0.0f);
    ResetFocusedTransform();
    Engine::Object::Destroy(GameObject());
}

// The inner routine ends one frame after it starts the fade, so Dispose follows then and does not
// wait for DARKENATOR_FADE_SECONDS.
Engine::Routine TutorialToolkit::DisposeAfterTween() {
    co_yield FadeDarkenatorSprite(false);
    Dispose();
}

void TutorialToolkit::OnDestroy() {
    // Stands before the check for the game instance so that whoever awaits the wait gets an answer
    // even when the application is closing. It also takes off the handler, which holds a plain
    // pointer to this toolkit.
    EndWait(false);
    if (!GameStates::HasExistingGameInstance()) return;
    // The focused object lives under the darkening layer: back to its parent before it goes with us.
    ResetFocusedTransform();
    // Resets the filter whether or not this toolkit set it, so a lock made through the same
    // coordinator by other code is lifted too.
    if (auto coordinator = Coordinator()) coordinator->ResetInteractionFilter();
}

// A coordinator set by hand wins over the registered one. The result can be null, so each caller
// tests it.
std::shared_ptr<UICoordinator> TutorialToolkit::Coordinator() const {
    if (m_coordinator) return m_coordinator;
    return ::ServiceLocator<UICoordinator>::Service();
}

GUIAdvisorCharacter* TutorialToolkit::Advisor() const {
    if (m_advisor) return m_advisor.Get();
    auto core = ::ServiceLocator<UICore>::Service();
    return core ? core->Advisor() : nullptr;
}

Runtime::Task<bool> TutorialToolkit::RunAsTask(Engine::Routine routine) {
    // The routine is moved to shared ownership so that it can outlive this call while it runs over
    // later frames.
    return RoutineHelper::RunRoutineAsTask(this, std::make_shared<Engine::Routine>(std::move(routine)));
}

// ---- interaction ----

void TutorialToolkit::LockInteraction() {
    // An empty list allows no button at all.
    if (auto coordinator = Coordinator()) coordinator->LockInteraction({});
}

void TutorialToolkit::UnlockInteraction() {
    if (auto coordinator = Coordinator()) coordinator->ResetInteractionFilter();
}

// m_wait is emptied before the answer goes out, so code resumed by TrySetResult finds no open wait
// and can start a new one. The interaction filter is left as it is; callers that want it lifted do
// so themselves.
void TutorialToolkit::EndWait(bool result) {
    auto wait = std::exchange(m_wait, nullptr);
    if (!wait) return;
    if (auto coordinator = wait->coordinator.lock()) RemoveHandler(*coordinator, wait.get());
    wait->completion.TrySetResult(result);
}

Runtime::Task<bool> TutorialToolkit::WaitForInput(std::vector<GUI::Button*> buttons) {
    // Comes before the coordinator check, so the earlier wait is answered with false even if this
    // call then throws.
    EndWait(false);
    auto coordinator = Coordinator();
    if (!coordinator) throw Runtime::InvalidOperationException("There is no UI coordinator to lock.");
    auto wait = std::make_shared<WaitState>();
    wait->coordinator = coordinator;
    m_wait = wait;
    // The handler holds the wait weakly; once this method returns, m_wait is the toolkit's only
    // owning reference to it.
    std::weak_ptr<WaitState> weakWait = wait;
    coordinator->OperationStarted.push_back(OperationStartedHandler{wait.get(), [this, weakWait] {
                                                                        auto started = weakWait.lock();
                                                                        // A handler whose wait has ended or been replaced
                                                                        // does nothing, so an old wait can't answer for a
                                                                        // newer one.
                                                                        if (!started || m_wait != started) return;
                                                                        m_wait = nullptr;
                                                                        if (auto owner = started->coordinator.lock()) {
                                                                            // Removal destroys this handler's captures, so the
                                                                            // lines after it use only the locals owner and
                                                                            // started.
                                                                            RemoveHandler(*owner, started.get());
                                                                            // Shuts out the allowed buttons too, so no second
                                                                            // press gets through until UnlockInteraction or a
                                                                            // new wait.
                                                                            owner->LockInteraction({});
                                                                        }
                                                                        started->completion.TrySetResult(true);
                                                                    }});
    std::vector<const void*> allowed;
    for (GUI::Button* button : buttons) {
        // The filter takes the address of the button's implementation, not of the Button itself.
        // Null buttons and those without an implementation are skipped: of three buttons with one
        // null, two stay usable. If none is left, everything is locked.
        if (button != nullptr && button->EnabledButtonImpl()) allowed.push_back(button->EnabledButtonImpl().get());
    }
    coordinator->LockInteraction(std::move(allowed));
    return wait->completion.Task();
}

Runtime::Task<bool> TutorialToolkit::WaitForInputAsync(std::vector<GUI::Button*> buttons) {
    return WaitForInput(std::move(buttons));
}

Engine::Routine TutorialToolkit::WaitForInputRoutine(float timeoutInSeconds) {
    // Started at 12.0 with a timeout of 3, the wait ends at 15.0. Unscaled time keeps it running
    // while the game's time scale is 0. A timeout of 0 would put the end at now, so the loop tests
    // for 0 separately.
    const float end = Engine::Time::UnscaledTime() + timeoutInSeconds;
    while (true) {
        if (Widgets::InputHelper::CheckInputActivity()) co_return;
        if (timeoutInSeconds != 0.0f && Engine::Time::UnscaledTime() >= end) co_return;
        co_yield nullptr;
    }
}

Engine::Routine TutorialToolkit::WaitForScreenTap(float timeoutInSeconds) {
    // One deadline covers both press and release: with a timeout of 5, a press at second 4 that is
    // still held ends the wait at second 5.
    const float end = Engine::Time::UnscaledTime() + timeoutInSeconds;
    auto timedOut = [&] { return timeoutInSeconds != 0.0f && Engine::Time::UnscaledTime() >= end; };
    while (!PrimaryPointerDown()) {
        if (timedOut()) co_return;
        co_yield nullptr;
    }
    // Waiting for the release keeps one press from also counting for the next wait, so two waits
    // in a row need two taps.
    while (PrimaryPointerDown()) {
        if (timedOut()) co_return;
        co_yield nullptr;
    }
}

Runtime::Task<bool> TutorialToolkit::WaitForScreenTapAsync(float timeoutInSeconds) {
    return RunAsTask(WaitForScreenTap(timeoutInSeconds));
}

// ---- pointer and messages ----

void TutorialToolkit::ShowPointer(Engine::Vector2 position, float pointerRotation) {
    // The position is turned from the overlay's local units into a world position, which makes it
    // follow the overlay's own scale and placement.
    if (m_pointer)
        m_pointer->PositionPointer(Transform()->TransformPoint({position.x, position.y, 0.0f}), pointerRotation,
                                   StartScreen::PointerAnimationState::Tap);
}

void TutorialToolkit::ShowPointer(Engine::Transform* target, float pointerRotation) {
    if (m_pointer)
        m_pointer->PlacePointerAtTransform(target, pointerRotation, StartScreen::PointerAnimationState::Tap, 1.0f);
}

void TutorialToolkit::ShowPointer(Engine::Transform* target, float pointerRotation, Engine::Vector3 scale) {
    ShowPointer(target, pointerRotation);
    if (m_pointer) m_pointer->ScalePointer(scale);
}

void TutorialToolkit::HidePointer() {
    if (m_pointer) m_pointer->SetVisible(false);
}

void TutorialToolkit::ShowMessage(const std::string& localizedText, Side side, float period) {
    // Without an advisor the message is dropped silently, unlike in ShowMessageAndWait, which
    // reports it.
    if (auto* advisor = Advisor()) advisor->SetText(localizedText, period, side, ADVISOR_CHARACTER);
}

void TutorialToolkit::ShowMessage(const std::string& localizedText, Engine::Vector3 bubbleOffset, Side side) {
    if (auto* advisor = Advisor())
        advisor->SetText(localizedText, INFINITE_PERIOD, side, ADVISOR_CHARACTER, bubbleOffset);
}

void TutorialToolkit::HideMessage() {
    if (auto* advisor = Advisor()) advisor->ManualHide(true);
}

Runtime::Task<bool> TutorialToolkit::ShowMessageAndWait(const std::string& localizedText, Side side) {
    GUIAdvisorCharacter* advisor = Advisor();
    if (advisor == nullptr) {
        // The failure travels in the task, so callers meet it where they await and not at the
        // call.
        return Runtime::FromException<bool>(
            std::make_exception_ptr(Runtime::InvalidOperationException("There is no advisor to speak.")));
    }
    return advisor->SetTextAndWaitForJump(localizedText, side);
}

// ---- highlight ----

HighlightRect TutorialToolkit::AreaAround(Engine::Widgets::Panel* panel, float paddingLeft, float paddingTop,
                                          float paddingRight, float paddingBottom) {
    if (panel == nullptr) throw Runtime::ArgumentNullException("panel");
    const Engine::Vector3 local = panel->Transform()->LocalPosition();
    const Engine::Vector4 clip = panel->BaseClipRegion();
    const Engine::Vector2 offset = panel->ClipOffset();
    // Uneven padding moves the centre by half the difference. With a clip centre x of 10, width
    // 200, left padding 30 and right padding 10, and position and offset 0, the edges -90 and 110
    // become -120 and 120: centre 0, width 240. The result is in the coordinates of the panel's
    // parent, while the highlight uses it as its own local position, so both parents must share
    // one coordinate space. The panel's scale is not applied.
    return {local.x + offset.x + clip.x - (paddingLeft - paddingRight) / 2.0f,
            local.y + offset.y + clip.y - (paddingBottom - paddingTop) / 2.0f, clip.z + paddingLeft + paddingRight,
            clip.w + paddingBottom + paddingTop};
}

HighlightRect TutorialToolkit::AreaAround(Engine::Widgets::Widget* widget, float paddingLeft, float paddingTop,
                                          float paddingRight, float paddingBottom) {
    if (widget == nullptr) throw Runtime::ArgumentNullException("widget");
    const Engine::Vector3 local = widget->Transform()->LocalPosition();
    const Engine::Vector3 scale = widget->Transform()->LocalScale();
    // Padding is added after scaling and so stays in the parent's units: a width of 100 at scale 2
    // with 15 on each side gives 230. The local position is taken as the centre.
    return {local.x - (paddingLeft - paddingRight) / 2.0f, local.y - (paddingBottom - paddingTop) / 2.0f,
            scale.x * static_cast<float>(widget->Width()) + paddingLeft + paddingRight,
            scale.y * static_cast<float>(widget->Height()) + paddingTop + paddingBottom};
}

Engine::Routine TutorialToolkit::HighlightAndDimLightsAround(HighlightRect rect) {
    if (m_highlightGroup) m_highlightGroup->SetActive(true);
    if (m_highlightCenterRect) {
        m_highlightCenterRect->Transform()->SetLocalPosition(Engine::Vector3::Zero());
        // lround takes halves away from zero, unlike the position below: a width of 230.5 becomes
        // 231, while an x of 2.5 becomes 2 and one of 3.5 becomes 4.
        m_highlightCenterRect->SetDimensions(static_cast<int32_t>(std::lround(rect.width)),
                                             static_cast<int32_t>(std::lround(rect.height)));
        // Halves go to the even neighbour (the default rounding mode).
        m_highlightCenterRect->Transform()->SetLocalPosition({std::nearbyint(rect.x), std::nearbyint(rect.y), 0.0f});
    }
    // Stays 0 without a tween, so the routine then waits for no set time.
    float duration = 0.0f;
    if (m_highlightTweenAlpha) {
        m_highlightTweenAlpha->SetEnabled(true);
        m_highlightTweenAlpha->PlayForward();
        duration = m_highlightTweenAlpha->Duration();
    }
    co_yield Engine::WaitForSeconds{duration};
}

Runtime::Task<bool> TutorialToolkit::HighlightAndDimLightsAroundAsync(Engine::Widgets::Panel* panel, float paddingLeft,
                                                                      float paddingTop, float paddingRight,
                                                                      float paddingBottom) {
    try {
        // The area is measured here, at the call, so later moves of the panel don't change it.
        // AreaAround throws on a null panel, and the catch turns that into a failed task.
        return RunAsTask(
            HighlightAndDimLightsAround(AreaAround(panel, paddingLeft, paddingTop, paddingRight, paddingBottom)));
    } catch (...) {
        return Runtime::FromException<bool>(std::current_exception());
    }
}

Runtime::Task<bool> TutorialToolkit::HighlightAndDimLightsAroundAsync(Engine::Widgets::Widget* widget,
                                                                      float paddingLeft, float paddingTop,
                                                                      float paddingRight, float paddingBottom) {
    try {
        return RunAsTask(
            HighlightAndDimLightsAround(AreaAround(widget, paddingLeft, paddingTop, paddingRight, paddingBottom)));
    } catch (...) {
        return Runtime::FromException<bool>(std::current_exception());
    }
}

Runtime::Task<bool> TutorialToolkit::HighlightAndDimLightsAroundWorldSpaceAsync(Engine::Widgets::Panel* panel) {
    if (panel == nullptr) {
        return Runtime::FromException<bool>(std::make_exception_ptr(Runtime::ArgumentNullException("panel")));
    }
    if (m_highlightGroup) m_highlightGroup->SetActive(true);
    // Anchors the lit area to the panel's object with zero offsets instead of computing a
    // rectangle, so the panel may have any parent; no padding is added.
    if (m_highlightCenterRect) m_highlightCenterRect->SetAnchor(panel->GameObject(), 0, 0, 0, 0);
    float duration = 0.0f;
    if (m_highlightTweenAlpha) {
        m_highlightTweenAlpha->SetEnabled(true);
        m_highlightTweenAlpha->PlayForward();
        duration = m_highlightTweenAlpha->Duration();
    }
    // The duration is passed as a parameter because a coroutine copies its parameters into its
    // frame. A capture would live in the temporary lambda, which is gone before the wait ends.
    return RunAsTask([](float seconds) -> Engine::Routine { co_yield Engine::WaitForSeconds{seconds}; }(duration));
}

Engine::Routine TutorialToolkit::StopHighlightAndDimming() {
    float duration = 0.0f;
    if (m_highlightTweenAlpha) {
        m_highlightTweenAlpha->SetEnabled(true);
        m_highlightTweenAlpha->Play(false);
        duration = m_highlightTweenAlpha->Duration();
    }
    co_yield Engine::WaitForSeconds{duration};
    // Switched off only after the tween has had its time to run back; earlier, the fade-out would
    // not be seen.
    if (m_highlightGroup) m_highlightGroup->SetActive(false);
}

Runtime::Task<bool> TutorialToolkit::StopHighlightAndDimmingAsync() { return RunAsTask(StopHighlightAndDimming()); }

void TutorialToolkit::ActivateDimPanel(bool activate) {
    if (m_dimPanel) m_dimPanel->GameObject()->SetActive(activate);
}

// ---- darkening and focus ----

void TutorialToolkit::SetDarkness(float alpha) {
    if (m_darkenatorWidget) m_darkenatorWidget->SetAlpha(alpha);
}

Engine::Routine TutorialToolkit::FadeDarkenatorSprite(bool forward, float fadeInEndValue) {
    if (m_darkenatorWidget) {
        // Fading back always aims at 0, whatever fadeInEndValue says.
        Engine::AlphaTween::Begin(m_darkenatorWidget->GameObject(), DARKENATOR_FADE_SECONDS,
                                  forward ? fadeInEndValue : 0.0f);
    }
    // Outside the condition, so the routine takes a frame even without a darkening widget.
    co_yield nullptr;
}

Engine::Routine TutorialToolkit::FadeInDarkenator(float fadeInEndValue) {
    co_yield FadeDarkenatorSprite(true, fadeInEndValue);
}

Runtime::Task<bool> TutorialToolkit::FadeInDarkenatorAsync(float fadeInEndValue) {
    return RunAsTask(FadeInDarkenator(fadeInEndValue));
}

Engine::Routine TutorialToolkit::FadeOutDarkenator() {
    co_yield FadeDarkenatorSprite(false);
    ResetFocusedTransform();
}

Runtime::Task<bool> TutorialToolkit::FadeOutDarkenatorAsync() { return RunAsTask(FadeOutDarkenator()); }

void TutorialToolkit::ShowDarkenator() { SetDarkness(DEFAULT_DARKNESS); }

void TutorialToolkit::HideDarkenator() {
    SetDarkness(0.0f);
    ResetFocusedTransform();
}

void TutorialToolkit::SetDarkenatorRenderQueue(int32_t renderQueue) {
    if (m_darkenator) m_darkenator->SetStartingRenderQueue(renderQueue);
}

void TutorialToolkit::TellWidgetsParentChanged(Engine::Transform* root) {
    // The argument true includes inactive widgets, so hidden ones learn of the new parent too.
    for (auto* widget : root->GameObject()->GetComponentsInChildren<Engine::Widgets::Widget>(true)) {
        widget->ParentHasChanged();
    }
}

Engine::Routine TutorialToolkit::FocusOnTransform(Engine::Transform* t, float fadeInEndValue) {
    if (m_focusedTransform || t == nullptr) co_return;
    // The raw pointer could dangle after the yield; the reference shows whether the object still
    // exists.
    Engine::Ref<Engine::Transform> target(t);
    co_yield nullptr;
    // Checked again because things can change during the frame: of two focus calls made together,
    // the first to resume wins and the other ends here. Without a darkening panel nothing is moved
    // or faded.
    if (!target || m_focusedTransform || !m_darkenator) co_return;
    // Must be read before SetParent, or the darkening layer itself would be recorded as the
    // original parent.
    m_focusedTransformOriginalParent = Engine::Ref<Engine::Transform>(target->Parent());
    m_focusedTransform = target;
    target->SetParent(m_darkenator->Transform(), true);
    TellWidgetsParentChanged(target.Get());
    co_yield FadeInDarkenator(fadeInEndValue);
}

Runtime::Task<bool> TutorialToolkit::FocusOnTransformAsync(Engine::Transform* t, float fadeInEndValue) {
    return RunAsTask(FocusOnTransform(t, fadeInEndValue));
}

void TutorialToolkit::ResetFocusedTransform() {
    Engine::Transform* focused = m_focusedTransform.Get();
    // Reached when nothing is focused or the focused object no longer exists. This makes repeated
    // calls harmless, such as Dispose followed by OnDestroy.
    if (focused == nullptr) {
        m_focusedTransform = {};
        m_focusedTransformOriginalParent = {};
        return;
    }
    // An object that had no parent gets null back as its parent; true keeps its world placement,
    // as on the way in.
    focused->SetParent(m_focusedTransformOriginalParent.Get(), true);
    TellWidgetsParentChanged(focused);
    m_focusedTransform = {};
    m_focusedTransformOriginalParent = {};
}

}  // namespace Brask::Tezra::UI::Tutorial
