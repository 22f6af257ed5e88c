/*
 * Lays out a row of pods for the event's levels, moves a bird along it and shows the remaining
 * players and the countdown. The presenter's Show reads the progress, may block input, fills the
 * view and starts a countdown that has no expiry action. When the view's entry routine ends, its
 * callback returns control to the presenter, which runs the entry and only then restarts the
 * countdown with the expiry action. Hide stops the routine and the countdown and releases the
 * block, so it can cut in at any stage. The factory at the end looks up the services, builds the
 * pair and registers the presenter with the event presenter.
 */
#include "saga/map_events/treasure_trove/PigsTreasureTroveProgressBar.h"

#include <algorithm>
#include <utility>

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
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "saga/map_events/MapEventBarEntry.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveEventPresenter.h"
#include "saga/map_events/treasure_trove/PigsTreasureTrovePopups.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Saga::TreasureTrove {

UI::ITimeLabelView* PigsTreasureTroveProgressBarView::TimeLabelView() { return m_timeLabelView.Get(); }

// Prepares the bar as it stood before the latest drop in players, so that a following
// MoveBirdForward can play the change.
void PigsTreasureTroveProgressBarView::Show(int32_t levelsCompleted, int32_t totalLevelsInEvent,
                                            int32_t numberOfPlayersBeforeDrop, int32_t numberOfPlayers,
                                            int32_t totalPlayers, const std::string& playersLocale) {
    // Must come first: the bird's place is worked out from the pod count and end pods that this
    // sets.
    SetPodLayout(totalLevelsInEvent);
    // A changed player count means a hop is still to be played, so the bird waits one pod back.
    // With 3 levels completed and players going from 80 to 60 it stands on pod 2 and the label
    // says 80; with 60 in both it stands on pod 3 at once.
    SetBirdPosition(numberOfPlayersBeforeDrop != numberOfPlayers ? levelsCompleted - 1 : levelsCompleted);
    SetRemainingPlayers(numberOfPlayersBeforeDrop, totalPlayers, playersLocale);
    // Activated after layout, bird and label are set, so a bar shown again does not appear with
    // its previous state.
    GameObject()->SetActive(true);
    // A second Show during an entry replaces the running routine; otherwise the completion
    // callback would fire once for each.
    StopCoroutine(m_entryRoutine);
    m_entryRoutine = StartCoroutine(EntryAnimation());
}

// Stopping the routine also drops its completion callback, so a bar hidden during its entry does
// not go on to run the presenter's entry step.
void PigsTreasureTroveProgressBarView::Hide() {
    StopCoroutine(m_entryRoutine);
    // Cleared so that the next Show does not stop a routine that is already gone.
    m_entryRoutine = {};
    GameObject()->SetActive(false);
}

Engine::Routine PigsTreasureTroveProgressBarView::EntryAnimation() {
    // The end of the entry is judged by time alone, so m_entryAnimationLength has to cover the
    // animation that is seen.
    co_yield Engine::WaitForSeconds(m_entryAnimationLength);
    // Empty once the presenter has been destroyed, as its destructor resets the callback.
    if (m_onEntryAnimationComplete) m_onEntryAnimationComplete();
}

