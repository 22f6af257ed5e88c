// The tower's shipped popup and card templates: the UI configuration maps each component to its
// template, and each builds with the client's own components (the real price label among them).
#include <gtest/gtest.h>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "ui/components/AnimatedProgressBar.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopupViews.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/ui/JackpotEggShardsWidgets.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanelView.h"
#include "tower_of_fortune/widgets/BadCardPopupComponent.h"
#include "tower_of_fortune/widgets/LootInfoTableComponents.h"
#include "tower_of_fortune/widgets/MadnessCardComponents.h"
#include "tower_of_fortune/widgets/TowerButtonComponents.h"
#include "ui/core/UI.h"

namespace Brask::Tezra {
namespace {

namespace Tower = RezidEdUrereru::UI;

class TowerOfFortuneTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    TowerOfFortuneTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
    }
};

TEST_F(TowerOfFortuneTemplateTests, EveryMappedTowerTemplateBuildsItsComponentWithItsLayout) {
    auto* express = UI::UI::Create<Tower::ExpressTicketConfirmationPopup::ExpressTicketConfirmationPopupView>();
    ASSERT_NE(express, nullptr);
    EXPECT_NE(express->m_expressButton.Get(), nullptr);
    auto* exit = UI::UI::Create<Tower::ExitConfirmationPopup::ExitConfirmationPopupView>();
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->m_acceptQuitButton.Get() && exit->m_deniedQuitButton.Get());
    auto* badCard = UI::UI::Create<Tower::BadCardPopup::GUICasinoBadCardPopup>();
    ASSERT_NE(badCard, nullptr);
    EXPECT_TRUE(badCard->m_continueButton.Get() && badCard->m_forfeitButton.Get() && badCard->m_priceLabel.Get() &&
                badCard->m_discountOriginalPriceLabel.Get() && badCard->m_discountTimerAnimator.Get());
    // The gem bundle's strip and the confirmation it buys through are part of the popup's layout.
    EXPECT_NE(badCard->m_bundleHandler.Get(), nullptr);
    EXPECT_NE(badCard->m_purchaseConfirmation.Get(), nullptr);
    auto* leave = UI::UI::Create<Tower::GUILeaveRezidEdUrereru>();
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(leave->m_leaveButton.Get() && leave->m_stayButton.Get() && leave->m_continueButton.Get() &&
                leave->m_priceLabel.Get());
    auto* tutorial = UI::UI::Create<Tower::GUIRezidEdUrereruTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->m_fakeRezidEdUrereruButton.Get() && tutorial->m_tutorialPointer.Get());
    EXPECT_NE(UI::UI::Create<Tower::Card::GUIMadnessCardComponent>(), nullptr);
    auto* table = Engine::Templates::InstantiateComponent<Tower::LootInfoTable::GUILootInfoTable>(
        "UI/TowerOfFortune/LootInfoTable");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->m_scrollView.Get() && table->m_grid.Get() && table->m_centerOnChild.Get());
}

// The egg-shards event's intro finds the screen's hidden shards widget in the intro popup and
// fills its progress bar.
TEST_F(TowerOfFortuneTemplateTests, TheScreensHiddenEggShardsWidgetIsFoundInItsIntroPopup) {
    namespace Shards = RezidEdUrereru::LiveEvents::JackpotEggShards::UI;
    Engine::GameObject* screen = Engine::Templates::Instantiate("UI/TowerOfFortune/EntryView");
    ASSERT_NE(screen, nullptr);
    Shards::JackpotEggShardsToFWidget* widget = Shards::JackpotEggShardsToFWidgetProvider().Get();
    ASSERT_NE(widget, nullptr);
    Engine::Transform* introPopup = screen->Transform()->Find("Intro/Popup");
    ASSERT_NE(introPopup, nullptr);
    EXPECT_EQ(widget->Transform()->Parent(), introPopup);
    EXPECT_FALSE(widget->GameObject()->ActiveSelf());
    ASSERT_EQ(widget->progressBars.size(), 1u);
    Shards::JackpotEggShardsProgressBar* bar = widget->progressBars[0].Get();
    ASSERT_TRUE(bar && bar->animatedProgressBar.Get() && bar->amountLabel.Get());

    widget->ShowIntro({});
    EXPECT_TRUE(widget->GameObject()->ActiveSelf());
    widget->SetProgressBars(3, 10);
    EXPECT_TRUE(bar->GameObject()->ActiveSelf());
    EXPECT_EQ(bar->amountLabel->Text(), "3/10");
    Engine::Object::DestroyImmediate(screen);
}

