/*
 * Lays out and animates a row of pods with a pig on it, and ties that display to the pig thief
 * controller, a countdown label and an information popup. The factory finds the services, makes
 * the view and hands the finished presenter to the event presenter. Showing the bar first blocks
 * the layer if needed, then starts the view's entry routine; when that routine ends, its callback
 * runs the pending entry and restarts the countdown, this time with an expiry action. Callbacks
 * stored in the view and the label hold the presenter weakly, and the animations recheck the view
 * after waiting, so either side may disappear in between.
 */
#include "saga/map_events/pig_thief/PigThiefProgressBar.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "saga/map_events/MapEventBarEntry.h"
#include "saga/map_events/pig_thief/PigThiefAnalytics.h"
#include "saga/map_events/pig_thief/PigThiefController.h"
#include "saga/map_events/pig_thief/PigThiefEventPresenter.h"
#include "saga/map_events/pig_thief/PigThiefPopups.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Saga {

// --- view ---

void PigThiefProgressBarView::SetInfoButtonCallback(std::function<Runtime::Task<void>()> onClick,
                                                    std::shared_ptr<UI::UIInteractionLayer> layer,
                                                    std::shared_ptr<UI::UICoordinator> coordinator) {
    // The button is optional: without one the callback is dropped and the rest of the bar still
    // works.
    if (UI::GUI::Button* button = m_infoButton.Get()) {
        button->SetClickAsyncDelegate(std::move(layer), std::move(onClick), std::move(coordinator));
    }
}

// The order matters. The object is activated before the routine is started on it, and the pod
// layout comes before the pig because it stores the escape distance that the pig's position is
// divided by. Stopping the earlier routine means that a second call during the entry animation
// restarts the wait, so the complete action runs once and not twice.
void PigThiefProgressBarView::Show(int32_t thiefDistance, int32_t thiefEscapeDistance) {
    GameObject()->SetActive(true);
    SetPodLayout(thiefEscapeDistance);
    SetPigPosition(thiefDistance);
    StopCoroutine(m_entryRoutine);
    m_entryRoutine = StartCoroutine(EntryAnimation());
}

// Stopping the routine also drops the entry-complete action, so whoever waits for the entry has to
// be released by other means; the presenter's Hide does this through the bar entry.
void PigThiefProgressBarView::Hide() {
    StopCoroutine(m_entryRoutine);
    m_entryRoutine = {};
    GameObject()->SetActive(false);
}

// The action is read after the wait, so one that is set or cleared during the animation still
// takes effect. The presenter's destructor relies on this.
Engine::Routine PigThiefProgressBarView::EntryAnimation() {
    co_yield Engine::WaitForSeconds(m_entryAnimationLength);
    if (m_onEntryAnimationComplete) m_onEntryAnimationComplete();
}

void PigThiefProgressBarView::SetPodLayout(int32_t thiefEscapeDistance) {
    // Stored before the early returns, because the pig's position needs the distance even when
    // there is no grid to fill.
    m_thiefEscapeDistance = thiefEscapeDistance;
    Engine::Widgets::Grid* grid = m_podGrid.Get();
    if (grid == nullptr) return;
    Engine::Transform* pods = grid->Transform();
    const int32_t n = pods->ChildCount();
    if (n <= 1) return;
    if (thiefEscapeDistance < n) {
        // Index 0 is removed each time because the remaining pods move down by one. With 5 pods
        // and a distance of 3, two passes remove the first two and the last three stay.
        for (int32_t i = 0; i < n - thiefEscapeDistance; ++i) RemovePod(0);
    } else if (thiefEscapeDistance > n) {
        Engine::GameObject* first = pods->GetChild(0)->GameObject();
        for (int32_t i = 0; i < thiefEscapeDistance - n; ++i) {
            // The copies go to the front, so the pods already there keep their places at the
            // escape end. With 5 pods and a distance of 7, the same original is copied twice.
            Engine::GameObject* copy = Engine::Object::Instantiate(first, pods);
            copy->SetName(PodName);
            copy->Transform()->SetAsFirstSibling();
        }
    }
    grid->Reposition();
}

void PigThiefProgressBarView::RemovePod(int32_t index) {
    Engine::Widgets::Grid* grid = m_podGrid.Get();
    if (grid == nullptr) return;
    Engine::Transform* pods = grid->Transform();
    if (index < 0 || index >= pods->ChildCount()) return;
    Engine::GameObject* pod = pods->GetChild(index)->GameObject();
    // Detaching takes the pod out of the grid's children at once, whenever the destruction itself
    // takes effect. The next removal at index 0 and the final repositioning then see just the pods
    // that remain.
    pod->Transform()->SetParent(nullptr);
    Engine::Object::Destroy(pod);
}

// Spaces the pods evenly along x between the start and end markers and keeps the start's y and z.
// With the start at x 0, the end at x 10 and a distance of 5, pod 2 is at x 4. The pod is not
// clamped, so pod 6 would be at x 12, past the end. A missing end marker or a distance of zero
// gives the start position, which also avoids dividing by zero.
Engine::Vector3 PigThiefProgressBarView::GetPigPosition(int32_t pod) const {
    Engine::Transform* start = m_startPod.Get();
    Engine::Transform* end = m_endPod.Get();
    if (start == nullptr || end == nullptr || m_thiefEscapeDistance == 0) {
        return start != nullptr ? start->Position() : Engine::Vector3();
    }
    const Engine::Vector3 from = start->Position();
    const float x =
        from.x + (end->Position().x - from.x) / static_cast<float>(m_thiefEscapeDistance) * static_cast<float>(pod);
    return Engine::Vector3(x, from.y, from.z);
}

void PigThiefProgressBarView::SetPigPosition(int32_t pod) {
    if (Engine::GameObject* pig = m_pig.Get()) pig->Transform()->SetPosition(GetPigPosition(pod));
}

void PigThiefProgressBarView::Fire(Engine::Animator* animator, const char* trigger) {
    if (animator != nullptr) animator->SetTrigger(trigger);
}

// Moves the pig one pod towards the escape point, from startPod to startPod + 1. Both positions
// are fixed before the first wait, so a layout change during the jump does not bend its path. The
// trigger fires first and the pig starts to travel after the jump delay.
Runtime::Task<void> PigThiefProgressBarView::MovePigForwardAsync(int32_t startPod) {
    Engine::Ref<PigThiefProgressBarView> self(this);
    const Engine::Vector3 from = GetPigPosition(startPod);
    const Engine::Vector3 to = GetPigPosition(startPod + 1);
    Fire(m_pigAnimator.Get(), JumpTrigger);
    try {
        co_await Commons::Async::Awaitable::WaitForSecondsAsync(m_jumpAnimationDelay);
        float timer = 0.0f;
        // The view reference is tested before the length is read, since the view may have been
        // destroyed during the delay.
        while (self.Get() != nullptr && timer < m_jumpAnimationLength) {
            co_await Commons::Async::Awaitable::NextFrameAsync();
            if (self.Get() == nullptr) co_return;
            timer += Engine::Time::DeltaTime();
            // The last frame usually overshoots the length. With a length of 0.7, a timer of 0.72
            // is clamped to 1, so the pig lands exactly on the target.
            const float t = std::clamp(timer / m_jumpAnimationLength, 0.0f, 1.0f);
            if (Engine::GameObject* pig = m_pig.Get()) pig->Transform()->SetPosition(from + (to - from) * t);
        }
    } catch (const Runtime::OperationCanceledException&) {
        // The application is shutting down.
    }
}

