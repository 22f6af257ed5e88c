// The quit-level confirmation popup's presenter: subtitle, rewards to lose and its two choices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/ports/saga/EnergyCost.h"
#include "game/run/hud/QuitLevelConfirmPopup.h"
#include "game/screens/ConfirmRewardDisplay.h"
#include "game/tests/FakeRoom.h"
#include "game/tests/HudFakes.h"
#include "game/tests/HudTestRun.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Run {
namespace {

using Code::System::GameState;
using GameStates::EventRunType;

// Logs its calls in order and keeps both callbacks, so a test can press either button itself. The
// close task stays pending until the test completes closed, which lets it look at the state
// between the press and the end of the tween.
struct QuitLevelConfirmPopupTestsFakeView final : IQuitLevelConfirmPopupView {
    void SetLayout(const std::string& layoutName) override { calls.push_back("layout " + layoutName); }
    std::shared_ptr<RunScreens::IConfirmRewardDisplayPresenter> RewardDisplay() override { return nullptr; }
    void Show(std::function<void()> giveUpAction, std::function<Runtime::Task<void>()> stayAction,
              const std::string& shownSubtitle) override {
        giveUp = std::move(giveUpAction);
        stay = std::move(stayAction);
        subtitle = shownSubtitle;
        calls.push_back("show");
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        calls.push_back("close");
        return closed.Task();
    }
    std::vector<std::string> calls;
    std::function<void()> giveUp;
    std::function<Runtime::Task<void>()> stay;
    std::string subtitle;
    Runtime::TaskCompletionSource<void> closed;
};

struct FakeRewardDisplay final : RunScreens::IConfirmRewardDisplayPresenter {
    void Show(const Rewards::RewardList& rewards) override { shown = rewards.size(); }
    void AddEntry(Engine::GameObject* entry) override { entries.push_back(entry); }
    void Hide() override {}
    // Starts at a size no test passes, so a 0 proves that Show was called with an empty list.
    size_t shown = 99;
    std::vector<Engine::GameObject*> entries;
};

struct FakeArena final : RunScreens::IArenaOutOfBirdsConfirmationContentProvider {
    Engine::GameObject* GetArenaEntryObject() override { return Engine::GameObject::Create("ArenaPointsRewardWidget"); }
};

struct QuitLevelConfirmPopupTestsFixedStateMachine final : GameStates::IGameStateMachine {
    GameState state = GameState::Run;
    GameState MoveTo(GameState target, const GameStateChangeEventArgs*) override { return state = target; }
    bool HasCurrentState() const noexcept override { return true; }
    GameState CurrentState() const override { return state; }
};

struct FakeEnergy final : Saga::ISagaEnergyCost {
    bool enabled = true;
    bool IsSagaEnergyEnabled() override { return enabled; }
    // Only level 12 costs 5, so a 5 in the subtitle shows that the run's level number reached this
    // lookup.
    int32_t GetEnergyCostForLevel(int32_t totalLevelNumber) override { return totalLevelNumber == 12 ? 5 : 1; }
};

class QuitLevelConfirmPopupTests : public ::testing::Test {
protected:
    // The popup data is taken from run while the presenter is built, so a test prepares the run
    // first and calls Make again after a change. The popup version set here comes back as the
    // layout name.
    std::unique_ptr<QuitLevelConfirmPopupPresenter> Make(GameState state) {
        RunScreens::OutOfBirdsConfiguration configuration;
        configuration.PopupVersion = "ABTest_V1";
        return std::make_unique<QuitLevelConfirmPopupPresenter>(
            view, display, configuration, QuitConfirmPopupData::For(&run), &run, state, std::make_shared<FakeArena>(),
            QuitLevelSubtitleServices{energy, localization});
    }

