/*
 * Decides whether a badge shows, publishes the result per kind, and keeps the jump animations in
 * step. A presenter awaits its resolver, switches its view and can write the view's real state to
 * the visibility tracker, which then calls the listeners of that kind. Event trackers use those
 * calls to refresh other presenters, so a summary badge can follow the badges it stands for. Views
 * register with the animation coordinator, which holds them as raw pointers, so they must
 * unregister before they die.
 */
#include "ui/core/NotificationBadges.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/tick/ITicker.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::UI {

// ---- kinds ----

const std::vector<NotificationBadgeType>& StartScreenNotificationBadgeTypes() {
    using T = NotificationBadgeType;
    // Built on the first call and shared afterwards, so the returned reference stays valid. Keep
    // the entries in value order, as the declaration promises.
    static const std::vector<NotificationBadgeType> types = {
        T::EnterArena,          T::EnterAquilor,   T::BonusShopTab,        T::HatShop,
        T::PiggyMail,           T::EnterHatchling, T::EnterDailyQuests,    T::Gacha,
        T::EnterRezidEdUrereru, T::SpecialEvents,  T::EnterDailyChallenge, T::ClanEvents,
        T::EnterSagaMap,        T::DailyDeals,     T::GemShopButton,       T::StartScreenBirdCard};
    return types;
}

bool IsStartScreenNotificationBadge(NotificationBadgeType type) {
    const auto& types = StartScreenNotificationBadgeTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

// ---- presenter ----

NotificationBadgePresenter::NotificationBadgePresenter(
    NotificationBadgeType notificationBadgeType, INotificationBadgeView* view,
    std::shared_ptr<INotificationBadgeResolver> resolver,
    std::shared_ptr<INotificationBadgeVisibilityTracker> visibilityTracker,
    std::shared_ptr<INotificationBadgeAnimationCoordinator> animationCoordinator)
    : m_notificationBadgeType(notificationBadgeType),
      m_view(view),
      m_resolver(std::move(resolver)),
      m_visibilityTracker(std::move(visibilityTracker)),
      m_animationCoordinator(std::move(animationCoordinator)) {
    // These checks read the members because the shared pointer parameters have already been moved
    // from. The animation coordinator is not checked: it may be null, and the view then skips
    // registration.
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_resolver) throw Runtime::ArgumentNullException("resolver");
    if (!m_visibilityTracker) throw Runtime::ArgumentNullException("visibilityTracker");
}

std::shared_ptr<NotificationBadgePresenter> NotificationBadgePresenter::Create(
    NotificationBadgeType notificationBadgeType, INotificationBadgeView* view,
    std::shared_ptr<INotificationBadgeResolver> resolver,
    std::shared_ptr<INotificationBadgeVisibilityTracker> visibilityTracker,
    std::shared_ptr<INotificationBadgeAnimationCoordinator> animationCoordinator) {
    auto presenter =
        std::make_shared<NotificationBadgePresenter>(notificationBadgeType, view, std::move(resolver),
                                                     std::move(visibilityTracker), std::move(animationCoordinator));
    // The view needs a shared pointer to the presenter, which does not exist until construction
    // has finished. A view that is already awake registers with the animation coordinator during
    // this call.
    view->SetPresenter(presenter);
    return presenter;
}

Runtime::Task<void> NotificationBadgePresenter::UpdateVisibilityAsync(bool updateVisibilityTracker) {
    // Keeps the presenter alive while the resolver is awaited. The view may be destroyed in that
    // time, which is why SetViewVisibility checks the destroyed flag before touching it.
    auto self = shared_from_this();
    const bool visible = co_await m_resolver->GetNotificationState();
    SetViewVisibility(visible, updateVisibilityTracker);
}

void NotificationBadgePresenter::UpdateVisibility(bool updateVisibilityTracker) {
    Utility::Async::AsyncHelper::Forget(UpdateVisibilityAsync(updateVisibilityTracker));
}

void NotificationBadgePresenter::SetViewVisibility(bool visible, bool updateVisibilityTracker) {
    if (m_presenterDestroyed) return;
    m_view->SetVisibility(visible);
    if (updateVisibilityTracker) {
        // Reports what the view says after the switch, not the requested value. A badge switched
        // on under an inactive parent is therefore recorded as not visible.
        m_visibilityTracker->SetVisibility(m_notificationBadgeType, m_view->GetNotificationId(),
                                           m_view->GetVisibility());
    }
}

void NotificationBadgePresenter::HideNotification() { SetViewVisibility(false, true); }

