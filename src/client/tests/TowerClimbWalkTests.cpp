// The tower climb walked online: the game server schedules a climb of one bird's chapter of three
// floors, a returning player past its minimum saga level sees its button on the start screen, and a
// press on it opens the climb's screen; its back button leaves it for the start screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "events/core/controller/EventController.h"
#include "events/tower_climb/ui/ftue/PowerGrindFtue.h"
#include "events/tower_climb/views/PowerGrindEventView.h"
#include "game/orchestration/directors/Director.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "ui/core/Button.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"

namespace {

using namespace Brask::Tezra;
namespace Climb = Brask::Tezra::PowerGrind;

const std::string kClimb = "5e1d0a7c-3a8f-4c1e-9b2d-00000000e701";

std::shared_ptr<Player::PlayerProgress> ClimbWalkProgress() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    return player ? player->GetProgress() : nullptr;
}

class TowerClimbWalkTests : public ClientTests::OnlineWalkTest {
protected:
    TowerClimbWalkTests() : OnlineWalkTest("tezra-tower-climb-walk") {}

    static Engine::GameObject* EventButton() {
        Engine::GameObject* button = Engine::GameObject::Find("EventButton(Clone)");
        return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
    }
    static Events::PowerGrind::UI::PowerGrindEventView* Screen() {
        auto* view = Engine::Object::FindObjectOfType<Events::PowerGrind::UI::PowerGrindEventView>();
        return view != nullptr && view->GameObject()->ActiveInHierarchy() ? view : nullptr;
    }
    // The screen once it takes the player's presses: its layer the one the coordinator lets through.
    static bool ScreenTakesInput() {
        auto* view = Screen();
        auto core = ServiceLocator<UI::UICore>::Service();
        return view != nullptr && view->Layer() && core && core->IsGUIInteractionOn() &&
               core->Coordinator()->IsInteractionAllowed(view->Layer().get());
    }
};

TEST_F(TowerClimbWalkTests, AScheduledClimbsButtonOpensItsScreenWithATowerPerChapter) {
    server.ScheduleEvent("tower-climb.json");
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(ClimbWalkProgress());
    ClimbWalkProgress()->SetLastLevelUnlocked(5);
    // A returning player: the climb's introduction is behind them.
    auto director = ServiceLocator<GameStates::Director>::Service();
    ASSERT_TRUE(director);
    director->SetValue(Climb::UI::FTUE::PowerGrindFtueLauncher::POWER_GRIND_LOOPING_TOWERS_FTUE_KEY, true);
    ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; })) << "the climb's button shows";
    Step("start screen, tower climb button");
    auto events = container->Resolve<Events::EventController>();
    const auto running = events->GetRunningEventsWithPopup();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running.front()->Id().ToString(), kClimb);

    ASSERT_TRUE(Press(EventButton()));
    ASSERT_TRUE(FramesUntil([] { return Screen() != nullptr; }))
        << "the climb's screen opens " << ::testing::PrintToString(Errors());
    Step("tower climb");
    ASSERT_TRUE(FramesUntil([] { return ScreenTakesInput(); }, 6000))
        << "the screen takes input " << ::testing::PrintToString(Errors());
    // A carousel of three chapters or fewer shows each chapter twice.
    ASSERT_EQ(Screen()->TowerViews().size(), 2u);
    for (const auto& tower : Screen()->TowerViews()) EXPECT_EQ(tower->PodCount(), 3);

    // Its back button leaves it for the start screen.
    // The opening plays first (the towers scroll in, the avatar jumps onto its tower).
    FramesUntil([] { return false; }, 300);
    ASSERT_TRUE(Press(Screen()->back->GameObject()));
    ASSERT_TRUE(FramesUntil([] { return Screen() == nullptr && EventButton() != nullptr; }))
        << "the back button closes the screen";
    Step("start screen, back from the tower climb");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

}  // namespace
