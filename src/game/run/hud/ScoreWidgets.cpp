/*
 * Shows run scoring by turning bus events and queued amounts into label counts and slide
 * animations. The bus listeners register through a common base, which keeps one removal action per
 * handler and runs them all on destruction. The bird-power entry is a small state machine whose
 * visible and animating flags decide whether an event extends, replaces or is ignored. The info
 * bar runs one coroutine that slides in, counts through its queue and then hides, unless a popup
 * holds it open.
 */
#include "game/run/hud/ScoreWidgets.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/run/ScoreEvents.h"
#include "game/screens/hud/HUDScoreVisual.h"
#include "game/screens/ReloadRoomEvents.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/CounterLabels.h"

namespace Brask::Tezra::Run {

namespace {

// Show turns these two identifiers away, so they never open an entry.
const std::string kBirdie = "Birdie";
const std::string kStrike = "Strike";

}  // namespace

void BusListeningBehaviour::Awake() {
    // The bus has to be fetched before RegisterHandlers, because Listen silently registers nothing
    // while it is null.
    m_bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    RegisterHandlers();
}

void BusListeningBehaviour::OnDestroy() {
    // The handlers capture this object, so they must be gone before it is. Each removal holds its
    // own reference to the bus, which keeps the bus alive until then.
    for (auto& remove : m_removals) remove();
    m_removals.clear();
}

// --- ScoreCounter ---

void ScoreCounter::RegisterHandlers() {
    Listen<ScoreAddedEventArgs>([this](const ScoreAddedEventArgs& args) {
        // A raw score of 500 with multiplier 3 adds 1500 to the total.
        m_totalScore += args.RawScore * args.ScoreMultiplier;
        if (m_scoreLabel) m_scoreLabel->SetAmount(m_totalScore, true);
    });
    // Resetting at both the request and the finish of a reload also drops points that arrive
    // between the two.
    Listen<GameStates::ReloadRoomRequestedEventArgs>([this](const auto&) { Reset(); });
    Listen<GameStates::ReloadRoomFinishedEventArgs>([this](const auto&) { Reset(); });
    Listen<RunScoreResetEventArgs>([this](const auto&) { Reset(); });
}

void ScoreCounter::Reset() {
    m_totalScore = 0;
    if (m_scoreLabel) m_scoreLabel->SetAmount(0, false);
}

// --- DelayedScoreView ---

void DelayedScoreView::RegisterHandlers() {
    Listen<ScoreUpdatedEventArgs>([this](const ScoreUpdatedEventArgs& args) {
        if (!m_scoreLabel) return;
        // An inactive view skips the coroutine and its delay and takes the new score at once.
        if (GameObject()->ActiveInHierarchy()) {
            StartCoroutine(UpdateScore(args.NewScore, args.AnimationDelay));
        } else {
            ShowScore(args.NewScore);
        }
    });
}

Engine::Routine DelayedScoreView::UpdateScore(int32_t score, float delay) {
    if (m_scoreUpdateDelay != 0.0f) co_yield Engine::WaitForSeconds(delay);
    ShowScore(score);
}

void DelayedScoreView::ShowScore(int32_t score) {
    // Checked again because the label may have gone while UpdateScore was waiting.
    if (!m_scoreLabel) return;
    m_scoreLabel->SetAmount(score, true);
    if (Bus() != nullptr) Bus()->Send(AnimateDestructionScoreEventArgs{m_scoreLabel->AnimtionDuration()});
}

void DelayedScoreView::SetScoreBackground(bool shown) {
    if (m_scoreBackground) m_scoreBackground->SetActive(shown);
}

// --- ScoringBirdPowerView ---

void ScoringBirdPowerView::RegisterHandlers() {
    Listen<ScoreAddedEventArgs>([this](const ScoreAddedEventArgs& args) { OnScoreAdded(args); });
    if (m_entryTween) m_entryTween->SetTweenFactor(1.0f);  // the entry starts hidden
}

void ScoringBirdPowerView::Update() {
    // Both timers stand still during a slide, so the minimum and maximum show times count from the
    // end of the entry animation.
    if (!m_isVisible || m_isAnimating) return;
    const float delta = Engine::Time::DeltaTime();
    m_timeVisible += delta;
    m_hideTimer += delta;
    // m_hideTimer restarts whenever the shown card scores again, while m_timeVisible keeps
    // growing. With a maximum of 2 seconds, a card that scores again at 1.5 seconds hides just
    // after 3.5.
    if (m_hideTimer > m_maxShowTime) Hide(nullptr);
}

// The shown card only has its stay extended, even in mid-slide. Another card is ignored during a
// slide or before the minimum show time: with a minimum of 1 second it is dropped at 0.6 and takes
// over at 1.2.
void ScoringBirdPowerView::OnScoreAdded(const ScoreAddedEventArgs& args) {
    if (m_isVisible && args.Identifier == m_visibleCardId) {
        m_hideTimer = 0.0f;
        return;
    }
    if (m_isAnimating) return;
    if (!m_isVisible) {
        Show(args.Identifier, args.ScoreMultiplier);
        return;
    }
    if (m_timeVisible > m_minShowTime) {
        // The identifier is copied because the callback can run after the event arguments are
        // gone.
        Hide([this, id = args.Identifier, multiplier = args.ScoreMultiplier] { Show(id, multiplier); });
    }
}

void ScoringBirdPowerView::Show(const std::string& id, int32_t multiplier) {
    if (id == kBirdie || id == kStrike) return;
    if (m_visual) m_visual->Init(id, multiplier);
    m_isAnimating = true;
    m_isVisible = true;
    m_visibleCardId = id;
    m_timeVisible = 0.0f;
    m_hideTimer = 0.0f;
    // With no tween nothing would ever clear the animating flag, and Update and OnScoreAdded would
    // stay blocked, so it is cleared here.
    if (!m_entryTween) {
        m_isAnimating = false;
        return;
    }
    m_entryTween->AddOnFinished([this] { m_isAnimating = false; }, true);
    m_entryTween->PlayReverse();
}

void ScoringBirdPowerView::Hide(std::function<void()> then) {
    m_visibleCardId.clear();
    m_isAnimating = true;
    m_isVisible = false;
    m_timeVisible = 0.0f;
    m_hideTimer = 0.0f;
    auto finished = [this, then = std::move(then)] {
        // Cleared before the follow-up runs, since that may call Show, which sets the flag again
        // for its own slide.
        m_isAnimating = false;
        if (then) then();
    };
    if (!m_entryTween) {
        finished();
        return;
    }
    m_entryTween->AddOnFinished(std::move(finished), true);
    m_entryTween->PlayForward();
}

// --- GenericRunInfoBarView ---

void GenericRunInfoBarView::SetAmount(int32_t amount) {
    if (m_counterLabel) m_counterLabel->SetAmount(amount, false);
}

void GenericRunInfoBarView::QueueUpdate(BarAmountUpdate update) {
    m_queuedUpdates.push_back(update);
    // The running routine will take the new entry from the queue, so a second one must not start.
    if (m_isCurrentlyUpdating) return;
    GameObject()->SetActive(true);
    // Ends an earlier routine still waiting out its hide delay, which would otherwise hide the bar
    // during the new count.
    StopAllCoroutines();
    StartCoroutine(UpdateRoutine());
}

Engine::Routine GenericRunInfoBarView::UpdateRoutine() {
    m_isCurrentlyUpdating = true;
    // Only the first update uses its FromValue. With 10 to 12 and 12 to 15 queued, the label is
    // set to 10, counts to 12 once the bar is in, then heads for 15.
    BarAmountUpdate first = m_queuedUpdates.front();
    m_queuedUpdates.pop_front();
    if (m_counterLabel) m_counterLabel->SetAmount(first.FromValue, false);
    if (m_animatedAnchor) {
        m_animatedAnchor->SetToValue(0.0f, true);
        while (m_animatedAnchor && m_animatedAnchor->Value > 0.0f) co_yield nullptr;
    }
    if (m_counterLabel) {
        Engine::Routine count = m_counterLabel->SetAmountAndWaitUntilFinished(first.ToValue, true);
        co_yield std::move(count);
    }
    // Later updates are taken one per frame without waiting for each count to end, including those
    // queued while this loop runs.
    while (!m_queuedUpdates.empty()) {
        BarAmountUpdate next = m_queuedUpdates.front();
        m_queuedUpdates.pop_front();
        if (m_counterLabel) m_counterLabel->SetAmount(next.ToValue, true);
        co_yield nullptr;
    }
    // Cleared before the hide delay so that an update arriving during the delay starts a fresh
    // routine.
    m_isCurrentlyUpdating = false;
    if (IsHeldOpen()) co_return;
    co_yield Engine::WaitForSecondsRealtime(m_hideDelay);
    Hide(true);
}

bool GenericRunInfoBarView::IsHeldOpen() const {
    for (const auto& popup : m_popupsKeepingOpen) {
        if (popup) return true;
    }
    return false;
}

void GenericRunInfoBarView::Hide(bool animate) {
    if (m_animatedAnchor) m_animatedAnchor->SetToValue(1.0f, animate);
}

void GenericRunInfoBarView::SetIconArt(Engine::GameObject* art) {
    if (art == nullptr || !m_artParent) return;
    Engine::Transform* transform = art->Transform();
    // Parented first, because the scale and position set below are relative to the new parent.
    transform->SetParent(m_artParent.Get(), false);
    transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    transform->SetRotation(Engine::Quaternion::Identity());
    transform->SetLocalPosition(Engine::Vector3(1.0f, 1.0f, 1.0f));
}

Engine::Transform* GenericRunInfoBarView::CounterLabelTransform() const {
    return m_counterLabel ? m_counterLabel->Transform() : nullptr;
}

}  // namespace Brask::Tezra::Run