// The pod animator moves the grid, and the pig is carried along by copying the grid's shift along
// x since the start. The pig is first put on startPod so that the shift is measured from a known
// place.
Runtime::Task<void> PigThiefProgressBarView::MovePigBackAsync(int32_t startPod) {
    Engine::Ref<PigThiefProgressBarView> self(this);
    SetPigPosition(startPod);
    Engine::GameObject* pig = m_pig.Get();
    Engine::Widgets::Grid* grid = m_podGrid.Get();
    const Engine::Vector3 pigStart = pig != nullptr ? pig->Transform()->Position() : Engine::Vector3();
    const float gridStartX = grid != nullptr ? grid->Transform()->Position().x : 0.0f;
    Fire(m_podAnimator.Get(), MoveBackTrigger);
    try {
        float timer = 0.0f;
        while (timer < m_moveBackAnimationLength) {
            co_await Commons::Async::Awaitable::NextFrameAsync();
            if (self.Get() == nullptr) co_return;
            timer += Engine::Time::DeltaTime();
            Engine::GameObject* movingPig = m_pig.Get();
            Engine::Widgets::Grid* movingGrid = m_podGrid.Get();
            // The timer has already advanced, so frames without a pig or a grid are skipped and
            // the loop still ends on time.
            if (movingPig == nullptr || movingGrid == nullptr) continue;
            // If the pig starts at x 4 and the grid has shifted by -1.5, the target is 2.5 and the
            // pig moves there. If the grid then swings back to -1, the target is 3 and the pig
            // stays at 2.5.
            const float targetX = pigStart.x + (movingGrid->Transform()->Position().x - gridStartX);
            // The pig follows the pods backwards, never forwards.
            if (movingPig->Transform()->Position().x > targetX) {
                movingPig->Transform()->SetPosition(Engine::Vector3(targetX, pigStart.y, pigStart.z));
            }
        }
        // The look back plays for a start pod of 2 or more; from pod 0 or 1 the move ends here.
        if (startPod >= 2) {
            co_await Commons::Async::Awaitable::WaitForSecondsAsync(0.3f);
            if (self.Get() == nullptr) co_return;
            Fire(m_pigAnimator.Get(), LookBackTrigger);
        }
    } catch (const Runtime::OperationCanceledException&) {
        // The application is shutting down.
    }
}

// --- presenter ---

std::shared_ptr<PigThiefProgressBarPresenter> PigThiefProgressBarPresenter::Create(
    PigThiefProgressBarView& view, PigThiefProgressBarServices services,
    std::shared_ptr<UI::UIInteractionLayer> layer) {
    // Checked once here because the presenter's methods use the controller without testing it.
    if (services.Controller == nullptr) throw Runtime::ArgumentNullException("controller");
    std::shared_ptr<PigThiefProgressBarPresenter> presenter(
        new PigThiefProgressBarPresenter(view, std::move(services), std::move(layer)));
    // The view stores this callback, so a strong pointer would let the view keep the presenter
    // alive. Once the presenter is gone, the callback does nothing.
    std::weak_ptr<PigThiefProgressBarPresenter> weak = presenter;
    view.SetEntryAnimationCompleteCallback([weak] {
        Utility::Async::AsyncHelper::ExecuteAsync([weak]() -> Runtime::Task<void> {
            std::shared_ptr<PigThiefProgressBarPresenter> self = weak.lock();
            if (self == nullptr) co_return;
            co_await self->OnEntryAnimationCompleteAsync();
        });
    });
    return presenter;
}

// The bar entry is built from the members, not from the parameters, which have been moved from by
// then; m_services and m_layer must therefore stay declared before m_entry. Without a time label
// or a server time there is no label presenter, and so neither a countdown nor its expiry.
PigThiefProgressBarPresenter::PigThiefProgressBarPresenter(PigThiefProgressBarView& view,
                                                           PigThiefProgressBarServices services,
                                                           std::shared_ptr<UI::UIInteractionLayer> layer)
    : m_view(&view),
      m_services(std::move(services)),
      m_layer(std::move(layer)),
      m_entry(std::make_shared<MapEventBarEntry>(m_services.Coordinator, m_layer)) {
    if (UI::ITimeLabelView* label = view.TimeLabelView(); label != nullptr && m_services.ServerTime) {
        m_timeLabelPresenter = std::make_shared<UI::Components::TimeLabelPresenter>(m_services.Localization,
                                                                                    m_services.ServerTime, *label);
    }
}

// Stops the label's updates and removes the callback from a view that may live on.
PigThiefProgressBarPresenter::~PigThiefProgressBarPresenter() {
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    if (PigThiefProgressBarView* view = m_view.Get()) view->SetEntryAnimationCompleteCallback({});
}

