// The bootcamp coin rush's start-up action: when it runs, and what its announcement is given.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/compliance/Mailbox.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "shell/startup/AQBCoinRushEventAction.h"
#include "shell/tests/EventStartupActionFakes.h"
#include "shell/tests/ShellFakes.h"

namespace Brask::Tezra::StartScreen {
namespace {

using namespace ShellTests;
using Models::EventType;
namespace CoinRush = ::Brask::Tezra::Events::AQBCoinRush;

// Start-screen buttons of which only the clans flag is varied by the tests; the object getters
// return null, so the action under test has to work without real buttons.
class CoinRushActionTestsButtons final : public IStartScreenButtonProvider {
public:
    bool HasAnyEventButtons() override { return true; }
    Engine::GameObject* DailyChallengeEventButton() override { return nullptr; }
    Engine::GameObject* DailyScoreEventButton() override { return nullptr; }
    Engine::GameObject* ClansButton() override { return nullptr; }
    UI::ITutorialButton* GachasButton() override { return nullptr; }
    UI::ITutorialButton* RezidEdUrereruButton() override { return nullptr; }
    Engine::GameObject* WorldMapButton() override { return nullptr; }
    bool IsClanButtonEnabled() override { return clanButton; }
    bool IsArenaButtonEnabled() override { return false; }
    bool clanButton = true;
};

class CoinRushActionTestsAccess final : public CoinRush::IAQBCoinRushAccessProvider {
public:
    bool IsAccessible() override { return accessible; }
    bool accessible = true;
};

// The functions given to the action capture the fixture and read its flags when called, so a test
// can change a flag after Make. They also write what the popup received into the `shown` members,
// which hold the latest popup only.
class AQBCoinRushActionTest : public ::testing::Test {
protected:
    // Replaces the running events with a single one. Make(2) gives it the text
    // {"CoinMultiplier":2}, while an empty optional gives it no configuration at all, which
    // differs from a multiplier of 0.
    std::shared_ptr<ActionAQBCoinRushEvent> Make(std::optional<int32_t> multiplier) {
        auto base = std::make_shared<EventActionServices>();
        base->Events = events;
        base->IsGoToEnabled = [this] { return goToEnabled; };
        events->running = {MakeEvent(
            EventType::AQBCoinRushEvent,
            multiplier ? std::optional<std::string>("{\"CoinMultiplier\":" + std::to_string(*multiplier) + "}")
                       : std::nullopt)};
        AQBCoinRushActionServices services;
        services.Access = access;
        services.ClansAccessible = [this] { return clansOpen; };
        services.HasSeenClansIntroAnnouncement = [this] { return introSeen; };
        services.GoToLobby = [this] { ++lobbyOpened; };
        services.ShowPopup = [this](Runtime::DateTime end, CoinRush::AQBCoinRushEventContext context,
                                    int32_t multiplier) -> std::optional<Runtime::Task<void>> {
            shownEnd = end;
            shownContext = std::move(context);
            shownMultiplier = multiplier;
            // All popups of a test share this one completion source, so once its result is set, a
            // later popup is closed from the start.
            return closed.Task();
        };
        auto action = std::make_shared<ActionAQBCoinRushEvent>(std::move(services));
        action->SetServices(base);
        action->StartupParams = std::make_shared<StartupParams>();
        action->StartupParams->StartScreenButtonProvider = buttons;
        return action;
    }
    // ConditionPassed is skipped when ReadyToTrigger refuses, so a false result does not tell
    // which of the two said no.
    bool Ready(ActionAQBCoinRushEvent& action) {
        return action.ReadyToTrigger(startupData, time) && action.ConditionPassed();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Engine::EngineLoop loop;
    std::shared_ptr<FakeEventQueries> events = std::make_shared<FakeEventQueries>();
    std::shared_ptr<CoinRushActionTestsAccess> access = std::make_shared<CoinRushActionTestsAccess>();
    std::shared_ptr<CoinRushActionTestsButtons> buttons = std::make_shared<CoinRushActionTestsButtons>();
    HeldSection<Player::StartupData> startupData;
    Commons::ServerTime::Testing::FakeServerTime time{Runtime::DateTime()};
    bool goToEnabled = true;
    bool clansOpen = true;
    bool introSeen = true;
    int lobbyOpened = 0;
    std::optional<Runtime::DateTime> shownEnd;
    std::optional<CoinRush::AQBCoinRushEventContext> shownContext;
    int32_t shownMultiplier = 0;
    Runtime::TaskCompletionSource<void> closed;
};

// Multipliers 2 and 5 pass, while 1, 0 and a missing one do not. The last case has a valid
// multiplier of 3, so only the closed access can refuse it.
TEST_F(AQBCoinRushActionTest, OnlyAMultiplyingAccessibleCoinRushIsAnnounced) {
    struct Case {
        std::optional<int32_t> multiplier;
        bool accessible;
        bool ready;
    };
    for (const Case& c : {Case{2, true, true}, Case{5, true, true}, Case{1, true, false}, Case{0, true, false},
                          Case{std::nullopt, true, false}, Case{3, false, false}}) {
        access->accessible = c.accessible;
        auto action = Make(c.multiplier);
        // A missing multiplier is printed as -1 to tell it from the 0 case.
        EXPECT_EQ(Ready(*action), c.ready) << (c.multiplier ? *c.multiplier : -1) << " " << c.accessible;
    }
}

// The action is held back only when clans are open, their button is enabled and the introduction
// is unseen. Each of the other three cases changes one of these and passes.
TEST_F(AQBCoinRushActionTest, WaitsWhileTheClansIntroductionIsDue) {
    struct Case {
        bool clans, clanButton, seen, passes;
    };
    for (const Case& c : {Case{true, true, false, false}, Case{true, true, true, true}, Case{false, true, false, true},
                          Case{true, false, false, true}}) {
        clansOpen = c.clans;
        buttons->clanButton = c.clanButton;
        introSeen = c.seen;
        auto action = Make(2);
        EXPECT_EQ(Ready(*action), c.passes) << c.clans << c.clanButton << c.seen;
    }
    auto withoutButtons = Make(2);
    // The flags are still those of the last case, which passed, so the missing provider is the
    // only reason for the refusal.
    withoutButtons->StartupParams->StartScreenButtonProvider = nullptr;
    EXPECT_FALSE(Ready(*withoutButtons)) << "no start-screen button provider";
}

TEST_F(AQBCoinRushActionTest, ShowsItsAnnouncementUntilItClosesAndItsGoToEndsTheFlow) {
    auto action = Make(3);
    ASSERT_TRUE(Ready(*action));
    auto context = std::make_shared<StartupActionContext>();
    Engine::Routine routine = action->ShowEvent(context);
    // The first step runs up to the popup and stops in its wait; the assertion on the next line
    // protects the reads of the optional.
    ASSERT_TRUE(routine.MoveNext());
    ASSERT_TRUE(shownContext.has_value());
    EXPECT_EQ(shownMultiplier, 3);
    EXPECT_EQ(*shownEnd, events->running[0]->EndDate);
    EXPECT_EQ(shownContext->EntryPoint, "start_screen");
    EXPECT_TRUE(shownContext->IsGoToEnabled);
    EXPECT_EQ(shownContext->Event, events->running[0]);
    // The go-to sets the exit flag and opens the lobby but does not complete the popup's task,
    // hence the routine still waits afterwards.
    shownContext->GoToAction();
    EXPECT_TRUE(context->ShouldExitFlow);
    EXPECT_EQ(lobbyOpened, 1);
    EXPECT_TRUE(routine.MoveNext()) << "still waiting for the popup to close";
    closed.SetResult();
    EXPECT_FALSE(routine.MoveNext());

    goToEnabled = false;
    auto okOnly = Make(2);
    ASSERT_TRUE(Ready(*okOnly));
    // The task is already completed here, so whether this routine has more steps is not checked.
    // The second popup has overwritten `shownContext`, and its go-to raises the lobby count from 1
    // to 2.
    Engine::Routine second = okOnly->ShowEvent(nullptr);
    second.MoveNext();
    EXPECT_FALSE(shownContext->IsGoToEnabled);
    shownContext->GoToAction();  // without a start-up context only the lobby opens
    EXPECT_EQ(lobbyOpened, 2);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
