/*
 * Lays offer screens out in a row of slots and moves the row from one page to another. The owner
 * creates the slots, gives each its widths and has them positioned; each move then recomputes the
 * slots' target positions and tweens towards them. Arrow clicks and swipes call the same two step
 * handlers, which the owner supplies. Every frame the view samples the drag and puts the arrows
 * back in place. The coroutines hold a Ref to the view and test it after waiting, because the
 * popup may be destroyed meanwhile.
 */
#include "store/offers/screens/OfferPopupSelection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Widget.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Offers {

// Negative times count as zero, and the rest are rounded to whole milliseconds: 0.09 seconds waits
// 90.
Runtime::Task<void> OfferPopupSelectionView::Wait(float seconds) {
    return Runtime::Delay(static_cast<int32_t>(std::lround(std::max(0.0f, seconds) * 1000.0f)));
}

// The members serve the swipes, while each arrow gets its own copy of the action. Left is bound to
// the previous offer and right to the next; an empty action makes the click finish at once.
void OfferPopupSelectionView::SetButtonHandlers(StepAction next, StepAction previous) {
    m_onNextOffer = std::move(next);
    m_onPreviousOffer = std::move(previous);
    const auto bind = [this](const Engine::Ref<UI::GUI::Button>& button, StepAction action) {
        if (!button) return;
        button->SetClickAsyncDelegate(GetInteractionLayer(), [action = std::move(action)]() -> Runtime::Task<void> {
            return action ? action() : Runtime::CompletedTask();
        });
    };
    bind(m_buttonLeft, m_onPreviousOffer);
    bind(m_buttonRight, m_onNextOffer);
}

// Dots are appended in page order, so a dot's index in m_pageIndicators is the page it stands for,
// which SetIndicatorPage relies on. Without a grid they go under the popup itself.
void OfferPopupSelectionView::ShowPageIndicators(size_t pageCount, size_t startPageIndex) {
    if (!m_pageIndicatorTemplate) return;
    Engine::Transform* grid = m_pageIndicatorGrid ? m_pageIndicatorGrid->Transform() : Transform();
    for (size_t page = 0; page < pageCount; ++page) {
        Engine::GameObject* made = Engine::Object::Instantiate(m_pageIndicatorTemplate->GameObject(), grid);
        made->Transform()->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
        made->SetActive(true);
        auto* dot = made->GetComponent<UI::Toolkit::GUIPageIndicatorDot>();
        if (dot == nullptr) continue;
        dot->Init(GetInteractionLayer(), nullptr, static_cast<int32_t>(page), false, GetUICoordinator());
        dot->SetActive(page == startPageIndex);
        m_pageIndicators.emplace_back(dot);
    }
    // One layout pass after the loop places all the dots together.
    if (m_pageIndicatorGrid) m_pageIndicatorGrid->Reposition();
}

void OfferPopupSelectionView::SetIndicatorPage(size_t pageIndex) {
    for (size_t i = 0; i < m_pageIndicators.size(); ++i)
        if (m_pageIndicators[i]) m_pageIndicators[i]->SetActive(i == pageIndex);
}

void OfferPopupSelectionView::CreateOfferSlots(size_t offerCount) {
    Engine::Transform* root = m_offersRoot ? m_offersRoot.Get() : Transform();
    for (size_t i = 0; i < offerCount; ++i) {
        Engine::GameObject* slot = Engine::GameObject::Create("Slot_" + std::to_string(i));
        slot->Transform()->SetParent(root, false);
        // Slot 2 starts at x = 2000. These are only starting places: the first RepositionPopups
        // replaces x, while y and z stay 0 in the target.
        const Engine::Vector3 position{1000.0f * static_cast<float>(i), 0.0f, 0.0f};
        slot->Transform()->SetLocalPosition(position);
        m_slots.push_back(PopupSlot{Engine::Ref<Engine::GameObject>(slot), {}, position});
    }
}

Runtime::Task<void> OfferPopupSelectionView::ShowAsync(bool) {
    Engine::Ref<OfferPopupSelectionView> self(this);
    // Zero scale keeps the arrows out of sight until the delay below has passed.
    for (const auto& button : {m_buttonLeft, m_buttonRight})
        if (button) button->Transform()->SetLocalScale(Engine::Vector3{0.0f, 0.0f, 0.0f});
    // This task is not awaited, so the popup's own show does not wait for the arrows. The lambda
    // captures nothing and takes its values as parameters, which live in the coroutine frame after
    // the lambda object is gone.
    [](Engine::Ref<OfferPopupSelectionView> view, float delay) -> Runtime::Task<void> {
        Runtime::Task<void> wait = Wait(delay);
        co_await wait;
        if (!view) co_return;
        for (const auto& button : {view->m_buttonLeft, view->m_buttonRight})
            if (button) button->Transform()->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
        if (view->m_buttonTween) view->m_buttonTween->Play(true);
    }(self, m_buttonTweenStartDelay);
    Runtime::Task<bool> shown = UI::GUIFullscreenPopup::ShowAsync();
    co_await shown;
}

