// The shipped template of the gem shop screen: built from the assets, its layout, strip, tabs and
// its three frames are wired, and the full-screen frame carries the back button.
#include <gtest/gtest.h>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "store/shop/GUIShopScreen.h"
#include "store/shop/ShopBundleHandler.h"
#include "store/shop/ShopItemLayout.h"

namespace Brask::Tezra {
namespace {

class GemShopTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    GemShopTemplateTests() { Bootstrap::RegisterSceneComponents(); }
};

TEST_F(GemShopTemplateTests, TheShippedScreenWiresItsLayoutStripTabsAndFrames) {
    auto* shop = Engine::Templates::InstantiateComponent<Shop::GUIShopScreen>(Shop::GUIShopScreen::TemplatePath);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->m_layouts.size(), 1u);
    ASSERT_NE(shop->m_layouts[0].Get(), nullptr);
    EXPECT_NE(shop->m_layouts[0]->ScrollViewParent.Get(), nullptr);
    EXPECT_NE(shop->m_bundleHandler.Get(), nullptr);
    EXPECT_NE(shop->m_purchaseConfirmation.Get(), nullptr);
    EXPECT_NE(shop->m_noShopItemsLabel.Get(), nullptr);
    EXPECT_NE(shop->m_shopTab.Get(), nullptr);
    EXPECT_NE(shop->m_loyaltyTab.Get(), nullptr);
    EXPECT_NE(shop->m_loyaltyTabContent.Get(), nullptr);
    ASSERT_NE(shop->m_fullscreenWithTabsVariant.Get(), nullptr);
    EXPECT_NE(shop->m_fullscreenWithTabsVariant->BackButton(), nullptr);
    EXPECT_NE(shop->m_popupWithTabsVariant.Get(), nullptr);
    EXPECT_NE(shop->m_popupWithoutTabsVariant.Get(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra
