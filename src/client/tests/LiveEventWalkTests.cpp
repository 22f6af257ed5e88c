// A live event walked online: the game server schedules it in each of its session answers (a later
// answer's schedule replaces the earlier one's), its button shows on the start screen, and a press
// on it opens the event's popup. The event is a single-bird gameplay event whose board the player
// works through: its screen plays the board's tile as an event run with the event's bird, and a
// won run moves the board on.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "costumes/costume_chest/duplicates/DuplicateCostumeRewardVisualizations.h"
#include "engine/content/Templates.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "client/LevelPlayer.h"
#include "client/ShotPlan.h"
#include "events/content/gameplay/GUIGameplayEventContent.h"
#include "events/content/popups/GUIEventPopupBase.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "shell/start_screen/StartScreenState.h"
#include "ui/core/Button.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;

const std::string kEvent = "5e1d0a7c-3a8f-4c1e-9b2d-00000000e001";

class LiveEventWalkTests : public ClientTests::OnlineWalkTest {
protected:
    LiveEventWalkTests() : OnlineWalkTest("tezra-live-event-walk") {}

    static Engine::GameObject* EventButton() {
        Engine::GameObject* button = Engine::GameObject::Find("EventButton(Clone)");
        return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
    }
};

TEST_F(LiveEventWalkTests, AScheduledEventsButtonShowsOnTheStartScreenAndOpensItsPopup) {
    server.ScheduleEvent("single-bird-event.json");
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; })) << "the event's button shows";
    Step("start screen, event button");
    auto events = container->Resolve<Events::EventController>();
    const auto running = events->GetRunningEventsWithPopup();
    ASSERT_EQ(running.size(), 1u) << "the scheduled event runs and has a popup";
    EXPECT_EQ(running.front()->Id().ToString(), kEvent);
    // The refresh answers the schedule again: an answer without the event would drop it.
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "POST /game/6/sessions/startup"), 1u);
    EXPECT_GE(ClientTests::CountLines(server.Lines(), "POST /game/6/sessions/refresh"), 1u);
    ASSERT_TRUE(Press(EventButton())) << "the event's button can be pressed";
    Events::Content::GUIEventPopupBase* popup = nullptr;
    ASSERT_TRUE(FramesUntil([&popup] {
        popup = Engine::Object::FindObjectOfType<Events::Content::GUIEventPopupBase>();
        return popup != nullptr && popup->GameObject()->ActiveInHierarchy();
    })) << "the event's popup opens";
    Step("event popup");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

// The event's screen: the popup's content, the gameplay event's hub.
Events::Content::Gameplay::GUIGameplayEventContent* Hub() {
    auto* popup = Engine::Object::FindObjectOfType<Events::Content::GUIEventPopupBase>();
    if (popup == nullptr || !popup->IsOpen()) return nullptr;
    return Engine::Object::FindObjectOfType<Events::Content::Gameplay::GUIGameplayEventContent>();
}

// The hub's button of that name, among its own objects.
Engine::GameObject* HubButton(const std::string& name) {
    auto* hub = Hub();
    if (hub == nullptr) return nullptr;
    for (auto* button : hub->GameObject()->GetComponentsInChildren<UI::GUI::Button>(false))
        if (button->GameObject()->Name() == name) return button->GameObject();
    return nullptr;
}

// The event's screen once it takes the player's presses: open, its Play button shown, and its
// layer the one the coordinator lets through (not while the popup is still opening).
bool ScreenTakesInput() {
    auto* popup = Engine::Object::FindObjectOfType<Events::Content::GUIEventPopupBase>();
    auto core = ServiceLocator<UI::UICore>::Service();
    Engine::GameObject* play = HubButton("PlayButton");
    return popup != nullptr && popup->IsOpen() && popup->GetInteractionLayer() && core && play != nullptr &&
           play->ActiveInHierarchy() && core->IsGUIInteractionOn() &&
           core->Coordinator()->IsInteractionAllowed(popup->GetInteractionLayer().get());
}

bool InEventRun() {
    auto machine = ServiceLocator<GameStates::IGameStateMachine>::Service();
    return machine && machine->HasCurrentState() && machine->CurrentState() == Code::System::GameState::EventRun;
}

