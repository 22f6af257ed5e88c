/*
 * Checks three widgets: a seconds countdown, a star row and a marker that follows a slider knob.
 * The countdown tests run on a clock held by the fixture and call Update by hand, so each step is
 * exactly one frame of a chosen length. The star tests call the widget directly and read back the
 * sprite name, the colour and the active state. The follower test lets the engine loop drive Start
 * and Update instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "platform/widgets/CostumeStars.h"
#include "platform/widgets/TimeoutCountdown.h"
#include "runtime/time/TimeSpan.h"
#include "ui/toolkit/WidgetExtensions.h"

namespace {

using namespace Brask::Tezra;
using Platform::Widgets::CostumeStars;
using Platform::Widgets::TimeoutCountdown;

// Both colours repeat the file-local constants in TimeoutCountdown.cpp, which tests cannot reach,
// so a change there has to be made here too.
const Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
const Engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};

// Puts the label and the spinner on objects of their own, so DisableTimer can hide them without
// deactivating the object that carries the countdown.
class TimeoutCountdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* object = Engine::GameObject::Create("countdown");
        label = Engine::GameObject::Create("label")->AddComponent<Engine::Widgets::Label>();
        spinner = Engine::GameObject::Create("spinner");
        countdown = object->AddComponent<TimeoutCountdown>();
        // No animator is given, so the pulse is skipped and the red phase shows in the label
        // colour alone.
        countdown->Configure(label, nullptr, spinner);
        // The clock reads the fixture's now through this, so time moves only when Step changes it.
        countdown->SetClock([this] { return now; });
        connection = countdown->OnTimeOut.Subscribe([this] { ++timeOuts; });
    }

    void Step(double seconds) {
        now = now + Runtime::TimeSpan::FromSeconds(seconds);
        countdown->Update();
    }

    // Declared first, so it exists before SetUp creates objects and is destroyed after the other
    // members.
    Engine::EngineLoop loop;
    Runtime::DateTime now{2026, 5, 1, 12, 0, 0};
    Engine::Widgets::Label* label = nullptr;
    Engine::GameObject* spinner = nullptr;
    TimeoutCountdown* countdown = nullptr;
    int timeOuts = 0;
    Runtime::Connection connection;
};

TEST_F(TimeoutCountdownTest, StartsFromTheTotalOrTheGivenSecondColouredByTheThreshold) {
    countdown->Init(true, 30, 5, -1);
    EXPECT_EQ(label->Text(), "30");
    EXPECT_EQ(label->Color(), White);
    // The threshold is 5 and red includes it: 5 gives red, 6 gives white again.
    countdown->EnableTimer(5);
    EXPECT_EQ(label->Text(), "5");
    EXPECT_EQ(label->Color(), Red);
    countdown->EnableTimer(6);
    EXPECT_EQ(label->Color(), White);
}

TEST_F(TimeoutCountdownTest, TimesOutOnceAtZeroAndCountsOnOneSecondPerFrame) {
    countdown->Init(true, 10, 1, 2);
    Step(0.5);
    EXPECT_EQ(label->Text(), "2");
    // Three seconds late still counts one per frame.
    Step(3.0);
    EXPECT_EQ(label->Text(), "1");
    EXPECT_EQ(label->Color(), Red);
    EXPECT_FALSE(countdown->IsTimeOutReached());
    Step(1.0);
    EXPECT_EQ(label->Text(), "0");
    EXPECT_TRUE(countdown->IsTimeOutReached());
    EXPECT_EQ(timeOuts, 1);
    Step(1.0);
    Step(1.0);
    // Two more counts take 0 to -1 and -2, and the event count stays at 1 because only the value 0
    // raises it.
    EXPECT_EQ(label->Text(), "-2");
    EXPECT_EQ(timeOuts, 1);
}

TEST_F(TimeoutCountdownTest, DisablingStopsAndHidesAndEnablingDoesNotShowAgain) {
    countdown->Init(false, 10, 3, -1);
    EXPECT_FALSE(countdown->IsTimerEnabled());
    EXPECT_FALSE(label->GameObject()->ActiveSelf());
    EXPECT_FALSE(spinner->ActiveSelf());
    Step(2.0);
    // The 2 seconds spent disabled do not count: enabling takes a new start time and loads the
    // total of 10.
    countdown->EnableTimer(-1);
    EXPECT_EQ(countdown->CurrentTime(), 10);
    EXPECT_FALSE(label->GameObject()->ActiveSelf());
    Step(1.0);
    EXPECT_EQ(countdown->CurrentTime(), 9);
    countdown->DisableTimer();
    Step(5.0);
    EXPECT_EQ(countdown->CurrentTime(), 9);
}

// The sprite, the darkener and the star row share one object, so hiding the stars deactivates the
// sprite's object as well.
class CostumeStarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = Engine::GameObject::Create("stars");
        image = object->AddComponent<Engine::Widgets::Sprite>();
        // A grey start colour makes the multiplication visible: 0.5 times 0.5 gives 0.25, a value
        // that neither factor has.
        image->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
        darkener = object->AddComponent<UI::Toolkit::UIWidgetsDarkener>();
        darkener->AddWidgets({image});
        stars = object->AddComponent<CostumeStars>();
        stars->Configure({"star_1", "star_2", "star_3"}, image, darkener, true);
    }

    Engine::EngineLoop loop;
    Engine::GameObject* object = nullptr;
    Engine::Widgets::Sprite* image = nullptr;
    UI::Toolkit::UIWidgetsDarkener* darkener = nullptr;
    CostumeStars* stars = nullptr;
};

TEST_F(CostumeStarsTest, TierAndCountFormsPickThePictureAndVisibility) {
    stars->DisplayStars(CostumeStars::Tier{0});
    EXPECT_EQ(image->SpriteName(), "star_1");
    EXPECT_TRUE(object->ActiveSelf());
    stars->DisplayStars(3);
    EXPECT_EQ(image->SpriteName(), "star_3");
    // Zero hides the object without touching the sprite, so star_3 remains set.
    stars->DisplayStars(0);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(image->SpriteName(), "star_3");
    stars->DisplayStars(CostumeStars::Tier{1});
    EXPECT_EQ(image->SpriteName(), "star_2");
    EXPECT_TRUE(object->ActiveSelf());
    stars->HideStars();
    EXPECT_FALSE(stars->IsVisible());
    // A count without a picture keeps the one shown.
    stars->FillStars(4);
    stars->FillStars(0);
    EXPECT_EQ(image->SpriteName(), "star_2");
}

TEST_F(CostumeStarsTest, ADarkeningSetWhileHiddenAppliesWhenShown) {
    stars->HideStars();
    stars->ApplyDarkening(0.5f);
    EXPECT_EQ(image->Color(), (Engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    stars->SetVisibility(true);
    EXPECT_EQ(image->Color(), (Engine::Color{0.25f, 0.25f, 0.25f, 1.0f}));
}

TEST(FollowSliderBarTest, FollowsTheKnobsXAndKeepsItsOwnY) {
    Engine::EngineLoop loop;
    auto* knob = Engine::GameObject::Create("knob");
    auto* marker = Engine::GameObject::Create("marker");
    // All three coordinates differ from the knob's, so the final position tells which source each
    // one came from.
    marker->Transform()->SetLocalPosition({3.0f, 7.0f, 2.0f});
    auto* follower = marker->AddComponent<Platform::Widgets::FollowSliderBar>();
    follower->SetSliderKnob(knob->Transform());
    loop.Step(0.016);
    knob->Transform()->SetLocalPosition({-4.0f, 1.0f, 9.0f});
    loop.Step(0.016);
    // x comes from the knob, y is the marker's own 7, and z is written as 0, neither the marker's
    // 2 nor the knob's 9.
    EXPECT_EQ(marker->Transform()->LocalPosition(), (Engine::Vector3{-4.0f, 7.0f, 0.0f}));
}

}  // namespace
