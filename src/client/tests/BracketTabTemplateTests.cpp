// The bracket tab from its shipped template: the tree's slots, the champion, the reward bar and the
// trail animator are wired, and showing it draws the tree and plays out an unseen round.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/tests/PopupTemplateFixture.h"
#include "competitive/bracket/BracketTournamentBracketTab.h"
#include "competitive/bracket/tests/BracketTestSupport.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "ui/core/UICoordinator.h"
#include "ui/widgets/AnimationHelpers.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra {
namespace {

using Competitive::Bracket::BracketTournamentBracketTab;
using Competitive::Bracket::BracketTournamentState;

// The avatars' buttons bind to the UI core's coordinator.
using BracketTabTemplateTest = ClientTests::PopupTemplateTest;

TEST_F(BracketTabTemplateTest, TheShippedTabIsWiredAndPlaysOutAnUnseenRound) {
    // The tab opens outside a popup here.
    TestSupport::ExpectLoggedErrors expected("The popup has no overlay");
    auto* tab =
        Engine::Templates::InstantiateComponent<BracketTournamentBracketTab>(BracketTournamentBracketTab::TemplatePath);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->m_bracketTree && tab->m_rewardProgress && tab->m_animator);
    auto* tree = tab->m_bracketTree.Get();
    ASSERT_EQ(tree->m_playersSortedByMatch.size(), 30U);
    for (const auto& slot : tree->m_playersSortedByMatch) ASSERT_TRUE(slot);
    ASSERT_TRUE(tree->m_winnerAvatar && tree->m_scrollView);
    for (const char* trail : {BracketTournamentBracketTab::ANIMATION_VICTORY_NAME_ROUND1,
                              BracketTournamentBracketTab::ANIMATION_VICTORY_NAME_ROUND4,
                              BracketTournamentBracketTab::ANIMATION_DEFEAT_NAME_ROUND1,
                              BracketTournamentBracketTab::ANIMATION_DEFEAT_NAME_ROUND4}) {
        EXPECT_GT(UI::AnimatorHelper::GetAnimationLength(*tab->m_animator, trail), 0.0F) << trail;
    }

    // Round 2 won while round 3 runs, not seen yet; the popup has no overlay here.
    Competitive::Bracket::Testing::ViewModelRig rig;
    rig.eventData->LastSeenTournamentState() = BracketTournamentState::Round2;
    auto context = std::make_shared<Competitive::Bracket::BracketTournamentTabsContext>();
    context->viewModel = rig.Make(Competitive::Bracket::Testing::MakeProgress(BracketTournamentState::Round3, 10, 4));
    context->interactionLayer = std::make_shared<UI::UIInteractionLayer>("BracketTabs");
    std::shared_ptr<UI::UICoordinator> coordinator = core->Coordinator();
    BracketTournamentBracketTab::Services services;
    services.Coordinator = coordinator;
    services.PostSound = [](const std::string&) {};
    tab->SetServices(services);
    int32_t ended = 0;
    tab->SetTabStartUpEndedAction([&ended] { ++ended; });

    // Without the popup's overlay the end-of-round and reward-bar overlays are logged and left out,
    // so the tree is revealed at once and the flow waits for the trail.
    tab->Show(context);
    Frame();
    EXPECT_TRUE(coordinator->IsInteractionLocked());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The popup has no overlay"));
    EXPECT_EQ(ended, 0);
    for (int i = 0; i < 200 && ended == 0; ++i) Frame();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(coordinator->IsInteractionLocked());
    EXPECT_TRUE(tree->m_playersSortedByMatch[24]->IsPlayerSet());
    EXPECT_EQ(tree->m_playersSortedByMatch[24]->Player()->PlayerId, "p10");
    EXPECT_EQ(tree->LocalPlayerAvatar(), tree->m_playersSortedByMatch[24].Get());
}

}  // namespace
}  // namespace Brask::Tezra