Engine::GameObject* OfferPopupSelectionView::GetOfferRoot(size_t index) const {
    return index < m_slots.size() ? m_slots[index].Object.Get() : nullptr;
}

// The widths take effect the next time targets are computed, so set them before RepositionPopups.
void OfferPopupSelectionView::SetPopupSize(size_t index, float leftWidth, float rightWidth) {
    if (index >= m_slots.size()) return;
    m_slots[index].Widths = OfferSelectionSlotWidths{leftWidth, rightWidth};
}

// Without a scroll view or viewport the size is zero, and SetButtonPositions then leaves the
// arrows where they are.
Engine::Vector2 OfferPopupSelectionView::ViewSize() const {
    Engine::Widgets::Widget* viewport = m_scrollView ? m_scrollView->Viewport() : nullptr;
    if (viewport == nullptr) return Engine::Vector2{0.0f, 0.0f};
    return Engine::Vector2{static_cast<float>(viewport->Width()), static_cast<float>(viewport->Height())};
}

// Only x of each target changes. The layout works from every slot's widths and half the view's
// width, and this must run before anything moves the slots.
void OfferPopupSelectionView::SetScrollTargetPositions(size_t current) {
    std::vector<OfferSelectionSlotWidths> widths;
    for (const PopupSlot& slot : m_slots) widths.push_back(slot.Widths);
    const std::vector<float> xs = OfferSelectionTargetPositions(widths, current, ViewSize().x * 0.5f, m_settings);
    for (size_t i = 0; i < m_slots.size() && i < xs.size(); ++i) m_slots[i].TargetPosition.x = xs[i];
}

void OfferPopupSelectionView::RepositionPopups(size_t currentPopupIndex) {
    SetScrollTargetPositions(currentPopupIndex);
    for (const PopupSlot& slot : m_slots)
        if (slot.Object) slot.Object->Transform()->SetLocalPosition(slot.TargetPosition);
}

void OfferPopupSelectionView::HideButtons() {
    if (m_buttonTween) m_buttonTween->Play(false);
}

void OfferPopupSelectionView::HideVignette() {
    if (m_vignetteTween) m_vignetteTween->Play(false);
}

// Moves each slot from where it stands to its target x, keeping its current y and z. The caller
// sets the targets first.
Runtime::Task<void> OfferPopupSelectionView::AnimateToTargetPositions(float seconds) {
    Engine::Ref<OfferPopupSelectionView> self(this);
    for (const PopupSlot& slot : m_slots) {
        if (!slot.Object) continue;
        Engine::Vector3 target = slot.Object->Transform()->LocalPosition();
        target.x = slot.TargetPosition.x;
        Engine::PositionTween::Begin(slot.Object.Get(), seconds, target);
    }
    Runtime::Task<void> wait = Wait(seconds);
    co_await wait;
    // From here on members are reached through self, since the view may have gone during the wait.
    if (!self) co_return;
    // The tweens have ended by now; the slots end exactly on their targets.
    for (const PopupSlot& slot : self->m_slots) {
        if (!slot.Object) continue;
        Engine::Vector3 position = slot.Object->Transform()->LocalPosition();
        position.x = slot.TargetPosition.x;
        slot.Object->Transform()->SetLocalPosition(position);
    }
}

Runtime::Task<void> OfferPopupSelectionView::AnimateScroll(int32_t, size_t targetPageIndex) {
    Engine::Ref<OfferPopupSelectionView> self(this);
    // Input stays off for the whole move, so a drag cannot compete with the tweens.
    if (m_scrollView) m_scrollView->ToggleInput(false);
    [](Engine::Ref<OfferPopupSelectionView> view, float delay, size_t page) -> Runtime::Task<void> {
        Runtime::Task<void> wait = Wait(delay);
        co_await wait;
        // The dots change 30% into the move: with a scroll time of 0.3 seconds, after 90
        // milliseconds.
        if (view) view->SetIndicatorPage(page);
    }(self, m_scrollAnimationTime * 0.3f, targetPageIndex);
    SetScrollTargetPositions(targetPageIndex);
    Runtime::Task<void> move = AnimateToTargetPositions(m_scrollAnimationTime);
    co_await move;
    if (self && self->m_scrollView) self->m_scrollView->ToggleInput(true);
}