void PigThiefProgressBarPresenter::SetEnabled(bool enable) {
    if (enable && m_services.Controller->IsEventActive()) {
        Show();
    } else {
        Hide();
    }
}

// Leaves the layer open just when no action is waiting and time is left. With no action, one tick
// left does not block but zero ticks do; any other last action blocks whatever the time.
void PigThiefProgressBarPresenter::BlockIfNeeded() {
    PigThiefController& controller = *m_services.Controller;
    if (controller.GetLastAction() == PigThiefEventAction::None && controller.EventTimeLeft().Ticks() > 0) return;
    m_entry->Block();
}

void PigThiefProgressBarPresenter::Show() {
    PigThiefProgressBarView* view = m_view.Get();
    // This return has to come before the block: without a view no entry animation would run, and
    // nothing here would go on to release the layer.
    if (view == nullptr) return;
    BlockIfNeeded();
    std::weak_ptr<PigThiefProgressBarPresenter> weak = weak_from_this();
    view->SetInfoButtonCallback(
        [weak]() -> Runtime::Task<void> {
            std::shared_ptr<PigThiefProgressBarPresenter> self = weak.lock();
            if (self == nullptr) co_return;
            co_await self->OnInfoButtonClicked();
        },
        m_layer, m_services.Coordinator);
    view->Show(m_services.Controller->ThiefDistance(), m_services.Controller->ThiefEscapeDistance());
    // No expiry action yet: the countdown gets it after the entry has run, so an expiry cannot
    // interrupt the entry.
    StartCountdown(false);
}

// The entry is released even when the view is already gone, because the block is held by the bar
// entry and not by the view.
void PigThiefProgressBarPresenter::Hide() {
    if (PigThiefProgressBarView* view = m_view.Get()) view->Hide();
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    m_entry->Release(false);
}

Runtime::Task<void> PigThiefProgressBarPresenter::WaitForEntryCompleted() { return m_entry->WaitForEntryCompleted(); }

Runtime::Task<void> PigThiefProgressBarPresenter::OnEntryAnimationCompleteAsync() {
    // Keeps the presenter alive across the wait, as the countdown is started on it afterwards.
    std::shared_ptr<PigThiefProgressBarPresenter> self = shared_from_this();
    co_await m_entry->RunEntryAsync(m_onEntryAnimationComplete);
    StartCountdown(true);
}

// Called twice in a normal showing: without expiry when the bar appears, and with it once the
// entry has ended. Stopping first replaces the running countdown, and the end time is read from
// the controller again on each start.
void PigThiefProgressBarPresenter::StartCountdown(bool withExpiry) {
    if (!m_timeLabelPresenter) return;
    m_timeLabelPresenter->StopUpdate();
    const Runtime::DateTime endTime = m_services.Controller->EventEndTime();
    if (!withExpiry) {
        m_timeLabelPresenter->StartUpdate(endTime);
        return;
    }
    std::weak_ptr<PigThiefProgressBarPresenter> weak = weak_from_this();
    m_timeLabelPresenter->StartUpdate(endTime, [weak] {
        std::shared_ptr<PigThiefProgressBarPresenter> self = weak.lock();
        if (self == nullptr) return;
        // The label's callback cannot wait for a task, so the timeout check is started and left to
        // run by itself.
        Utility::Async::AsyncHelper::Forget(self->m_entry->CheckEventTimeoutAsync(self->m_onEventTimerExpired));
    });
}

Runtime::Task<void> PigThiefProgressBarPresenter::MovePigBackAsync(int32_t thiefDistance) {
    PigThiefProgressBarView* view = m_view.Get();
    // Without a view the task is already complete, so a sequence waiting for the move carries on
    // at once.
    return view != nullptr ? view->MovePigBackAsync(thiefDistance) : Runtime::CompletedTask();
}

// The distance is the pod the jump starts from, so callers pass the value before the step: 2 moves
// the pig from pod 2 to pod 3.
Runtime::Task<void> PigThiefProgressBarPresenter::MovePigForwardAsync(int32_t thiefDistance) {
    PigThiefProgressBarView* view = m_view.Get();
    return view != nullptr ? view->MovePigForwardAsync(thiefDistance) : Runtime::CompletedTask();
}