bool NotificationBadgePresenter::GetVisibility() { return !m_presenterDestroyed && m_view->GetVisibility(); }

void NotificationBadgePresenter::DeleteTrackerVisibility() {
    if (m_presenterDestroyed) return;
    m_visibilityTracker->DeleteVisibility(m_notificationBadgeType, m_view->GetNotificationId());
}

void NotificationBadgePresenter::TearDown() {
    // The tracker entry has to go first, because DeleteTrackerVisibility returns early once the
    // flag is set and the entry would stay behind.
    DeleteTrackerVisibility();
    m_presenterDestroyed = true;
}

// ---- view ----

void NotificationBadgeView::Awake() {
    // Awake and SetPresenter can come in either order; whichever comes second does the
    // registration.
    m_isAwake = true;
    if (m_presenter) Register();
}

void NotificationBadgeView::SetPresenter(std::shared_ptr<NotificationBadgePresenter> presenter) {
    m_presenter = std::move(presenter);
    if (m_isAwake && m_presenter) Register();
}

void NotificationBadgeView::Register() {
    if (auto* coordinator = m_presenter->GetAnimatorCoordinator()) coordinator->RegisterAnimator(this);
}

void NotificationBadgeView::OnDestroy() {
    if (!m_presenter) return;
    // Unregistering comes first because the coordinator would otherwise keep a raw pointer to a
    // dead view. The tracker entry is deleted while the presenter may still ask this view for its
    // id.
    if (auto* coordinator = m_presenter->GetAnimatorCoordinator()) coordinator->UnregisterAnimator(this);
    m_presenter->DeleteTrackerVisibility();
    m_presenter->MarkDestroyed();
    m_presenter.reset();
}

void NotificationBadgeView::SetVisibility(bool isVisible) {
    if (GameObject() != nullptr) GameObject()->SetActive(isVisible);
}

bool NotificationBadgeView::GetVisibility() { return GameObject() != nullptr && GameObject()->ActiveInHierarchy(); }

int32_t NotificationBadgeView::GetNotificationId() {
    return GameObject() != nullptr ? GameObject()->GetInstanceID() : 0;
}

Engine::Animator* NotificationBadgeView::Animator() {
    // The flag records that the search was made, even when it found nothing, so the hierarchy is
    // searched only once. Children are tried before parents, and an animator added later is not
    // picked up.
    if (!m_animatorLookedUp) {
        m_animatorLookedUp = true;
        Engine::Animator* found = GetComponentInChildren<Engine::Animator>(true);
        if (found == nullptr) found = GetComponentInParent<Engine::Animator>(true);
        m_animator = Engine::Ref<Engine::Animator>(found);
    }
    return m_animator.Get();
}

float NotificationBadgeView::GetJumpAnimationTime() {
    Engine::Animator* animator = Animator();
    // Without an animator the time is 0, the same start value the coordinator uses when nothing is
    // playing.
    return animator != nullptr ? animator->GetCurrentAnimatorStateInfo(JUMP_ANIMATION_LAYER).normalizedTime : 0.0f;
}

void NotificationBadgeView::SetJumpAnimationTime(float normalizedTime) {
    if (Engine::Animator* animator = Animator())
        animator->Play(JUMP_ANIMATION_STATE, JUMP_ANIMATION_LAYER, normalizedTime);
}

bool NotificationBadgeView::IsJumpAnimationEnabled() {
    Engine::Animator* animator = Animator();
    return animator != nullptr && animator->IsActiveAndEnabled();
}

// ---- tracker ----

bool NotificationBadgeVisibilityTracker::GetVisibility(NotificationBadgeType type) const {
    auto ids = m_idsByType.find(type);
    if (ids == m_idsByType.end()) return false;
    // One visible badge is enough: ids 5 (false) and 9 (true) give true. A kind with no entries
    // left gives false.
    return std::any_of(ids->second.begin(), ids->second.end(), [](const auto& entry) { return entry.second; });
}

INotificationBadgeVisibilityTracker::TrackToken NotificationBadgeVisibilityTracker::Track(
    NotificationBadgeType type, std::function<void()> onChangeAction) {
    // Tokens come from one counter shared by all kinds, and Untrack needs both the kind and the
    // token to find the listener.
    const TrackToken token = m_nextToken++;
    m_changeListeners[type].emplace_back(token, std::move(onChangeAction));
    return token;
}

