#pragma once
// Notification badges: the small jumping markers on buttons that tell the player something waits
// behind them. A presenter asks its resolver whether the badge shows and sets its view; the
// visibility tracker records, per badge kind, which badge instances are visible, so that aggregate
// badges can follow them; resolvers combine other resolvers or read the tracker; the animation
// coordinator keeps the jumps of all visible badges in step while at least one is registered.
//
// Main thread only; resolvers may wait for server or storage work.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/core/NotificationBadgeType.h"
#include "runtime/Enum.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine {
class Animator;
}
namespace Brask::Tezra::Commons::Tick {
class ITimeTicker;
}

namespace Brask::Tezra::UI {

class INotificationBadgeResolver {
public:
    virtual ~INotificationBadgeResolver() = default;
    // Whether the badge shows.
    virtual Runtime::Task<bool> GetNotificationState() = 0;
};

class IBadgeResolverFactoryProvider;

// Builds the resolver of one badge kind; the provider gives it the factories of other kinds.
class IBadgeResolverFactory {
public:
    virtual ~IBadgeResolverFactory() = default;
    virtual std::shared_ptr<INotificationBadgeResolver> Create(IBadgeResolverFactoryProvider& provider) = 0;
};

// The badge layer's resolver factories by badge kind. A kind that configuration disables, or whose
// progression criteria fail, gets a factory of the fixed state off.
class IBadgeResolverFactoryProvider {
public:
    virtual ~IBadgeResolverFactoryProvider() = default;
    virtual std::shared_ptr<IBadgeResolverFactory> GetResolverFactory(NotificationBadgeType type) = 0;
    // For the kinds whose resolver reads data (a running event, the daily deals' record).
    virtual std::shared_ptr<IBadgeResolverFactory> GetResolverFactory(NotificationBadgeType type, std::any data) = 0;
};

class IReadOnlyNotificationBadgeVisibilityTracker {
public:
    virtual ~IReadOnlyNotificationBadgeVisibilityTracker() = default;
    // Whether any instance of the kind is recorded visible.
    virtual bool GetVisibility(NotificationBadgeType type) const = 0;
};

class INotificationBadgeVisibilityTracker : public IReadOnlyNotificationBadgeVisibilityTracker {
public:
    using TrackToken = uint64_t;
    // The action runs after every SetVisibility of the kind (changed or not) until Untrack.
    virtual TrackToken Track(NotificationBadgeType type, std::function<void()> onChangeAction) = 0;
    virtual void Untrack(NotificationBadgeType type, TrackToken token) = 0;
    virtual void SetVisibility(NotificationBadgeType type, int32_t notificationId, bool isVisible) = 0;
    // Removes the instance without notifying anyone.
    virtual void DeleteVisibility(NotificationBadgeType type, int32_t notificationId) = 0;
};

class INotificationBadgeAnimator {
public:
    virtual ~INotificationBadgeAnimator() = default;
    virtual float GetJumpAnimationTime() = 0;
    virtual void SetJumpAnimationTime(float normalizedTime) = 0;
    virtual bool IsJumpAnimationEnabled() = 0;
};

class INotificationBadgeAnimationCoordinator {
public:
    virtual ~INotificationBadgeAnimationCoordinator() = default;
    virtual void RegisterAnimator(INotificationBadgeAnimator* animator) = 0;
    virtual void UnregisterAnimator(INotificationBadgeAnimator* animator) = 0;
};

class INotificationBadgePresenter {
public:
    virtual ~INotificationBadgePresenter() = default;
    virtual void UpdateVisibility(bool updateVisibilityTracker = true) = 0;
    virtual Runtime::Task<void> UpdateVisibilityAsync(bool updateVisibilityTracker = true) = 0;
    virtual void HideNotification() = 0;
    virtual bool GetVisibility() = 0;
};

class NotificationBadgePresenter;

class INotificationBadgeView : public IMvpView<NotificationBadgePresenter> {
public:
    virtual void SetVisibility(bool isVisible) = 0;
    // False while the badge or any parent is inactive.
    virtual bool GetVisibility() = 0;
    virtual int32_t GetNotificationId() = 0;
    virtual float GetJumpAnimationTime() = 0;
    virtual void SetJumpAnimationTime(float normalizedTime) = 0;
    virtual bool IsJumpAnimationEnabled() = 0;
    // Called by the view's presenter when it is torn down.
    virtual void PresenterTornDown() {}
};

class NotificationBadgePresenter final : public INotificationBadgePresenter,
                                         public std::enable_shared_from_this<NotificationBadgePresenter> {
public:
    // Made through Create, which hands the presenter to its view.
    NotificationBadgePresenter(NotificationBadgeType notificationBadgeType, INotificationBadgeView* view,
                               std::shared_ptr<INotificationBadgeResolver> resolver,
                               std::shared_ptr<INotificationBadgeVisibilityTracker> visibilityTracker,
                               std::shared_ptr<INotificationBadgeAnimationCoordinator> animationCoordinator);
    static std::shared_ptr<NotificationBadgePresenter> Create(
        NotificationBadgeType notificationBadgeType, INotificationBadgeView* view,
        std::shared_ptr<INotificationBadgeResolver> resolver,
        std::shared_ptr<INotificationBadgeVisibilityTracker> visibilityTracker,
        std::shared_ptr<INotificationBadgeAnimationCoordinator> animationCoordinator);

    // A failing resolver's error goes to the engine log.
    void UpdateVisibility(bool updateVisibilityTracker = true) override;
    // Ends with the resolver's error, leaving the badge as it was.
    Runtime::Task<void> UpdateVisibilityAsync(bool updateVisibilityTracker = true) override;
    void HideNotification() override;
    bool GetVisibility() override;

    void TearDown();
    void DeleteTrackerVisibility();
    INotificationBadgeAnimationCoordinator* GetAnimatorCoordinator() const { return m_animationCoordinator.get(); }
    NotificationBadgeType Type() const { return m_notificationBadgeType; }
    bool IsDestroyed() const { return m_presenterDestroyed; }
    // The view's end: nothing of the view is touched again.
    void MarkDestroyed() { m_presenterDestroyed = true; }

private:
    void SetViewVisibility(bool visible, bool updateVisibilityTracker);

    NotificationBadgeType m_notificationBadgeType;
    INotificationBadgeView* m_view;
    std::shared_ptr<INotificationBadgeResolver> m_resolver;
    std::shared_ptr<INotificationBadgeVisibilityTracker> m_visibilityTracker;
    std::shared_ptr<INotificationBadgeAnimationCoordinator> m_animationCoordinator;
    bool m_presenterDestroyed = false;
};

// The badge's scene component: its object's active state is the badge, its animator plays the jump.
class NotificationBadgeView : public Engine::Behaviour,
                              public INotificationBadgeView,
                              public INotificationBadgeAnimator {
public:
    static constexpr const char* JUMP_ANIMATION_STATE = "NotificationsJump";
    static constexpr int32_t JUMP_ANIMATION_LAYER = 0;

    void SetPresenter(std::shared_ptr<NotificationBadgePresenter> presenter) override;
    void SetVisibility(bool isVisible) override;
    bool GetVisibility() override;
    int32_t GetNotificationId() override;
    float GetJumpAnimationTime() override;
    void SetJumpAnimationTime(float normalizedTime) override;
    bool IsJumpAnimationEnabled() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Register();
    Engine::Animator* Animator();

    std::shared_ptr<NotificationBadgePresenter> m_presenter;
    Engine::Ref<Engine::Animator> m_animator;
    bool m_animatorLookedUp = false;
    bool m_isAwake = false;
};

class NotificationBadgeVisibilityTracker final : public INotificationBadgeVisibilityTracker {
public:
    using Interfaces = std::tuple<INotificationBadgeVisibilityTracker, IReadOnlyNotificationBadgeVisibilityTracker>;