void PigsTreasureTroveProgressBarView::SetPodLayout(int32_t totalLevelsInEvent) {
    // One pod more than there are levels, since the bird starts on a pod before the first level is
    // completed: 4 levels give 5 pods. The lower bound of 1 keeps the later arithmetic valid for
    // zero or negative input.
    m_podCount = std::max(1, totalLevelsInEvent + 1);
    const int32_t length = m_distanceBetweenPods * m_podCount;
    auto podX = [this, length](int32_t pod) {
        // Centres the row on x = 0. With a distance of 100 and 5 pods the length is 500, so pod 0
        // is at -250 + 50 = -200, pod 2 at 0 and pod 4 at 200.
        return static_cast<float>(-length / 2 + m_distanceBetweenPods / 2 + pod * m_distanceBetweenPods);
    };
    // Show may run many times on one view, so the copies of the last layout go before new ones are
    // made. A copy that is already destroyed yields null and is passed over.
    for (const Engine::Ref<Engine::GameObject>& pod : m_middlePods) {
        if (Engine::GameObject* object = pod.Get()) Engine::Object::Destroy(object);
    }
    m_middlePods.clear();
    // Only x is set; the height and depth given to the end pods in the scene are kept.
    if (Engine::Transform* start = m_startPod.Get()) {
        Engine::Vector3 at = start->LocalPosition();
        start->SetLocalPosition(Engine::Vector3(podX(0), at.y, at.z));
    }
    if (Engine::Transform* end = m_endPod.Get()) {
        Engine::Vector3 at = end->LocalPosition();
        end->SetLocalPosition(Engine::Vector3(podX(m_podCount - 1), at.y, at.z));
    }
    Engine::Transform* prefab = m_podPrefab.Get();
    // Without a container of its own the row hangs directly under the bar.
    Engine::Transform* container = m_podsContainer ? m_podsContainer.Get() : Transform();
    // The first and last pods exist in the scene, so only those between are copied: pods 1, 2 and
    // 3 of 5, and none for a row of one or two. A missing prefab leaves just the ends.
    for (int32_t pod = 1; prefab != nullptr && pod < m_podCount - 1; ++pod) {
        Engine::GameObject* copy = Engine::Object::Instantiate(prefab->GameObject(), container);
        // Makes the copy visible even when the template itself is kept inactive.
        copy->SetActive(true);
        // The same podX serves the copies and the end pods, each in its own parent's space, so the
        // parents need a common origin and scale for the row to line up.
        copy->Transform()->SetLocalPosition(Engine::Vector3(podX(pod), 0.0f, 0.0f));
        m_middlePods.emplace_back(copy);
    }
    // Half a distance shorter than the full length: in the example 500 - 50 = 450, a little wider
    // than the 400 between the outer pods.
    const int32_t width = length - m_distanceBetweenPods / 2;
    if (Engine::Widgets::Sprite* line = m_pathLine.Get()) line->SetWidth(width);
    if (Engine::Widgets::Sprite* box = m_glassBox.Get()) box->SetWidth(width);
}

// Interpolates in world space between the two end pods and does not look at the middle ones, so it
// works even if no copies were made. Height and depth come from the start pod. With ends at x =
// -200 and 200 and 5 pods, pod 3 is at -200 + 400 / 4 * 3 = 100.
Engine::Vector3 PigsTreasureTroveProgressBarView::GetBirdPosition(int32_t pod) const {
    Engine::Transform* start = m_startPod.Get();
    if (start == nullptr) return Engine::Vector3::Zero();
    Engine::Vector3 position = start->Position();
    Engine::Transform* end = m_endPod.Get();
    // A bar of no event levels has one pod: the bird stays on it.
    if (end == nullptr || m_podCount <= 1) return position;
    position.x += (end->Position().x - position.x) / static_cast<float>(m_podCount - 1) * static_cast<float>(pod);
    return position;
}

void PigsTreasureTroveProgressBarView::SetBirdPosition(int32_t pod) {
    // A world position, matching what GetBirdPosition returns; the bird may therefore have a
    // different parent from the pods.
    if (Engine::GameObject* bird = m_bird.Get()) bird->Transform()->SetPosition(GetBirdPosition(pod));
}

void PigsTreasureTroveProgressBarView::SetRemainingPlayers(int32_t currentPlayers, int32_t totalPlayers,
                                                           const std::string& playersLocale) {
    Engine::Widgets::Label* label = m_remainingPlayersLabel.Get();
    if (label == nullptr) return;
    // The pattern comes from localization, so a malformed placeholder in one language is possible.
    // The raw text is then shown instead of the exception breaking off Show or the bird's move.
    try {
        label->SetText(Runtime::Format(playersLocale, currentPlayers, totalPlayers));
    } catch (const Runtime::FormatException&) {
        label->SetText(playersLocale);
    }
}