TEST_F(TowerOfFortuneTemplateTests, TheScreensDivavEvidiPanelBuildsItsFloorRowsUnderItsGrid) {
    namespace Mania = Events::TowerMania;
    Engine::GameObject* screen = Engine::Templates::Instantiate("UI/TowerOfFortune/EntryView");
    ASSERT_NE(screen, nullptr);
    auto* panel = screen->GetComponentInChildren<Mania::TowerManiaPopupView>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_rewardsContainer.Get(), nullptr);
    ASSERT_TRUE(panel->m_topMessage1.Get() && panel->m_topMessage2.Get() && panel->m_birdSprite.Get() &&
                panel->m_feathersContainer.Get() && panel->m_blackPearls.Get() && panel->m_rainbowFeatherBirds.Get());
    ASSERT_EQ(panel->m_featherSprites.size(), 2u);

    panel->SetVisibility(true);
    EXPECT_TRUE(panel->GameObject()->ActiveSelf());
    EXPECT_TRUE(panel->SetBirdTexture("DarEzid"));
    EXPECT_TRUE(panel->m_birdSprite->GameObject()->ActiveSelf());
    EXPECT_FALSE(panel->SetBirdTexture("NoSuchBird"));
    panel->HideFeathers();
    EXPECT_FALSE(panel->m_feathersContainer->ActiveSelf());
    panel->SetFeathers("token_rainbow");
    EXPECT_TRUE(panel->m_feathersContainer->ActiveSelf());
    EXPECT_EQ(panel->m_featherSprites[0]->SpriteName(), "token_rainbow");

    Engine::Transform* grid = panel->m_rewardsContainer->Transform();
    std::shared_ptr<Mania::ITowerManiaFloorRewardView> first = panel->AddFloorReward();
    std::shared_ptr<Mania::ITowerManiaFloorRewardView> second = panel->AddFloorReward();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(grid->ChildCount(), 2);
    auto* row = grid->GetChild(0)->GameObject()->GetComponent<Mania::TowerManiaFloorRewardView>();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->m_quantity.Get() && row->m_floor.Get() && row->m_claimed.Get() && row->m_checkmark.Get() &&
                row->guaranteedTag.Get() && row->m_blackPearlSprite.Get() && row->m_featherSprites.size() == 1u);
    first->SetFloor(": Floor 15");
    first->SetClaimed("(2/2)");
    first->SetClaimedVisibility(false);
    first->SetCheckMarkVisibility(true);
    first->SetGuaranteedTagActive(true);
    first->ShowBlackPearls();
    EXPECT_EQ(row->m_floor->Text(), ": Floor 15");
    EXPECT_FALSE(row->m_claimed->GameObject()->ActiveSelf());
    EXPECT_TRUE(row->m_checkmark->ActiveSelf() && row->guaranteedTag->ActiveSelf() &&
                row->m_blackPearlSprite->GameObject()->ActiveSelf());

    // Showing again starts from an empty grid.
    panel->ClearFloorRewards();
    EXPECT_EQ(grid->ChildCount(), 0);
    EXPECT_NE(panel->AddFloorReward(), nullptr);
    EXPECT_EQ(grid->ChildCount(), 1);
    panel->RepositionFloorRewards();
    Engine::Object::DestroyImmediate(screen);
}

}  // namespace
}  // namespace Brask::Tezra
