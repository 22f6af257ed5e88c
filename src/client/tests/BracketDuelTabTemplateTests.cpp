// The bracket duel tab's shipped template: its widgets and animator are wired, and showing it builds
// the duel of the local player's latest match.
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bracket/BracketTournamentDuelTab.h"
#include "competitive/bracket/tests/BracketTestSupport.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra {
namespace {

using Competitive::Bracket::BracketTournamentDuelTab;

// Builds the duel tab from its template, checks its references, then shows it with a made-up
// tournament. The test has two halves: the first looks only at what the template wires, before any
// data is given; the second hands over services and a view model, in that order, and calls Show.
// The fixture's coordinator serves both the avatars, which locate it, and the tab, which receives
// it in its services, so a lock taken by either is visible on one object.
class BracketDuelTabTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    BracketDuelTabTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        // The avatars bind their profile buttons on the application's coordinator.
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(coordinator);
    }
    ~BracketDuelTabTemplateTest() override { ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(nullptr); }

    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
};

TEST_F(BracketDuelTabTemplateTest, TheShippedTabIsWiredAndShowsTheLatestMatch) {
    auto* tab = Engine::Templates::InstantiateComponent<BracketTournamentDuelTab>(BracketTournamentDuelTab::Template);
    ASSERT_NE(tab, nullptr);
    // These are fatal because the later steps go through the same references; a hole in the
    // template ends the test at the widget concerned.
    ASSERT_NE(tab->m_duelTabRoot.Get(), nullptr);
    ASSERT_NE(tab->m_playerAvatar.Get(), nullptr);
    ASSERT_NE(tab->m_opponentAvatar.Get(), nullptr);
    ASSERT_NE(tab->m_playButton.Get(), nullptr);
    ASSERT_NE(tab->m_playButton->PlayButton(), nullptr);
    ASSERT_NE(tab->m_nextroundPrizeLabel.Get(), nullptr);
    ASSERT_NE(tab->m_rewardParent.Get(), nullptr);
    ASSERT_NE(tab->m_youreOutLabel.Get(), nullptr);
    ASSERT_NE(tab->m_collectPrizesLaterLabel.Get(), nullptr);
    ASSERT_NE(tab->m_animator.Get(), nullptr);
    // States are looked up by the hash of their name on layer 0, so renaming one in the animator
    // alone would break the tab without a build error.
    for (const char* state :
         {BracketTournamentDuelTab::IDLE_ANIMATION_NAME, BracketTournamentDuelTab::EMPTY_ANIMATION_NAME,
          BracketTournamentDuelTab::NEW_OPPONENT_ANIMATION_NAME,
          BracketTournamentDuelTab::RUN_DEBRIEF_ANIMATION_NAME}) {
        EXPECT_TRUE(tab->m_animator->HasState(0, Engine::Animator::StringToHash(state))) << state;
    }
    EXPECT_NE(tab->m_playerAvatar->Avatar(), nullptr);
    EXPECT_NE(tab->m_playerAvatar->AnimatedButton(), nullptr);

    Competitive::Bracket::Testing::ViewModelRig rig;
    rig.eventData->LastSeenMatchState() = Events::BracketRoundMatchState{1, Events::BracketMatchState::Lose};
    BracketTournamentDuelTab::Services services;
    services.Coordinator = coordinator;
    // A null reward is enough here, as the test does not look at the prize.
    services.ToReward = [](const GameServer::Common::Models::Rewards::Reward&) { return Rewards::RewardPtr(); };
    services.PostSound = [](const std::string&) {};
    // The services go in before Show, which builds the duel with them.
    tab->SetServices(std::move(services));
    auto context = std::make_shared<Competitive::Bracket::BracketTournamentTabsContext>();
    context->viewModel = rig.Make(
        Competitive::Bracket::Testing::MakeProgress(Competitive::Bracket::BracketTournamentState::Round1, 10, 4));
    context->interactionLayer = std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("BracketTabs");
    tab->Show(context);
    Frames(3);
    // The player is optional and empty until a duel is built, so it is checked before it is
    // dereferenced.
    ASSERT_TRUE(tab->m_playerAvatar->Player().has_value());
    EXPECT_EQ(tab->m_playerAvatar->Player()->PlayerId, "p10");
    EXPECT_EQ(tab->m_opponentAvatar->Player()->PlayerId, "p11");
    // After three frames no lock may be left on the coordinator, or the play button checked next
    // could not be pressed.
    EXPECT_FALSE(coordinator->IsInteractionLocked());
    EXPECT_TRUE(tab->m_playButton->GameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Brask::Tezra