// Despite its name, startPod is the pod the bird lands on: a value of 3 moves it from pod 2 to pod
// 3, which fits the place Show left it in. The text is taken by value because the coroutine goes
// on after the caller's string may be gone.
Runtime::Task<void> PigsTreasureTroveProgressBarView::MoveBirdForward(int32_t startPod,
                                                                      int32_t numberOfPlayersBeforeDrop,
                                                                      int32_t numberOfPlayers, int32_t totalPlayers,
                                                                      std::string playersLocale) {
    // The view can be destroyed while the coroutine is suspended. This reference and the token are
    // taken before the first wait, while the view is certain to exist.
    Engine::Ref<PigsTreasureTroveProgressBarView> self(this);
    Runtime::CancellationToken destroyed = DestroyCancellationToken();
    // Both ends are fixed before the delay, so a layout change during the hop does not redirect
    // it.
    const Engine::Vector3 start = GetBirdPosition(startPod - 1);
    const Engine::Vector3 end = GetBirdPosition(startPod);
    // Triggered before the delay, so the animation has been running for m_jumpAnimationDelay when
    // the bird begins to travel.
    if (Engine::Animator* animator = m_birdAnimator.Get()) animator->SetTrigger(JumpTrigger);
    SetRemainingPlayers(numberOfPlayersBeforeDrop, totalPlayers, playersLocale);
    try {
        co_await Commons::Async::Awaitable::WaitForSecondsAsync(m_jumpAnimationDelay, destroyed);
        float elapsed = 0.0f;
        while (self) {
            // A length of zero or less finishes the move in the first pass and avoids a division
            // by zero.
            float t = m_jumpAnimationLength > 0.0f ? std::clamp(elapsed / m_jumpAnimationLength, 0.0f, 1.0f) : 1.0f;
            if (Engine::GameObject* bird = m_bird.Get()) {
                bird->Transform()->SetPosition(start + (end - start) * t);
            }
            // The count between the two, truncated as a whole: it leaves `before` as soon as the hop moves.
            int32_t shown = static_cast<int32_t>(static_cast<float>(numberOfPlayersBeforeDrop) +
                                                 static_cast<float>(numberOfPlayers - numberOfPlayersBeforeDrop) * t);
            // From 80 to 60 the label reads 79 at t = 0.01 (79.8 truncated), 70 at t = 0.5 and
            // exactly 60 at t = 1.
            SetRemainingPlayers(shown, totalPlayers, playersLocale);
            // Tested after position and label are set, so the last pass always puts the bird on
            // its pod and shows the final count, even if a long frame overshot the length.
            if (t >= 1.0f) break;
            co_await Commons::Async::Awaitable::NextFrameAsync(destroyed);
            // Read after the wait, so it is the new frame's time that is added.
            elapsed += Engine::Time::DeltaTime();
        }
    } catch (const Runtime::OperationCanceledException&) {
        // The bar went during the move; the move ends with it.
    }
}

void PigsTreasureTroveProgressBarView::SetInfoButtonCallback(std::function<Runtime::Task<void>()> onInfoButtonClicked,
                                                             std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (UI::GUI::Button* button = m_infoButton.Get()) {
        button->SetClickAsyncDelegate(std::move(layer), std::move(onInfoButtonClicked));
    }
}