    Engine::EngineLoop loop;
    Testing::HudTestRun run;
    std::shared_ptr<QuitLevelConfirmPopupTestsFakeView> view = std::make_shared<QuitLevelConfirmPopupTestsFakeView>();
    std::shared_ptr<FakeRewardDisplay> display = std::make_shared<FakeRewardDisplay>();
    std::shared_ptr<FakeEnergy> energy = std::make_shared<FakeEnergy>();
    std::shared_ptr<Testing::KeyLocalization> localization = std::make_shared<Testing::KeyLocalization>();
};

// Each check changes one condition. Before a bird is fired the text is empty; after it, level 12
// gives the key with 5 as its argument; with saga energy switched off it is empty again.
TEST_F(QuitLevelConfirmPopupTests, ASagaRunShowsTheEnergyCostOnlyOnceABirdWasFired) {
    run.Info->TotalLevelNumber = 12;
    EXPECT_EQ(Make(GameState::Run)->Subtitle(), "");
    run.hasFiredNonSpell = true;
    EXPECT_EQ(Make(GameState::Run)->Subtitle(), "SagaEnergy-FailLevel|5");
    energy->enabled = false;
    EXPECT_EQ(Make(GameState::Run)->Subtitle(), "");
}

// With 3 rooms and the current one at index 0, 3 are left, so the room being played still counts.
// The last argument of MakeEventRun separates the two halves: with false, the same Gameplay event
// has an empty subtitle.
TEST_F(QuitLevelConfirmPopupTests, AGoldenPigChallengeShowsTheRoomsLeft) {
    Testing::MakeEventRun(run, EventRunType::Gameplay, true);
    run.numRooms = 3;
    Testing::FakeRoom first(0);
    run.currentRoom = &first;
    EXPECT_EQ(Make(GameState::EventRun)->Subtitle(), "Out-Of-Birds-Popup-Message-Plural|3");
    Testing::MakeEventRun(run, EventRunType::Gameplay, false);
    EXPECT_EQ(Make(GameState::EventRun)->Subtitle(), "");
}

// A shown size of 0 together with one entry means that the reward list itself was empty and the
// arena points came separately, through AddEntry.
TEST_F(QuitLevelConfirmPopupTests, AnArenaRunsListEndsWithTheArenaPoints) {
    Testing::MakeEventRun(run, EventRunType::NewArena);
    auto presenter = Make(GameState::EventRun);
    presenter->Show({}, {}, {});
    EXPECT_EQ(display->shown, 0u);
    ASSERT_EQ(display->entries.size(), 1u);
    EXPECT_EQ(display->entries[0]->Name(), "ArenaPointsRewardWidget");

    Testing::MakeEventRun(run, EventRunType::ScoreEvent);
    // Both presenters share one display, so the first one's entry has to go before the second is
    // checked.
    display->entries.clear();
    Make(GameState::EventRun)->Show({}, {}, {});
    EXPECT_TRUE(display->entries.empty());
}

// No value and an empty list are different answers: a daily run has no list at all. The daily
// state reaches For through the global service locator, not through run.
TEST_F(QuitLevelConfirmPopupTests, ADailyRunHasNoRewardsToLose) {
    auto machine = std::make_shared<QuitLevelConfirmPopupTestsFixedStateMachine>();
    ::ServiceLocator<GameStates::IGameStateMachine>::SetService(machine);
    machine->state = GameState::DailyRun;
    EXPECT_FALSE(QuitConfirmPopupData::For(&run).RewardsToLose.has_value());
    machine->state = GameState::Run;
    ::ServiceLocator<GameStates::IGameStateMachine>::SetService(nullptr);
    // No state machine is registered any more at this point, and For still gives a list, an empty
    // one. The service is cleared ahead of this ASSERT, which can leave the test early and would
    // otherwise let the fake machine reach later tests.
    ASSERT_TRUE(QuitConfirmPopupData::For(&run).RewardsToLose.has_value());
    EXPECT_TRUE(QuitConfirmPopupData::For(&run).RewardsToLose->empty());
}

// Show takes give up, reopen and fade in, in that order. Stay runs the fade-in at once, then waits
// for the view to close, and only then reopens the pause screen.
TEST_F(QuitLevelConfirmPopupTests, StayFadesInClosesAndThenReopensThePauseScreen) {
    auto presenter = Make(GameState::Run);
    std::vector<std::string> order;
    int gaveUp = 0;
    presenter->Show([&] { ++gaveUp; }, [&] { order.push_back("reopen"); }, [&] { order.push_back("fade in"); });
    EXPECT_EQ(view->calls, (std::vector<std::string>{"layout ABTest_V1", "show"}));
    Runtime::Task<void> stay = view->stay();
    EXPECT_EQ(order, std::vector<std::string>{"fade in"});
    EXPECT_FALSE(stay.IsCompleted());
    // The waiting stay action resumes inside this call, so the next line can already see its task
    // completed.
    view->closed.SetResult();
    EXPECT_TRUE(stay.IsCompleted());
    EXPECT_EQ(order, (std::vector<std::string>{"fade in", "reopen"}));
    view->giveUp();
    EXPECT_EQ(gaveUp, 1);
}

TEST_F(QuitLevelConfirmPopupTests, NoPopupStackMakesNoPopup) {
    QuitLevelConfirmPopupFactory factory(nullptr, &run, {}, nullptr, nullptr, {});
    EXPECT_EQ(factory.Create(), nullptr);
    int made = 0;
    // Stands in for a factory that makes no popup. Show must ask it once and cope with the null it
    // gets back.
    QuitLevelConfirmPopupLauncher launcher([&]() -> std::shared_ptr<QuitLevelConfirmPopupPresenter> {
        ++made;
        return nullptr;
    });
    launcher.Show({}, {}, {});
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace Brask::Tezra::Run
