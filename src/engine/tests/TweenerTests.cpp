// The widget toolkit's tweeners and play-tween groups, driven frame by frame.
#include <optional>

#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenGroup.h"
#include "engine/tween/WidgetTweens.h"

namespace {

using namespace EngineTests;
using Engine::Vector3;

// A widget stand-in: what alpha and colour tweens act on.
class FakeWidget : public Engine::Behaviour, public Engine::IAlphaTarget, public Engine::IColorTarget {
public:
    float Alpha() const override { return m_alpha; }
    void SetAlpha(float alpha) override { m_alpha = alpha; }
    Engine::Color Color() const override { return m_color; }
    void SetColor(Engine::Color color) override { m_color = color; }

private:
    float m_alpha = 1.0f;
    Engine::Color m_color = Engine::Color::White();
};

// Tweeners here are components that run while enabled, unlike library tweens, which are reached
// through handles.
class TweenerTest : public EngineTest {
protected:
    static constexpr double kTenth = 0.1;

    // The tweener is disabled at first, so it stands still until a test plays it. It moves from x
    // = 0 to 1, so the x position equals the eased factor.
    Engine::PositionTween* MakeMove(const std::string& name, float duration = 1.0f) {
        auto* tween = MakeWith<Engine::PositionTween>(name);
        tween->SetEnabled(false);
        tween->SetFrom(Vector3::Zero());
        tween->SetTo(Vector3(1.0f, 0.0f, 0.0f));
        tween->SetDuration(duration);
        return tween;
    }

    // Reads x after each step, so entry k - 1 belongs to frame k, and the start position is not in
    // the list.
    std::vector<float> XEachFrame(Engine::PositionTween* tween, int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            loop.Step(kTenth);
            xs.push_back(tween->Transform()->LocalPosition().x);
        }
        return xs;
    }
};

TEST_F(TweenerTest, TenFramesMoveAlongTheEaseAndReverseBack) {
    auto* tween = MakeMove("mover");
    tween->SetCurve(Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    int finished = 0;
    int finishedOnce = 0;
    tween->AddOnFinished([&] { ++finished; });
    // The second argument makes this callback one-shot: it is dropped after the first finish,
    // which is why one is left at the end.
    tween->AddOnFinished([&] { ++finishedOnce; }, true);

    tween->PlayForward();
    const std::vector<float> forward = XEachFrame(tween, 10);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_NEAR(forward[k - 1], tween->Curve().Evaluate(k / 10.0f), 1e-4f) << "frame " << k;
    }
    EXPECT_FLOAT_EQ(forward.back(), 1.0f);
    EXPECT_EQ(finished, 1);
    // A finished tweener disables itself, and playing it in either direction enables it again.
    EXPECT_FALSE(tween->Enabled());

    loop.RunFrames(3, kTenth);  // finished: nothing moves, nothing is called again
    EXPECT_EQ(finished, 1);

    // Reverse play continues from the factor reached, 1, down to 0 along the same curve. It is not
    // a new tween with its ends swapped.
    tween->PlayReverse();
    const std::vector<float> back = XEachFrame(tween, 10);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_NEAR(back[k - 1], tween->Curve().Evaluate(1.0f - k / 10.0f), 1e-4f) << "frame " << k;
    }
    EXPECT_FLOAT_EQ(back.back(), 0.0f);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(finishedOnce, 1);
    EXPECT_EQ(tween->OnFinishedCount(), 1u);
}

TEST_F(TweenerTest, DelayHoldsTheStartThenMovesByWholeFrames) {
    auto* tween = MakeMove("delayed");
    // The delay ends within the third frame, which still shows the start. The 0.05 s left over is
    // not added to the movement, so frame four gives 0.1, not 0.15.
    tween->SetDelay(0.25f);
    tween->PlayForward();
    const std::vector<float> xs = XEachFrame(tween, 5);
    EXPECT_FLOAT_EQ(xs[0], 0.0f);
    EXPECT_FLOAT_EQ(xs[2], 0.0f);
    EXPECT_NEAR(xs[3], 0.1f, 1e-5f);
    EXPECT_NEAR(xs[4], 0.2f, 1e-5f);
}

// Neither style comes to an end, so the tweener stays enabled and its finish callback does not
// run.
TEST_F(TweenerTest, StylesThatNeverFinish) {
    struct Case {
        Engine::TweenStyle style;
        float afterFifteen;
        Engine::TweenDirection direction;
    };
    // After 1.5 s Loop has started again from 0 and is at 0.5 on the way up; PingPong has turned
    // at 1 and is at 0.5 on the way down.
    for (const Case& c : {Case{Engine::TweenStyle::Loop, 0.5f, Engine::TweenDirection::Forward},
                          Case{Engine::TweenStyle::PingPong, 0.5f, Engine::TweenDirection::Reverse}}) {
        auto* tween = MakeMove("styled");
        tween->SetStyle(c.style);
        int finished = 0;
        tween->AddOnFinished([&] { ++finished; });
        tween->PlayForward();
        const std::vector<float> xs = XEachFrame(tween, 15);
        EXPECT_NEAR(xs.back(), c.afterFifteen, 1e-4f);
        EXPECT_EQ(tween->Direction(), c.direction);
        EXPECT_TRUE(tween->Enabled());
        EXPECT_EQ(finished, 0);
        // The callback refers to this round's counter, so the tweener must be gone before the
        // counter is.
        Engine::Object::DestroyImmediate(tween->GameObject());
    }
}