std::shared_ptr<PigsTreasureTroveProgressBarPresenter> PigsTreasureTroveProgressBarPresenter::Create(
    PigsTreasureTroveProgressBarView& view, std::shared_ptr<IPigsTreasureTroveProgress> progress,
    std::shared_ptr<IntroPopupPresenterFactory> introPopupPresenterFactory,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<UI::UIInteractionLayer> layer,
    std::shared_ptr<UI::UICoordinator> coordinator) {
    // Checked here because the presenter holds the progress only weakly: a null would later look
    // just like an owner that has gone, and the bar would silently do nothing.
    if (progress == nullptr) throw Runtime::ArgumentNullException("controller");
    std::shared_ptr<PigsTreasureTroveProgressBarPresenter> presenter(new PigsTreasureTroveProgressBarPresenter(
        view, std::move(progress), std::move(introPopupPresenterFactory), std::move(localization),
        std::move(serverTime), std::move(layer), std::move(coordinator)));
    // The callback is set here and not in the constructor, since a weak pointer to the presenter
    // can be had only once a shared_ptr owns it. A strong capture would let the view keep the
    // presenter alive.
    std::weak_ptr<PigsTreasureTroveProgressBarPresenter> weak = presenter;
    view.SetEntryAnimationCompleteCallback([weak] {
        std::shared_ptr<PigsTreasureTroveProgressBarPresenter> self = weak.lock();
        if (self == nullptr) return;
        // The view's callback is synchronous, so the task is started without being awaited; the
        // coroutine keeps the presenter alive by itself.
        Utility::Async::AsyncHelper::Forget(self->OnEntryAnimationCompleteAsync());
    });
    return presenter;
}

// The entry is built from m_layer, not from the layer parameter, which has been moved from by
// then. Members are initialised in declaration order, so m_layer must stay declared before
// m_entry.
PigsTreasureTroveProgressBarPresenter::PigsTreasureTroveProgressBarPresenter(
    PigsTreasureTroveProgressBarView& view, std::shared_ptr<IPigsTreasureTroveProgress> progress,
    std::shared_ptr<IntroPopupPresenterFactory> introPopupPresenterFactory,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<UI::UIInteractionLayer> layer,
    std::shared_ptr<UI::UICoordinator> coordinator)
    : m_view(&view),
      m_progress(std::move(progress)),
      m_introPopupPresenterFactory(std::move(introPopupPresenterFactory)),
      m_localization(std::move(localization)),
      m_layer(std::move(layer)),
      m_entry(std::make_shared<MapEventBarEntry>(std::move(coordinator), m_layer)) {
    // A bar without a time label gets no countdown presenter, which is why each later use of
    // m_timeLabelPresenter tests it first.
    if (UI::Components::TimeLabelView* label = view.m_timeLabelView.Get()) {
        label->SetLabel(label->GameObject()->GetComponent<Engine::Widgets::Label>());
        m_timeLabelPresenter =
            std::make_shared<UI::Components::TimeLabelPresenter>(m_localization, std::move(serverTime), *label);
    }
}

// The view can outlive its presenter, so the countdown is stopped and the view's callback emptied.
PigsTreasureTroveProgressBarPresenter::~PigsTreasureTroveProgressBarPresenter() {
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    if (PigsTreasureTroveProgressBarView* view = m_view.Get()) view->SetEntryAnimationCompleteCallback({});
}

// Enabling a bar whose event is inactive, or whose progress has gone, hides it just as disabling
// does.
void PigsTreasureTroveProgressBarPresenter::SetEnabled(bool enable) {
    std::shared_ptr<IPigsTreasureTroveProgress> progress = m_progress.lock();
    if (enable && progress && progress->IsEventActive()) {
        Show();
    } else {
        // The whole hide: a bar taken away during its entry must not keep its layer blocked.
        Hide();
    }
}

// Blocks only when the entry has something to follow it: a last action to play, or an event whose
// time is up. No action with five minutes left returns here; no action with exactly zero left goes
// on to block.
void PigsTreasureTroveProgressBarPresenter::BlockUserInteraction() {
    std::shared_ptr<IPigsTreasureTroveProgress> progress = m_progress.lock();
    if (progress == nullptr || (progress->GetLastAction() == PigsTreasureTroveEventAction::None &&
                                progress->EventTimeLeft() > Runtime::TimeSpan::Zero())) {
        return;
    }
    m_entry->Block();
}

