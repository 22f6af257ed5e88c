// The run HUD's room progression bar.
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/hud/RoomProgressionBar.h"
#include "game/tests/FakeRoom.h"
#include "game/tests/HudFakes.h"

namespace Code::GUI::Widget::RunProgression {
namespace {

namespace GameStates = Brask::Tezra::GameStates;
using Brask::Tezra::Run::Testing::FakeRoom;

class RoomProgressionBarTests : public ::testing::Test {
protected:
    void SetUp() override {
        view = Engine::GameObject::Create("bar")->AddComponent<RoomProgressionBarView>();
        view->m_progressBar = view->GameObject()->AddComponent<Brask::Tezra::UI::Components::AnimatedProgressBar>();
        view->m_progressBar->SetProgressBar(view->GameObject()->AddComponent<Engine::Widgets::ProgressBar>());
        view->m_progressLabel = view->GameObject()->AddComponent<Engine::Widgets::Label>();
        // Starts hidden, so a test can tell that it is Initialize that shows the bar.
        view->GameObject()->SetActive(false);
        controller = std::make_unique<RoomProgressionBarController>(
            view, bus, 3, std::make_shared<Brask::Tezra::Run::Testing::KeyLocalization>());
    }
    // The room is a local, so a handler has to take its index during Send and must not keep the
    // pointer.
    void Room(GameStates::GameRoomEventType type, int32_t index) {
        FakeRoom room(index);
        bus->Send(GameStates::GameRoomEventArgs(type, &room, nullptr));
    }
    // The bar after its fill animation.
    float Settled() {
        // Steps 4.5 seconds in all, 45 times 0.1, so that the fill has come to rest. The label
        // changes with the event and needs no steps.
        for (int i = 0; i < 45; ++i) loop.Step(0.1);
        return view->m_progressBar->ProgressBar()->Value();
    }
    std::string Label() const { return view->m_progressLabel->Text(); }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    RoomProgressionBarView* view = nullptr;
    std::unique_ptr<RoomProgressionBarController> controller;
};

// The label counts against 3 rooms but the fill divides by 4, which keeps the last part for the
// win: room index 1 gives 1/3 and 0.25, index 2 gives 2/3 and 0.5, and a completed run gives 1.0.
// The index comes from the room in the event, on loading and on activation alike.
TEST_F(RoomProgressionBarTests, ThreeRoomsProgressAsRoomsLoadAndAWinFillsTheBar) {
    controller->Initialize();
    EXPECT_TRUE(view->GameObject()->ActiveSelf());
    EXPECT_EQ(Label(), "0/3");
    EXPECT_FLOAT_EQ(Settled(), 0.0f);
    Room(GameStates::GameRoomEventType::RoomCompleted, 0);  // a completion alone does not move it
    EXPECT_EQ(Label(), "0/3");
    Room(GameStates::GameRoomEventType::RoomFundamentalsLoaded, 1);
    EXPECT_EQ(Label(), "1/3");
    EXPECT_FLOAT_EQ(Settled(), 0.25f);
    Room(GameStates::GameRoomEventType::RoomActivated, 2);
    EXPECT_EQ(Label(), "2/3");
    EXPECT_FLOAT_EQ(Settled(), 0.5f);
    // A failed run leaves the count as it stands, while the completed one below replaces it with
    // the localized text.
    bus->Send(GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType::RunFailed));
    EXPECT_EQ(Label(), "2/3");
    bus->Send(GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType::RunCompleted));
    EXPECT_EQ(Label(), "Daily-Challenge-Completed-Text");
    EXPECT_FLOAT_EQ(Settled(), 1.0f);
}

// Dispose has to hide the view and also take the controller's handlers off the bus. The label
// staying at 1/3 shows that later events have no effect, and the bus count of 0 that nothing stays
// registered.
TEST_F(RoomProgressionBarTests, AfterDisposeNothingChanges) {
    controller->Initialize();
    Room(GameStates::GameRoomEventType::RoomActivated, 1);
    controller->Dispose();
    EXPECT_FALSE(view->GameObject()->ActiveSelf());
    Room(GameStates::GameRoomEventType::RoomActivated, 2);
    bus->Send(GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType::RunCompleted));
    EXPECT_EQ(Label(), "1/3");
    EXPECT_EQ(bus->GetDebugInfoCount(), 0u);
}

}  // namespace
}  // namespace Code::GUI::Widget::RunProgression
