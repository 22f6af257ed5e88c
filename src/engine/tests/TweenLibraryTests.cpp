// The tweening library: value tweens, handles and sequences over frames.
#include <string>

#include "engine/Time.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace EngineTests;
using Engine::Tweening::Ease;
using Engine::Tweening::Tween;
using Engine::Tweening::Tweens;

// Tests step the loop by a tenth of a second, so a one-second tween takes ten frames.
class TweenLibraryTest : public EngineTest {
protected:
    static constexpr double kTenth = 0.1;

    // The getter and setter hold a reference to value, so the variable must outlive the tween's
    // last frame.
    Tween FloatTween(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }
};

TEST_F(TweenLibraryTest, DefaultEaseUpdatesAndCompletesOnce) {
    float value = 0.0f;
    int updates = 0;
    int completes = 0;
    int kills = 0;
    Tween tween =
        FloatTween(value, 10.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; }).OnKill([&] {
            ++kills;
        });
    // No ease is set, so the default applies, which is OutQuad: after frame 5 the value is 10 x
    // 0.75 = 7.5, not 5.
    for (int k = 1; k <= 10; ++k) {
        loop.Step(kTenth);
        EXPECT_NEAR(value, 10.0f * Engine::Tweening::Evaluate(Ease::OutQuad, k / 10.0f), 1e-3f) << "frame " << k;
    }
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completes, 1);
    // The kill callback also runs when a tween ends by itself, so cleanup placed there covers both
    // ways of ending.
    EXPECT_EQ(kills, 1);
    // The handle outlives its tween: it is no longer active but still reports that the end was
    // reached.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    loop.RunFrames(2, kTenth);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenLibraryTest, StartValueIsTakenAfterTheDelay) {
    float value = 0.0f;
    // The start value is read through the getter when the delay is over, not when the tween is
    // made.
    FloatTween(value, 1.0f, 0.5f).SetDelay(0.2f).SetEase(Ease::Linear);
    loop.Step(kTenth);
    value = 0.5f;  // changed during the delay: the tween starts from here
    loop.Step(kTenth);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // One frame of the 0.5 s has passed since the delay: 0.5 + (1 - 0.5) x 0.1 / 0.5 = 0.6.
    loop.Step(kTenth);
    EXPECT_NEAR(value, 0.6f, 1e-4f);
}