bool PigsTreasureTroveProgressBarPresenter::IsBlocking() const { return m_entry->IsPending(); }

std::string PigsTreasureTroveProgressBarPresenter::PlayersLocale() {
    // Without an adapter the key itself becomes the label's pattern.
    return m_localization ? m_localization->Get(PlayersProgressLocal) : std::string(PlayersProgressLocal);
}

void PigsTreasureTroveProgressBarPresenter::Show() {
    PigsTreasureTroveProgressBarView* view = m_view.Get();
    std::shared_ptr<IPigsTreasureTroveProgress> progress = m_progress.lock();
    if (view == nullptr || progress == nullptr) return;
    // Comes before the view is shown, so no tap gets through between the bar's appearance and the
    // block.
    BlockUserInteraction();
    std::weak_ptr<PigsTreasureTroveProgressBarPresenter> weak = weak_from_this();
    view->SetInfoButtonCallback(
        [weak]() -> Runtime::Task<void> {
            // Locked into a local of the coroutine before its first suspension, so the presenter
            // lives until the popup's showing has ended, while the button itself holds it only
            // weakly.
            std::shared_ptr<PigsTreasureTroveProgressBarPresenter> self = weak.lock();
            if (self == nullptr) co_return;
            co_await self->OnInfoButtonClicked();
        },
        m_layer);
    // Both player counts are passed, as the view compares them to decide whether the bird waits a
    // pod back.
    view->Show(progress->LevelsCompleted(), progress->NumberOfLevel(), progress->NumberOfPlayersBeforeDrop(),
               progress->RemainingPlayers(), progress->TotalPlayers(), PlayersLocale());
    // The time is visible during the entry, but running out has no effect yet;
    // OnEntryAnimationCompleteAsync adds the expiry action.
    StartCountdown(false);
}

void PigsTreasureTroveProgressBarPresenter::Hide() {
    if (PigsTreasureTroveProgressBarView* view = m_view.Get()) view->Hide();
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    // Reached whether or not Show blocked anything, since SetEnabled(false) comes here in either
    // case.
    m_entry->Release(false);
}

Runtime::Task<void> PigsTreasureTroveProgressBarPresenter::MoveBirdForward(int32_t levelsCompleted,
                                                                           int32_t numberOfPlayersBeforeDrop,
                                                                           int32_t numberOfPlayers,
                                                                           int32_t totalPlayers) {
    PigsTreasureTroveProgressBarView* view = m_view.Get();
    // A finished task instead of an empty one, so callers can await the result without a test.
    if (view == nullptr) return Runtime::CompletedTask();
    return view->MoveBirdForward(levelsCompleted, numberOfPlayersBeforeDrop, numberOfPlayers, totalPlayers,
                                 PlayersLocale());
}

Runtime::Task<void> PigsTreasureTroveProgressBarPresenter::OnEntryAnimationCompleteAsync() {
    // Holds the presenter across the wait, as the caller has dropped the task and keeps only a
    // weak reference.
    std::shared_ptr<PigsTreasureTroveProgressBarPresenter> self = shared_from_this();
    co_await m_entry->RunEntryAsync(m_onEntryAnimationComplete);
    // Replaces the countdown begun in Show. The event may have ended during the entry, and
    // StartCountdown checks that again.
    StartCountdown(true);
}

