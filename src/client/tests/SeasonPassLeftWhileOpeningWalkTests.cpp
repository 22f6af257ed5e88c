// The season pass left by the device's back key while its screen still opens: the player is on
// the start screen once, the opening ends quietly on the closed screen and input stays on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "client/tests/OnlineWalk.h"
#include "client/tests/SeasonPassWalk.h"
#include "engine/Application.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScriptedInput.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "ui/popups/GUIExitApplicationPopup.h"

namespace {

using namespace Brask::Tezra;

class SeasonPassLeftWhileOpeningWalkTests : public ClientTests::SeasonPassWalkTest {
protected:
    SeasonPassLeftWhileOpeningWalkTests() : SeasonPassWalkTest("tezra-season-pass-left-while-opening") {}

    // The season pass screen's opening has not reached its tabs: the rewards tab lists no tier.
    static bool StillOpening(SeasonPass::MainScreen::MainScreenView* view) {
        return view->m_rewardsTabView.Get() != nullptr && view->m_rewardsTabView->GroupCount() == 0 &&
               !view->m_rewardsTabView->GameObject()->ActiveSelf() &&
               !view->m_questsTabView->GameObject()->ActiveSelf();
    }
};

TEST_F(SeasonPassLeftWhileOpeningWalkTests, TheBackKeyDuringTheOpeningLeavesForTheStartScreenOnce) {
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    auto events = container->Resolve<GameStates::IEventManager>();
    ASSERT_TRUE(events);
    std::vector<Code::System::GameState> requests;
    const auto key =
        events->RegisterHandler<GameStateChangeEventArgs>(std::function<void(const GameStateChangeEventArgs&)>(
            [&requests](const GameStateChangeEventArgs& e) { requests.push_back(e.RequestedState()); }));

    ASSERT_TRUE(PressWhenShown("SeasonPassButton"));
    SeasonPass::MainScreen::MainScreenView* view = nullptr;
    ASSERT_TRUE(FramesUntil([&view] {
        view = Screen();
        return view != nullptr && InState(Code::System::GameState::SeasonPass);
    }));
    Step("season pass, opening");
    ASSERT_TRUE(StillOpening(view)) << "the screen opened before the key could be pressed";
    // The screen listens for the back key as it does on the devices that have one.
    view->Platform = Engine::RuntimePlatform::Android;
    const int32_t down = Engine::ScriptedInput::NextFrame();
    input.KeyDown(down, Engine::KeyCode::Escape);
    input.KeyUp(down + 1, Engine::KeyCode::Escape);
    while (Engine::ScriptedInput::NextFrame() <= down + 2) ServerFrame();
    ASSERT_TRUE(FramesUntil([] { return InState(Code::System::GameState::StartScreen) && Screen() == nullptr; }))
        << "the back key leaves the season pass";
    Step("start screen");

    // Long enough for any opening step still to come: the screen's fade-in, its entry and tabs.
    FramesUntil([] { return false; }, 180);
    events->RemoveHandler<GameStateChangeEventArgs>(key);
    EXPECT_EQ(requests, (std::vector<Code::System::GameState>{Code::System::GameState::SeasonPass,
                                                              Code::System::GameState::StartScreen}))
        << "one trip to the season pass, one back";
    EXPECT_TRUE(InState(Code::System::GameState::StartScreen));
    auto* exitPopup = Engine::Object::FindObjectOfType<UI::GUIExitApplicationPopup>();
    EXPECT_FALSE(exitPopup != nullptr && exitPopup->IsOpen()) << "the start screen did not take the key too";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});

    // Input is on: the start screen takes the player's next press, and the season pass opens whole.
    ASSERT_TRUE(OpenSeasonPassScreen()) << "the season pass opens again from the start screen";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
