/*
 * Plays the season pass points count-up on a hand-stepped engine loop and checks the texts it
 * shows and the audio messages it sends. The rig puts an event manager into the global service
 * locator, counts the messages and drives the view's coroutine frame by frame. Start has to come
 * before Run, because it hands over the reward and starts the coroutine that Run advances.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/ports/season_pass/SeasonPassRewardFactories.h"
#include "season_pass/ui/SeasonPassPointsHandoutVisualization.h"

namespace Brask::Tezra::SeasonPass {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct VisualizationRig {
    // Declared first, so the loop exists before the game objects below are created and is
    // destroyed after the other members.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    Engine::GameObject* root = Engine::GameObject::Create("Points");
    Rewards::UI::SeasonPassPointsHandoutVisualization* view =
        root->AddComponent<Rewards::UI::SeasonPassPointsHandoutVisualization>();
    Engine::Widgets::Label* tier = Engine::GameObject::Create("Tier")->AddComponent<Engine::Widgets::Label>();
    Engine::Widgets::Label* progress = Engine::GameObject::Create("Progress")->AddComponent<Engine::Widgets::Label>();
    int running = 0;
    int stopped = 0;
    int tiers = 0;

    VisualizationRig() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        events->RegisterHandler<SeasonPassPointsProgressBarAudioEventArgs>(
            [this](const SeasonPassPointsProgressBarAudioEventArgs& args) {
                ++(args.IsProgressBarRunning() ? running : stopped);
            });
        events->RegisterHandler<SeasonPassPointsTierAudioEventArgs>(
            [this](const SeasonPassPointsTierAudioEventArgs& args) {
                if (args.IsUpgraded()) ++tiers;
            });
        view->m_tierNumber = tier;
        view->m_progressText = progress;
        view->m_counterAnimationDuration = 0.5f;
        view->m_delayCounter = 0.1f;
    }
    // The locator is global, so the rig takes its event manager out again. Otherwise it would stay
    // registered after the test, with handlers that point at a dead rig.
    ~VisualizationRig() { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }
    VisualizationRig(const VisualizationRig&) = delete;
    VisualizationRig& operator=(const VisualizationRig&) = delete;

    void Start(int32_t points, int32_t amount) {
        auto reward = std::make_shared<SeasonPassPointsReward>(amount, "", "", "");
        // Takes the points already held, the tier index 0 and the threshold of each tier index, so
        // 50 held points show as 50/100 on the first tier.
        reward->AddToDictionary(points, 0, {{0, 100}, {1, 100}, {2, 100}});
        view->Initialize(nullptr, reward, 0);
        view->StartCoroutine(view->Visualize());
    }
    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) loop.Step(kFrame);
    }
};

TEST(SeasonPassPointsVisualizationTest, ACountUpWithinTheTierRunsOnceWithOneRunningAndOneStopMessage) {
    VisualizationRig rig;
    rig.Start(50, 30);
    EXPECT_EQ(rig.progress->Text(), "50/100");
    rig.Run(0.3);
    // 0.3 s lies after the 0.1 s delay and before the count-up ends at 0.6 s.
    EXPECT_EQ(rig.running, 1);
    rig.Run(1.0);
    EXPECT_EQ(rig.progress->Text(), "80/100");
    EXPECT_EQ(rig.tier->Text(), "1");
    EXPECT_EQ(rig.running, 1);
    EXPECT_EQ(rig.stopped, 1);
    EXPECT_EQ(rig.tiers, 0);
    EXPECT_TRUE(rig.view->AnimationFinished());
}

TEST(SeasonPassPointsVisualizationTest, PointsBeyondTheTierCompleteTierAfterTierAndATapShowsTheEndAtOnce) {
    {
        VisualizationRig rig;
        rig.Start(50, 180);
        // 50 + 180 = 230 fills two tiers of 100 and leaves 30 in the third. That takes three
        // count-ups, to 100, to 100 and to 30, hence three running and three stop messages but two
        // upgrades.
        rig.Run(10.0);
        EXPECT_EQ(rig.tier->Text(), "3");
        EXPECT_EQ(rig.progress->Text(), "30/100");
        EXPECT_EQ(rig.tiers, 2);
        EXPECT_EQ(rig.running, 3);
        EXPECT_EQ(rig.stopped, 3);
        EXPECT_TRUE(rig.view->AnimationFinished());
    }
    {
        VisualizationRig rig;
        rig.Start(50, 180);
        // The first count-up ends at 0.6 s, the second starts 3 s later and runs 0.5 s.
        rig.Run(3.8);
        ASSERT_EQ(rig.tier->Text(), "2") << "in the second count-up";
        rig.view->SetFastForward(true);
        rig.Run(kFrame * 2);
        EXPECT_EQ(rig.tier->Text(), "3");
        EXPECT_EQ(rig.progress->Text(), "30/100");
        // The count is read after the tap rather than fixed, because what matters here is that it
        // stops growing.
        const int tiers = rig.tiers;
        rig.Run(5.0);
        EXPECT_EQ(rig.progress->Text(), "30/100") << "nothing counts on after the tap";
        EXPECT_EQ(rig.tiers, tiers);
    }
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
