// The shipped template of the hat-shop equip announcement: the UI configuration maps the view to
// it, and it builds the view with its button.
#include <gtest/gtest.h>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "costumes/hat_shop/announcement/HatShopEquipAnnouncementPopup.h"
#include "engine/scene/GameObject.h"
#include "ui/core/UI.h"

namespace Brask::Tezra {
namespace {

class HatShopAnnouncementTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    HatShopAnnouncementTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
    }
};

TEST_F(HatShopAnnouncementTemplateTests, TheConfiguredTemplateBuildsTheViewWithItsButton) {
    auto* view = UI::UI::Create<HatShop::Announcement::Popup::HatShopEquipAnnouncementPopupView>();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->Button(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra
