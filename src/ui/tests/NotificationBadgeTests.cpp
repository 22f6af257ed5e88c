/*
 * Checks badge presenters, the visibility tracker, the resolvers and the animation coordinator,
 * mostly with fakes. UpdateVisibility asks the badge's resolver, writes the answer to the view and
 * records the outcome in the shared tracker under the badge's kind and instance. The tracker then
 * calls whoever tracks that kind, which is how an aggregate badge learns that it has to resolve
 * again. Changing a resolver's state has no effect by itself, so the tests follow it with
 * UpdateVisibility on the badge. The fake resolvers answer with finished tasks, so results can be
 * checked right after the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "bootstrap/commons/tick/ITicker.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/NotificationBadges.h"
#include "ui/tests/UITestSupport.h"

namespace {

using namespace Brask::Tezra::UI;
using NotificationBadgeTestsType = NotificationBadgeType;

// A ticker without a clock: it notes what the coordinator asks for, and time passes only when a
// test calls Tick.
class ManualTicker final : public Brask::Tezra::Commons::Tick::ITimeTicker {
public:
    Runtime::EventSource<>& OnTick() override { return tick; }
    bool IsTicking() const override { return ticking; }
    void StopTick() override { ticking = false; }
    void StartTick(float seconds) override {
        ticking = true;
        period = seconds;
    }
    // Raises even after StopTick, so a test can check that the coordinator no longer reacts and
    // not merely that the ticker is silent.
    void Tick() { tick.Raise(); }

    Runtime::Event<> tick;
    bool ticking = false;
    float period = 0;
};

// GetVisibility answers for what can be seen, the view's own flag together with its parent's.
// Tests that want only what the presenter wrote read visible directly.
class NotificationBadgeTestsFakeView final : public INotificationBadgeView {
public:
    explicit NotificationBadgeTestsFakeView(int32_t id) : id(id) {}
    void SetPresenter(std::shared_ptr<NotificationBadgePresenter> p) override { presenter = std::move(p); }
    void SetVisibility(bool value) override { visible = value; }
    bool GetVisibility() override { return visible && parentActive; }
    int32_t GetNotificationId() override { return id; }
    float GetJumpAnimationTime() override { return 0; }
    void SetJumpAnimationTime(float) override {}
    bool IsJumpAnimationEnabled() override { return false; }

    int32_t id;
    bool visible = false;
    bool parentActive = true;
    std::shared_ptr<NotificationBadgePresenter> presenter;
};

// A failure comes back as a faulted task and is not thrown, so it takes the same path as a
// resolver that fails later on.
class SwitchResolver final : public INotificationBadgeResolver {
public:
    Runtime::Task<bool> GetNotificationState() override {
        // Counted before the failure branch, so a failing call counts as asked too.
        ++asked;
        if (fail) return Runtime::FromException<bool>(std::make_exception_ptr(std::runtime_error("resolver down")));
        return Runtime::FromResult(state);
    }
    bool state = false;
    bool fail = false;
    int asked = 0;
};

class FakeAnimator final : public INotificationBadgeAnimator {
public:
    float GetJumpAnimationTime() override { return time; }
    void SetJumpAnimationTime(float value) override { time = value; }
    bool IsJumpAnimationEnabled() override { return enabled; }
    float time = 0;
    bool enabled = true;
};

// One tracker serves the badges of a test, and a new one is made for the next test, so no entries
// carry over.
struct Badges : ::testing::Test {
    std::shared_ptr<NotificationBadgeVisibilityTracker> tracker =
        std::make_shared<NotificationBadgeVisibilityTracker>();

    std::shared_ptr<NotificationBadgePresenter> Badge(NotificationBadgeTestsType type,
                                                      NotificationBadgeTestsFakeView& view,
                                                      std::shared_ptr<INotificationBadgeResolver> resolver) {
        // The last argument is the animation coordinator. These badges go without one, and the
        // test with real views passes its own.
        return NotificationBadgePresenter::Create(type, &view, std::move(resolver), tracker, nullptr);
    }
};

TEST_F(Badges, AnyAggregateFollowsTwoKindsAndAvoidsNotificationLoops) {
    auto a = std::make_shared<SwitchResolver>();
    auto b = std::make_shared<SwitchResolver>();
    NotificationBadgeTestsFakeView viewA(1), viewB(2), viewAggregate(3);
    auto badgeA = Badge(NotificationBadgeTestsType::HatShop, viewA, a);
    auto badgeB = Badge(NotificationBadgeTestsType::Gacha, viewB, b);
    // Two resolvers over one kind each, joined by Any, mean "either kind". A single resolver over
    // both kinds would mean "both", as checked further down.
    auto aggregateResolver = std::make_shared<AnyAggregationBadgeResolver>(
        std::vector<std::shared_ptr<INotificationBadgeResolver>>{
            std::make_shared<RequiredVisibilityBadgeResolver>(std::vector{NotificationBadgeTestsType::HatShop}, true,
                                                              tracker),
            std::make_shared<RequiredVisibilityBadgeResolver>(std::vector{NotificationBadgeTestsType::Gacha}, true,
                                                              tracker)},
        true);
    auto aggregate = Badge(NotificationBadgeTestsType::BackToStartScreen, viewAggregate, aggregateResolver);
    NotificationBadgeVisibilityEventTracker follower(
        {NotificationBadgeTestsType::HatShop, NotificationBadgeTestsType::Gacha}, aggregate, tracker);
    // From here a set on either kind makes the aggregate resolve again; the test never updates it
    // directly.
    follower.Track();

    a->state = true;
    // The badge resolves to true and records HatShop as visible, the follower hears of it, and the
    // aggregate finds true for HatShop and false for Gacha, so it shows.
    badgeA->UpdateVisibility();
    EXPECT_TRUE(viewAggregate.visible);
    b->state = true;
    badgeB->UpdateVisibility();
    a->state = false;
    // HatShop is off again but Gacha is still on, so the aggregate resolves once more and stays
    // visible.
    badgeA->UpdateVisibility();
    EXPECT_TRUE(viewAggregate.visible);
    b->state = false;
    // Now neither kind is visible and the aggregate goes out.
    badgeB->UpdateVisibility();
    EXPECT_FALSE(viewAggregate.visible);
    // The aggregate re-resolved without writing itself into the tracker.
    EXPECT_FALSE(tracker->GetVisibility(NotificationBadgeTestsType::BackToStartScreen));

    // One resolver over both kinds requires both.
    RequiredVisibilityBadgeResolver both({NotificationBadgeTestsType::HatShop, NotificationBadgeTestsType::Gacha}, true,
                                         tracker);
    a->state = true;
    badgeA->UpdateVisibility();
    // HatShop is on and Gacha is still off, so the requirement for both is not met.
    EXPECT_FALSE(both.GetNotificationState().Result());
    b->state = true;
    badgeB->UpdateVisibility();
    EXPECT_TRUE(both.GetNotificationState().Result());

    follower.UnTrack();
    b->state = false;
    badgeB->UpdateVisibility();
    EXPECT_TRUE(viewAggregate.visible);
}

TEST_F(Badges, AggregatesOverNoneAndOverFailingOrAbsentResolvers) {
    using List = std::vector<std::shared_ptr<INotificationBadgeResolver>>;
    // Over an empty list "all" holds and "any" does not, and a requirement on no kinds is met. A
    // badge set up with an empty All list would therefore show.
    EXPECT_TRUE(AllAggregationBadgeResolver(List{}, true).GetNotificationState().Result());
    EXPECT_FALSE(AnyAggregationBadgeResolver(List{}, true).GetNotificationState().Result());
    EXPECT_TRUE(RequiredVisibilityBadgeResolver({}, true, tracker).GetNotificationState().Result());

    auto yes = std::make_shared<StaticStateBadgeResolver>(true);
    auto no = std::make_shared<StaticStateBadgeResolver>(false);
    auto failing = std::make_shared<SwitchResolver>();
    failing->fail = true;
    // The answer is settled by the time the list reaches the failing resolver, so its failure does
    // not surface.
    EXPECT_FALSE(AllAggregationBadgeResolver(List{yes, nullptr, no, failing}, true).GetNotificationState().Result());
    // The second argument is the state looked for. With false the resolver that says no is a
    // match, and the null entry does not count against the result.
    EXPECT_TRUE(AllAggregationBadgeResolver(List{no, nullptr}, false).GetNotificationState().Result());
    EXPECT_TRUE(AnyAggregationBadgeResolver(List{no, yes, failing}, true).GetNotificationState().Result());
    EXPECT_EQ(failing->asked, 0);  // answered before the failing one was asked
    // Nothing before the failing resolver settles the answer, so it is asked and its failure
    // becomes that of the aggregate.
    EXPECT_TRUE(Tests::FaultedWith<std::runtime_error>(
        AnyAggregationBadgeResolver(List{no, failing}, true).GetNotificationState(), "resolver down"));
}

TEST_F(Badges, FailingResolverLeavesTheBadgeAsItWas) {
    auto resolver = std::make_shared<SwitchResolver>();
    NotificationBadgeTestsFakeView view(7);
    auto badge = Badge(NotificationBadgeTestsType::PiggyMail, view, resolver);
    resolver->state = true;
    // Makes the badge visible first. Without this, "unchanged" could not be told from the initial
    // false.
    badge->UpdateVisibility();
    resolver->fail = true;
    // The awaitable form is used here because its task carries the resolver's failure to the
    // caller.
    EXPECT_TRUE(Tests::FaultedWith<std::runtime_error>(badge->UpdateVisibilityAsync(), "resolver down"));
    EXPECT_TRUE(view.visible);
    EXPECT_TRUE(tracker->GetVisibility(NotificationBadgeTestsType::PiggyMail));
}

// Entries are kept per kind and instance id, and a kind counts as visible while at least one of
// its entries is true.
TEST_F(Badges, TrackerKeepsInstancesAndNotifiesOnEverySet) {
    int notified = 0;
    const auto token = tracker->Track(NotificationBadgeTestsType::Gacha, [&] { ++notified; });
    tracker->SetVisibility(NotificationBadgeTestsType::Gacha, 1, true);
    tracker->SetVisibility(NotificationBadgeTestsType::Gacha, 2, false);
    // Repeats the value already stored and still notifies, so a handler must cope with calls that
    // bring no change.
    tracker->SetVisibility(NotificationBadgeTestsType::Gacha, 2, false);
    EXPECT_EQ(notified, 3);
    // Instance 1 is true and instance 2 is false, which makes the kind visible.
    EXPECT_TRUE(tracker->GetVisibility(NotificationBadgeTestsType::Gacha));
    // Deleting removes the entry silently. Only the false entry of instance 2 is left, so the kind
    // turns invisible while the count stays at 3.
    tracker->DeleteVisibility(NotificationBadgeTestsType::Gacha, 1);
    EXPECT_EQ(notified, 3);
    EXPECT_FALSE(tracker->GetVisibility(NotificationBadgeTestsType::Gacha));
    // A kind that was never set reads as not visible.
    EXPECT_FALSE(tracker->GetVisibility(NotificationBadgeTestsType::HatShop));
    // The handler holds a local by reference while the tracker belongs to the fixture, so it has
    // to be untracked before this body ends.
    tracker->Untrack(NotificationBadgeTestsType::Gacha, token);
    tracker->SetVisibility(NotificationBadgeTestsType::Gacha, 3, true);
    EXPECT_EQ(notified, 3);
}

TEST_F(Badges, TornDownPresenterChangesNothing) {
    auto resolver = std::make_shared<SwitchResolver>();
    resolver->state = true;
    NotificationBadgeTestsFakeView view(4);
    auto badge = Badge(NotificationBadgeTestsType::HatShop, view, resolver);
    badge->UpdateVisibility();
    ASSERT_TRUE(badge->GetVisibility());
    badge->TearDown();
    EXPECT_FALSE(badge->GetVisibility());
    EXPECT_FALSE(tracker->GetVisibility(NotificationBadgeTestsType::HatShop));
    // Cleared by hand so that a write by the next update would show: the resolver still answers
    // true.
    view.visible = false;
    badge->UpdateVisibility();
    EXPECT_FALSE(view.visible);
    EXPECT_FALSE(tracker->GetVisibility(NotificationBadgeTestsType::HatShop));
}

TEST_F(Badges, BadgeUnderAnInactiveParentRecordsItselfNotVisible) {
    Engine::EngineLoop loop;
    auto ticker = std::make_shared<ManualTicker>();
    auto coordinator = std::make_shared<NotificationBadgeAnimationCoordinator>(ticker);
    auto* parent = Engine::GameObject::Create("button");
    auto* first = Engine::GameObject::Create("badge");
    auto* second = Engine::GameObject::Create("badge");
    // Only the first badge hangs under the button. The second stands alone, so switching the
    // button off does not reach it.
    first->Transform()->SetParent(parent->Transform());
    auto* firstView = first->AddComponent<NotificationBadgeView>();
    auto* secondView = second->AddComponent<NotificationBadgeView>();
    auto resolver = std::make_shared<StaticStateBadgeResolver>(true);
    auto firstBadge = NotificationBadgePresenter::Create(NotificationBadgeTestsType::Gacha, firstView, resolver,
                                                         tracker, coordinator);
    auto secondBadge = NotificationBadgePresenter::Create(NotificationBadgeTestsType::Gacha, secondView, resolver,
                                                          tracker, coordinator);
    // Create registers the view's animator when it is given a coordinator, and that also starts
    // the ticker.
    EXPECT_EQ(coordinator->RegisteredCount(), 2u);
    EXPECT_TRUE(ticker->IsTicking());

    parent->SetActive(false);
    firstBadge->UpdateVisibility();
    // The badge did switch itself on, but its parent is off and it cannot be seen. The tracker
    // records what can be seen, so the kind stays false.
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(tracker->GetVisibility(NotificationBadgeTestsType::Gacha));
    secondBadge->UpdateVisibility();
    // Both badges are of one kind with an entry each, so the second one's true is enough.
    EXPECT_TRUE(tracker->GetVisibility(NotificationBadgeTestsType::Gacha));

    // Destroying the visible one deletes its entry and unregisters its animator.
    int notified = 0;
    const auto token = tracker->Track(NotificationBadgeTestsType::Gacha, [&] { ++notified; });
    Engine::Object::DestroyImmediate(second);
    EXPECT_FALSE(tracker->GetVisibility(NotificationBadgeTestsType::Gacha));
    // Deletion through destruction is as silent as DeleteVisibility: a follower does not hear of
    // it and keeps its state until the next set.
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(secondBadge->IsDestroyed());
    // Takes the first badge along as its child. That was the last registered animator, so the
    // ticker stops as well.
    Engine::Object::DestroyImmediate(parent);
    EXPECT_EQ(coordinator->RegisteredCount(), 0u);
    EXPECT_FALSE(ticker->IsTicking());
    tracker->Untrack(NotificationBadgeTestsType::Gacha, token);
}

TEST(BadgeAnimation, SecondVisibleBadgeJumpsInStepAndTheTickerStopsWithTheLast) {
    auto ticker = std::make_shared<ManualTicker>();
    NotificationBadgeAnimationCoordinator coordinator(ticker);
    // The coordinator is given plain pointers, so an animator has to be unregistered before it
    // dies, as happens at the end of this test.
    FakeAnimator first, second, hidden;
    first.time = 0.4f;
    hidden.enabled = false;
    coordinator.RegisterAnimator(&first);
    EXPECT_TRUE(ticker->IsTicking());
    EXPECT_FLOAT_EQ(ticker->period, 1.0f);
    EXPECT_FLOAT_EQ(first.time, 0.0f);  // no enabled animator yet: from the start
    first.time = 0.4f;
    coordinator.RegisterAnimator(&hidden);
    coordinator.RegisterAnimator(&second);
    // The newcomer takes its time from the first animator, which is enabled and running, so the
    // two jump in step. The disabled one is not used as a guide.
    EXPECT_FLOAT_EQ(second.time, 0.4f);
    // Registering the same animator again adds nothing: one unregister below is enough to stop the
    // ticker.
    coordinator.RegisterAnimator(&second);
    first.time = 0.9f;
    second.time = 0.2f;
    hidden.time = 0.5f;
    // The first animator leads. Its 0.9 replaces the second one's 0.2, while the disabled animator
    // keeps its 0.5.
    ticker->Tick();
    EXPECT_FLOAT_EQ(second.time, 0.9f);
    EXPECT_FLOAT_EQ(hidden.time, 0.5f);

    coordinator.UnregisterAnimator(&first);
    coordinator.UnregisterAnimator(&hidden);
    // The leader is gone, but the second animator still needs the ticks.
    EXPECT_TRUE(ticker->IsTicking());
    coordinator.UnregisterAnimator(&second);
    EXPECT_FALSE(ticker->IsTicking());
    // With nothing registered, a tick raised by hand must leave this value alone.
    second.time = 0.1f;
    ticker->Tick();
    EXPECT_FLOAT_EQ(second.time, 0.1f);
}

TEST(BadgeKinds, StartScreenKindsAreMarked) {
    EXPECT_TRUE(IsStartScreenNotificationBadge(NotificationBadgeType::StartScreenBirdCard));
    EXPECT_TRUE(IsStartScreenNotificationBadge(NotificationBadgeType::GemShopButton));
    EXPECT_FALSE(IsStartScreenNotificationBadge(NotificationBadgeType::PurchaseExtraBirdsFromArena));
    EXPECT_FALSE(IsStartScreenNotificationBadge(NotificationBadgeType::BlackPearlWhirl));
    // A kind added to or removed from the start screen list has to be counted here too.
    EXPECT_EQ(StartScreenNotificationBadgeTypes().size(), 16u);
}

}  // namespace