void NotificationBadgeVisibilityTracker::Untrack(NotificationBadgeType type, TrackToken token) {
    auto listeners = m_changeListeners.find(type);
    if (listeners == m_changeListeners.end()) return;
    std::erase_if(listeners->second, [token](const auto& entry) { return entry.first == token; });
}

void NotificationBadgeVisibilityTracker::SetVisibility(NotificationBadgeType type, int32_t notificationId,
                                                       bool isVisible) {
    // Stored before the listeners run, so they read the new state. They are called even when the
    // value has not changed.
    m_idsByType[type][notificationId] = isVisible;
    auto listeners = m_changeListeners.find(type);
    if (listeners == m_changeListeners.end()) return;
    // A listener may track or untrack while the others run.
    const auto snapshot = listeners->second;
    // Because the copy is walked, a listener untracked during this round is still called in it,
    // and one added now waits for the next change.
    for (const auto& [token, action] : snapshot) {
        if (action) action();
    }
}

void NotificationBadgeVisibilityTracker::DeleteVisibility(NotificationBadgeType type, int32_t notificationId) {
    auto ids = m_idsByType.find(type);
    // Removes the entry without calling the listeners, so a summary badge does not refresh until
    // another change of a kind it follows.
    if (ids != m_idsByType.end()) ids->second.erase(notificationId);
}

// ---- event tracker ----

NotificationBadgeVisibilityEventTracker::NotificationBadgeVisibilityEventTracker(
    std::vector<NotificationBadgeType> targetNotificationBadgeTypes,
    std::shared_ptr<INotificationBadgePresenter> notificationBadgePresenter,
    std::shared_ptr<INotificationBadgeVisibilityTracker> visibilityTracker)
    : m_notificationBadgeVisibilityTracker(std::move(visibilityTracker)),
      m_targetNotificationBadgeTypes(std::move(targetNotificationBadgeTypes)),
      m_notificationBadgePresenter(std::move(notificationBadgePresenter)) {
    if (!m_notificationBadgeVisibilityTracker) throw Runtime::ArgumentNullException("visibilityTracker");
}

NotificationBadgeVisibilityEventTracker::~NotificationBadgeVisibilityEventTracker() {
    // The callbacks capture this object, so none may stay in the tracker after it is gone.
    for (const auto& [type, token] : m_tokens) m_notificationBadgeVisibilityTracker->Untrack(type, token);
}

void NotificationBadgeVisibilityEventTracker::Track() {
    for (NotificationBadgeType type : m_targetNotificationBadgeTypes) {
        m_tokens.emplace_back(type, m_notificationBadgeVisibilityTracker->Track(type, [this] {
            // Passing false keeps the refresh out of the tracker. With true, a presenter whose own
            // kind is among the targets would trigger its own listener again and again.
            if (m_notificationBadgePresenter) m_notificationBadgePresenter->UpdateVisibility(false);
        }));
    }
}

void NotificationBadgeVisibilityEventTracker::UnTrack() {
    for (const auto& [type, token] : m_tokens) m_notificationBadgeVisibilityTracker->Untrack(type, token);
    m_tokens.clear();
    // A callback still waiting in a round that is already running finds no presenter and does
    // nothing.
    m_notificationBadgePresenter.reset();
}

// ---- resolvers ----

AllAggregationBadgeResolver::AllAggregationBadgeResolver(
    std::vector<std::shared_ptr<INotificationBadgeResolver>> resolvers, bool expectedResult)
    : m_resolvers(std::move(resolvers)), m_expectedResult(expectedResult) {}

Runtime::Task<bool> AllAggregationBadgeResolver::GetNotificationState() {
    // The list and the expected value are copied into the coroutine, so nothing is read from this
    // object after an await, even if it has been destroyed meanwhile.
    const auto resolvers = m_resolvers;
    const bool expected = m_expectedResult;
    for (const auto& resolver : resolvers) {
        if (!resolver) continue;
        const bool state = co_await resolver->GetNotificationState();
        // Stops at the first mismatch, leaving later resolvers unasked. An empty list, or one with
        // only null entries, gives true.
        if (state != expected) co_return false;
    }
    co_return true;
}

AnyAggregationBadgeResolver::AnyAggregationBadgeResolver(
    std::vector<std::shared_ptr<INotificationBadgeResolver>> resolvers, bool expectedResult)
    : m_resolvers(std::move(resolvers)), m_expectedResult(expectedResult) {}

Runtime::Task<bool> AnyAggregationBadgeResolver::GetNotificationState() {
    const auto resolvers = m_resolvers;
    const bool expected = m_expectedResult;
    for (const auto& resolver : resolvers) {
        if (!resolver) continue;
        const bool state = co_await resolver->GetNotificationState();
        // Stops at the first match: with false expected, states true then false give true at the
        // second. An empty list gives false.
        if (state == expected) co_return true;
    }
    co_return false;
}

