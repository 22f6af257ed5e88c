// The jetpack run's screens from the game's container: the end-of-run screens the run's controller
// finds, and the shipped HUD, popup and cloud-wipe templates with the parts they wire.
#include <gtest/gtest.h>

#include "client/tests/CompositionRootFixture.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "pet/jetpack/JetpackRunEndScreenViews.h"
#include "pet/jetpack/JetpackRunEndScreens.h"
#include "pet/jetpack/JetpackRunHUDs.h"

namespace {

using ClientTests::CompositionRootTests;
namespace Jetpack = Brask::Tezra::Pet::Jetpack;

// Builds the root scope, checks which end-of-run screens it has put in the service locator, then
// instantiates each shipped template and checks the references its view holds. A reference the
// template leaves unwired reads as null, so a renamed or removed part fails here rather than in a
// run. Each view is asserted before its members are read, while the members themselves are only
// expected, so one run can report several missing parts.
TEST_F(CompositionRootTests, TheJetpackRunFindsTheGamesEndOfRunScreensAndItsShippedViews) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // The cast gives null both for an empty slot and for some other implementation, so this one
    // check covers both.
    EXPECT_NE(std::dynamic_pointer_cast<Jetpack::JetpackRunEndOfRunScreens>(
                  ::ServiceLocator<Jetpack::IJetpackRunEndOfRunScreens>::Service()),
              nullptr);

    // Done before the first template is instantiated, since the views are components that the
    // templates bring with them.
    Brask::Tezra::Bootstrap::RegisterSceneComponents();
    auto* standard = Engine::Templates::InstantiateComponent<Jetpack::GUIJetpackRunStandardHUD>(
        Jetpack::GUIJetpackRunStandardHUD::TemplatePath);
    ASSERT_NE(standard, nullptr);
    EXPECT_NE(standard->m_labelLaunchTimer.Get(), nullptr);
    EXPECT_NE(standard->m_pauseButtonController.Get(), nullptr);
    EXPECT_NE(standard->m_pauseButtonController->m_pauseButton.Get(), nullptr);
    EXPECT_NE(standard->m_pauseButtonAnchor.Get(), nullptr);
    EXPECT_NE(standard->m_newRecordDistanceEffectPrefab.Get(), nullptr);
    EXPECT_NE(standard->m_pickupTrailEffectPrefab.Get(), nullptr);
    EXPECT_NE(standard->m_labelScoreCounter.Get(), nullptr);
    EXPECT_NE(standard->m_countDownLabel.Get(), nullptr);
    EXPECT_NE(standard->m_timesUpLabel.Get(), nullptr);
    // The tutorial HUD comes from a template of its own, so the standard HUD's checks say nothing
    // about it.
    auto* tutorial = Engine::Templates::InstantiateComponent<Jetpack::GUIJetpackRunFtueHUD>(
        Jetpack::GUIJetpackRunFtueHUD::TemplatePath);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_NE(tutorial->m_progressMarker.Get(), nullptr);

    auto* respawn = Engine::Templates::InstantiateComponent<Jetpack::GUIJetpackRunRespawnPopup>(
        Jetpack::GUIJetpackRunRespawnPopup::TemplatePath);
    ASSERT_NE(respawn, nullptr);
    EXPECT_NE(respawn->m_priceLabel.Get(), nullptr) << "the shop's price label";
    EXPECT_NE(respawn->m_buttonRespawn.Get(), nullptr);
    EXPECT_NE(respawn->collect.Get(), nullptr);
    auto* reward = Engine::Templates::InstantiateComponent<Jetpack::GUIJetpackRunRewardScreen>(
        Jetpack::GUIJetpackRunRewardScreen::TemplatePath);
    ASSERT_NE(reward, nullptr);
    EXPECT_NE(reward->m_appleGraphicsPlural.Get(), nullptr);
    // The path comes from the end-of-run screens class, not from the view as with the templates
    // above, so the check follows the constant kept there.
    auto* clouds = Engine::Templates::InstantiateComponent<Jetpack::GUIJetpackRunResetTransition>(
        Jetpack::JetpackRunEndOfRunScreens::ResetTransitionTemplatePath);
    ASSERT_NE(clouds, nullptr);
    EXPECT_NE(clouds->m_animator.Get(), nullptr);
}

}  // namespace
