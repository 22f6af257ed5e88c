// The score level panel: bulbs toward the target, the target event, and the bird-back bar.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/RunInfo.h"
#include "game/run/ScoreEvents.h"
#include "game/screens/hud/GUIScoreLevelPanel.h"

namespace Brask::Tezra::RunScreens {
namespace {

// Runs a real panel against a real event manager, with a fake run behind the run info. Tests drive
// it by sending events and read the outcome from the panel's widgets and from the two vectors that
// record what it sends back.
class ScoreLevelPanelTests : public ::testing::Test {
protected:
    // The order matters: the services and the current run with its target are in place before the
    // panel is built, and Initialize comes last, once every widget and setting is assigned.
    ScoreLevelPanelTests() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<Run::RunInfo>::SetService(runInfo);
        run.Info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
        run.Info->LevelDefinition->m_targetScore = 1000;
        runInfo->SetCurrentRun(&run);
        panel = Engine::GameObject::Create("Panel")->AddComponent<GUIScoreLevelPanel>();
        // With the target of 1000 these ratios put the three bulbs at 300, 600 and 1000 points.
        // Each pass adds one entry to all three lists, so an index means the same bulb in each of
        // them.
        for (float ratio : {0.3f, 0.6f, 1.0f}) {
            panel->m_litLightBulbs.emplace_back(Engine::GameObject::Create("Lit"));
            panel->m_unlitLightBulbs.emplace_back(Engine::GameObject::Create("Unlit"));
            panel->m_litLightBulbRatios.push_back(ratio);
        }
        panel->m_targetScoreLabel = Engine::GameObject::Create("Target")->AddComponent<Engine::Widgets::Label>();
        panel->m_scoreProgressBar = Engine::GameObject::Create("Bar")->AddComponent<Engine::Widgets::ProgressBar>();
        panel->m_birdBackProgressBar =
            Engine::GameObject::Create("BirdBack")->AddComponent<UI::Components::AnimatedProgressBar>();
        panel->m_getBirdBackCard = Engine::GameObject::Create("Card")->AddComponent<Run::GUIGetBirdBackCard>();
        panel->m_scheduleRunCompleteDelay = 1.5f;
        // Both recorders are registered before Initialize, so an event sent during it would also
        // be recorded and would break the checks for empty vectors.
        bus->RegisterHandler<ScoreLevelPanelAudioEventArgs>(
            [this](const ScoreLevelPanelAudioEventArgs& args) { bulbs.push_back(args.LightBulbCount); });
        bus->RegisterHandler<GameStates::TargetLevelEventArgs>(
            [this](const GameStates::TargetLevelEventArgs& args) { targets.push_back(args); });
        panel->Initialize(nullptr, nullptr, false);
    }
    // The service locator outlives the fixture, so both entries are cleared to keep one test's
    // objects from reaching the next.
    ~ScoreLevelPanelTests() override {
        ::ServiceLocator<Run::RunInfo>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    // Reads the bulbs in index order and also checks that each lit bulb and its unlit partner are
    // in opposite states, so a pair that is both on or both off fails in whichever test calls
    // this.
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NE(panel->m_litLightBulbs[i]->ActiveSelf(), panel->m_unlitLightBulbs[i]->ActiveSelf());
            lit.push_back(panel->m_litLightBulbs[i]->ActiveSelf());
        }
        return lit;
    }
    void Score(int32_t score) { bus->Send(Run::ScoreUpdatedEventArgs{score, 0.0f}); }
    // Each frame lasts 0.05 s, so 5 frames are 0.25 s.
    void Frames(int32_t count) { loop.RunFrames(count, 0.05); }

    // Declared first so that it exists before the constructor body creates game objects and is
    // destroyed after the other members.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    // Takes the bus in its initialiser, so it has to stay declared below it.
    std::shared_ptr<Run::RunInfo> runInfo = std::make_shared<Run::RunInfo>(bus);
    Run::Testing::FakeRun run;
    GUIScoreLevelPanel* panel = nullptr;
    std::vector<int32_t> bulbs;
    std::vector<GameStates::TargetLevelEventArgs> targets;
};

TEST_F(ScoreLevelPanelTests, BulbsLightAtTheirShareOfTheTargetAndTheTargetIsAnnouncedOnce) {
    EXPECT_EQ(panel->m_targetScoreLabel->Text(), "/ 1000");
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
    Score(0);
    EXPECT_TRUE(bulbs.empty());
    EXPECT_EQ(panel->m_scoreProgressBar->Value(), 0.0f);

    // 650 of 1000 is 0.65, which passes 0.3 and 0.6 but not 1.0. One event goes out per lit bulb,
    // carrying the running count: 1, then 2.
    Score(650);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(bulbs, (std::vector<int32_t>{1, 2}));
    EXPECT_FLOAT_EQ(panel->m_scoreProgressBar->Value(), 0.65f);
    Score(700);
    EXPECT_EQ(bulbs, (std::vector<int32_t>{1, 2, 1, 2})) << "announced again on every update";
    EXPECT_TRUE(targets.empty());

    // A score above the target is 1.2 of it and lights all three bulbs. The target event carries
    // the 1.5 s delay set in the fixture.
    Score(1200);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true}));
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_TRUE(targets[0].TargetScoreReached);
    EXPECT_EQ(targets[0].ScheduleRunCompleteDelay, 1.5f);
    Score(1500);
    EXPECT_EQ(targets.size(), 1u);
    // The scores 650, 700 and 1200 gave two, two and three bulb events, 7 in all. The score of
    // 1500 adds none, so the bulbs go quiet once the target has been announced.
    EXPECT_EQ(bulbs.size(), 7u);
}

TEST_F(ScoreLevelPanelTests, ASecondBirdGivenBackDuringTheAnimationIsIgnored) {
    // The bar's template lets a new goal stop a running fill or drain.
    panel->m_birdBackProgressBar->SetStopAnimationOnSetAmount(true);
    panel->m_birdBackDelay = 0.5f;
    // Stores 0.4 as the progress that the bar must return to after the animation; the last bar
    // check reads it back.
    panel->UpdateGetBirdBackProgress(0.4f, false);
    bus->Send(Run::GotBirdBackEventArgs{"", "", Cardgame::Testing::MakeCard("DarEzid")});
    EXPECT_TRUE(panel->PlayingBirdbackAnimation());
    Frames(5);  // 0.25 s
    bus->Send(Run::GotBirdBackEventArgs{"", "", Cardgame::Testing::MakeCard("PinkBird")});
    Frames(7);  // 0.6 s: the first is over; a second one would run until 0.75 s
    EXPECT_FALSE(panel->PlayingBirdbackAnimation());
    // The card has no steps, so it lands at once, and the bar settles on the stored progress.
    Frames(1);
    EXPECT_FLOAT_EQ(panel->m_birdBackProgressBar->GoalAmount(), 0.4f);
    // No score was sent earlier in this test, so bulbs is still empty here. 650 would light two
    // bulbs on a listening panel, as the test above shows, so an empty vector proves that Dispose
    // stopped the listening.
    panel->Dispose();
    Score(650);
    EXPECT_TRUE(bulbs.empty()) << "disposed: no longer heard";
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
