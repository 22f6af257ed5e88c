// The costume chest event's start-up action opens the event's own screen and lasts until it has
// closed; without a screen, for another event, or when the screen cannot be made it logs and ends.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "costumes/costume_chest/event_screen/ICostumeChestEventScreen.h"
#include "engine/EngineLoop.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "shell/startup/CostumeChestEventAction.h"
#include "shell/tests/EventStartupActionFakes.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::StartScreen {
namespace {

using namespace ShellTests;

class CostumeChestEventActionTestsScreen final : public CostumeChest::ICostumeChestEventScreen {
public:
    Runtime::Task<bool> Open(EventPtr event, bool hasShownOnStartup) override {
        // Recorded before the possible throw, so an attempt that fails still counts as an opening.
        opened.push_back({std::move(event), hasShownOnStartup});
        // Thrown by the call itself rather than stored in the returned task, so the action meets
        // the exception before it has anything to wait for.
        if (fails) throw std::runtime_error("no view");
        return closed.Task();
    }
    struct Opened {
        EventPtr event;
        bool atStartUp;
    };
    std::vector<Opened> opened;
    Runtime::TaskCompletionSource<bool> closed;
    bool fails = false;
};

class CostumeChestEventActionTest : public ::testing::Test {
protected:
    // Builds an action with its services, screens and event in place. Without a screen the holder
    // is still set, but its open function stays empty. The function captures the fixture, which
    // must therefore outlive the action.
    std::shared_ptr<ActionCostumeChestEvent> Make(EventPtr event, bool withScreen = true) {
        auto services = std::make_shared<EventActionServices>();
        services->Popups = popups;
        services->Events = std::make_shared<FakeEventQueries>();
        auto action = std::make_shared<ActionCostumeChestEvent>();
        action->SetServices(services);
        auto held = std::make_shared<OwnScreenEventServices>();
        if (withScreen) {
            held->OpenCostumeChestEvent = [this](EventPtr e, bool atStartUp) { return screen->Open(e, atStartUp); };
        }
        action->SetScreens(held);
        action->SetEvent(std::move(event));
        return action;
    }
    static int Steps(Engine::Routine& routine, int most = 20) {
        // A result equal to the limit means the routine was still running when the count stopped;
        // a smaller one means it ended. Counting stops at the first false, so a finished routine
        // is not stepped again within one call.
        int steps = 0;
        while (steps < most && routine.MoveNext()) ++steps;
        return steps;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<FakeEventPopupOpener> popups = std::make_shared<FakeEventPopupOpener>();
    std::shared_ptr<CostumeChestEventActionTestsScreen> screen = std::make_shared<CostumeChestEventActionTestsScreen>();
};

TEST_F(CostumeChestEventActionTest, OpensTheChestScreenInsteadOfThePopupAndLastsUntilItCloses) {
    EventPtr chest = MakeEvent(EventType::CostumeChestEvent);
    for (bool atStartUp : {true, false}) {
        // Both passes use the same screen, and the first leaves this source resolved. Without a
        // new one the second action would find its screen closed already and end before the five
        // steps expected below.
        screen->closed = {};
        auto action = Make(chest);
        // The two ways into the action differ in what the screen is told: Execute must pass true
        // for start-up, and TriggerEvent, called with false, must pass false.
        Engine::Routine routine = atStartUp ? action->Execute(std::make_shared<StartupActionContext>())
                                            : action->TriggerEvent(false, nullptr);
        EXPECT_EQ(Steps(routine, 5), 5) << "still open";
        ASSERT_FALSE(screen->opened.empty());
        EXPECT_EQ(screen->opened.back().event, chest);
        EXPECT_EQ(screen->opened.back().atStartUp, atStartUp);
        screen->closed.SetResult(true);
        // Fewer than the limit of 20 means the routine ended by itself once the screen had closed.
        EXPECT_LT(Steps(routine), 20);
    }
    EXPECT_EQ(screen->opened.size(), 2u);
    EXPECT_TRUE(popups->contexts.empty());
}

TEST_F(CostumeChestEventActionTest, WithoutAScreenForAnotherEventOrAFailingScreenItLogsAndEnds) {
    struct Case {
        EventType type;
        bool withScreen;
        bool fails;
        const char* error;
    };
    for (const Case& c : {Case{EventType::CostumeChestEvent, false, false, "is not there"},
                          Case{EventType::BirdFever, true, false, "is not a costume chest event"},
                          Case{EventType::CostumeChestEvent, true, true, "no view"}}) {
        // Created per case, so the count below covers one case and must be exactly one logged
        // error with that text.
        TestSupport::ExpectLoggedErrors expected(c.error);
        screen->fails = c.fails;
        auto action = Make(MakeEvent(c.type), c.withScreen);
        Engine::Routine routine = action->TriggerEvent(false, nullptr);
        EXPECT_LT(Steps(routine), 20) << c.error;
        EXPECT_EQ(expected.Count(), 1u) << c.error;
    }
    // Just the third case gets as far as the screen, where it throws. The first has no screen to
    // open, and the second is turned away because of its event type.
    EXPECT_EQ(screen->opened.size(), 1u);
    EXPECT_TRUE(popups->contexts.empty());
}

TEST_F(CostumeChestEventActionTest, WithoutSetScreensTheServiceLocatorsScreenOpens) {
    ::ServiceLocator<CostumeChest::ICostumeChestEventScreen>::SetService(screen);
    // Put together by hand because Make would call SetScreens, and the point here is an action
    // that has to find its screen elsewhere.
    auto action = std::make_shared<ActionCostumeChestEvent>();
    auto services = std::make_shared<EventActionServices>();
    services->Popups = popups;
    action->SetServices(services);
    action->SetEvent(MakeEvent(EventType::CostumeChestEvent));
    Engine::Routine routine = action->TriggerEvent(false, nullptr);
    // Three steps are enough to open the screen. The locator is global, so it is emptied right
    // afterwards; the fixture keeps the screen alive for the rest of the test.
    Steps(routine, 3);
    ::ServiceLocator<CostumeChest::ICostumeChestEventScreen>::SetService(nullptr);
    EXPECT_EQ(screen->opened.size(), 1u);
    // Closing with false ends the action just as true does in the first test.
    screen->closed.SetResult(false);
    EXPECT_LT(Steps(routine), 20);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