RequiredVisibilityBadgeResolver::RequiredVisibilityBadgeResolver(
    std::vector<NotificationBadgeType> targetedBadgeTypes, bool requiredVisibility,
    std::shared_ptr<IReadOnlyNotificationBadgeVisibilityTracker> visibilityTracker)
    : m_targetedBadgeTypes(std::move(targetedBadgeTypes)),
      m_requiredVisibility(requiredVisibility),
      m_visibilityTracker(std::move(visibilityTracker)) {
    if (!m_visibilityTracker) throw Runtime::ArgumentNullException("visibilityTracker");
}

Runtime::Task<bool> RequiredVisibilityBadgeResolver::GetNotificationState() {
    // A kind without tracker entries counts as hidden, so it passes when the required visibility
    // is false. An empty list of kinds gives true.
    const bool all = std::all_of(m_targetedBadgeTypes.begin(), m_targetedBadgeTypes.end(), [this](auto type) {
        return m_visibilityTracker->GetVisibility(type) == m_requiredVisibility;
    });
    return Runtime::FromResult(all);
}

Runtime::Task<bool> StaticStateBadgeResolver::GetNotificationState() { return Runtime::FromResult(m_staticState); }

// ---- animation coordinator ----

NotificationBadgeAnimationCoordinator::NotificationBadgeAnimationCoordinator(
    std::shared_ptr<Commons::Tick::ITimeTicker> timeTicker)
    : m_timeTicker(std::move(timeTicker)) {
    if (!m_timeTicker) throw Runtime::ArgumentNullException("timeTicker");
}

NotificationBadgeAnimationCoordinator::~NotificationBadgeAnimationCoordinator() {
    // The tick callback captures this object and is connected exactly while animators are
    // registered, so an empty list leaves nothing to undo.
    if (!m_registeredAnimators.empty()) {
        m_tick.Disconnect();
        m_timeTicker->StopTick();
    }
}

void NotificationBadgeAnimationCoordinator::RegisterAnimator(INotificationBadgeAnimator* animator) {
    if (animator == nullptr || std::find(m_registeredAnimators.begin(), m_registeredAnimators.end(), animator) !=
                                   m_registeredAnimators.end()) {
        return;
    }
    const bool first = m_registeredAnimators.empty();
    // The time is taken before the newcomer joins the list, so it cannot serve as its own
    // reference. If the first enabled animator is at 0.4 the new one starts at 0.4; with none
    // enabled it starts at 0.
    animator->SetJumpAnimationTime(CurrentPlayTime());
    m_registeredAnimators.push_back(animator);
    if (first) {
        m_tick = m_timeTicker->OnTick().Subscribe([this] { SyncAnimations(); });
        // A ticker that is already running keeps its current interval.
        if (!m_timeTicker->IsTicking()) m_timeTicker->StartTick(TICK_IN_SECONDS);
    }
}

void NotificationBadgeAnimationCoordinator::UnregisterAnimator(INotificationBadgeAnimator* animator) {
    auto found = std::find(m_registeredAnimators.begin(), m_registeredAnimators.end(), animator);
    if (found == m_registeredAnimators.end()) return;
    m_registeredAnimators.erase(found);
    if (m_registeredAnimators.empty()) {
        m_tick.Disconnect();
        m_timeTicker->StopTick();
    }
}

float NotificationBadgeAnimationCoordinator::CurrentPlayTime() const {
    for (INotificationBadgeAnimator* animator : m_registeredAnimators) {
        // The earliest registered animator that is enabled sets the time, so the reference moves
        // to the next one when it is disabled or leaves.
        if (animator->IsJumpAnimationEnabled()) return animator->GetJumpAnimationTime();
    }
    return 0.0f;
}

void NotificationBadgeAnimationCoordinator::SyncAnimations() {
    // Read once, so all enabled animators get the same value: 1.20 and 1.26 both become 1.20.
    // Disabled ones are left alone.
    const float time = CurrentPlayTime();
    // The copy keeps the loop valid if setting a time makes an animator register or unregister.
    const auto animators = m_registeredAnimators;
    for (INotificationBadgeAnimator* animator : animators) {
        if (animator->IsJumpAnimationEnabled()) animator->SetJumpAnimationTime(time);
    }
}

}  // namespace Brask::Tezra::UI