Runtime::Task<void> PigThiefProgressBarPresenter::OnInfoButtonClicked() {
    std::shared_ptr<PigThiefProgressBarPresenter> self = shared_from_this();
    // The local pointer owns the popup's presenter through both waits, until the popup has closed.
    std::shared_ptr<PigThiefInfoPopupPresenter> popup =
        m_services.InfoPopupFactory ? m_services.InfoPopupFactory() : nullptr;
    if (popup == nullptr) co_return;
    co_await popup->ShowAsync(m_services.Controller->EventEndTime());
    co_await popup->WaitUntilClosedAsync();
    if (m_services.Analytics) m_services.Analytics->LogInfoPopupClosed();
}

// --- factory ---

PigThiefProgressBarFactory::PigThiefProgressBarFactory(std::shared_ptr<PigThiefEventPresenter> eventPresenter)
    : m_eventPresenter(std::move(eventPresenter)) {}

std::shared_ptr<PigThiefProgressBarPresenter> PigThiefProgressBarFactory::Create(
    Engine::GameObject* viewTemplate, Engine::Transform* parent, std::shared_ptr<UI::UIInteractionLayer> layer) {
    // Checked before the template is instantiated, so that no view is made that could not be
    // bound.
    if (::ServiceLocator<PigThiefController>::Service() == nullptr) {
        Engine::Debug::LogError("The pig thief's progress bar has no pig thief controller");
        return nullptr;
    }
    return Bind(viewTemplate != nullptr ? Engine::Object::Instantiate(viewTemplate, parent) : nullptr,
                std::move(layer));
}

std::shared_ptr<PigThiefProgressBarPresenter> PigThiefProgressBarFactory::Create(
    Engine::Transform* parent, std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (::ServiceLocator<PigThiefController>::Service() == nullptr) {
        Engine::Debug::LogError("The pig thief's progress bar has no pig thief controller");
        return nullptr;
    }
    PigThiefProgressBarView* made = nullptr;
    try {
        made = UI::UI::Create<PigThiefProgressBarView>(parent);
    } catch (const Runtime::Exception& error) {
        // After this the null view goes on to Bind, which logs a second error and returns null.
        Engine::Debug::LogError("The pig thief's progress bar cannot be made: " + error.Message());
    }
    return Bind(made != nullptr ? made->GameObject() : nullptr, std::move(layer));
}

// Both callers have already checked that the controller exists, which the presenter's Create
// requires.
std::shared_ptr<PigThiefProgressBarPresenter> PigThiefProgressBarFactory::Bind(
    Engine::GameObject* made, std::shared_ptr<UI::UIInteractionLayer> layer) {
    PigThiefProgressBarServices services;
    services.Controller = ::ServiceLocator<PigThiefController>::Service();
    auto* view = made != nullptr ? made->GetComponent<PigThiefProgressBarView>() : nullptr;
    if (view == nullptr) {
        Engine::Debug::LogError("The pig thief's progress bar template has no PigThiefProgressBarView");
        if (made != nullptr) Engine::Object::Destroy(made);
        return nullptr;
    }
    services.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    services.Coordinator = ::ServiceLocator<UI::UICoordinator>::Service();
    services.Analytics = ::ServiceLocator<PigThiefAnalytics>::Service();
    services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    // Runs on each click, so every opening gets a new popup presenter with the services current at
    // that time.
    services.InfoPopupFactory = [] { return PigThiefInfoPopupFactory().Create(); };
    std::shared_ptr<PigThiefProgressBarPresenter> presenter =
        PigThiefProgressBarPresenter::Create(*view, std::move(services), std::move(layer));
    // Looked up when a bar is bound, not when the factory is made, so the event presenter may be
    // registered in between. If there is none, the bar is still returned, but nobody is told about
    // it.
    std::shared_ptr<PigThiefEventPresenter> eventPresenter =
        m_eventPresenter ? m_eventPresenter : ::ServiceLocator<PigThiefEventPresenter>::Service();
    if (eventPresenter) eventPresenter->SetProgressBar(presenter);
    return presenter;
}

}  // namespace Brask::Tezra::Saga
