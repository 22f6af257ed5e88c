/*
 * Drives the countdown widgets with a fake server clock and hand-stepped frames. The two advance
 * separately: moving the clock changes the time left, while stepping the loop gives the widgets
 * their chance to notice it, so most tests do both before checking texts, colours or visibility.
 * Some tests skip the loop and ask a widget to update directly. The clock reaches the widgets
 * through the service locator, which the fixture fills before a test and empties after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"
#include "ui/tests/UIHelperFakes.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/Countdowns.h"
#include "ui/widgets/GUIHelper.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::UI;
using Engine::Widgets::Label;
using Runtime::TimeSpan;

class CountdownTest : public ::testing::Test {
protected:
    void SetUp() override { ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock); }
    // The locator is static and outlives the fixture, so the clock is withdrawn before the next
    // test registers its own.
    void TearDown() override { ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr); }

    Engine::EngineLoop loop;
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
};

TEST_F(CountdownTest, ColoursStepDownToTheNearestThresholdAndNeverBackUntilReset) {
    const Engine::Color start(1, 1, 1, 1), a(1, 0, 0, 1), b(0, 0, 1, 1);
    auto* object = Engine::GameObject::Create("countdown");
    auto* label = object->AddComponent<Label>();
    label->SetColor(start);
    auto* pulse = Engine::GameObject::Create("pulse");
    pulse->Transform()->SetParent(object->Transform());
    auto* scale = pulse->AddComponent<Engine::ScaleTween>();
    // Starts disabled, so that finding it enabled later proves the countdown played the tween.
    scale->SetEnabled(false);
    auto* tween = object->AddComponent<Engine::PlayTween>();
    tween->SetTweenTarget(pulse);
    auto* countdown = object->AddComponent<Countdown>();
    // Each threshold holds seconds left, a colour, and whether to pulse. They are listed smallest
    // first here, and the closest one that has been passed must win.
    countdown->Configure(label, {{600, b, true}, {3600, a, false}}, tween);

    const Runtime::DateTime end = clock->now + TimeSpan::FromHours(2);
    countdown->Init(end, false);
    // 7200 seconds left lie above both thresholds, so the label keeps its own colour.
    clock->now = end - TimeSpan::FromHours(2);
    countdown->UpdateTime();
    EXPECT_EQ(label->Color(), start);
    // 3599 is below 3600 but not below 600: colour a, whose flag asks for no pulse.
    clock->now = end - TimeSpan::FromSeconds(3599);
    countdown->UpdateTime();
    EXPECT_EQ(label->Color(), a);
    EXPECT_FALSE(scale->Enabled());
    // 599 is below both thresholds, and the nearer one, 600, decides.
    clock->now = end - TimeSpan::FromSeconds(599);
    countdown->UpdateTime();
    EXPECT_EQ(label->Color(), b);
    EXPECT_TRUE(scale->Enabled());  // pulsing
    // 3000 seconds would select a on a fresh countdown, but a step once taken is not undone when
    // the time left grows.
    clock->now = end - TimeSpan::FromSeconds(3000);
    countdown->UpdateTime();
    EXPECT_EQ(label->Color(), b);

    countdown->ResetState();
    EXPECT_EQ(label->Color(), start);
    EXPECT_FALSE(scale->Enabled());
    // The reset forgot the step to b, so the same 3000 seconds now select a.
    countdown->UpdateTime();
    EXPECT_EQ(label->Color(), a);
}

TEST_F(CountdownTest, ARepeatingCountdownChecksEverySecond) {
    auto* object = Engine::GameObject::Create("countdown");
    auto* label = object->AddComponent<Label>();
    auto* countdown = object->AddComponent<Countdown>();
    countdown->Configure(label, {{60, Engine::Color(0, 1, 0, 1), false}}, nullptr);
    // Nothing in this test calls UpdateTime; the repeating countdown has to check by itself as
    // frames run.
    countdown->Init(clock->now + TimeSpan::FromSeconds(61), true);
    loop.Step(0.1);
    EXPECT_EQ(countdown->TimeLeft(), TimeSpan::FromSeconds(61));
    clock->now += TimeSpan::FromSeconds(2);
    // Eleven frames make 1.1 s, just over the one-second interval. The clock moved 2 s on its own,
    // so 61 becomes 59, which is also under the threshold of 60.
    loop.RunFrames(11, 0.1);
    EXPECT_EQ(countdown->TimeLeft(), TimeSpan::FromSeconds(59));
    EXPECT_EQ(label->Color(), Engine::Color(0, 1, 0, 1));
}

TEST_F(CountdownTest, TheSplitCountdownHidesLeadingZeroParts) {
    auto* root = Engine::GameObject::Create("split");
    std::vector<Label*> labels;
    // Created in the order Configure expects: days, hours, minutes, seconds.
    for (const char* name : {"d", "h", "m", "s"}) {
        auto* part = Engine::GameObject::Create(name);
        part->Transform()->SetParent(root->Transform());
        labels.push_back(part->AddComponent<Label>());
    }
    auto* split = root->AddComponent<GUITimeCountdown>();
    split->Configure(labels[0], labels[1], labels[2], labels[3], nullptr);
    loop.Step(0.1);
    EXPECT_FALSE(root->ActiveSelf());  // a zero time left hides it

    const auto shown = [&labels] {
        std::vector<std::string> texts;
        // A hidden part reads as "-", which keeps it apart from a visible zero.
        for (Label* label : labels) texts.push_back(label->GameObject()->ActiveSelf() ? label->Text() : "-");
        return texts;
    };
    const TimeSpan oneDay = TimeSpan::FromDays(1) + TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(7);
    split->UpdateTimeLeft(oneDay);
    EXPECT_TRUE(root->ActiveSelf());
    // Zero hours stay visible because days stand in front of them. Minutes and seconds are padded
    // to two digits behind a larger part; hours are not.
    EXPECT_EQ(shown(), (std::vector<std::string>{"1", "0", "05", "07"}));
    split->UpdateTimeLeft(TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(7));
    // With days and hours hidden, minutes lead and lose their padding: "5" instead of "05".
    EXPECT_EQ(shown(), (std::vector<std::string>{"-", "-", "5", "07"}));
    split->UpdateTimeLeft(TimeSpan::FromSeconds(42));
    EXPECT_EQ(shown(), (std::vector<std::string>{"-", "-", "-", "42"}));
    split->UpdateTimeLeft(TimeSpan::FromHours(3));
    // Parts that were hidden by the previous, shorter times must come back, even when they are
    // zero.
    EXPECT_EQ(shown(), (std::vector<std::string>{"-", "3", "00", "00"}));
}

TEST_F(CountdownTest, ATimedButtonRewritesEachSecondAndClosesWhenItsTimeIsUp) {
    auto* object = Engine::GameObject::Create("button");
    auto* label = Engine::GameObject::Create("label")->AddComponent<Label>();
    label->Transform()->SetParent(object->Transform());
    auto* button = object->AddComponent<GUITimedButton>();
    button->Configure(label, nullptr, nullptr);
    std::vector<std::string> events;
    button->OnButtonClosed = [&events] { events.push_back("closed"); };
    // 1.5 s takes the countdown through one change of whole second, from 1 to 0, before it runs
    // out.
    const TimeSpan left = TimeSpan::FromMilliseconds(1500);
    button->Init(clock->now + left, left, false, std::nullopt, [&events] { events.push_back("complete"); });
    EXPECT_EQ(label->Text(), GUIHelper::GetDesignedStringForOffer(left));

    std::vector<std::string> texts;
    // Clock and loop move by the same 0.4 s, so the button sees consistent time whichever it
    // reads. The loop stops early if the button closes too soon.
    for (int i = 0; i < 3 && events.empty(); ++i) {
        clock->now += TimeSpan::FromMilliseconds(400);
        loop.Step(0.4);
        texts.push_back(label->Text());
    }
    // 1.1 s: same second; 0.7 s: a new one; 0.3 s: same.
    EXPECT_EQ(texts,
              (std::vector<std::string>{GUIHelper::GetDesignedStringForOffer(left), label->Text(), label->Text()}));
    // The comparison above takes its last two entries from the label itself; this line is what
    // proves that the text was rewritten at 0.7 s.
    EXPECT_NE(texts[0], texts[1]);
    EXPECT_TRUE(events.empty());
    // Three steps of 0.4 s and this 0.3 s add up to the full 1.5 s. The completion callback must
    // come before the close callback.
    clock->now += TimeSpan::FromMilliseconds(300);
    loop.Step(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "closed"}));
    EXPECT_FALSE(button->IsOpen());

    auto* idle = Engine::GameObject::Create("idle")->AddComponent<GUITimedButton>();
    auto* idleLabel = Engine::GameObject::Create("idle label")->AddComponent<Label>();
    idle->Configure(idleLabel, nullptr, nullptr);
    // With no time to count, the label is hidden, but the button stays open: a zero duration is
    // not treated as an expired one.
    idle->Init(clock->now, TimeSpan::Zero(), false);
    EXPECT_FALSE(idleLabel->GameObject()->ActiveSelf());
    loop.Step(0.1);
    EXPECT_TRUE(idle->IsOpen());
}

TEST_F(CountdownTest, AnAnimatedCloseSlidesOutBeforeTheButtonHides) {
    auto* object = Engine::GameObject::Create("button");
    auto* anchor = object->AddComponent<AnimatedAnchor>();
    anchor->Configure({Engine::Vector3(0, 0, 0), Engine::Vector3(0, 100, 0), {}, 0.5f, false, nullptr});
    auto* button = object->AddComponent<GUITimedButton>();
    button->Configure(nullptr, nullptr, anchor);
    int closed = 0;
    button->OnButtonClosed = [&closed] { ++closed; };
    button->Close();
    // Close has only begun the slide at this point; the button must stay visible until it ends.
    EXPECT_TRUE(button->IsOpen());
    // 0.8 s of frames, enough for the slide to end and the button to hide.
    loop.RunFrames(8, 0.1);
    EXPECT_FALSE(button->IsOpen());
    EXPECT_EQ(closed, 1);
    // The button's hook on the anchor is gone after the close, so a later slide cannot close it
    // again.
    EXPECT_FALSE(anchor->OnComplete);
}

}  // namespace