// Each half of the move takes half the time, 0.25 seconds each at the default 0.5.
Runtime::Task<void> OfferPopupSelectionView::AnimateScrollAround(int32_t direction, size_t targetPageIndex) {
    Engine::Ref<OfferPopupSelectionView> self(this);
    if (m_scrollView) m_scrollView->ToggleInput(false);
    // The row leaves against the step: with a view 800 wide and direction 1 the offset is -800, so
    // every slot slides 800 to the left.
    const float offset = ViewSize().x * static_cast<float>(-direction);
    for (PopupSlot& slot : m_slots) slot.TargetPosition.x += offset;
    Runtime::Task<void> out = AnimateToTargetPositions(m_scrollAroundAnimationTime * 0.5f);
    co_await out;
    if (!self) co_return;
    self->SetIndicatorPage(targetPageIndex);
    // Fresh targets around the new page replace the shifted ones, which served only the slide out.
    self->SetScrollTargetPositions(targetPageIndex);
    for (const PopupSlot& slot : self->m_slots) {
        if (!slot.Object) continue;
        Engine::Vector3 position = slot.Object->Transform()->LocalPosition();
        // Subtracting the offset puts the row on the opposite side: at -800 each slot starts 800
        // right of its target, then slides left onto it, so both halves run the same way.
        position.x = slot.TargetPosition.x - offset;
        slot.Object->Transform()->SetLocalPosition(position);
    }
    Runtime::Task<void> in = self->AnimateToTargetPositions(self->m_scrollAroundAnimationTime * 0.5f);
    co_await in;
    if (self && self->m_scrollView) self->m_scrollView->ToggleInput(true);
}

void OfferPopupSelectionView::Update() {
    HandleSwipeGesture();
    SetButtonPositions();
}

void OfferPopupSelectionView::HandleSwipeGesture() {
    UI::Components::GUIScrollView* scroll = m_scrollView.Get();
    if (scroll == nullptr || !scroll->IsInteractable()) return;
    // Created on first use rather than at construction, as the scene fields fill m_settings after
    // the object is made.
    if (!m_swipe) m_swipe.emplace(m_settings);
    const float now = Engine::Time::ScaledTime();
    if (scroll->IsPressed()) {
        Engine::Widgets::Widget* content = scroll->Content();
        // While the press lasts, each frame records the content's x with its time; the release is
        // judged from these samples.
        m_swipe->AddSample(now, content != nullptr ? content->Transform()->LocalPosition().x : 0.0f);
        return;
    }
    if (!m_swipe->HasSamples()) return;
    const std::optional<int32_t> direction = m_swipe->Release(now);
    // No direction means the release did not count as a swipe, and the row stays on its page.
    if (!direction) return;
    // The press is ended and input turned off before the step starts, so the finger's drag does
    // not carry on into the animation.
    scroll->OnPress(false);
    scroll->ToggleInput(false);
    const StepAction& action = *direction > 0 ? m_onNextOffer : m_onPreviousOffer;
    if (action) {
        // Update cannot await, so the step runs on by itself and its task is dropped.
        Runtime::Task<void> step = action();
        (void)step;
    }
}

// Runs each frame, so the arrows follow a change in the view's size. Only their x is set.
void OfferPopupSelectionView::SetButtonPositions() {
    const Engine::Vector2 size = ViewSize();
    if (size.x <= 0.0f) return;
    const OfferSelectionArrows arrows = OfferSelectionArrowPositions(size.x, size.y, m_settings);
    const auto place = [](const Engine::Ref<UI::GUI::Button>& button, float x) {
        if (!button) return;
        Engine::Vector3 position = button->Transform()->LocalPosition();
        position.x = x;
        button->Transform()->SetLocalPosition(position);
    };
    place(m_buttonLeft, arrows.LeftX);
    place(m_buttonRight, arrows.RightX);
}

void RegisterOfferPopupSelectionSceneComponents() {
    Engine::ComponentRegistry::Register<OfferPopupSelectionView>("OfferPopupSelectionView");
    (void)UI::TypeRef::Of<OfferPopupSelectionView>();
}

}  // namespace Brask::Tezra::Offers
