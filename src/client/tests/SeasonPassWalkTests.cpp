// The season pass walked online, from the start screen, against the tests' game server: the
// season's tiers and quests come from its blueprint family, the player's pass from the server,
// and a claimed tier's reward reaches the wallet while the server records the claim.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/Button.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "season_pass/screens/QuestTabView.h"
#include "server/ports/season_pass/SeasonPassBlueprint.h"
#include "shell/start_screen/GUIStartScreen.h"

namespace {

using namespace Brask::Tezra;

const std::string kSeason = "5e1d0a7c-3a8f-4c1e-9b2d-000000000001";
const std::string kFirstTierFreeReward = "5e1d0a7c-3a8f-4c1e-9b2d-000000000111";

int32_t Gems() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->Gems : -1;
}

class SeasonPassWalkTests : public ClientTests::OnlineWalkTest {
protected:
    SeasonPassWalkTests() : OnlineWalkTest("tezra-season-pass-walk") {}

    static SeasonPass::MainScreen::MainScreenView* Screen() {
        return Engine::Object::FindObjectOfType<SeasonPass::MainScreen::MainScreenView>();
    }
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
    if (!view->m_questsTabView->GameObject()->ActiveSelf()) {
        ASSERT_TRUE(Press(view->m_questsTabToggle->GameObject()));
        FramesUntil([view] { return view->m_questsTabView->GameObject()->ActiveSelf(); });
    }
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

}  // namespace
