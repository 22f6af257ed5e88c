// The out-of-energy popups, the returning-player gift and the slingshot upgrade overlay as the
// client ships them: their templates wire their fields, the overlay and the gift popup are mapped
// by type for the popup stack, the start-up actions are registered under their table entries, and
// the root scope hands the run-failed screens and the events an out-of-energy popup to open.
#include <gtest/gtest.h>

#include <memory>

#include "client/tests/CompositionRootFixture.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "game/ports/profile_screens/OutOfEnergyPopup.h"
#include "profile_screens/energy_popups/GUIOutOfEnergyPopup.h"
#include "profile_screens/energy_popups/OutOfEnergyPopupOpener.h"
#include "progression/return_gift/ReturnGiftPopupView.h"
#include "progression/return_gift/ReturnGiftStartupAction.h"
#include "progression/slingshot_upgrade/ActionClaimSlingshotUpgrades.h"
#include "progression/slingshot_upgrade/EvolutionSlingshotAnnouncement.h"
#include "progression/slingshot_upgrade/SlingshotUpgradeOverlayView.h"
#include "shell/startup/StartupController.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UI.h"

namespace {

namespace Tezra = Brask::Tezra;
using ClientTests::CompositionRootTests;

// Instantiates each template directly, without opening it on a popup stack, and checks that the
// references stored in it are filled. The scene components are registered first, before any
// template is loaded.
TEST_F(CompositionRootTests, TheShippedEnergyGiftAndOverlayTemplatesWireTheirFields) {
    Tezra::Bootstrap::RegisterSceneComponents();
    Tezra::UI::UI::Initialize();
    using Tezra::Profile::EnergyPopups::OutOfEnergyPopupOpener;
    // Both popup paths are taken from the opener's own constants, so the test follows along if one
    // of them changes.
    auto* plain = Engine::Templates::InstantiateComponent<Tezra::Profile::EnergyPopups::GUIOutOfEnergyPopup>(
        OutOfEnergyPopupOpener::PopupTemplate);
    auto* daily =
        Engine::Templates::InstantiateComponent<Tezra::Profile::EnergyPopups::GUIOutOfEnergyDailyChallengePopup>(
            OutOfEnergyPopupOpener::DailyChallengePopupTemplate);
    // The daily challenge popup derives from the plain one, so one loop can check the inherited
    // fields of both. A null pointer stays null through the cast, which lets the first assertion
    // in the loop catch a failed load of either.
    for (Tezra::Profile::EnergyPopups::GUIOutOfEnergyPopup* popup :
         {plain, static_cast<Tezra::Profile::EnergyPopups::GUIOutOfEnergyPopup*>(daily)}) {
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(popup->m_baseLayout.Get(), nullptr);
        EXPECT_NE(popup->m_buyButton.Get(), nullptr);
        EXPECT_NE(popup->m_countDownWidget.Get(), nullptr);
        EXPECT_NE(popup->m_costLabel.Get(), nullptr);
        EXPECT_NE(popup->m_freeForNowLabel.Get(), nullptr);
        EXPECT_NE(popup->m_heartsAmountLabel.Get(), nullptr);
        EXPECT_NE(popup->BackButton(), nullptr);
    }

    // Asks for the path by type where the energy popups used constants, so the type's mapping is
    // tested together with the template it leads to.
    const std::string giftPath =
        Tezra::UI::UI::TemplatePath(Tezra::UI::TypeRef::Of<Tezra::Progression::ReturnGift::ReturnGiftPopupView>());
    auto* gift = Engine::Templates::InstantiateComponent<Tezra::Progression::ReturnGift::ReturnGiftPopupView>(giftPath);
    ASSERT_NE(gift, nullptr);
    EXPECT_NE(gift->buttonClaim.Get(), nullptr);
    ASSERT_EQ(gift->layouts.size(), 6u);
    // The position decides the size: layouts[0] holds 1 item and layouts[5] holds 6. Reordering
    // the six layouts in the template would therefore fail here even if none were missing.
    for (size_t i = 0; i < gift->layouts.size(); ++i) {
        ASSERT_NE(gift->layouts[i].Get(), nullptr);
        EXPECT_EQ(gift->layouts[i]->ItemsCount(), static_cast<int32_t>(i + 1));
    }

    // Same route as for the gift popup: the overlay's path comes from its type.
    const std::string overlayPath =
        Tezra::UI::UI::TemplatePath(Tezra::UI::TypeRef::Of<Tezra::Progression::SlingshotUpgradeOverlayView>());
    auto* overlay =
        Engine::Templates::InstantiateComponent<Tezra::Progression::SlingshotUpgradeOverlayView>(overlayPath);
    ASSERT_NE(overlay, nullptr);
    EXPECT_NE(overlay->m_slingshotLevelupAnimator.Get(), nullptr);
}

// A plain TEST without the composition root fixture, so no root scope is built here. The actions
// are created with a null second argument, and both Create and ConditionPassed have to cope with
// that.
TEST(EnergyAndReturnGiftRegistry, TheStartupActionsAreBuiltUnderTheirTableIds) {
    auto registry = Tezra::StartScreen::StartupActionRegistry::BuiltIn();
    auto gift = registry->Create(Tezra::Progression::ReturnGift::StartupActions::ReturnGiftStartupAction::Id, nullptr);
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->ConditionPassed()) << "the gift runs in every flow";
    auto claim = registry->Create(Tezra::Progression::ActionClaimSlingshotUpgrades::Id, nullptr);
    ASSERT_NE(claim, nullptr);
    // A refused condition is the expected result, not an error: the action must still be found
    // under its id and built, and then decline to run.
    EXPECT_FALSE(claim->ConditionPassed()) << "no upgrades without the costume services";
    auto announcement = registry->Create(Tezra::Progression::ActionEvolutionSlingshotAnnouncement::Id, nullptr);
    ASSERT_NE(announcement, nullptr);
    EXPECT_FALSE(announcement->ConditionPassed());
}

TEST_F(CompositionRootTests, TheRootScopeOffersTheOutOfEnergyPopupOpener) {
    // The container is kept in a local so that the scope is still alive while the locator is
    // queried.
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto opener = ::ServiceLocator<Tezra::Profile::IOutOfEnergyPopupOpener>::Service();
    // The cast gives null for an empty slot as well as for a different implementation, so this one
    // check covers both.
    EXPECT_NE(std::dynamic_pointer_cast<Tezra::Profile::EnergyPopups::OutOfEnergyPopupOpener>(opener), nullptr);
}

}  // namespace
