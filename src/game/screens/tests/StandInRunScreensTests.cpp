#include <gtest/gtest.h>

#include "game/deck/DeckSceneComponents.h"
#include "game/deck/tests/HandTestSupport.h"
#include "game/screens/StandInRunScreens.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class StandInRunHudTest : public HandTest {
protected:
    // The slots' buttons click through the application's coordinator.
    StandInRunHudTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        Gameplay::RegisterDeckSceneComponents();  // the shipped card template's components
    }
    ~StandInRunHudTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
};

TEST_F(StandInRunHudTest, TheHudsHandDealsOnceTheRunIsSetUpAndTheRightmostBirdReachesTheSlingshot) {
    Slingshot* slingshot = MakeSlingshot();
    Deal({"DarEzid", "PinkBird", "ZoruDevu", "VudariZizu"});
    StandInRunScreens screens;
    std::shared_ptr<IRunHud> hud = screens.CreateHud();
    Hand* hand = hud->GetHand();
    ASSERT_NE(hand, nullptr);

    // The hand sits on the HUD's card panel with three slots drawing from 3020 down in steps of 5.
    auto* panel = hand->Transform()->Parent()->GameObject()->GetComponent<CardPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Hand(), hand);
    EXPECT_EQ(panel->Transform()->Parent()->GameObject(), hud->HudObject());
    ASSERT_EQ(hand->Slots().size(), 3u);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(hand->Slots()[static_cast<size_t>(i)]->RenderQueue(), 3020 - 5 * i);

    Frames(5);
    EXPECT_EQ(hand->NumberOfCardsInHand(), 0);  // idle until the run is set up
    StartRun();
    Frames(1);
    EXPECT_EQ(hand->NumberOfCardsInHand(), 1);
    Frames(40);
    ASSERT_TRUE(hand->IsHandFull());
    Frames(20);  // the rightmost card is selected a moment after the hand fills

    // The views come from the shipped card template, each carrying its bird.
    CardVisual* rightmost = View(*hand, 0);
    ASSERT_NE(rightmost, nullptr);
    EXPECT_TRUE(rightmost->IsSelected);
    EXPECT_EQ(hand->GetSelectedCard(), rightmost->Card);
    ASSERT_NE(rightmost->Shootable.Get(), nullptr);
    EXPECT_EQ(slingshot->AttachedShootable(), rightmost->Shootable.Get());
    for (int32_t i = 1; i < 3; ++i) {
        ASSERT_NE(View(*hand, i), nullptr);
        EXPECT_FALSE(View(*hand, i)->IsSelected);
        EXPECT_NE(View(*hand, i)->Shootable.Get(), nullptr);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
