// The tower's shipped popup and card templates: the UI configuration maps each component to its
// template, and each builds with the client's own components (the real price label among them).
#include <gtest/gtest.h>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopupViews.h"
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

}  // namespace
}  // namespace Brask::Tezra
