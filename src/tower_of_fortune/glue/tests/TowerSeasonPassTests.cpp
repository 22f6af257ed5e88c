// The tower's season-pass hooks: when a "ReachLevelTof" quest is met, which arguments are refused,
// and the start-screen request that opens the tower.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/shell/StateServices.h"
#include "player/ports/saga/FeatureGates.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/IUICore.h"
#include "tower_of_fortune/glue/season_pass/TowerSeasonPass.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::RezidEdUrereru::SeasonPass {
namespace {

// The JSON is put together by hand so that the test fixes the member names and not just the
// values: Context(15, false) gives {"Floor":15,"UsingExpressTicket":false}.
std::string Context(int32_t floor, bool express) {
    return "{\"Floor\":" + std::to_string(floor) + ",\"UsingExpressTicket\":" + (express ? "true" : "false") + "}";
}

// Without an express ticket the floor has to equal the target, so 16 against "15" is not met
// although it is higher. With one, a floor at or above the target counts: 20 meets "15" and "20"
// but not "25".
TEST(ReachFloorActionEvaluatorTest, MeetsTheTargetFloorOrAnExpressStartAboveIt) {
    ReachFloorActionEvaluator evaluator;
    EXPECT_EQ(evaluator.GetActionId(), "ReachLevelTof");
    struct Case {
        std::string target;
        int32_t floor;
        bool express;
        bool met;
    };
    for (const Case& c : {Case{"15", 15, false, true}, Case{"15", 16, false, false}, Case{"15", 14, false, false},
                          Case{"15", 20, true, true}, Case{"20", 20, true, true}, Case{"25", 20, true, false}}) {
        // The row is streamed into the failure text because the loop shares one expectation, which
        // alone would not tell which case broke.
        EXPECT_EQ(evaluator.CanComplete(c.target, Context(c.floor, c.express)), c.met)
            << c.target << " at " << c.floor << (c.express ? " express" : "");
    }
    // Written by another peer without the express member, or with a 64-bit-wide number.
    EXPECT_TRUE(evaluator.CanComplete(std::string("7"), std::string(R"({"Floor":7})")));
}

// Both arguments are checked, and a bad one raises an ArgumentException instead of counting as a
// goal not met. The first loop varies the context with a good target, the second varies the target
// with a good context, so each message can come from one side only.
TEST(ReachFloorActionEvaluatorTest, RefusesAnotherArgumentOrANonNumericTarget) {
    ReachFloorActionEvaluator evaluator;
    struct Case {
        std::optional<std::string> arguments;
        std::string message;
    };
    // The message names the kind of value the text held, and text that does not parse is reported
    // as a plain string. An object whose Floor is unusable is reported as an object. 4294967296 is
    // 2^32, which would become 0 if cut to 32 bits, and 18446744073709551615 does not fit a signed
    // 64-bit number either, so the range has to be checked before narrowing.
    for (const Case& c :
         {Case{std::nullopt, "Expected ReachFloorActionContext but was null"},
          Case{std::string("12"), "Expected ReachFloorActionContext but was System.Int64"},
          Case{std::string("true"), "Expected ReachFloorActionContext but was System.Boolean"},
          Case{std::string("{not json"), "Expected ReachFloorActionContext but was System.String"},
          Case{std::string(R"({"Floor":"7"})"), "Expected ReachFloorActionContext but was System.Object"},
          Case{std::string(R"({"Floor":4294967296})"), "Expected ReachFloorActionContext but was System.Object"},
          Case{std::string(R"({"Floor":18446744073709551615})"),
               "Expected ReachFloorActionContext but was System.Object"}}) {
        try {
            evaluator.CanComplete(std::string("5"), c.arguments);
            // Reached only when the call did not throw; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << c.message;
        } catch (const Runtime::ArgumentException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // An absent target is reported like an empty one, so its message ends right after "but was ".
    for (const std::optional<std::string>& target : {std::optional<std::string>("ten"), std::optional<std::string>()}) {
        try {
            evaluator.CanComplete(target, Context(10, false));
            ADD_FAILURE() << target.value_or("none");
        } catch (const Runtime::ArgumentException& e) {
            EXPECT_EQ(e.Message(), "Expected questParams to be a number but was " + target.value_or(""));
        }
    }
}

TEST(TowerOpenableFeatureTest, HandlesOnlyItsActionWhileTheTowerIsOpenAndAsksForTheStartScreen) {
    TowerOpenableFeature feature;
    // No feature gate is installed: the tower counts as locked.
    EXPECT_FALSE(feature.CanAccessFeature());
    // This is the feature's own action in lower case, so the refusal comes from the lock and not
    // from the name.
    EXPECT_FALSE(feature.CanHandle("reachleveltof"));
    EXPECT_FALSE(feature.CanHandle("CompleteGRX"));
    auto info = TowerOpenableFeature::CreateStartScreenStateInfo();
    EXPECT_EQ(info->EntryAction, StartScreen::StartScreenEntryAction::OpenRezidEdUrereru);
    EXPECT_FALSE(info->CompletedLevel);
    EXPECT_EQ(info->LevelNumber, 0);
    EXPECT_TRUE(info->SkipCloudSync);
    // A default Guid stands for no event, as the request is not tied to one.
    EXPECT_EQ(info->EventId, Runtime::Guid());
    EXPECT_TRUE(info->SkipSessionRefresh);
}

// The saga map's gates: open for the features listed.
class Gates final : public Saga::IFeatureGateLocator {
public:
    // Keeps the answer it was created with; a later change to the set of open features does not
    // reach a gate already handed out.
    class Gate final : public Saga::IFeatureGate {
    public:
        explicit Gate(bool open) : m_open(open) {}
        Saga::FeatureAccessResult RequestAccess() override {
            Saga::FeatureAccessResult result;
            result.IsUnlocked = m_open;
            return result;
        }

    private:
        bool m_open;
    };
    // Builds a new gate on each call from the current set, so a test can lock or unlock a feature
    // between two calls without installing the locator again.
    std::shared_ptr<Saga::IFeatureGate> GetGate(FeatureUnlock::FeatureUnlock feature) override {
        return std::make_shared<Gate>(open.count(feature) > 0);
    }
    std::set<FeatureUnlock::FeatureUnlock> open;
};

TEST(TowerOpenableFeatureTest, OnceTheTowerIsUnlockedHandlesItsActionAndOpensTheStartScreen) {
    auto gates = std::make_shared<Gates>();
    auto bus = std::make_shared<GameStates::EventManager>();
    // Held through a shared pointer that the handler copies, so the list lives as long as the
    // handler does, even if the bus outlasts this scope.
    auto requests = std::make_shared<std::vector<GameStateChangeEventArgs>>();
    bus->RegisterHandler<GameStateChangeEventArgs>(std::function<void(const GameStateChangeEventArgs&)>(
        [requests](const GameStateChangeEventArgs& change) { requests->push_back(change); }));
    ::ServiceLocator<Saga::IFeatureGateLocator>::SetService(gates);
    ::ServiceLocator<GameStates::EventManager>::SetService(bus);

    TowerOpenableFeature feature;
    // Another feature's gate does not open the tower.
    gates->open = {FeatureUnlock::FeatureUnlock::Clans};
    // The action id matches here, so only the tower's own gate can cause the refusal.
    EXPECT_FALSE(feature.CanHandle("ReachLevelTof"));
    gates->open = {FeatureUnlock::FeatureUnlock::RezidEdUrereru};
    EXPECT_TRUE(feature.CanAccessFeature());
    // Case is ignored, but the whole id has to match: the prefix "ReachLevel" is refused below.
    EXPECT_TRUE(feature.CanHandle("reachleveltof"));
    EXPECT_TRUE(feature.CanHandle("REACHLEVELTOF"));
    EXPECT_FALSE(feature.CanHandle("ReachLevel"));

    // Without a UI core there is no loading screen to wait for: the start screen is asked at once.
    Runtime::Task<void> opening = feature.OpenAsync();
    // A faulted task is completed too, hence the separate check for a fault on the next line.
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_FALSE(opening.IsFaulted());
    // Has to stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(requests->size(), 1u);
    EXPECT_EQ(requests->front().RequestedState(), Code::System::GameState::StartScreen);
    // The event carries its state info as a base type; the cast gives null for another kind of
    // info, which the assertion catches before the fields are read.
    auto info = std::dynamic_pointer_cast<const StartScreen::StartScreenStateInfo>(requests->front().StateInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->EntryAction, StartScreen::StartScreenEntryAction::OpenRezidEdUrereru);

    ::ServiceLocator<GameStates::EventManager>::SetService(nullptr);
    ::ServiceLocator<Saga::IFeatureGateLocator>::SetService(nullptr);
}

// Holds the loading screen open by hand to show the order: first the loading screen is requested,
// then the task waits, and the state change goes out only after the screen reports that it is up.
// No feature gate is installed here, so opening is expected to work without asking for one.
TEST(TowerOpenableFeatureTest, OpeningAsksForTheStartScreenOnlyOnceTheLoadingScreenIsUp) {
    auto bus = std::make_shared<GameStates::EventManager>();
    auto requests = std::make_shared<std::vector<GameStateChangeEventArgs>>();
    bus->RegisterHandler<GameStateChangeEventArgs>(std::function<void(const GameStateChangeEventArgs&)>(
        [requests](const GameStateChangeEventArgs& change) { requests->push_back(change); }));
    auto core = std::make_shared<Tezra::UI::Testing::FakeUICore>();
    // Gives the fake a pending result, so the loading screen stays unfinished until the test
    // completes it.
    core->loading.emplace();
    ::ServiceLocator<GameStates::EventManager>::SetService(bus);
    ::ServiceLocator<Tezra::UI::IUICore>::SetService(core);

    TowerOpenableFeature feature;
    Runtime::Task<void> opening = feature.OpenAsync();
    // Checked before the indexed reads below, which need exactly this one entry.
    ASSERT_EQ(core->loadingScreens.size(), 1u);
    EXPECT_TRUE(core->loadingScreens[0].async);
    EXPECT_EQ(core->loadingScreens[0].chapter, nullptr);
    EXPECT_FALSE(core->loadingScreens[0].isArena);
    // The task is still pending and nothing has been sent; a request sent too early would show up
    // here.
    EXPECT_FALSE(opening.IsCompleted());
    EXPECT_TRUE(requests->empty());
    // Completing the result runs the rest of OpenAsync within this call, which is why the next
    // lines can check the outcome without pumping a queue.
    core->loading->SetResult();
    // Stricter than IsCompleted: a faulted or cancelled task fails here.
    ASSERT_TRUE(opening.IsCompletedSuccessfully());
    ASSERT_EQ(requests->size(), 1u);
    EXPECT_EQ(requests->front().RequestedState(), Code::System::GameState::StartScreen);

    ::ServiceLocator<Tezra::UI::IUICore>::SetService(nullptr);
    ::ServiceLocator<GameStates::EventManager>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::SeasonPass