    bool GetVisibility(NotificationBadgeType type) const override;
    TrackToken Track(NotificationBadgeType type, std::function<void()> onChangeAction) override;
    void Untrack(NotificationBadgeType type, TrackToken token) override;
    void SetVisibility(NotificationBadgeType type, int32_t notificationId, bool isVisible) override;
    void DeleteVisibility(NotificationBadgeType type, int32_t notificationId) override;

private:
    std::map<NotificationBadgeType, std::vector<std::pair<TrackToken, std::function<void()>>>> m_changeListeners;
    std::map<NotificationBadgeType, std::map<int32_t, bool>> m_idsByType;
    TrackToken m_nextToken = 1;
};

// Re-resolves an aggregate badge whenever a kind it follows records a visibility; the badge itself
// then does not write to the tracker, so badges that follow each other never notify in a loop.
class NotificationBadgeVisibilityEventTracker {
public:
    NotificationBadgeVisibilityEventTracker(std::vector<NotificationBadgeType> targetNotificationBadgeTypes,
                                            std::shared_ptr<INotificationBadgePresenter> notificationBadgePresenter,
                                            std::shared_ptr<INotificationBadgeVisibilityTracker> visibilityTracker);
    ~NotificationBadgeVisibilityEventTracker();

    void Track();
    void UnTrack();

private:
    std::shared_ptr<INotificationBadgeVisibilityTracker> m_notificationBadgeVisibilityTracker;
    std::vector<NotificationBadgeType> m_targetNotificationBadgeTypes;
    std::shared_ptr<INotificationBadgePresenter> m_notificationBadgePresenter;
    std::vector<std::pair<NotificationBadgeType, INotificationBadgeVisibilityTracker::TrackToken>> m_tokens;
};

// True when every resolver (absent ones skipped) answers the expected result; asked one by one.
class AllAggregationBadgeResolver final : public INotificationBadgeResolver {
public:
    AllAggregationBadgeResolver(std::vector<std::shared_ptr<INotificationBadgeResolver>> resolvers,
                                bool expectedResult = true);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::vector<std::shared_ptr<INotificationBadgeResolver>> m_resolvers;
    bool m_expectedResult;
};

// True when some resolver answers the expected result; asked one by one until one does.
class AnyAggregationBadgeResolver final : public INotificationBadgeResolver {
public:
    AnyAggregationBadgeResolver(std::vector<std::shared_ptr<INotificationBadgeResolver>> resolvers,
                                bool expectedResult = true);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::vector<std::shared_ptr<INotificationBadgeResolver>> m_resolvers;
    bool m_expectedResult;
};

// True when every targeted kind's tracked visibility is the required one (true for none).
class RequiredVisibilityBadgeResolver final : public INotificationBadgeResolver {
public:
    RequiredVisibilityBadgeResolver(std::vector<NotificationBadgeType> targetedBadgeTypes, bool requiredVisibility,
                                    std::shared_ptr<IReadOnlyNotificationBadgeVisibilityTracker> visibilityTracker);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::vector<NotificationBadgeType> m_targetedBadgeTypes;
    bool m_requiredVisibility;
    std::shared_ptr<IReadOnlyNotificationBadgeVisibilityTracker> m_visibilityTracker;
};

class StaticStateBadgeResolver final : public INotificationBadgeResolver {
public:
    explicit StaticStateBadgeResolver(bool staticState) : m_staticState(staticState) {}
    Runtime::Task<bool> GetNotificationState() override;

private:
    bool m_staticState;
};

class NotificationBadgeAnimationCoordinator final : public INotificationBadgeAnimationCoordinator {
public:
    static constexpr float TICK_IN_SECONDS = 1.0f;
    using Interfaces = std::tuple<INotificationBadgeAnimationCoordinator>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::Tick::ITimeTicker>>;

    explicit NotificationBadgeAnimationCoordinator(std::shared_ptr<Commons::Tick::ITimeTicker> timeTicker);
    ~NotificationBadgeAnimationCoordinator() override;

    void RegisterAnimator(INotificationBadgeAnimator* animator) override;
    void UnregisterAnimator(INotificationBadgeAnimator* animator) override;
    size_t RegisteredCount() const { return m_registeredAnimators.size(); }

private:
    float CurrentPlayTime() const;
    void SyncAnimations();

    // In registration order.
    std::vector<INotificationBadgeAnimator*> m_registeredAnimators;
    std::shared_ptr<Commons::Tick::ITimeTicker> m_timeTicker;
    Runtime::Connection m_tick;
};

}  // namespace Brask::Tezra::UI
