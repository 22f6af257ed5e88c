#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "runtime/tasks/Task.h"
#include "shell/startup/OwnScreenEventActions.h"
#include "shell/tests/EventStartupActionFakes.h"

namespace Brask::Tezra::StartScreen {
namespace {

using namespace ShellTests;
using GameServer::Common::Models::Events::BracketTournament::BracketTournamentState;

class OwnScreenEventActionTest : public ::testing::Test {
protected:
    OwnScreenEventActionTest() {
        auto base = std::make_shared<EventActionServices>();
        base->Popups = popups;
        base->Events = std::make_shared<FakeEventQueries>();
        services = base;
        auto held = std::make_shared<OwnScreenEventServices>();
        held->HasBracketAccess = [this] { return access; };
        held->HasMiniMetaAccess = [this] { return access; };
        held->IsServerTimeSynced = [this] { return synced; };
        held->TotalFlockPower = [this] { return flockPower; };
        held->GetMiniMetaStanding = [this](const Models::Event&) { return standing; };
        held->FetchBracketProgress = [this](EventPtr) { return Runtime::FromResult(progress); };
        held->ShowBracketSignUp = [this](EventPtr, BracketProgress, bool) -> Engine::Routine {
            shown.push_back("sign-up");
            co_return;
        };
        held->ShowBracketTabs = [this](EventPtr, BracketProgress, bool) -> Engine::Routine {
            shown.push_back("tabs");
            co_return;
        };
        held->ShowMiniMetaPopup = [this](EventPtr) -> Engine::Routine {
            shown.push_back("mini-meta");
            while (!closed) co_yield nullptr;
        };
        held->SendLiveEventStart = [this](EventType) { shown.push_back("analytics"); };
        held->ShowBringTheAngerPopup = [this](EventPtr) -> Engine::Routine {
            shown.push_back("global counter");
            co_return;
        };
        screens = held;
    }
    template <class T>
    std::shared_ptr<T> Make(EventPtr event) {
        auto action = std::make_shared<T>();
        action->SetServices(services);
        action->SetScreens(screens);
        action->SetEvent(std::move(event));
        return action;
    }
    static void RunToEnd(Engine::Routine routine) {
        for (int i = 0; i < 20 && routine.MoveNext(); ++i) {
        }
    }

    Engine::EngineLoop loop;
    std::shared_ptr<FakeEventPopupOpener> popups = std::make_shared<FakeEventPopupOpener>();
    std::shared_ptr<const EventActionServices> services;
    std::shared_ptr<const OwnScreenEventServices> screens;
    bool access = true, synced = true, closed = false;
    int32_t flockPower = 100;
    std::optional<MiniMetaStanding> standing = MiniMetaStanding{"board", false};
    std::optional<BracketProgress> progress = BracketProgress{};
    std::vector<std::string> shown;
};

TEST_F(OwnScreenEventActionTest, TheBracketShowsItsTabsOnlyToASignedUpPlayerPastTheSignUp) {
    struct Case {
        BracketTournamentState state;
        bool signedUp;
        const char* popup;
    };
    const Case cases[] = {{BracketTournamentState::SignUp, true, "sign-up"},
                          {BracketTournamentState::SignUp, false, "sign-up"},
                          {BracketTournamentState::Round2, false, "sign-up"},
                          {BracketTournamentState::Round2, true, "tabs"}};
    auto action = Make<ActionBracketTournament>(MakeEvent(EventType::BracketTournament));
    for (const Case& c : cases) {
        shown.clear();
        progress->State = c.state;
        progress->HasSignedUp = c.signedUp;
        RunToEnd(action->TriggerEvent(true, std::make_shared<StartupActionContext>()));
        EXPECT_EQ(shown, std::vector<std::string>{c.popup});
    }
    shown.clear();
    progress.reset();
    RunToEnd(action->TriggerEvent(true, nullptr));
    EXPECT_TRUE(shown.empty()) << "a failed fetch shows no bracket popup";

    access = false;
    auto returning = Make<ActionReturnFromBracketTournamentEventRun>(MakeEvent(EventType::BracketTournament));
    EXPECT_FALSE(returning->ConditionPassed());
}

TEST_F(OwnScreenEventActionTest, TheMiniMetaNeedsItsMinimumFlockPowerALeaderboardAnUncollectedRewardAndASyncedClock) {
    auto action = Make<ActionMiniMetaEvent>(MakeEvent(EventType::MiniMetaEvent, R"({"MinimumFlockPower":100})"));
    EXPECT_TRUE(action->ConditionPassed()) << "exactly the minimum passes";
    flockPower = 99;
    EXPECT_FALSE(action->ConditionPassed());
    flockPower = 100;
    standing = MiniMetaStanding{"", false};
    EXPECT_FALSE(action->ConditionPassed()) << "no leaderboard";
    standing = MiniMetaStanding{"board", true};
    EXPECT_FALSE(action->ConditionPassed()) << "reward collected";
    standing = MiniMetaStanding{"board", false};
    synced = false;
    EXPECT_FALSE(action->ConditionPassed());
    synced = true;
    access = false;
    EXPECT_FALSE(action->ConditionPassed());
}

TEST_F(OwnScreenEventActionTest, TheMiniMetaAnalyticsGoOnceAfterThePopupClosed) {
    auto action = Make<ActionMiniMetaEvent>(MakeEvent(EventType::MiniMetaEvent));
    Engine::Routine routine = action->Execute(std::make_shared<StartupActionContext>());
    for (int i = 0; i < 3; ++i) routine.MoveNext();
    EXPECT_EQ(shown, std::vector<std::string>{"mini-meta"});
    closed = true;
    RunToEnd(std::move(routine));
    EXPECT_EQ(shown, (std::vector<std::string>{"mini-meta", "analytics"}));
    EXPECT_TRUE(popups->contexts.empty()) << "never the generic popup";
}

TEST_F(OwnScreenEventActionTest, BringTheAngerFromItsButtonShowsTheGenericPopup) {
    auto action = Make<ActionBringTheAngerEvent>(MakeEvent(EventType::BringTheAngerEvent));
    RunToEnd(action->Execute(std::make_shared<StartupActionContext>()));
    EXPECT_EQ(shown, std::vector<std::string>{"global counter"});
    Engine::Routine pressed = action->TriggerEvent(false, nullptr);
    pressed.MoveNext();
    EXPECT_EQ(popups->contexts.size(), 1u);
    EXPECT_EQ(shown.size(), 1u);
    popups->Close(false);
    RunToEnd(std::move(pressed));
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
