// The pet food shops from the game's container: the launcher the food bar finds, and the shipped
// popups with their rows.
#include <gtest/gtest.h>

#include "client/tests/CompositionRootFixture.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "pet/shop/FoodShopLauncher.h"
#include "pet/shop/FoodShopScreens.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UIOperation.h"
#include "store/billing/PaymentController.h"
#include "ui/testing/OperationFrames.h"

namespace {

using ClientTests::CompositionRootTests;
namespace Hatchling = Brask::Tezra::Hatchling;

TEST_F(CompositionRootTests, TheShippedFoodShopPopupsWireTheirGridsRowsAndArt) {
    Brask::Tezra::Bootstrap::RegisterSceneComponents();
    auto* food = Engine::Templates::InstantiateComponent<Hatchling::GUIFoodShopPopup>("UI/Pet/GUIFoodShopPopup");
    ASSERT_NE(food, nullptr);
    EXPECT_NE(food->m_grid.Get(), nullptr);
    EXPECT_NE(food->m_scrollView.Get(), nullptr);
    ASSERT_NE(food->m_shopItemPrefab.Get(), nullptr);
    EXPECT_EQ(food->m_shopItemPrefab->m_foodShopItemArtPrefabs.size(), 5u);
    EXPECT_NE(food->m_shopItemPrefab->m_buyButton.Get(), nullptr);
    EXPECT_NE(food->m_shopItemPrefab->m_productPriceLabel.Get(), nullptr);
    EXPECT_NE(food->m_buttonXXL.Get(), nullptr);
    auto* gems = Engine::Templates::InstantiateComponent<Hatchling::GUIHatchlingFoodGemShopPopup>(
        "UI/Pet/GUIHatchlingFoodGemShopPopup");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->m_shopArtPrefabs.size(), 5u);
    ASSERT_NE(gems->m_shopItemPrefab.Get(), nullptr);
    EXPECT_NE(gems->m_shopItemPrefab->m_productGemsLabel.Get(), nullptr);
    EXPECT_NE(gems->m_shopItemPrefab->m_artParent.Get(), nullptr);
}

// The headless client's billing does not start, so the food bar's opening ends without a shop;
// the container's shop services then show the gem food shop itself, as an open check would.
TEST_F(CompositionRootTests, TheFoodBarsOpeningEndsWithoutBillingAndTheBoundShopShowsItsRows) {
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto launcher = ServiceLocator<Hatchling::FoodShopLauncher>::Service();
    ASSERT_TRUE(launcher);
    EXPECT_EQ(launcher, container->Resolve<Hatchling::FoodShopLauncher>());

    auto gameData = container->Resolve<Brask::Tezra::Player::IGameDataProvider>();
    auto tweak = gameData ? gameData->TweakData() : nullptr;
    ASSERT_TRUE(tweak);
    tweak->AllowHatchlingFoodGemPurchase = true;
    tweak->HatchlingFoodConversions = {{10, 80}, {100, 800}};

    auto* bar = Engine::GameObject::Create("FoodBar")->AddComponent<Hatchling::GUIFoodBar>();
    // The bar is switched off while hidden; its press still runs the opening to its end.
    const std::shared_ptr<Brask::Tezra::UI::UIOperation> op = bar->OnFoodInfoPressed();
    ASSERT_TRUE(Brask::Tezra::UI::Testing::FramesUntilFinished(*op, 200, [this] { Frame(); }));
    EXPECT_FALSE(container->Resolve<Brask::Tezra::Payment::PaymentController>()->IsInitialized());
    Brask::Tezra::UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->Find<Hatchling::GUIHatchlingFoodGemShopPopup>(), nullptr);

    int exits = 0;
    ASSERT_TRUE(launcher->Shop()->ShowGemFoodShop);
    launcher->Shop()->ShowGemFoodShop({{10, 80}, {100, 800}, {260, 2000}}, [&exits] { ++exits; });
    auto* shown = stack->Find<Hatchling::GUIHatchlingFoodGemShopPopup>();
    ASSERT_NE(shown, nullptr);
    Frames(2);
    ASSERT_NE(shown->m_grid.Get(), nullptr);
    EXPECT_EQ(shown->m_grid->GameObject()->GetComponentsInChildren<Hatchling::GUIFoodShopGemItem>().size(), 3u);
    EXPECT_EQ(exits, 0);
}

}  // namespace
