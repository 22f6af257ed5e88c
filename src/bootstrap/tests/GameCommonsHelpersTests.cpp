/*
 * Checks a set of small helpers with worked numbers and scripted fakes: curved rows, cancellable
 * waits, labels, conversions, geometry, timers, random choice, sprites and popups. Tests that need
 * scene objects or frames create a local EngineLoop first and move time on with Step. The fakes
 * record what they are asked and answer as the test tells them to, so a test changes a fake, steps
 * the loop or raises a tick, and then looks at the result. The time scale and the log sink are
 * static state and are put back when their tests are done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/helpers/CancelableWaitForSeconds.h"
#include "bootstrap/commons/helpers/CappedCounterLabel.h"
#include "bootstrap/commons/helpers/CapsuleColliderExtensions.h"
#include "bootstrap/commons/helpers/ConnectingPopupHandler.h"
#include "bootstrap/commons/helpers/CountDownTimer.h"
#include "bootstrap/commons/helpers/CurvedLayoutHelper.h"
#include "bootstrap/commons/helpers/ElementViewAdapter.h"
#include "bootstrap/commons/helpers/LabelViewAdapter.h"
#include "bootstrap/commons/helpers/ListRandomSelector.h"
#include "bootstrap/commons/helpers/SceneObjectExtensions.h"
#include "bootstrap/commons/helpers/SkippableAnimation.h"
#include "bootstrap/commons/helpers/StackStateExtensions.h"
#include "bootstrap/commons/helpers/SpriteOptionCollection.h"
#include "bootstrap/commons/helpers/TimeConversion.h"
#include "bootstrap/commons/helpers/UISpriteExtensions.h"
#include "bootstrap/commons/helpers/Vector2Extensions.h"
#include "bootstrap/commons/tick/ITicker.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "bootstrap/ports/ui/PopupStackTop.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"

namespace {

using Brask::Tezra::Commons::UI::GridCurve::CurvedLayoutHelper;

struct Expected {
    float x, y, degrees;
};

// Degrees about z in -180...180.
float ZDegrees(const Engine::Transform* t) {
    float z = t->EulerAngles().z;
    // An angle reported as 352.5 becomes -7.5, so that tilts to either side of upright compare as
    // mirrored values.
    if (z > 180.0f) z -= 360.0f;
    return z;
}

// Lays out a row of the given size and compares each child with its expected place. There must be
// at least as many expected entries as children, since they are read by index.
void CheckRow(int count, const std::vector<Expected>& expected) {
    Engine::EngineLoop loop;
    std::vector<Engine::GameObject*> objects;
    std::vector<Engine::Transform*> children;
    for (int i = 0; i < count; ++i) {
        objects.push_back(Engine::GameObject::Create("child"));
        children.push_back(objects.back()->Transform());
        // The start values differ from the results on purpose: x shows which children are moved,
        // the height of 33 must disappear, and the depth of 2 must survive the layout.
        children.back()->SetLocalPosition(Engine::Vector3(7.0f * static_cast<float>(i), 33.0f, 2.0f));
    }
    CurvedLayoutHelper::CurveChildren(children, 10.0f, 5.0f, 100.0f);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const auto p = children[static_cast<size_t>(i)]->LocalPosition();
        EXPECT_NEAR(p.x, expected[static_cast<size_t>(i)].x, 0.05f);
        EXPECT_NEAR(p.y, expected[static_cast<size_t>(i)].y, 0.05f);
        EXPECT_FLOAT_EQ(p.z, 2.0f);
        EXPECT_NEAR(ZDegrees(children[static_cast<size_t>(i)]), expected[static_cast<size_t>(i)].degrees, 0.01f);
    }
    // The children are destroyed here, while the loop declared at the top still exists.
    for (auto* o : objects) Engine::Object::DestroyImmediate(o);
}

TEST(GameCommonsHelpersGridCurve, EvenRowFansOutFromTheMiddleMirrored) {
    // The expected values fit steps of length 100. The inner pair lies half a step out at 5
    // degrees: 50 * cos 5 = 49.8 and 50 * sin 5 = 4.4. The outer pair adds a full step at 15
    // degrees: 49.8 + 96.6 = 146.4 across and 4.4 + 25.9 = 30.2 down, allowing for rounding.
    // Neighbours differ by 5 degrees of rotation.
    CheckRow(4, {{-146.4f, -30.2f, 7.5f}, {-49.8f, -4.4f, 2.5f}, {49.8f, -4.4f, -2.5f}, {146.4f, -30.2f, -7.5f}});
}

TEST(GameCommonsHelpersGridCurve, OddRowKeepsTheMiddleAtItsResetPlace) {
    // The middle child keeps its x (7 * 1) and loses its height and rotation.
    CheckRow(3, {{-98.5f, -17.4f, 5.0f}, {7.0f, 0.0f, 0.0f}, {98.5f, -17.4f, -5.0f}});
}

namespace Commons = Brask::Tezra::Commons;
using Commons::YieldInstruction::CancelableWaitForSeconds;

// Adds nothing to Behaviour; it exists so that a test has a component on which to start
// coroutines.
class RoutineHost final : public Engine::Behaviour {};

// Both pointers are taken by value, so the coroutine keeps the wait and the flag alive between
// frames, after the function that started it has returned.
Engine::Routine WaitThenMark(std::shared_ptr<CancelableWaitForSeconds> wait, std::shared_ptr<bool> done) {
    co_yield wait;
    *done = true;
}

// The handles a test keeps on a running wait: one to cancel it and one to see whether the
// coroutine got past it.
struct WaitRun {
    std::shared_ptr<CancelableWaitForSeconds> wait;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
};

WaitRun StartWait(RoutineHost* host, float seconds, bool canceled) {
    WaitRun run{std::make_shared<CancelableWaitForSeconds>(seconds, canceled)};
    host->StartCoroutine(WaitThenMark(run.wait, run.done));
    return run;
}

TEST(GameCommonsHelpersCancelableWait, EndsWhenCancelledOrWhenRealTimeIsUp) {
    Engine::EngineLoop loop;
    auto* host = Engine::GameObject::Create("host")->AddComponent<RoutineHost>();
    // Real time: the wait runs out even with the game paused.
    Engine::Time::SetTimeScale(0.0f);
    // Three waits share one host: one runs out by itself after 1 s, one is cancelled on the way,
    // and one is cancelled before it starts. The 100 s of the latter two are far beyond the test,
    // so they can end through cancellation alone.
    WaitRun timed = StartWait(host, 1.0f, false);
    WaitRun cut = StartWait(host, 100.0f, false);
    WaitRun already = StartWait(host, 100.0f, true);
    loop.Step(0.25);
    EXPECT_TRUE(*already.done);
    EXPECT_FALSE(*cut.done);
    loop.Step(0.25);
    EXPECT_FALSE(*cut.done);
    // Cancelling after 0.5 s ends this wait by the next step, at 0.75 s, where the 1 s wait must
    // still be running.
    cut.wait->Cancel();
    loop.Step(0.25);
    EXPECT_TRUE(*cut.done);
    EXPECT_FALSE(*timed.done);
    // Four more steps bring the total to 1.75 s, past the 1 s wait, although the time scale is 0.
    for (int i = 0; i < 4; ++i) loop.Step(0.25);
    EXPECT_TRUE(*timed.done);
    // The time scale is static, so leaving it at 0 would pause later tests.
    Engine::Time::SetTimeScale(1.0f);
}

// Collects the engine log's errors while it lives.
class ErrorLog {
public:
    ErrorLog() {
        // The sink captures this object, so the object must stay where it is until the destructor
        // puts the earlier sink back. Messages other than errors are dropped and not passed on to
        // that sink.
        m_previous = Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view) {
            if (type == Engine::LogType::Error) errors.emplace_back(message);
        });
    }
    ~ErrorLog() { Engine::Debug::SetSink(m_previous); }
    std::vector<std::string> errors;

private:
    Engine::Debug::Sink m_previous;
};

TEST(GameCommonsHelpersLabels, CappedCounterShowsAboveTheCapWithAnError) {
    Engine::EngineLoop loop;
    ErrorLog log;
    auto* object = Engine::GameObject::Create("counter");
    auto* label = object->AddComponent<Engine::Widgets::Label>();
    auto* counter = object->AddComponent<Commons::UI::CappedCounterLabel>();
    counter->SetLabel(label);
    // The object starts inactive, so the check after Show proves that Show switches it on.
    object->SetActive(false);

    counter->Show(2, 3);
    EXPECT_EQ(label->Text(), "2/3");
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(log.errors.empty());

    // An amount above the cap is reported but still shown as it is, not cut down to 3/3.
    counter->Show(5, 3);
    EXPECT_EQ(label->Text(), "5/3");
    EXPECT_EQ(log.errors, std::vector<std::string>{"Show called with current amount = 5 and max amount = 3\n"});

    counter->Hide();
    EXPECT_FALSE(object->ActiveSelf());
}

TEST(GameCommonsHelpersLabels, AdaptersDoNothingOnceTheirObjectIsDestroyed) {
    Engine::EngineLoop loop;
    auto* object = Engine::GameObject::Create("label");
    auto* label = object->AddComponent<Engine::Widgets::Label>();
    Commons::UI::Label::LabelViewAdapter adapter(label);
    Commons::UI::ElementView::ElementViewAdapter element(object);
    // The same adapter seen through its interface, so that the calls below go through both types.
    Brask::Tezra::UI::ITimeLabelView& timeView = adapter;

    adapter.SetText("12:00");
    timeView.SetEnabled(false);
    EXPECT_EQ(label->Text(), "12:00");
    EXPECT_FALSE(adapter.Enabled());
    adapter.SetEnabled(true);
    EXPECT_TRUE(adapter.Enabled());
    element.SetActive(false);
    EXPECT_FALSE(object->ActiveSelf());
    Commons::SceneObjectExtensions::SetActiveIfNotNull(Engine::Ref<Engine::GameObject>(object), true);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FALSE(timeView.DestroyCancellationToken().IsCancellationRequested());

    // Taken while the object still exists; after the destruction it stands for a reference whose
    // target is gone.
    Engine::Ref<Engine::GameObject> handle(object);
    Engine::Object::DestroyImmediate(object);
    // The token turns cancelled with the object, which lets work tied to the label stop by itself.
    EXPECT_TRUE(timeView.DestroyCancellationToken().IsCancellationRequested());
    EXPECT_FALSE(adapter.Enabled());
    // From here on the calls must neither crash nor bring anything back; for most of them, getting
    // to the end of the test is the check.
    adapter.SetText("13:00");
    timeView.SetText("13:00");
    adapter.SetEnabled(true);
    EXPECT_FALSE(adapter.Enabled());
    element.SetActive(true);
    Commons::SceneObjectExtensions::SetActiveIfNotNull(handle, true);
    // An empty reference, which never had a target, must be ignored just like one whose target was
    // destroyed.
    Commons::SceneObjectExtensions::SetActiveIfNotNull(Engine::Ref<Engine::GameObject>(), true);
}

// Says that a popup is on top when it equals the pointer set by the test; with a null top the
// answer is no, even for a null popup. It also counts how often it is asked.
class ScriptedStack final : public Brask::Tezra::UI::IPopupStackTop {
public:
    const Brask::Tezra::UI::GUIFullscreenPopup* top = nullptr;
    int checks = 0;
    bool IsOnTop(const Brask::Tezra::UI::GUIFullscreenPopup* popup) const override {
        // The interface makes this method const, so the counter is raised through a cast. That is
        // defined only as long as the object itself was not created const.
        ++const_cast<ScriptedStack*>(this)->checks;
        return top != nullptr && top == popup;
    }
};

TEST(GameCommonsHelpersPopupStack, WaitsFrameByFrameUntilThePopupIsOnTop) {
    Engine::EngineLoop loop;
    auto stack = std::make_shared<ScriptedStack>();
    // These are just two distinct addresses used as identities. The fake compares them and does
    // not read through them, and neither points to a real popup, so they must not be dereferenced.
    const auto* popup = reinterpret_cast<const Brask::Tezra::UI::GUIFullscreenPopup*>(stack.get());
    const auto* other = reinterpret_cast<const Brask::Tezra::UI::GUIFullscreenPopup*>(&loop);

    stack->top = popup;
    // With the popup already on top, the task is complete on return, without a single frame.
    EXPECT_TRUE(
        Commons::UI::StackStateExtensions::WaitUntilTopOfStackAsync(popup, stack, {}).IsCompletedSuccessfully());

    stack->top = other;
    stack->checks = 0;
    auto waiting = Commons::UI::StackStateExtensions::WaitUntilTopOfStackAsync(popup, stack, {});
    for (int i = 0; i < 3; ++i) loop.Step(0.02);
    EXPECT_FALSE(waiting.IsCompleted());
    // Three frames allow one check each, plus at most one made when the wait began. More would
    // mean several checks per frame, and fewer would mean skipped frames.
    EXPECT_GE(stack->checks, 3);
    EXPECT_LE(stack->checks, 4);
    stack->top = popup;
    loop.Step(0.02);
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());

    Runtime::CancellationTokenSource source;
    // Nothing is on top now, so this wait can end through its token alone, and it must end as
    // cancelled rather than as completed.
    stack->top = nullptr;
    auto abandoned = Commons::UI::StackStateExtensions::WaitUntilTopOfStackAsync(popup, stack, source.Token());
    loop.Step(0.02);
    source.Cancel();
    loop.Step(0.02);
    loop.Step(0.02);
    EXPECT_TRUE(abandoned.IsCanceled());
}

TEST(GameCommonsHelpersConversions, SecondsToMillisecondsTruncatesTowardZero) {
    // 1.9999 s is 1999.9 ms and gives 1999, and -0.0005 s is -0.5 ms and gives 0, so the fraction
    // is dropped towards zero on both sides. Values outside the int32 range stop at its limits and
    // NaN gives 0; a bare C++ cast would be undefined for these inputs.
    const std::vector<std::pair<float, int32_t>> cases = {{1.9999f, 1999},
                                                          {0.0f, 0},
                                                          {2.5f, 2500},
                                                          {-1.9999f, -1999},
                                                          {-0.0005f, 0},
                                                          {1e12f, std::numeric_limits<int32_t>::max()},
                                                          {-1e12f, std::numeric_limits<int32_t>::min()},
                                                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(Commons::TimeConversion::SecondsToMilliseconds(seconds), expected) << seconds;
    }
}

TEST(GameCommonsHelpersGeometry, NearestPointOnLineIsClampedToTheSegment) {
    struct Case {
        Engine::Vector2 point, start, end, expected;
    };
    // The point is projected onto the line and then held between the ends. For (5, 3) on (0, 0) to
    // (2, 0) the projection lies at 5 / 2 = 2.5 segment lengths, which is held at 1 and gives the
    // end (2, 0).
    const std::vector<Case> cases = {
        {{5, 3}, {0, 0}, {2, 0}, {2, 0}},          // beyond the end
        {{-4, -1}, {0, 0}, {2, 0}, {0, 0}},        // before the start
        {{1, 7}, {0, 0}, {2, 0}, {1, 0}},          // above the middle
        {{3, 3}, {0, 0}, {4, 4}, {3, 3}},          // on the segment
        {{9, 9}, {1, 1}, {1.000001f, 1}, {1, 1}},  // too short: the start
    };
    for (const Case& c : cases) {
        const auto p = Commons::Vector2Extensions::NearestPointOnLine(c.point, c.start, c.end);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
    }
}

TEST(GameCommonsHelpersGeometry, CapsuleMidlineAndTheWayToATarget) {
    using Commons::CapsuleColliderExtensions;
    // Upright, 2 wide and 4 high: the round ends' centres lie 1 above and below the centre.
    const Commons::CapsuleGeometry upright{{2, 4}, {1, 1}, {0, 1}};
    Engine::Vector2 top, bottom;
    // Half the height less the radius is 4 / 2 - 2 / 2 = 1, so the midline runs from y = 0 to y =
    // 2 at x = 1.
    CapsuleColliderExtensions::GetMidline(upright, top, bottom);
    EXPECT_FLOAT_EQ(top.y, 2.0f);
    EXPECT_FLOAT_EQ(bottom.y, 0.0f);
    EXPECT_FLOAT_EQ(top.x, 1.0f);
    // The way starts at the nearest point of the midline and not at the centre: from (1, 2) to (4,
    // 6) is (3, 4). Its length is 5, which gives the normal (0.6, 0.8) below.
    const auto way = CapsuleColliderExtensions::ToTarget(upright, {4, 6});
    EXPECT_FLOAT_EQ(way.x, 3.0f);
    EXPECT_FLOAT_EQ(way.y, 4.0f);
    const auto normal = CapsuleColliderExtensions::ToTargetNormal(upright, {4, 6});
    EXPECT_FLOAT_EQ(normal.x, 0.6f);
    EXPECT_FLOAT_EQ(normal.y, 0.8f);
    // A target on the midline is at distance 0 and has no direction; the result must be the zero
    // vector, not the NaN that dividing by the length would give.
    const auto onLine = CapsuleColliderExtensions::ToTargetNormal(upright, {1, 1.5f});
    EXPECT_FLOAT_EQ(onLine.x, 0.0f);
    EXPECT_FLOAT_EQ(onLine.y, 0.0f);

    // Lying on its side (up is +x) and wider than high: the midline is a single point.
    const Commons::CapsuleGeometry wide{{4, 2}, {0, 0}, {1, 0}};
    // Half the height is 1 and the radius is 2, so the difference is -1. It must be held at 0, or
    // the two ends would change places.
    CapsuleColliderExtensions::GetMidline(wide, top, bottom);
    EXPECT_FLOAT_EQ(top.x, 0.0f);
    EXPECT_FLOAT_EQ(bottom.x, 0.0f);
    const Commons::CapsuleGeometry sideways{{2, 4}, {0, 0}, {1, 0}};
    // The midline runs along x from -1 to 1, so the way to (5, 3) starts at (1, 0) and is (4, 3).
    const auto side = CapsuleColliderExtensions::ToTarget(sideways, {5, 3});
    EXPECT_FLOAT_EQ(side.x, 4.0f);
    EXPECT_FLOAT_EQ(side.y, 3.0f);
}

}  // namespace

namespace {

// A ticker without a clock: ticks come when the test calls Tick, and that works even while it is
// stopped. A test can therefore check that a stopped timer ignores a late tick.
class ManualTicker final : public Commons::Tick::ITimeTicker {
public:
    Runtime::EventSource<>& OnTick() override { return m_tick; }
    bool IsTicking() const override { return ticking; }
    void StopTick() override { ticking = false; }
    void StartTick(float seconds) override {
        ticking = true;
        frequency = seconds;
        ++starts;
    }
    void Tick() { m_tick.Raise(); }
    bool ticking = false;
    float frequency = 0.0f;
    int starts = 0;

private:
    Runtime::Event<> m_tick;
};

TEST(GameCommonsHelpersUtilities, CountDownCallsBackOnceTheEndTimeHasPassed) {
    auto ticker = std::make_shared<ManualTicker>();
    auto time = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
        Runtime::DateTime(2026, 1, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    Commons::CountDownTimer timer(ticker, time, 0.5f);
    // A missing callback is refused at the start instead of failing when the time is up. The final
    // count of starts shows that this call did not reach the ticker.
    EXPECT_THROW(timer.Start(time->now, nullptr), Runtime::ArgumentNullException);

    int expired = 0;
    timer.Start(time->now + Runtime::TimeSpan::FromSeconds(2), [&expired] { ++expired; });
    EXPECT_TRUE(ticker->ticking);
    EXPECT_FLOAT_EQ(ticker->frequency, 0.5f);
    time->now = time->now + Runtime::TimeSpan::FromSeconds(2);
    ticker->Tick();  // exactly at the end: not yet below zero
    EXPECT_EQ(expired, 0);
    // One millisecond past the end makes the remaining time negative, which is what triggers the
    // callback.
    time->now = time->now + Runtime::TimeSpan::FromMilliseconds(1);
    ticker->Tick();
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(ticker->ticking);
    // The fake raises this tick although the timer has stopped it, and the callback must not run a
    // second time.
    ticker->Tick();
    EXPECT_EQ(expired, 1);

    // The end lies in the past already, yet Start does not call back by itself; stopping before
    // the first tick means that the callback never runs.
    timer.Start(time->now - Runtime::TimeSpan::FromSeconds(1), [&expired] { ++expired; });
    timer.Stop();
    ticker->Tick();
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(ticker->starts, 2);
}

TEST(GameCommonsHelpersUtilities, SkippingEndsTheAnimationWaitOnce) {
    Commons::SkippableAnimation animation;
    animation.SkipCurrentAnimation();  // nothing plays: nothing happens

    // This source is never completed, so the wait on it can end only by being skipped.
    Runtime::TaskCompletionSource<void> longAnimation;
    auto skipped = animation.PlayAnimation(longAnimation.Task());
    EXPECT_FALSE(skipped.IsCompleted());
    animation.SkipCurrentAnimation();
    EXPECT_TRUE(skipped.IsCompletedSuccessfully());
    // The animation was skipped already, so a second skip has nothing to end and must do no harm.
    animation.SkipCurrentAnimation();

    Runtime::TaskCompletionSource<void> shortAnimation;
    auto finished = animation.PlayAnimation(shortAnimation.Task());
    EXPECT_FALSE(finished.IsCompleted());
    // The other way out: the animation ends by itself and the wait ends with it, without a skip.
    shortAnimation.SetResult();
    EXPECT_TRUE(finished.IsCompletedSuccessfully());
}

// Returns the largest value the range allows and remembers the range, so a test sees both the
// bounds that were asked for and whether the last item can be reached.
class FixedRandom final : public Commons::System::IRandom {
public:
    int32_t lastMin = -1, lastMax = -1;
    double NextDouble() override { return 0.0; }
    // Goes through the two-argument form, so the recorded bounds are the same whichever overload
    // is called.
    int32_t Next(int32_t maxValue) override { return Next(0, maxValue); }
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        lastMin = minValue;
        lastMax = maxValue;
        return maxValue - 1;
    }
    void SetSeed(int32_t) override {}
    std::shared_ptr<Commons::System::SystemRandom> GetAdaptee() override { return nullptr; }
};

TEST(GameCommonsHelpersUtilities, RandomItemIsDrawnOverTheWholeList) {
    FixedRandom random;
    const std::vector<std::string> list{"a", "b", "c"};
    // Three items give the range 0 to 3 with the upper bound excluded, so the fake answers 2 and
    // the last item is picked.
    const auto picked = Commons::ListRandomSelector::GetRandomItem(list, random);
    EXPECT_EQ(picked.first, 2);
    EXPECT_EQ(picked.second, "c");
    EXPECT_EQ(random.lastMin, 0);
    EXPECT_EQ(random.lastMax, 3);
    // FAIL is reached only if nothing is thrown. An exception of an unrelated type passes the
    // handler by and is reported by the test framework.
    try {
        (void)Commons::ListRandomSelector::GetRandomItem(std::vector<int>{}, random);
        FAIL();
    } catch (const Runtime::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Can't get random item from an empty list");
    }
}

TEST(GameCommonsHelpersUtilities, SpriteOptionsSetAtlasNameAndOnlyTheirCustomSize) {
    Engine::EngineLoop loop;
    auto atlas = std::make_shared<Engine::Widgets::Atlas>("icons");
    atlas->AddSprite({"gem", 0, 0, 10, 10});
    atlas->AddSprite({"coin", 10, 0, 10, 10});
    // The plain option carries a size of 300 by 300 with its flag off, so a size applied by
    // mistake would show against the sprite's own 20 by 20.
    Commons::UI::SpriteOptionCollection options{
        {{"plain", atlas, "gem", false, {300, 300}}, {"sized", atlas, "coin", true, {64, 32}}}};
    auto* sprite = Engine::GameObject::Create("icon")->AddComponent<Engine::Widgets::Sprite>();
    sprite->SetDimensions(20, 20);

    Commons::UI::UISpriteExtensions::SetSpriteFromOption(*sprite, options, "plain");
    EXPECT_EQ(sprite->GetAtlas(), atlas);
    EXPECT_EQ(sprite->SpriteName(), "gem");
    EXPECT_EQ(sprite->Width(), 20);

    Commons::UI::UISpriteExtensions::SetSpriteFromOption(*sprite, options, "sized");
    EXPECT_EQ(sprite->SpriteName(), "coin");
    EXPECT_EQ(sprite->Width(), 64);
    EXPECT_EQ(sprite->Height(), 32);

    try {
        Commons::UI::UISpriteExtensions::SetSpriteFromOption(*sprite, options, "missing");
        FAIL();
    } catch (const Runtime::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Can't find option with id missing in optionCollection");
    }
}

// Keeps a coroutine or task waiting until the test sets the flag, in place of a tween that takes
// time.
class TweenOperation final : public Engine::CustomYieldInstruction {
public:
    bool finished = false;
    bool KeepWaiting() override { return !finished; }
};

// Counts the requests to go back and returns the same operation for all of them; once that is
// finished, it stays finished for later requests too.
class ScriptedConnectingPopup final : public Brask::Tezra::UI::IConnectingPopup {
public:
    int backs = 0;
    std::shared_ptr<TweenOperation> operation = std::make_shared<TweenOperation>();
    std::shared_ptr<Engine::CustomYieldInstruction> BackAfterTween() override {
        ++backs;
        return operation;
    }
};

// Hands out one shared popup for every request, so its count of backs adds up over all handlers
// that use this stack.
class ScriptedConnectingStack final : public Brask::Tezra::UI::IConnectingPopupStack {
public:
    std::vector<Brask::Tezra::UI::ConnectionType> shown;
    std::shared_ptr<ScriptedConnectingPopup> popup = std::make_shared<ScriptedConnectingPopup>();
    std::shared_ptr<Brask::Tezra::UI::IConnectingPopup> ShowConnectingPopup(
        Brask::Tezra::UI::GUIConnectingPopupInitContext context) override {
        shown.push_back(context.Type);
        return popup;
    }
};

TEST(GameCommonsHelpersUtilities, ConnectingPopupIsHiddenOnceAndTheHideWaitsForItsTween) {
    Engine::EngineLoop loop;
    auto stack = std::make_shared<ScriptedConnectingStack>();
    {
        // A handler created with false shows no popup, so hiding and disposing have nothing to do
        // and the hide completes at once.
        Commons::UI::ConnectingPopupHandler quiet(false, stack);
        EXPECT_TRUE(quiet.HidePopupAsync().IsCompletedSuccessfully());
        quiet.Dispose();
    }
    EXPECT_TRUE(stack->shown.empty());

    Commons::UI::ConnectingPopupHandler handler(true, stack);
    ASSERT_EQ(stack->shown.size(), 1u);
    EXPECT_EQ(stack->shown[0], Brask::Tezra::UI::ConnectionType::InternetConnection);
    // The popup is told to go back during the call itself; the returned task then waits for the
    // tween.
    auto hiding = handler.HidePopupAsync();
    EXPECT_EQ(stack->popup->backs, 1);
    loop.Step(0.02);
    loop.Step(0.02);
    EXPECT_FALSE(hiding.IsCompleted());
    stack->popup->operation->finished = true;
    loop.Step(0.02);
    loop.Step(0.02);
    EXPECT_TRUE(hiding.IsCompletedSuccessfully());
    // The popup is hidden already, so neither disposing nor hiding again may send it back a second
    // time; the count stays at 1.
    handler.Dispose();
    EXPECT_TRUE(handler.HidePopupAsync().IsCompletedSuccessfully());
    EXPECT_EQ(stack->popup->backs, 1);

    Commons::UI::ConnectingPopupHandler disposed(true, stack);
    // Disposing without a hide before it must still take the popup down, which raises the shared
    // count from 1 to 2.
    disposed.Dispose();
    EXPECT_EQ(stack->popup->backs, 2);
}

}  // namespace
