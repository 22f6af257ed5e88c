/*
 * Walks the score challenge tutorial from its welcome line to its closing call, one tap at a time.
 * The fixture replaces speech, audio events, input and closing with fakes that write to one shared
 * list, so the order across all of them can be checked. Services are set in the constructor,
 * before the test starts the walkthrough with the context. Time moves only when the test runs
 * frames, and a tap counts only once the current step's wait is over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "competitive/bootcamp/GUIDailyScoreChallengeTutorial.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/orchestration/events/EventManager.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

class TutorialTest : public EngineTests::EngineTest {
protected:
    TutorialTest() {
        tutorial = MakeWith<GUIDailyScoreChallengeTutorial>("Tutorial");
        // Step runs six frames before tapping, and they must add up to more than this 0.1 s, or
        // its tap falls inside the wait and is ignored.
        tutorial->m_waitBeforeInteraction = 0.1f;
        tutorial->m_waitBeforeEnd = 0.1f;
        tutorial->m_seasonTab = Make("SeasonTab");
        // Off at the start, so finding it active at the convert step shows that the tutorial
        // turned it on.
        tutorial->m_seasonTab->SetActive(false);
        bus->RegisterHandler<AquilorAdvisorAudioEventArgs>([this](const AquilorAdvisorAudioEventArgs& e) {
            said.push_back(e.IsOnScreen ? "advisor in" : "advisor out");
        });
        bus->RegisterHandler<DailyScoreChallengeTutorialAudioEventArgs>(
            [this](const DailyScoreChallengeTutorialAudioEventArgs&) { said.push_back("highlight"); });
        GUIDailyScoreChallengeTutorial::Services services;
        services.Events = bus;
        services.AdvisorSay = [this](const std::string& key) { said.push_back(key); };
        services.AdvisorHide = [this] { said.push_back("hide"); };
        // Reading the tap also clears it, so one tap cannot answer two polls and skip a step.
        services.InputActivity = [this] {
            const bool now = tap;
            tap = false;
            return now;
        };
        services.Close = [this] { said.push_back("close"); };
        tutorial->SetServices(std::move(services));
        context->AquilorPoints = MakeWith<Engine::Widgets::Panel>("Points");
        context->PlayerInfo = MakeWith<Engine::Widgets::Panel>("Avatar");
        for (Engine::Widgets::Panel* panel : {context->AquilorPoints.Get(), context->PlayerInfo.Get()})
            panel->SetRenderQueue(Engine::Widgets::RenderQueueMode::StartAt);
        // The two panels get different queues, so restoring one with the other's value would show
        // up.
        context->AquilorPoints->SetStartingRenderQueue(3001);
        context->PlayerInfo->SetStartingRenderQueue(3002);
    }
    void Tap() {
        tap = true;
        loop.RunFrames(1, kFrame);
        // Drops a tap that was not polled in that frame; left set, it would advance the tutorial
        // later.
        tap = false;
    }
    void Step() {
        loop.RunFrames(6, kFrame);  // past the wait
        Tap();
    }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    GUIDailyScoreChallengeTutorial* tutorial = nullptr;
    std::shared_ptr<GUIDailyScoreChallengeTutorial::InitContext> context =
        std::make_shared<GUIDailyScoreChallengeTutorial::InitContext>();
    std::vector<std::string> said;
    bool tap = false;
};

// The first step is played by hand to show that an early tap is lost and not stored; the remaining
// ones use Step.
TEST_F(TutorialTest, EachStepWaitsThenForATapAndThePanelsAreLiftedAndRestored) {
    tutorial->StartWalkthrough(context);
    EXPECT_EQ(said, (std::vector<std::string>{"advisor in", "Score-Challenge-Welcome-Message"}));
    Tap();  // during the wait
    loop.RunFrames(8, kFrame);
    EXPECT_EQ(said.back(), "Score-Challenge-Welcome-Message") << "a tap during the wait does not advance";
    Tap();
    EXPECT_EQ(said.back(), "Score-Challenge-Encouragement");

    Step();
    EXPECT_EQ(said.back(), "Score-Challenge-Info-Message");
    EXPECT_EQ(context->AquilorPoints->StartingRenderQueue(), 3620);
    Step();
    EXPECT_EQ(said.back(), "Daily-Score-Challenge-Upgrade-Message");
    // One tap does both halves: the points panel returns from 3620 to its own 3001 while the
    // player panel is lifted to 3620.
    EXPECT_EQ(context->AquilorPoints->StartingRenderQueue(), 3001);
    EXPECT_EQ(context->PlayerInfo->StartingRenderQueue(), 3620);
    Step();
    EXPECT_EQ(said.back(), "Daily-Score-Challenge-Convert");
    EXPECT_EQ(context->PlayerInfo->StartingRenderQueue(), 3002);
    EXPECT_EQ(context->PlayerInfo->GetRenderQueue(), Engine::Widgets::RenderQueueMode::StartAt);
    EXPECT_TRUE(tutorial->m_seasonTab->ActiveSelf());
    Step();
    EXPECT_FALSE(tutorial->m_seasonTab->ActiveSelf());
    // Gives the 0.1 s end wait time to pass, so the closing entries are in the list before it is
    // compared as a whole.
    loop.RunFrames(8, kFrame);
    EXPECT_EQ(said, (std::vector<std::string>{
                        "advisor in", "Score-Challenge-Welcome-Message", "Score-Challenge-Encouragement", "highlight",
                        "Score-Challenge-Info-Message", "highlight", "Daily-Score-Challenge-Upgrade-Message",
                        "highlight", "Daily-Score-Challenge-Convert", "hide", "advisor out", "close"}));
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
