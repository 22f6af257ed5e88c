// The tower screen's intro: which content the opening shows, the played flag taken over from the
// old device preference, and the tutorial's own intro.
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "server/model/events/Event.h"
#include "ui/tutorial/TutorialToolkit.h"
#include "tower_of_fortune/screen/tests/EntryViewTestSupport.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

using namespace ScreenTesting;
using GameServer::Common::Models::Events::EventType;

using EntryViewIntroTest = EntryViewTest;

// Records the tutorial overlay's messages and pointer with their game times; a tap wait ends
// only when the test taps.
class FakeToolkit final : public Tezra::UI::Tutorial::ITutorialToolkit {
public:
    using Side = Tezra::UI::Tutorial::Side;
    void UnlockInteraction() override {}
    void LockInteraction() override {}
    void ShowPointer(Engine::Transform* target, float) override {
        pointers.push_back({target, Engine::Time::ScaledTime()});
    }
    void HidePointer() override {}
    void ShowMessage(const std::string& text, Side, float) override {
        messages.push_back({text, Engine::Time::ScaledTime()});
    }
    void HideMessage() override {}
    Engine::Routine WaitForScreenTap(float) override {
        while (!*tapped) co_yield nullptr;
    }
    Runtime::Task<bool> WaitForInputAsync(std::vector<Tezra::UI::GUI::Button*>) override {
        return Runtime::FromResult(true);
    }
    Runtime::Task<bool> WaitForScreenTapAsync(float) override { return Runtime::FromResult(true); }
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Panel*, float, float, float, float) override {
        return Runtime::FromResult(true);
    }
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Widget*, float, float, float,
                                                         float) override {
        return Runtime::FromResult(true);
    }
    Runtime::Task<bool> StopHighlightAndDimmingAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<bool> FocusOnTransformAsync(Engine::Transform*, float) override { return Runtime::FromResult(true); }
    void ResetFocusedTransform() override {}
    Runtime::Task<bool> FadeInDarkenatorAsync(float) override { return Runtime::FromResult(true); }
    Runtime::Task<bool> FadeOutDarkenatorAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<bool> ShowMessageAndWait(const std::string&, Side) override { return Runtime::FromResult(true); }
    void ShowPointer(Engine::Transform* target, float rotation, Engine::Vector3) override {
        ShowPointer(target, rotation);
    }
    Runtime::Task<bool> HighlightAndDimLightsAroundWorldSpaceAsync(Engine::Widgets::Panel*) override {
        return Runtime::FromResult(true);
    }
    struct Shown {
        std::string text;
        float at;
    };
    struct Pointed {
        Engine::Transform* target;
        float at;
    };
    std::shared_ptr<bool> tapped = std::make_shared<bool>(false);
    std::vector<Shown> messages;
    std::vector<Pointed> pointers;
};

TEST_F(EntryViewIntroTest, TheOpeningChoosesTheIntroByTheCostumeEventAndThePlayedFlag) {
    struct Case {
        bool costumeEvent;
        bool played;
        bool hatGroup0;
        bool hatGroup1;
        bool plainIntro;
    };
    const Case cases[] = {
        {false, false, true, false, true},  // the first opening ever
        {true, true, true, true, false},    // the hat-event intro
        {true, false, true, false, true},
        {false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "costume event " << c.costumeEvent << ", played " << c.played);
        if (c.costumeEvent) {
            auto event = std::make_shared<Events::LiveEvent>();
            event->Type = EventType::TOFCostumeEvent;
            runningCostumeEvent = event;
        } else {
            runningCostumeEvent = nullptr;
        }
        seenTutorial = c.played;
        sounds->clear();
        Open();
        EXPECT_EQ(hatEventContent[0]->ActiveSelf(), c.hatGroup0);
        EXPECT_EQ(hatEventContent[1]->ActiveSelf(), c.hatGroup1);
        EXPECT_TRUE(introPopup->ActiveSelf());
        EXPECT_EQ(infoTopMessage->Text() == "<Tower-Of-Fortune-Intro-Message2>", c.plainIntro);
        bool welcomed = false;
        for (const auto& sound : *sounds)
            if (sound.EventName == "WelcomePopup") welcomed = sound.Delay == 0.2f;
        EXPECT_EQ(welcomed, !c.plainIntro);
        // The switch is offered only to a player who has played before.
        EXPECT_EQ(screen->CanAutoPlay(), c.played);
    }
}

TEST_F(EntryViewIntroTest, TheOldDevicePreferenceSetsThePlayedFlagOnceAndIsRemoved) {
    struct Case {
        std::optional<int32_t> stored;
        std::optional<bool> before;
        std::optional<bool> after;
    };
    const Case cases[] = {
        {0, true, false},
        {3, std::nullopt, true},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        devicePreferences.clear();
        if (c.stored) devicePreferences["SeenToFTutorial"] = *c.stored;
        seenTutorial = c.before;
        Open();
        EXPECT_EQ(seenTutorial, c.after);
        EXPECT_TRUE(devicePreferences.empty());
    }
}

TEST_F(EntryViewIntroTest, TheTutorialRunOpensOnItsOwnIntroPopup) {
    seenTutorial = std::nullopt;
    Open(true);
    EXPECT_EQ(tutorialIntros, 1);
    EXPECT_NE(infoTopMessage->Text(), "<Tower-Of-Fortune-Intro-Message2>");
}

TEST_F(EntryViewIntroTest, TheTutorialRunEndsOnItsLastFloorPointingAtTheExit) {
    auto toolkit = std::make_shared<FakeToolkit>();
    moreServices = [&](EntryViewServices& s) { s.CreateTutorialToolkit = [&] { return toolkit; }; };
    config.Tutorial.EnableTutorial = true;
    seenTutorial = std::nullopt;
    Open(true);
    screen->Model()->SetFloorNumber(config.Tutorial.LastFloor + 1);
    Runtime::Task<void> start = screen->StartAsync(true);
    loop.RunFrames(300, 0.01);
    const auto bird4 = std::find_if(toolkit->messages.begin(), toolkit->messages.end(),
                                    [](const auto& m) { return m.text == "<RezidEdUrereruTutorial-AdvisoryBird4>"; });
    ASSERT_NE(bird4, toolkit->messages.end());
    ASSERT_FALSE(toolkit->pointers.empty());
    EXPECT_EQ(toolkit->pointers.back().target, rewardExit->Transform());
    EXPECT_NEAR(toolkit->pointers.back().at - bird4->at, 0.8f, 0.015f);
    EXPECT_FALSE(screen->CanAutoPlay());
    EXPECT_TRUE(collect->IsEnabled());
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