TEST_F(TweenerTest, TimeScaleCountsOnlyWhenNotIgnored) {
    auto* ui = MakeMove("ui");
    auto* game = MakeMove("game");
    // Ignoring the time scale is the default for these tweeners, so one that should pause with the
    // game has to be told so.
    game->SetIgnoreTimeScale(false);
    ui->PlayForward();
    game->PlayForward();
    Engine::Time::SetTimeScale(0.0f);
    loop.RunFrames(5, kTenth);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(ui->Transform()->LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(game->Transform()->LocalPosition().x, 0.0f);
}

TEST_F(TweenerTest, ResetToggleAndZeroDurationBegin) {
    auto* tween = MakeMove("mover");
    tween->PlayForward();
    loop.RunFrames(4, kTenth);
    // Toggle turns the play round where it stands: four frames up to 0.4, then two frames back to
    // 0.2.
    tween->Toggle();
    EXPECT_EQ(tween->Direction(), Engine::TweenDirection::Reverse);
    loop.RunFrames(2, kTenth);
    EXPECT_NEAR(tween->TweenFactor(), 0.2f, 1e-4f);
    tween->ResetToBeginning();  // the beginning of a reverse play is the end
    EXPECT_FLOAT_EQ(tween->Transform()->LocalPosition().x, 1.0f);

    auto* other = Make("target");
    other->Transform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    // With no duration Begin writes the end value at once and leaves the tweener disabled, with no
    // frame needed.
    auto* scale = Engine::ScaleTween::Begin(other, 0.0f, Vector3::One());
    EXPECT_EQ(other->Transform()->LocalScale(), Vector3::One());
    EXPECT_FALSE(scale->Enabled());
}

TEST_F(TweenerTest, AlphaAndColourActOnTheWidget) {
    auto* widget = MakeWith<FakeWidget>("widget");
    // Begin takes the widget's present alpha, 1, as the start, so just the duration and the end
    // are given. The same holds for the colour, which starts from white.
    auto* alpha = Engine::AlphaTween::Begin(widget->GameObject(), 1.0f, 0.0f);
    auto* colour = Engine::ColorTween::Begin(widget->GameObject(), 1.0f, Engine::Color::Black());
    loop.RunFrames(5, kTenth);
    EXPECT_NEAR(widget->Alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(widget->Color(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    loop.RunFrames(5, kTenth);
    EXPECT_FLOAT_EQ(widget->Alpha(), 0.0f);
    EXPECT_FALSE(alpha->Enabled());
    EXPECT_FALSE(colour->Enabled());
}

TEST_F(TweenerTest, TransformTweenGoesBetweenTwoTransforms) {
    auto* from = Make("from");
    auto* to = Make("to");
    from->Transform()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    to->Transform()->SetPosition(Vector3(0.0f, 10.0f, 0.0f));
    to->Transform()->SetLocalScale(Vector3(3.0f, 3.0f, 3.0f));
    auto* mover = Make("mover");
    // Position and scale are both blended between the two transforms: halfway, y is 5 and the
    // scale is (1 + 3) / 2 = 2.
    Engine::TransformTween::Begin(mover, 1.0f, from->Transform(), to->Transform());
    loop.RunFrames(5, kTenth);
    EXPECT_EQ(mover->Transform()->Position(), Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(mover->Transform()->LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
}

// Adds a target whose tweeners differ in group, in length and in place, some on the object itself
// and one on a child.
class TweenPlayGroupTest : public TweenerTest {
protected:
    // A target with tweeners of group 1 (0.5 s and 1 s) and one of group 2.
    Engine::GameObject* MakeGroupTarget() {
        auto* target = Make("target");
        // This component comes before the group 2 tweener on the same object, and the tie in the
        // longest-tween test depends on that order.
        auto* shortOne = target->AddComponent<Engine::ScaleTween>();
        shortOne->SetDuration(0.5f);
        shortOne->SetTweenGroup(1);
        shortOne->SetEnabled(false);
        auto* child = Make("child");
        // The longer tweener sits on a child, so a player that does not include children sees just
        // the short one.
        child->Transform()->SetParent(target->Transform());
        auto* longOne = child->AddComponent<Engine::PositionTween>();
        longOne->SetTo(Vector3(1.0f, 0.0f, 0.0f));
        longOne->SetTweenGroup(1);
        longOne->SetEnabled(false);
        auto* otherGroup = target->AddComponent<Engine::PositionTween>();
        otherGroup->SetTweenGroup(2);
        otherGroup->SetEnabled(false);
        return target;
    }
};

TEST_F(TweenPlayGroupTest, PlaysItsGroupAndFinishesWithTheLastOne) {
    Engine::GameObject* target = MakeGroupTarget();
    auto* play = target->AddComponent<Engine::PlayTween>();
    play->SetTweenGroup(1);
    play->SetIncludeChildren(true);
    // The target is switched off at the end of a forward play, and not after a reverse one.
    play->SetDisableWhenFinished(Engine::DisableCondition::DisableAfterForward);
    int finished = 0;
    play->AddOnFinished([&] { ++finished; });

    play->Play(true);
    EXPECT_TRUE(target->GetComponents<Engine::PositionTween>()[0]->Enabled() == false);  // group 2 untouched
    // After 0.6 s the short tweener is done and the long one is not. The finish waits for the last
    // of the group, at 1 s.
    loop.RunFrames(6, kTenth);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(play->IsPlaying());
    loop.RunFrames(4, kTenth);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(target->ActiveSelf());

    // Reverse does not match DisableAfterForward: the target stays active.
    target->SetActive(true);
    play->Play(false);
    loop.RunFrames(10, kTenth);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(target->ActiveSelf());
}

TEST_F(TweenPlayGroupTest, AGroupWithoutAnEndingTweenerCallsBackAtOnce) {
    Engine::GameObject* target = MakeGroupTarget();
    // A looping tweener has no end to wait for, so the group is left without one that could report
    // back.
    for (auto* tweener : target->GetComponentsInChildren<Engine::Tweener>(true)) {
        tweener->SetStyle(Engine::TweenStyle::Loop);
    }
    int groupEnded = 0;
    // The callback runs before OnEnd returns. Callers must have their state ready before they
    // register it.
    Engine::TweenGroup::OnEnd(target, 1, [&] { ++groupEnded; });
    EXPECT_EQ(groupEnded, 1);

    auto* play = target->AddComponent<Engine::PlayTween>();
    play->SetTweenGroup(1);
    int finished = 0;
    play->AddOnFinished([&] { ++finished; });
    // The looping tweener is started, but the player reports its finish inside this call and does
    // not count as playing.
    play->Play(true);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(play->IsPlaying());

    auto* empty = Make("empty")->AddComponent<Engine::PlayTween>();
    int emptyFinished = 0;
    empty->AddOnFinished([&] { ++emptyFinished; });
    // A player that finds no tweeners finishes at once too, so a chain of callbacks does not get
    // stuck on it.
    empty->Play(true);
    EXPECT_EQ(emptyFinished, 1);
}

TEST_F(TweenPlayGroupTest, LongestTweenOfAGroup) {
    Engine::GameObject* target = MakeGroupTarget();
    // Group 1 has 0.5 s on the target and 1 s on the child. The search covers children without
    // being asked to.
    Engine::Tweener* longest = Engine::TweenGroup::FindLongest(target, 1);
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(longest->GameObject()->Name(), "child");
    EXPECT_FLOAT_EQ(Engine::TweenGroup::LongestDuration(target, 1), 1.0f);

    // Inactive descendants do not count; the group's end then is the short one.
    longest->GameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(Engine::TweenGroup::LongestDuration(target, 1), 0.5f);
    // Any group: a tie goes to the first found (the target's own).
    target->GetComponents<Engine::PositionTween>()[0]->SetDuration(0.5f);
    // With the child inactive, the scale tweener of group 1 and the position tweener of group 2
    // both last 0.5 s, and the earlier component wins.
    EXPECT_EQ(Engine::TweenGroup::FindLongest(target)->TweenGroup(), 1);

    int ended = 0;
    // The callback hangs on the tweener that is longest now. With the child inactive that is the
    // scale tweener, so playing it alone ends the group.
    Engine::TweenGroup::OnEnd(target, 1, [&] { ++ended; });
    target->GetComponent<Engine::ScaleTween>()->PlayForward();
    loop.RunFrames(5, kTenth);
    EXPECT_EQ(ended, 1);
    target->GetComponent<Engine::ScaleTween>()->PlayReverse();
    loop.RunFrames(5, kTenth);
    EXPECT_EQ(ended, 1);  // one-shot
}

TEST_F(TweenPlayGroupTest, InstantSetJumpsToTheEndWithoutCallbacks) {
    Engine::GameObject* target = MakeGroupTarget();
    auto* play = target->AddComponent<Engine::PlayTween>();
    play->SetTweenGroup(1);
    play->SetIncludeChildren(true);
    int finished = 0;
    play->AddOnFinished([&] { ++finished; });
    // True puts the group at its end values and false at its start values, both before the call
    // returns.
    play->PlayInstantly(true);
    Engine::Transform* child = target->Transform()->Find("child");
    EXPECT_EQ(child->LocalPosition(), Vector3(1.0f, 0.0f, 0.0f));
    play->PlayInstantly(false);
    EXPECT_EQ(child->LocalPosition(), Vector3::Zero());
    // Some frames are run to show that no finish callback was merely put off until later.
    loop.RunFrames(3, kTenth);
    EXPECT_EQ(finished, 0);
}

}  // namespace
