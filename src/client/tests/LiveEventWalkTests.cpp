// A live event walked online: the game server schedules it in each of its session answers (a later
// answer's schedule replaces the earlier one's), its button shows on the start screen, and a press
// on it opens the event's popup.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "events/content/popups/GUIEventPopupBase.h"
#include "events/core/controller/EventController.h"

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

}  // namespace
