// The tower climb walked online: the game server schedules a climb of one bird's chapter of three
// floors, a returning player past its minimum saga level sees its button on the start screen, and a
// press on it opens the climb's screen; its back button leaves it for the start screen. A floor
// (a saga level's override, so nothing is generated) is played from the screen's Play button, the
// screen follows the won run and counts the floor, and its back button leaves the run for the start
// screen; after a restart against the same server the climb keeps the floor and its screen opens
// and leaves again. No text the walk meets is missing from the localisation table.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "client/tests/TowerClimbWalk.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventController.h"
#include "events/tower_climb/ui/ftue/PowerGrindFtue.h"
#include "events/tower_climb/views/PowerGrindEventView.h"
#include "game/orchestration/directors/Director.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIFullscreenPopup.h"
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

class TowerClimbWalkTests : public ClientTests::TowerClimbWalkTest {
protected:
    TowerClimbWalkTests() : TowerClimbWalkTest("tezra-tower-climb-walk") { ForgetLoadedTexts(); }
    // Every text looked up while the walk ran has one in the table.
    void TearDown() override { EXPECT_EQ(MissingTexts(), std::vector<std::string>{}); }

    // The start screen has ended its start-up: its buttons take presses.
    static bool EventButtonTakesInput() {
        Engine::GameObject* button = EventButton();
        auto* clickable = button != nullptr ? button->GetComponent<UI::GUI::Button>() : nullptr;
        return clickable != nullptr && clickable->EnabledButtonImpl() &&
               clickable->EnabledButtonImpl()->ClickIsAllowed();
    }
    // Opens the screen from the start screen's button and lets its opening play (the towers
    // scroll in, the avatar jumps onto its tower).
    bool OpenTheClimb() {
        if (!FramesUntil([] { return EventButton() != nullptr; })) return false;
        if (!Press(EventButton()) || !FramesUntil(ScreenTakesInput, 6000)) return false;
        FramesUntil([] { return false; }, 300);
        return Screen() != nullptr;
    }
    // The player has seen the climb's introduction and is past its minimum saga level.
    static bool ReturningPlayer() {
        auto progress = ClimbWalkProgress();
        auto director = ServiceLocator<GameStates::Director>::Service();
        if (!progress || !director) return false;
        progress->SetLastLevelUnlocked(5);
        director->SetValue(Climb::UI::FTUE::PowerGrindFtueLauncher::POWER_GRIND_LOOPING_TOWERS_FTUE_KEY, true);
        return true;
    }
    // The climb's floor reached with the bird, from its saved state (0 before any).
    int32_t FloorReached(const std::string& bird) {
        auto events = container->Resolve<Events::EventController>();
        const auto running = events->GetRunningEventsWithPopup();
        if (running.empty()) return -1;
        auto data = events->GetEventDataComponent<Events::PowerGrindEventData>(*running.front());
        if (!data || !data->BirdProgressions) return 0;
        for (const auto& progression : *data->BirdProgressions)
            if (progression.BirdId == bird) return progression.Level;
        return 0;
    }

    // The popups open on the stack, bottom first, and the interaction layers the coordinator holds.
    static std::pair<std::vector<std::string>, size_t> PopupsAndLayers() {
        std::pair<std::vector<std::string>, size_t> found;
        auto core = ServiceLocator<UI::UICore>::Service();
        if (!core) return found;
        if (core->PopupStack())
            for (auto* popup : core->PopupStack()->Popups())
                found.first.push_back(popup != nullptr ? popup->GameObject()->Name() : "(none)");
        if (core->Coordinator()) found.second = core->Coordinator()->Layers().size();
        return found;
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

TEST_F(TowerClimbWalkTests, AFloorPlayedFromTheScreenIsWonAndTheClimbKeepsItAfterARestart) {
    server.ScheduleEvent("tower-climb.json");
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(ReturningPlayer());
    ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; }));
    const auto startScreen = PopupsAndLayers();
    ASSERT_TRUE(OpenTheClimb()) << ::testing::PrintToString(Errors());
    Step("tower climb");
    const int32_t before = FloorReached("DarEzid");

    ASSERT_TRUE(Press(Screen()->play->GameObject()));
    ASSERT_TRUE(FramesUntil(InEventRun, 6000)) << "the floor's run starts " << ::testing::PrintToString(Errors());
    Step("tower climb, floor run");
    ASSERT_NO_FATAL_FAILURE(WinTheFloorRun());
    Step("tower climb, floor won");
    ASSERT_TRUE(FramesUntil(ScreenTakesInput, 6000))
        << "the climb's screen follows the won run " << ::testing::PrintToString(Errors());
    FramesUntil([] { return false; }, 300);
    Step("tower climb, after the floor");
    const int32_t reached = FloorReached("DarEzid");
    EXPECT_EQ(reached, before + 1) << "the won floor counts";

    EXPECT_EQ(Errors(), std::vector<std::string>{});

    // Its back button leaves the hidden run for the start screen; the screen goes with the run.
    ASSERT_TRUE(Press(Screen()->back->GameObject()));
    ASSERT_TRUE(FramesUntil([] { return InState(Code::System::GameState::StartScreen); }, 6000))
        << "the back button leaves the run " << ::testing::PrintToString(Errors());
    ASSERT_TRUE(FramesUntil([&startScreen] {
        return Screen() == nullptr && EventButtonTakesInput() && PopupsAndLayers() == startScreen;
    })) << "the start screen as it was: "
        << ::testing::PrintToString(PopupsAndLayers().first) << ", " << PopupsAndLayers().second << " layers";
    Step("start screen, back from the floor");
    EXPECT_EQ(FloorReached("DarEzid"), reached) << "leaving keeps the floor";
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    CloseApplication();
    Step("application closed");
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen, after the restart");
    ASSERT_TRUE(ReturningPlayer());
    ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; }));
    EXPECT_EQ(FloorReached("DarEzid"), reached) << "the climb's state survives the restart";
    ASSERT_TRUE(OpenTheClimb()) << ::testing::PrintToString(Errors());
    Step("tower climb, after the restart");
    ASSERT_TRUE(Press(Screen()->back->GameObject()));
    ASSERT_TRUE(FramesUntil([] { return Screen() == nullptr && EventButton() != nullptr; }))
        << "the back button closes the screen";
    Step("start screen, back from the tower climb");
    EXPECT_EQ(FloorReached("DarEzid"), reached);
    // The climb's progress is the player document's: of the event requests the server saw only
    // the schedule, asked at each start.
    const std::vector<std::string> lines = server.Lines();
    EXPECT_GE(ClientTests::CountLines(lines, "GET /game/1/events/scheduled_events"), 2u);
    EXPECT_EQ(ClientTests::CountLines(lines, "/events/"),
              ClientTests::CountLines(lines, "GET /game/1/events/scheduled_events"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
    EXPECT_EQ(server.Players().size(), 1u) << "the restart is the same player";
}

}  // namespace