TEST_F(LiveEventWalkTests, TheEventsScreenPlaysARunWhoseWinMovesTheBoardOn) {
    server.ScheduleEvent("single-bird-event.json");
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(FramesUntil([] { return EventButton() != nullptr; })) << "the event's button shows";
    auto events = container->Resolve<Events::EventController>();
    const auto running = events->GetRunningEventsWithPopup();
    ASSERT_EQ(running.size(), 1u);
    auto data = events->GetEventDataComponent<Events::IGameplayChallengeEventData>(*running.front());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->CompletedLevels(), 0);

    // The event's screen opens with its Play button on: the player owns the event's bird and the
    // board's first tile is a level.
    ASSERT_TRUE(Press(EventButton()));
    ASSERT_TRUE(FramesUntil(ScreenTakesInput)) << "the event's screen shows its Play button";
    Step("event screen");
    EXPECT_EQ(Hub()->GetPlayState(), Events::Content::Gameplay::PlayState::FreeToPlay);

    // Its back button leaves it for the start screen; the event's button opens it again.
    ASSERT_TRUE(Press(HubButton("BackButton")));
    ASSERT_TRUE(FramesUntil([] { return Hub() == nullptr && EventButton() != nullptr; }))
        << "the screen's back button closes it";
    Step("start screen, back from the event");
    ASSERT_TRUE(Press(EventButton()));
    ASSERT_TRUE(FramesUntil(ScreenTakesInput));
    Step("event screen");

    // Play starts the first tile's run, an event run of the saga's first level with the event's bird.
    const size_t linesBefore = server.Lines().size();
    ASSERT_TRUE(Press(HubButton("PlayButton")));
    ASSERT_TRUE(FramesUntil(InEventRun, 6000)) << "the tile's run starts";
    Step("event run");
    auto bus = container->Resolve<GameStates::IEventManager>();
    std::optional<Play::PlayResult> result;
    {
        Play::LevelPlayer player(bus, input, 0, Play::ParseShotPlan(Play::DefaultShotPlan()),
                                 [](const std::string&) {});
        player.StartInRun();
        // The run asks nothing of the server: its frames need not wait for it.
        for (int frame = 0; frame < 20000 && InEventRun(); ++frame) {
            Frame(1.0 / 60.0);
            player.AfterFrame();
        }
        result = player.Result();
    }
    ASSERT_TRUE(result.has_value()) << "the run ended";
    EXPECT_TRUE(result->Completed) << "the run is won";
    Step("event run, won");

    // Won, the run leaves for the start screen. Its start-up queue admits only the core bird
    // unlock and the claim of saved rewards in this edition, so the return from the event's run
    // does not reopen the event's screen: the player opens it again through its button, and the
    // board has moved on.
    ASSERT_TRUE(
        FramesUntil([] { return InState(Code::System::GameState::StartScreen) && EventButton() != nullptr; }, 6000));
    Step("start screen, after the event run");
    EXPECT_EQ(Hub(), nullptr) << "the start screen does not reopen the event's screen";
    EXPECT_EQ(data->CompletedLevels(), 1) << "the won tile counts";
    // Its buttons take presses once its start-up queue has run.
    std::shared_ptr<StartScreen::StartScreenState> startScreen;
    ASSERT_TRUE(container->TryResolve(startScreen));
    ASSERT_TRUE(FramesUntil(
        [&startScreen] { return startScreen->StartupOperation() && startScreen->StartupOperation()->HasFinished(); }));
    ASSERT_TRUE(Press(EventButton()));
    ASSERT_TRUE(FramesUntil(ScreenTakesInput)) << "the second tile is played next";
    Step("event screen, second tile");
    EXPECT_EQ(Hub()->GetPlayState(), Events::Content::Gameplay::PlayState::FreeToPlay);

    // The board's progress is the player document's, which the backend platform's cloud save
    // carries: nothing of it is a request to the game server. Coming back, the start screen asks
    // the server again for the session, the schedule and the season pass.
    const std::vector<std::string> lines = server.Lines();
    const std::vector<std::string> after(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end());
    EXPECT_EQ(ClientTests::CountLines(after, "POST /game/6/sessions/refresh"), 1u);
    EXPECT_GE(ClientTests::CountLines(after, "GET /game/1/events/scheduled_events"), 1u);
    EXPECT_EQ(ClientTests::CountLines(after, "/events/"),
              ClientTests::CountLines(after, "GET /game/1/events/scheduled_events"))
        << "no event request but the schedule's";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

// A tower costume event that gives duplicate hats a bonus runs online: the duplicate-hat hand-out
// of the application's own template, with the services the running client provides (nothing put
// into the service locator by the test), shows that bonus on the hat's card ("+0" only while no
// such event runs) and the bird-power icon of the hat's set.
TEST_F(LiveEventWalkTests, ADuplicateHatsHandoutShowsTheRunningTowerCostumeEventsBonus) {
    server.ScheduleEvent("tower-costume-event.json");
    ASSERT_TRUE(StartOnStartScreen());
    auto costumeEvents = container->Resolve<Costumes::ICostumeEventController>();
    ASSERT_TRUE(FramesUntil([&] { return costumeEvents->GetRunningTOFCostumeEvent() != nullptr; }))
        << "the tower costume event runs";

    using Visualization = CostumeChest::GUIDuplicateCostumeRewardVisualization;
    Engine::GameObject* prototype =
        Engine::Templates::Prototype("UI/Rewards/Handout/GUIDuplicateCostumeRewardVisualization");
    ASSERT_NE(prototype, nullptr);
    auto* shown = Engine::Object::Instantiate(prototype)->GetComponent<Visualization>();
    ASSERT_NE(shown, nullptr);
    auto hat = std::make_shared<Rewards::Classes::CostumeReward>(nullptr);
    hat->SetRewardType(GameServer::Common::Models::Rewards::RewardType::DuplicateCostume);
    hat->SetAmount(1);
    hat->SetCostumePartId(Costumes::CostumePartId("PirateHats", "DarEzid"));
    shown->Initialize(nullptr, hat, 0);
    ASSERT_TRUE(shown->m_bonusHatPowerCard);
    EXPECT_EQ(shown->m_bonusHatPowerCard->Text(), "+4") << "the event's duplication bonus";
    ASSERT_TRUE(shown->m_flockpowerSprite);
    EXPECT_FALSE(shown->m_flockpowerSprite->SpriteName().empty()) << "the set's bird-power icon";
    Engine::Object::Destroy(shown->GameObject());
}

}  // namespace
