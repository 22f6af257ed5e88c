#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/TutorialScreenStandIn.h"

namespace Brask::Tezra::StartScreen {
namespace {

TEST(TutorialScreenStandInTests, AClosedScreenRunsItsCloseThenItsExitOnceAndIsNoLongerFound) {
    for (bool byTween : {false, true}) {
        StandInTutorialScreenProvider provider;
        EXPECT_EQ(provider.FindInScene(), nullptr);
        auto screen = provider.CreateUnderUIRoot();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(provider.FindInScene(), screen);

        std::vector<std::string> calls;
        screen->SetClose([&] { calls.push_back("close"); });
        screen->SetExited([&] { calls.push_back("exited"); });
        if (byTween) {
            screen->CloseAfterTween();
        } else {
            screen->CloseButton_Click();
        }
        // This click lands on a screen that has closed already; a repeated callback would show as
        // a third entry in calls.
        screen->CloseButton_Click();
        EXPECT_EQ(calls, (std::vector<std::string>{"close", "exited"})) << byTween;
        EXPECT_TRUE(screen->IsDestroyed());
        EXPECT_EQ(provider.FindInScene(), nullptr);
    }
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
