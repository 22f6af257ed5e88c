// The shipped hat-coin shop templates: the shop's view and a product's view are made with every
// widget wired, the shop lays its pages out and shows its empty text, and a product shows the
// layout of its availability under a page.
#include <gtest/gtest.h>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "costumes/costume_chest/shop/CostumeChestShopProducts.h"
#include "costumes/costume_chest/shop/CostumeChestShopView.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/Button.h"

namespace Brask::Tezra {
namespace {

using Shop::ShopProductAvailability;

class CostumeChestShopTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    CostumeChestShopTemplateTests() { Bootstrap::RegisterSceneComponents(); }
};

TEST_F(CostumeChestShopTemplateTests, TheShopAndItsProductsAreMadeWiredFromTheirTemplates) {
    Engine::GameObject* parent = Engine::GameObject::Create("ShopParent");
    auto* shop = Engine::Templates::InstantiateComponent<CostumeChest::CostumeChestShopView>(
        CostumeChest::CostumeChestShopView::TemplatePath, parent->Transform());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->m_infoButton);
    EXPECT_TRUE(shop->m_timerLabel);
    EXPECT_TRUE(shop->m_pagesCentering);
    ASSERT_TRUE(shop->m_shopIsEmptyText);
    EXPECT_FALSE(shop->m_shopIsEmptyText->ActiveSelf());
    shop->ShowShopIsEmptyText(true);
    EXPECT_TRUE(shop->m_shopIsEmptyText->ActiveSelf());
    shop->SetTimerText("Daily-Quests-Popup-Time-Left 1:05");
    EXPECT_EQ(shop->m_timerLabel->Text(), "Daily-Quests-Popup-Time-Left 1:05");

    auto* product = Engine::Templates::InstantiateComponent<CostumeChest::CostumeChestShopProductView>(
        CostumeChest::CostumeChestShopProductView::TemplatePath);
    ASSERT_NE(product, nullptr);
    ASSERT_TRUE(product->m_availableLayout && product->m_outOfStockLayout && product->m_priceLabel);
    product->SetPrice(250);
    EXPECT_EQ(product->m_priceLabel->Text(), "250");

    Engine::Transform* page = shop->CreatePage();
    product->SetAvailability(ShopProductAvailability::Available);
    product->SetParent(page);
    EXPECT_EQ(product->Transform()->Parent(), page);
    EXPECT_TRUE(product->GameObject()->ActiveInHierarchy());
    EXPECT_TRUE(product->m_availableLayout->ActiveSelf());
    EXPECT_FALSE(product->m_outOfStockLayout->ActiveSelf());
    shop->RepositionPages();

    // Clearing the pages keeps the product, inactive, for the next layout.
    Engine::Ref<CostumeChest::CostumeChestShopProductView> kept(product);
    shop->ClearPages();
    Frame();
    ASSERT_TRUE(kept);
    EXPECT_FALSE(product->GameObject()->ActiveSelf());

    product->SetAvailability(ShopProductAvailability::Hidden);
    product->SetParent(shop->CreatePage());
    EXPECT_FALSE(product->GameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Brask::Tezra
