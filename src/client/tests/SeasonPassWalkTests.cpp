// The season pass walked online, from the start screen, against the tests' game server: the
// season's tiers and quests come from its blueprint family, the player's pass from the server,
// and a claimed tier's reward reaches the wallet while the server records the claim. A saga run's
// feathers pickup completes the season's feathers quest, whose claim the server records.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/LaunchPlay.h"
#include "client/ShotPlan.h"
#include "client/tests/FetchedAppConfiguration.h"
#include "client/tests/OnlineWalk.h"
#include "client/tests/SeasonPassWalk.h"
#include "engine/Random.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/Button.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "season_pass/screens/QuestElementWidget.h"
#include "season_pass/screens/QuestTabView.h"
#include "server/ports/season_pass/SeasonPassBlueprint.h"
#include "shell/start_screen/GUIStartScreen.h"

namespace {

using namespace Brask::Tezra;

const std::string kSeason = "5e1d0a7c-3a8f-4c1e-9b2d-000000000001";
const std::string kFirstTierFreeReward = "5e1d0a7c-3a8f-4c1e-9b2d-000000000111";
const std::string kFeathersQuest = "5e1d0a7c-3a8f-4c1e-9b2d-000000000203";
const std::string kSeasonPoints = "SeasonPassPoints-" + kSeason;
// The feathers quest's target and its points, as the season's content gives them.
constexpr int32_t kFeathersQuestTarget = 1000;
constexpr int32_t kFeathersQuestPoints = 60;

int32_t Gems() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->Gems : -1;
}

class SeasonPassWalkTests : public ClientTests::SeasonPassWalkTest {
protected:
    SeasonPassWalkTests() : SeasonPassWalkTest("tezra-season-pass-walk") {}
};

TEST_F(SeasonPassWalkTests, FromTheStartScreenTheSeasonsTiersAndQuestsShowAndATiersRewardIsClaimed) {
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(FramesUntil([] {
        auto* button = Engine::GameObject::Find("SeasonPassButton");
        return button != nullptr && button->ActiveInHierarchy();
    })) << "the season's button shows once the player's pass is read";
    const auto started = server.Lines();
    EXPECT_EQ(ClientTests::CountLines(started, "GET /game/1/seasonpass?seasonId=" + kSeason), 1u);
    EXPECT_GE(ClientTests::CountLines(started, "GET /game/1/seasonpass/blueprint/updates/"), 1u);

    // The button's grid lays it out in its next frame.
    FramesUntil([] { return false; }, 2);
    ASSERT_TRUE(Press("SeasonPassButton"));
    ASSERT_TRUE(FramesUntil([] { return Screen() != nullptr && InState(Code::System::GameState::SeasonPass); }));
    Step("season pass");
    SeasonPass::MainScreen::MainScreenView* view = Screen();
    ASSERT_NE(view->m_rewardsTabView.Get(), nullptr);
    FramesUntil([view] { return view->m_rewardsTabView->GroupCount() == 3; });
    EXPECT_EQ(view->m_rewardsTabView->GroupCount(), 3u) << "the season's three tiers";

    // The quests tab lists the season's daily quest and its two epic ones.
    ASSERT_TRUE(ShowTab(view->m_questsTabView->GameObject(), view->m_questsTabToggle->GameObject()));
    Step("season pass, quests");
    ASSERT_TRUE(view->m_questsTabView->GameObject()->ActiveSelf());
    FramesUntil([view] { return view->m_questsTabView->Widgets().size() == 3; });
    EXPECT_EQ(view->m_questsTabView->Widgets().size(), 3u) << "the season's daily quest and two epic ones";

    // The player's 150 points reach the first tier: its free reward is claimed.
    ASSERT_TRUE(Press(view->m_rewardsTabToggle->GameObject()));
    ASSERT_TRUE(FramesUntil([view] { return view->m_rewardsTabView->GameObject()->ActiveSelf(); }));
    Step("season pass, rewards");
    const int32_t gemsBefore = Gems();
    Engine::UI::Button* claim = view->m_rewardsTabView->m_claimAllRewardsButton.Get();
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(FramesUntil([claim] { return claim->GameObject()->ActiveInHierarchy(); }))
        << "the claim button shows for the reached tier";
    ASSERT_TRUE(Press(claim->GameObject()));
    ASSERT_TRUE(FramesUntil(
        [this] { return ClientTests::CountLines(server.Lines(), "POST /game/1/seasonpass/claim/all") == 1; }));
    Step("season pass, tier claimed");
    ASSERT_TRUE(TakeRewardHandout()) << "the tier's reward is handed out";
    Step("season pass, reward taken");
    const std::string player = server.Players().front();
    EXPECT_EQ(server.ClaimedRewards(player, kSeason), std::set<std::string>{kFirstTierFreeReward});
    EXPECT_EQ(server.Resource(player, "HardCurrency"), 130);
    EXPECT_EQ(Gems(), gemsBefore + 10) << "the wallet shows the tier's 10 gems";

    // Back leaves the screen for the start screen. The claim's flow keeps the screen's input off
    // until the pass has been read again after the hand-out: a player presses once it is on.
    ASSERT_TRUE(FramesUntil([view] { return !view->m_rewardsTabView->IsRewardFlowActive; }))
        << "the claim's flow ends once the pass has been read again";
    ASSERT_TRUE(Press(view->m_backButton->GameObject()));
    ASSERT_TRUE(FramesUntil([] { return InState(Code::System::GameState::StartScreen); }));
    Step("start screen");

    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "POST /game/1/seasonpass/claim/all"), 1u)
        << "one press, one claim";
    for (const auto& request : server.Http().Requests())
        EXPECT_NE(request.Path, "/game/1/report") << "reported to the server: " << request.Body.substr(0, 300);
    EXPECT_TRUE(server.Unanswered().empty());
    EXPECT_EQ(server.Players().size(), 1u);
}

// A new player's first launch plays level zero and then level 1 by scripted input, as
// `tezra --play-level 1` does. The master configuration a fetch left on the device gives level 1 a
// pickup of the feathers quest's whole target for the first bird (level 1's bird key left out: a
// key outranks a configured pickup on its level). The map hands it out after the won level, the
// feathers count for the quest and its counter reaches the server. The next launch's season pass
// shows the quest completed, and its claim reaches the server once and adds its points.
TEST_F(SeasonPassWalkTests, ASagaRunsFeathersPickupCompletesTheFeathersQuestAndItsClaimReachesTheServer) {
    ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(ClientTests::ShippedAppConfigurationWithLevelOnePickup(
        {{"Type", "Feathers"}, {"Amount", kFeathersQuestTarget}, {"Identifier", "DarEzid"}})));

    {
        Engine::Random::InitState(Play::kPlaySeed);
        std::vector<std::string> lines;
        Play::LaunchPlay play(input, 1, Play::ParseShotPlan(Play::DefaultShotPlan()),
                              [&lines](const std::string& line) { lines.push_back(line); });
        auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Bootstrap::GameLifetimeScope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        Play::LaunchPlay::Outcome outcome = Play::LaunchPlay::Outcome::Playing;
        bool loggingIn = false;
        Play::Landing landed = Play::Landing::None;
        bool levelStarted = false;
        for (int frame = 0; frame < 40000 && outcome == Play::LaunchPlay::Outcome::Playing; ++frame) {
            if (!loggingIn && ServiceLocator<Player::IPlayerLoginController>::Service()) {
                loggingIn = true;
                RestoreSession();
            }
            ServerFrame();
            const Play::Landing landing = Play::LandingNow();
            if (landing != landed) {
                landed = landing;
                if (landing == Play::Landing::LevelZero) Step("level zero");
                if (landing == Play::Landing::SagaMap) Step("saga map");
            }
            if (play.Level() != nullptr && !levelStarted) {
                levelStarted = true;
                Step("level 1");
            }
            outcome = play.AfterFrame(landing);
        }
        container = scope->Container();
        ASSERT_EQ(outcome, Play::LaunchPlay::Outcome::Finished)
            << "waiting for " << play.Waiting() << "; " << ::testing::PrintToString(lines);
        ASSERT_TRUE(play.Result() && play.Result()->Completed) << ::testing::PrintToString(lines);
        Step("level 1 won");
    }
    ASSERT_FALSE(server.Players().empty());
    const std::string player = server.Players().front();
    ASSERT_TRUE(FramesUntil([&] { return server.QuestCounter(player, kFeathersQuest) >= kFeathersQuestTarget; }))
        << "the pickup's feathers reach the quest's counter on the server: "
        << server.QuestCounter(player, kFeathersQuest);
    Step("saga map, feathers pickup taken");
    FramesUntil([] { return false; }, 120);
    EXPECT_EQ(server.QuestCounter(player, kFeathersQuest), kFeathersQuestTarget) << "counted once";
    EXPECT_EQ(ClientTests::CountLines(server.LinesUnder("/game/1/seasonpass/quests/increment"), "POST"), 1u)
        << "one pickup, one increment";
    const int64_t pointsBefore = server.Resource(player, kSeasonPoints);

    // The next launch, a returning player's, opens the season pass from the start screen.
    CloseApplication();
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    ASSERT_TRUE(OpenSeasonPassScreen());
    SeasonPass::MainScreen::MainScreenView* view = Screen();
    ASSERT_TRUE(ShowTab(view->m_questsTabView->GameObject(), view->m_questsTabToggle->GameObject()));
    ASSERT_TRUE(view->m_questsTabView->GameObject()->ActiveSelf());
    const Runtime::Guid questId = Runtime::Guid::Parse(kFeathersQuest);
    const auto row = [view, &questId]() -> SeasonPass::Screens::QuestElementWidget* {
        for (auto* widget : view->m_questsTabView->Widgets())
            if (widget->QuestId() == questId) return widget;
        return nullptr;
    };
    ASSERT_TRUE(FramesUntil([&row] { return row() != nullptr && row()->ButtonInstance() != nullptr; }))
        << "the feathers quest's row offers its claim";
    Step("season pass, quests");
    const std::string target = std::to_string(kFeathersQuestTarget);
    ASSERT_NE(row()->m_progression.Get(), nullptr);
    EXPECT_EQ(row()->m_progression->GetText(), target + "/" + target) << "the quest shows completed";
    ASSERT_TRUE(row()->m_rewardArtWidget && row()->m_rewardArtWidget->rewardAmountLabel);
    EXPECT_EQ(row()->m_rewardArtWidget->rewardAmountLabel->GetText(), std::to_string(kFeathersQuestPoints))
        << "the row shows the quest's points";

    ASSERT_TRUE(Press(row()->ButtonInstance()));
    ASSERT_TRUE(FramesUntil(
        [this] { return ClientTests::CountLines(server.Lines(), "POST /game/1/seasonpass/quests/claim") == 1; }));
    Step("season pass, quest claimed");
    ASSERT_TRUE(TakeRewardHandout()) << "the quest's points are handed out";
    Step("season pass, points taken");
    EXPECT_TRUE(FramesUntil([&] {
        return server.Resource(player, kSeasonPoints) == pointsBefore + kFeathersQuestPoints;
    })) << "the quest's points: "
        << server.Resource(player, kSeasonPoints);
    EXPECT_TRUE(FramesUntil([&row] { return row() != nullptr && row()->ButtonInstance() == nullptr; }))
        << "a claimed quest offers no claim";
    FramesUntil([] { return false; }, 120);

    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "POST /game/1/seasonpass/quests/claim"), 1u)
        << "one press, one claim";
    EXPECT_EQ(server.QuestCounter(player, kFeathersQuest), kFeathersQuestTarget);
    for (const auto& request : server.Http().Requests())
        EXPECT_NE(request.Path, "/game/1/report") << "reported to the server: " << request.Body.substr(0, 300);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
    EXPECT_EQ(server.Players().size(), 1u);
}

}  // namespace