void PigsTreasureTroveProgressBarPresenter::StartCountdown(bool withExpiry) {
    if (!m_timeLabelPresenter) return;
    // Stopped before the checks below, so an event that is gone or inactive also leaves no old
    // countdown running.
    m_timeLabelPresenter->StopUpdate();
    std::shared_ptr<IPigsTreasureTroveProgress> progress = m_progress.lock();
    if (progress == nullptr || !progress->IsEventActive()) return;
    if (!withExpiry) {
        m_timeLabelPresenter->StartUpdate(progress->EventEndTime());
        return;
    }
    std::weak_ptr<PigsTreasureTroveProgressBarPresenter> weak = weak_from_this();
    // The presenter owns the time label presenter that stores this action, so a strong capture
    // would form a cycle and neither would be freed.
    m_timeLabelPresenter->StartUpdate(progress->EventEndTime(), [weak] {
        std::shared_ptr<PigsTreasureTroveProgressBarPresenter> self = weak.lock();
        if (self == nullptr) return;
        Utility::Async::AsyncHelper::Forget(self->m_entry->CheckEventTimeoutAsync(self->m_onEventTimerExpired));
    });
}

// The injected factory has precedence and the service locator is the fallback. With no factory, or
// no popup from it, the tap ends without effect.
Runtime::Task<void> PigsTreasureTroveProgressBarPresenter::OnInfoButtonClicked() {
    std::shared_ptr<IntroPopupPresenterFactory> factory = m_introPopupPresenterFactory
                                                              ? m_introPopupPresenterFactory
                                                              : ::ServiceLocator<IntroPopupPresenterFactory>::Service();
    if (factory == nullptr) co_return;
    std::shared_ptr<IntroPopupPresenter> popup = factory->Create();
    if (popup == nullptr) co_return;
    // The local popup pointer lives in the coroutine's frame, so its presenter is kept until
    // ShowAsync has finished.
    co_await popup->ShowAsync(IntroPopupPresenter::Layout::WithCloseButton);
}

PigsTreasureTroveProgressBarFactory::PigsTreasureTroveProgressBarFactory(
    std::shared_ptr<PigsTreasureTroveEventPresenter> eventPresenter)
    : m_eventPresenter(std::move(eventPresenter)) {}

// Returns null when the controller or the view cannot be had, so the caller must test the result.
std::shared_ptr<PigsTreasureTroveProgressBarPresenter> PigsTreasureTroveProgressBarFactory::Create(
    Engine::Transform* viewParent, std::shared_ptr<UI::UIInteractionLayer> layer) {
    auto controller = ::ServiceLocator<PigsTreasureTroveController>::Service();
    // Tested before the view is made, so a missing controller leaves no orphaned bar in the scene;
    // it also spares the presenter's Create a null that it would answer with an exception.
    if (controller == nullptr) {
        Engine::Debug::LogError("[PigsTreasureTrove] There is no controller for the progress bar.");
        return nullptr;
    }
    PigsTreasureTroveProgressBarView* view = nullptr;
    try {
        view = UI::UI::Create<PigsTreasureTroveProgressBarView>(viewParent);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[PigsTreasureTrove] The progress bar cannot be made: " + error.Message());
    }
    // Covers both a creation that threw and one that returned null; the view is dereferenced right
    // after.
    if (view == nullptr) return nullptr;
    std::shared_ptr<PigsTreasureTroveProgressBarPresenter> presenter = PigsTreasureTroveProgressBarPresenter::Create(
        *view, controller, ::ServiceLocator<IntroPopupPresenterFactory>::Service(),
        std::make_shared<Frameworks::Localization::LocalizationAdapter>(),
        ::ServiceLocator<Commons::ServerTime::IServerTime>::Service(), std::move(layer),
        ::ServiceLocator<UI::UICoordinator>::Service());
    // A presenter given to the constructor goes before the registered one. With neither, the bar
    // is still returned but not registered.
    std::shared_ptr<PigsTreasureTroveEventPresenter> eventPresenter =
        m_eventPresenter ? m_eventPresenter : ::ServiceLocator<PigsTreasureTroveEventPresenter>::Service();
    if (eventPresenter) eventPresenter->SetProgressBar(presenter);
    return presenter;
}

}  // namespace Brask::Tezra::Saga::TreasureTrove
