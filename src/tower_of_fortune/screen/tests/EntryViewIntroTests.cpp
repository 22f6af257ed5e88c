// The tower screen's intro: which content the opening shows, the played flag taken over from the
// old device preference, and the tutorial's own intro.
#include <gtest/gtest.h>

#include "server/model/events/Event.h"
#include "tower_of_fortune/screen/tests/EntryViewTestSupport.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

using namespace ScreenTesting;
using GameServer::Common::Models::Events::EventType;

using EntryViewIntroTest = EntryViewTest;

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

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
