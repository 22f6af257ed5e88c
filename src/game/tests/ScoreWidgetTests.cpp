// The HUD's score widgets: counter, delayed score view, bird-power entry and run info bar.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/run/ScoreEvents.h"
#include "game/run/hud/ScoreWidgets.h"
#include "game/screens/hud/HUDScoreVisual.h"
#include "game/screens/ReloadRoomEvents.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/CounterLabels.h"

namespace Brask::Tezra::Run {
namespace {

// The widgets here are not handed a bus, so it is placed in the service locator, and that has to
// happen before one wakes. A test creates a widget inactive, binds its label, activates it, sends
// score events and steps time.
class ScoreWidgetTests : public ::testing::Test {
protected:
    void SetUp() override { ::ServiceLocator<GameStates::IEventManager>::SetService(bus); }
    void TearDown() override { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }

    // Components are made on an inactive object so their fields are bound before they wake.
    template <class T>
    T* MakeInactive(const char* name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<T>();
    }
    // The label counts up to its goal over the given duration. GoalAmount changes as soon as a new
    // goal is set, while CurrentDisplayedAmount follows frame by frame, so tests read the first to
    // see what was requested and the second to see what is on screen.
    UI::AnimatedCounterLabel* MakeLabel(float duration) {
        auto* label = Engine::GameObject::Create("label")->AddComponent<UI::AnimatedCounterLabel>();
        label->SetLabel(label->GameObject()->AddComponent<Engine::Widgets::Label>());
        label->SetAnimtionDuration(duration);
        return label;
    }
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest step: 0.3 s gives 3.5, cut to 3 steps. Without it, a
        // product just short of a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) loop.Step(0.1);
    }
    void Score(const std::string& id, int32_t raw = 10, int32_t multiplier = 1) {
        bus->Send(ScoreAddedEventArgs{Engine::Vector3(), raw, multiplier, id});
    }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
};

TEST_F(ScoreWidgetTests, ScoreCounterSumsScoresAndEveryResetShowsZeroAtOnce) {
    auto* counter = MakeInactive<ScoreCounter>("counter");
    counter->m_scoreLabel = MakeLabel(1.0f);
    counter->GameObject()->SetActive(true);
    // The run reset carries 40, yet the counter must still drop to 0 and not to that amount.
    std::vector<std::function<void()>> resets = {
        [this] { bus->Send(GameStates::ReloadRoomRequestedEventArgs{}); },
        [this] { bus->Send(GameStates::ReloadRoomFinishedEventArgs{}); },
        [this] { bus->Send(RunScoreResetEventArgs{40}); },
    };
    for (size_t i = 0; i < resets.size(); ++i) {
        // 10 times 2 plus 5 times 1 makes 25. Getting 25 again in later rounds shows that the
        // reset before it left nothing behind.
        Score("DarEzid", 10, 2);
        Score("DarEzid", 5, 1);
        EXPECT_EQ(counter->TotalScore(), 25) << i;
        EXPECT_EQ(counter->m_scoreLabel->GoalAmount(), 25) << i;
        // Stops 0.3 s into the one-second count, so the reset arrives while the label is still
        // moving and has to cut that count short.
        Seconds(0.3);
        resets[i]();
        EXPECT_EQ(counter->TotalScore(), 0) << i;
        EXPECT_EQ(counter->m_scoreLabel->CurrentDisplayedAmount(), 0) << i;
    }
    Engine::Object::DestroyImmediate(counter->GameObject());
    EXPECT_EQ(bus->GetDebugInfoCount(), 0u);
}

TEST_F(ScoreWidgetTests, DelayedScoreViewWaitsTheUpdatesDelayOnlyWhenItsDelayFieldIsSet) {
    // The field acts as a switch and the event brings the time. With the field at 1.0 and an
    // update delay of 1.1, nothing has changed after 1.0 s, and the score is there after 1.2 s.
    // With the field at 0 the same update shows at once.
    for (float field : {0.0f, 1.0f}) {
        auto* view = MakeInactive<DelayedScoreView>("score");
        view->m_scoreLabel = MakeLabel(0.5f);
        view->GameObject()->SetActive(true);
        std::vector<float> durations;
        auto key = bus->RegisterHandler<AnimateDestructionScoreEventArgs>(
            [&](const AnimateDestructionScoreEventArgs& e) { durations.push_back(e.Duration); });
        view->m_scoreUpdateDelay = field;
        bus->Send(ScoreUpdatedEventArgs{300, 1.1f});
        if (field == 0.0f) {
            EXPECT_EQ(view->m_scoreLabel->GoalAmount(), 300);
        } else {
            Seconds(1.0);
            EXPECT_EQ(view->m_scoreLabel->GoalAmount(), 0);
            EXPECT_TRUE(durations.empty());
            Seconds(0.2);
            EXPECT_EQ(view->m_scoreLabel->GoalAmount(), 300);
        }
        // The announcement is sent once, along with the score, and carries the label's 0.5 s count
        // time and not the delay.
        EXPECT_EQ(durations, std::vector<float>{0.5f}) << field;
        // The handler refers to this round's durations, so it must be removed before that vector
        // goes out of scope.
        bus->RemoveHandler<AnimateDestructionScoreEventArgs>(key);
        Engine::Object::DestroyImmediate(view->GameObject());
    }
}

TEST_F(ScoreWidgetTests, AnInactiveDelayedScoreViewShowsAtOnce) {
    auto* view = MakeInactive<DelayedScoreView>("score");
    view->m_scoreLabel = MakeLabel(0.5f);
    view->m_scoreUpdateDelay = 1.0f;
    view->GameObject()->SetActive(true);
    // Woken once so that it listens, then switched off. The update still arrives and is shown
    // without a step, although the field and the event both ask for a delay.
    view->GameObject()->SetActive(false);
    bus->Send(ScoreUpdatedEventArgs{120, 1.1f});
    EXPECT_EQ(view->m_scoreLabel->GoalAmount(), 120);
}

class BirdPowerBannerTests : public ScoreWidgetTests {
protected:
    void SetUp() override {
        // The base comes first: the bus must be in the locator before the view is activated below.
        ScoreWidgetTests::SetUp();
        view = MakeInactive<ScoringBirdPowerView>("birdpower");
        view->m_visual = Engine::GameObject::Create("entry")->AddComponent<HUDScoreVisualEntryBirdpower>();
        auto* tween = view->m_visual->GameObject()->AddComponent<Engine::ScaleTween>();
        // The 0.3 s slide is why the tests wait 0.4 s before they treat the entry as fully in or
        // out.
        tween->SetDuration(0.3f);
        tween->SetTo(Engine::Vector3());
        view->m_entryTween = tween;
        view->GameObject()->SetActive(true);
        Seconds(0.1);
    }
    ScoringBirdPowerView* view = nullptr;
};

TEST_F(BirdPowerBannerTests, FlairsNeverShowAndAnotherBirdWaitsUntilTheEntryWasUpASecond) {
    // These two ids count as flairs and leave the banner hidden, whereas a bird's id brings it up.
    Score("Strike");
    Score("Birdie");
    EXPECT_FALSE(view->IsVisible());

    Score("DarEzid", 10, 3);
    EXPECT_TRUE(view->IsAnimating());
    EXPECT_EQ(view->m_visual->Identifier(), "DarEzid");
    EXPECT_EQ(view->m_visual->Multiplier(), 3);
    Seconds(0.4);  // slid in
    EXPECT_FALSE(view->IsAnimating());
    Seconds(0.9);  // fully shown for 0.9 s
    // Sent too early, so it is dropped and not queued: the bird has to score again below, and the
    // multiplier of 2 seen at the end belongs to that later score.
    Score("blue");
    Score("Strike");
    EXPECT_EQ(view->VisibleCardId(), "DarEzid");
    Seconds(0.2);
    Score("blue", 10, 2);  // more than a second up: the old entry slides out, the new one in
    EXPECT_FALSE(view->IsVisible());
    Seconds(0.4);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(view->VisibleCardId(), "blue");
    EXPECT_EQ(view->m_visual->Multiplier(), 2);
}

TEST_F(BirdPowerBannerTests, TheSameBirdKeepsTheEntryUpAndSilenceHidesItAfterTheMaximumTime) {
    Score("DarEzid");
    Seconds(0.4);
    Seconds(1.5);
    Score("DarEzid");  // the hide timer starts again
    // This is 3 s after the entry slid in but 1.5 s after the last score, so it is still up.
    // Another 0.7 s makes 2.2 s of silence, which is past the maximum.
    Seconds(1.5);
    EXPECT_TRUE(view->IsVisible());
    Seconds(0.7);
    EXPECT_FALSE(view->IsVisible());
    // Lets the slide out finish, so the last score meets an idle banner.
    Seconds(0.4);
    EXPECT_FALSE(view->IsAnimating());
    Score("DarEzid");  // hidden: the same bird shows again
    EXPECT_TRUE(view->IsVisible());
}

class InfoBarTests : public ScoreWidgetTests {
protected:
    void SetUp() override {
        ScoreWidgetTests::SetUp();
        bar = Engine::GameObject::Create("bar")->AddComponent<GenericRunInfoBarView>();
        bar->m_counterLabel = MakeLabel(0.5f);
        bar->m_animatedAnchor = Engine::GameObject::Create("anchor")->AddComponent<UI::AnimatedAnchor>();
        // Value 0 is the shown place and value 1 the hidden one, 100 units away, with a 0.2 s
        // slide between them.
        bar->m_animatedAnchor->Configure({Engine::Vector3(), Engine::Vector3(0.0f, 100.0f, 0.0f),
                                          Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 0.2f});
        // Starts out hidden, so reaching 0 proves that a queued update brought the bar in.
        bar->m_animatedAnchor->SetToValue(1.0f, false);
        bar->m_hideDelay = 1.0f;
    }
    GenericRunInfoBarView* bar = nullptr;
};

TEST_F(InfoBarTests, QueuedUpdatesCountInOrderAndTheBarHidesAfterItsDelay) {
    bar->QueueUpdate({10, 20});
    bar->QueueUpdate({20, 30});
    bar->QueueUpdate({30, 40});
    // The first update's start value is on the label before the bar has slid in, so no older
    // number comes into view.
    EXPECT_EQ(bar->m_counterLabel->CurrentDisplayedAmount(), 10);
    EXPECT_TRUE(bar->IsCurrentlyUpdating());
    Seconds(0.3);  // shown
    EXPECT_FLOAT_EQ(bar->m_animatedAnchor->Value, 0.0f);
    EXPECT_EQ(bar->m_counterLabel->GoalAmount(), 20);
    Seconds(0.8);
    EXPECT_EQ(bar->m_counterLabel->GoalAmount(), 40);
    EXPECT_FALSE(bar->IsCurrentlyUpdating());
    // Longer than the label's 0.5 s count, so it has reached 40. The bar is still up because its
    // one-second hide delay has not run out.
    Seconds(0.6);
    EXPECT_EQ(bar->m_counterLabel->CurrentDisplayedAmount(), 40);
    EXPECT_FLOAT_EQ(bar->m_animatedAnchor->Value, 0.0f);
    Seconds(0.8);
    EXPECT_FLOAT_EQ(bar->m_animatedAnchor->Value, 1.0f);
}

TEST_F(InfoBarTests, APopupHoldsTheBarOpen) {
    bar->PopupsKeepingOpen().emplace_back(Engine::GameObject::Create("popup"));
    bar->QueueUpdate({0, 5});
    // Slide, count, hide delay and slide out add up to about 1.9 s, so without the popup the bar
    // would be gone by now.
    Seconds(3.0);
    EXPECT_EQ(bar->m_counterLabel->CurrentDisplayedAmount(), 5);
    EXPECT_FLOAT_EQ(bar->m_animatedAnchor->Value, 0.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Run