TEST_F(TweenLibraryTest, CurveEaseAndValueKinds) {
    int32_t count = 0;
    Engine::Color colour = Engine::Color::Black();
    std::string text = "-----";
    // An animation curve can take the place of a named ease. This one is a straight line, so the
    // integer reads 40 after 0.4 s.
    Tweens::To([&] { return count; }, [&](int32_t v) { count = v; }, 100, 1.0f)
        .SetEase(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    Tweens::To([&] { return colour; }, [&](Engine::Color c) { colour = c; }, Engine::Color::White(), 1.0f)
        .SetEase(Ease::Linear);
    // The text is counted in code points, not bytes, so the two-byte é is never cut in half.
    Tweens::To([&] { return text; }, [&](std::string t) { text = std::move(t); }, std::string("héllo"), 1.0f)
        .SetEase(Ease::Linear);
    loop.RunFrames(4, kTenth);
    EXPECT_EQ(count, 40);
    EXPECT_EQ(colour, Engine::Color(0.4f, 0.4f, 0.4f, 1.0f));
    EXPECT_EQ(text, "hé---");  // round(0.4 x 5) = 2 code points typed over the old text
    loop.RunFrames(6, kTenth);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(text, "héllo");
}

TEST_F(TweenLibraryTest, KillStopsAndKillCompletingWritesTheEnd) {
    float stopped = 0.0f;
    float completed = 0.0f;
    int completes = 0;
    Tween a = FloatTween(stopped, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween b = FloatTween(completed, 1.0f, 1.0f).OnComplete([&] { ++completes; });
    loop.RunFrames(3, kTenth);
    // A plain kill leaves the value where it was, at 0.3. With true, the end value is written and
    // the completion callback runs.
    a.Kill();
    b.Kill(true);
    loop.RunFrames(3, kTenth);
    EXPECT_NEAR(stopped, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(completed, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(a.IsActive());
    a.Kill();  // over: harmless
    // A handle that was never given a tween can be killed too, so callers need no check first.
    Tween().Kill();
}

TEST_F(TweenLibraryTest, UnscaledTweensRunWhileTheGameIsPaused) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    FloatTween(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    // The true argument puts the tween on unscaled time, which goes on while the time scale is 0.
    FloatTween(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Engine::Time::SetTimeScale(0.0f);
    loop.RunFrames(5, kTenth);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

TEST_F(TweenLibraryTest, ALinkedTweenEndsWithItsObject) {
    auto* mover = Make("mover");
    // The tween is tied to the transform it moves, so destroying the object ends it. It then
    // counts as over but not complete.
    Tween move = Tweens::LocalMove(mover->Transform(), Engine::Vector3(5.0f, 0.0f, 0.0f), 1.0f);
    loop.RunFrames(2, kTenth);
    EXPECT_TRUE(move.IsActive());
    Engine::Object::Destroy(mover);
    loop.RunFrames(2, kTenth);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(move.IsComplete());

    auto* other = Make("other");
    Tweens::Scale(other->Transform(), 2.0f, 1.0f);
    // Killing by target returns how many tweens were ended. With true the scale jumps to its end
    // although no frame has run.
    EXPECT_EQ(Tweens::Kill(other->Transform(), true), 1);
    EXPECT_EQ(other->Transform()->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(TweenLibraryTest, AJumpHopsAboveItsPathAndLandsOnTheEnd) {
    auto* jumper = Make("jumper");
    jumper->Transform()->SetPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    // The arguments after the end point are the height, 2, the number of hops, 1, and the
    // duration.
    Tweens::Jump(jumper->Transform(), Engine::Vector3(10.0f, 0.0f, 0.0f), 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    loop.RunFrames(5, kTenth);
    // Halfway along the path, at the top of the one hop.
    EXPECT_NEAR(jumper->Transform()->Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(jumper->Transform()->Position().y, 2.0f, 1e-3f);
    loop.RunFrames(5, kTenth);
    EXPECT_EQ(jumper->Transform()->Position(), Engine::Vector3(10.0f, 0.0f, 0.0f));

    // Two hops: back on the path halfway; an in-back ease first pulls back along the path, without a hop.
    auto* twice = Make("twice");
    // With two hops in one second each takes 0.5 s, so after five frames the object is between
    // hops, at height 0 and z = 2.
    Tweens::Jump(twice->Transform(), Engine::Vector3(0.0f, 0.0f, 4.0f), 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    auto* back = Make("back");
    Tweens::Jump(back->Transform(), Engine::Vector3(10.0f, 0.0f, 0.0f), 0.2f, 1, 1.0f).SetEase(Ease::InBack);
    loop.RunFrames(2, kTenth);
    // The ease gives a negative progress here, so x goes below its start, while the height stays
    // at 0 rather than dipping.
    EXPECT_LT(back->Transform()->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(back->Transform()->Position().y, 0.0f);
    loop.RunFrames(3, kTenth);
    EXPECT_NEAR(twice->Transform()->Position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(twice->Transform()->Position().z, 2.0f, 1e-3f);
    loop.RunFrames(5, kTenth);
    EXPECT_EQ(back->Transform()->Position(), Engine::Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(TweenLibraryTest, SequencePlaysItsTimeline) {
    float x = 0.0f;
    float y = 0.0f;
    std::vector<std::string> order;
    auto sequence = Tweens::NewSequence();
    // Append starts where the timeline ends; Join starts together with the item appended before
    // it. So x runs from 0 to 0.3 s, y from 0 to 0.2 s, the pause lasts until 0.5 s, and the move
    // back ends at 0.7 s.
    sequence.AppendCallback([&] { order.push_back("start"); })
        .Append(FloatTween(x, 1.0f, 0.3f).SetEase(Ease::Linear))
        .Join(FloatTween(y, 2.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("y"); }))
        .AppendInterval(0.2f)
        .AppendCallback([&] { order.push_back("after interval"); })
        .Append(FloatTween(x, 0.0f, 0.2f).SetEase(Ease::Linear))
        .OnComplete([&] { order.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.7f);
    // The tweens inside are run by the sequence and no longer count as active on their own.
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    loop.RunFrames(2, kTenth);
    // Two of the three frames of the first move are done, while the shorter y has already ended.
    EXPECT_NEAR(x, 2.0f / 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    loop.RunFrames(3, kTenth);
    EXPECT_FLOAT_EQ(x, 1.0f);  // the interval holds it
    loop.RunFrames(1, kTenth);
    EXPECT_NEAR(x, 0.5f, 1e-4f);  // the second move starts from where the first ended
    loop.RunFrames(1, kTenth);
    EXPECT_NEAR(x, 0.0f, 1e-5f);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "y", "after interval", "done"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenLibraryTest, MisusedSequencesAndArgumentsThrow) {
    float value = 0.0f;
    Tween running = FloatTween(value, 1.0f, 1.0f);
    auto first = Tweens::NewSequence();
    // Appending hands the tween over to this sequence. It cannot be put in a second one, nor can a
    // sequence contain itself.
    first.Append(running);
    EXPECT_THROW(Tweens::NewSequence().Append(running), Runtime::InvalidOperationException);
    EXPECT_THROW(first.Append(first), Runtime::InvalidOperationException);
    EXPECT_THROW(FloatTween(value, 1.0f, -1.0f), Runtime::ArgumentOutOfRangeException);
    loop.Step(kTenth);
    // Once a frame has played the sequence, its timeline is fixed and adding to it throws.
    EXPECT_THROW(first.AppendInterval(1.0f).Append(FloatTween(value, 0.0f, 1.0f)), Runtime::InvalidOperationException);
}

TEST_F(TweenLibraryTest, StandardEasesEndAtZeroAndOne) {
    // The loop casts integers back to eases, so it covers the values that lie between these two in
    // the enum.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(Engine::Tweening::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(Engine::Tweening::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << e;
        // Progress past the end is held at 1, so a long frame does not overshoot.
        EXPECT_NEAR(Engine::Tweening::Evaluate(ease, 1.5f), 1.0f, 1e-5f) << e;
    }
    EXPECT_FLOAT_EQ(Engine::Tweening::Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    // Unset behaves as the default OutQuad: 1 - 0.5 x 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Engine::Tweening::Evaluate(Ease::Unset, 0.5f), 0.75f);
}

}  // namespace
