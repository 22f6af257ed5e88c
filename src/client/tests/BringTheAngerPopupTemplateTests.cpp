// The bring-the-anger popup from its shipped template, opened by the start screen's action with its
// services from the service locator: the event's own pig-pop counter running while it is open, the
// player's own count, and the back button closing it and ending the action.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/bring_the_anger/BringTheAngerEventController.h"
#include "events/content/bring_the_anger/GUIBringTheAngerEventPopup.h"
#include "events/content/tests/ContentTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "shell/startup/OwnScreenEventActions.h"
#include "ui/core/Button.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra {
namespace {

using BringTheAngerTemplateTestsPopup = ::Brask::Tezra::Events::BringTheAnger::GUIBringTheAngerEventPopup;
using BringTheAngerTemplateTestsCounts = ::Brask::Tezra::Events::BringTheAnger::BringTheAngerEventController;

// Takes the popup through one whole visit: the fixture fills the service locator, the start-screen
// action opens the popup, and its labels are read by path before and after time passes. The action
// is a routine the test advances by hand with MoveNext, while frames and the server clock are
// driven separately, so each can move without the others. The event data, the server time and the
// pop counter share one set of fake events, so what a test sets there is what the popup shows.
class BringTheAngerPopupTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    BringTheAngerPopupTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<UI::IUICore>::SetService(core);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(events.time);
        ::ServiceLocator<BringTheAngerTemplateTestsCounts>::SetService(counts);
        // The {0} is where the popup's value goes: with 42 pops the first text reads "You popped
        // 42".
        localization->texts = {{"Bring-The-Anger-YourPop", "You popped {0}"},
                               {"Bring-The-Anger-TimeLeft", "Left: {0}"}};
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(localization);
    }
    ~BringTheAngerPopupTemplateTest() override {
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
        ::ServiceLocator<BringTheAngerTemplateTestsCounts>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    // A missing object or label gives a marker text holding the path, such as "<no label at
    // Personal>", so a failed comparison names what was not found instead of crashing on null.
    std::string Text(BringTheAngerTemplateTestsPopup& popup, const std::string& path) const {
        Engine::Transform* found = popup.Transform()->Find(path);
        Engine::Widgets::Label* label = found ? found->GameObject()->GetComponent<Engine::Widgets::Label>() : nullptr;
        return label ? label->Text() : "<no label at " + path + ">";
    }
    // Frames of `seconds` with the server clock going along.
    void Run(double seconds) {
        // The clock moves before the frame, so each frame already sees the new time. Run(3.0)
        // takes about 30 steps of 0.1 s.
        for (double t = 0.0; t < seconds; t += 0.1) {
            events.time->now = events.time->now + Runtime::TimeSpan::FromSeconds(0.1);
            Frame();
        }
    }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    // Must stay above counts, whose initialiser reads events.controller; members are initialised
    // in the order they are declared. The same holds for bus.
    Events::Testing::ContentEvents events;
    std::shared_ptr<BringTheAngerTemplateTestsCounts> counts =
        std::make_shared<BringTheAngerTemplateTestsCounts>(events.controller, bus);
};

TEST_F(BringTheAngerPopupTemplateTest, TheStartScreensActionOpensTheShippedPopupWithTheEventsRunningCounter) {
    // An hour since the start, an hour to the goal of 7200 pops: one a second.
    auto event = events.Add(GameServer::Common::Models::Events::EventType::BringTheAngerEvent,
                            R"({"GlobalPigPopTarget":7200,"GoalDate":"2026-03-01T13:00:00Z"})");
    // Set before the action runs, so the popup finds the count when it opens.
    events.controller->GetEventDataComponent<Events::BringTheAngerEventData>(*event)->PigsPopped = 42;

    // The action as the start screen's queue makes it: its screens from the service locator.
    auto action = std::make_shared<StartScreen::ActionBringTheAngerEvent>();
    action->SetServices(std::make_shared<StartScreen::EventActionServices>());
    action->SetEvent(event);
    Engine::Routine routine = action->Execute(std::make_shared<StartScreen::StartupActionContext>());
    // The popup is looked for right after this single step, with no frame between, so the action
    // has to open it before its first yield.
    ASSERT_TRUE(routine.MoveNext());
    auto* popup = Engine::Object::FindObjectOfType<BringTheAngerTemplateTestsPopup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(Text(*popup, "Personal"), "You popped 42");
    const std::string opened = Text(*popup, "Global/Count");
    // 3600 seconds gone at one pop a second give 3600 of 7200. The player's own 42 pops are not
    // added to it.
    EXPECT_EQ(opened, "3600 / 7200");

    // The routine is not advanced during these frames, so a change in the counter comes from the
    // popup and the clock, not from the action.
    Run(3.0);
    ASSERT_TRUE(routine.MoveNext()) << "the action waits while the popup is open";
    EXPECT_NE(Text(*popup, "Global/Count"), opened) << "the counter runs while the popup is open";
    // rfind from position 0 matches only at the start, so this checks the prefix and leaves the
    // remaining time itself open.
    EXPECT_EQ(Text(*popup, "TimeRemaining").rfind("Left: ", 0), 0u) << Text(*popup, "TimeRemaining");

    Engine::Transform* back = popup->Transform()->Find("Back");
    ASSERT_NE(back, nullptr);
    back->GameObject()->GetComponent<UI::GUI::Button>()->PerformClick();
    bool running = true;
    // Each round steps the action and then a frame, which lets the popup's closing go on. The loop
    // ends as soon as MoveNext returns false, so a finished routine is not stepped again. If 100
    // rounds are not enough, running stays true and the check below fails.
    for (int i = 0; i < 100 && running; ++i) {
        running = routine.MoveNext();
        Frame();
    }
    EXPECT_FALSE(running) << "the action ends once the popup has closed";
    // Goes through the entries one by one so that a failure prints the logged message.
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.type, Engine::LogType::Error) << entry.message;
}

}  // namespace
}  // namespace Brask::Tezra
