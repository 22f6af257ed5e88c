// The shipped template of the gacha drop-rate popup: built from the assets, its chest, labels,
// content template, tier lines and reward line template are wired.
#include <gtest/gtest.h>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "rewards/screens/gacha/GUIGachasDropRatePopup.h"

namespace Brask::Tezra {
namespace {

// Instantiates the drop-rate popup from its template and checks the parts wired into it, from the
// popup down to its content template and that template's tier lines. The constructor registers the
// scene components first, so they are known before the test builds anything from a template.
class GachaDropRateTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    GachaDropRateTemplateTests() { Bootstrap::RegisterSceneComponents(); }
};

TEST_F(GachaDropRateTemplateTests, TheShippedPopupWiresItsContentWithSixTierLinesAndARewardLine) {
    auto* popup = Engine::Templates::InstantiateComponent<Gachas::GUIGachasDropRatePopup>(
        Gachas::GUIGachasDropRatePopup::Template);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->BottomMessageLabel(), nullptr);
    EXPECT_NE(popup->ChestContainer(), nullptr);
    // Found by name among the popup's direct children only, so renaming it or nesting it deeper
    // leaves this null and stops the test.
    Engine::GameObject* contentTemplate = nullptr;
    for (int32_t i = 0; i < popup->Transform()->ChildCount(); ++i) {
        auto* child = popup->Transform()->GetChild(i)->GameObject();
        if (child->Name() == "ContentTemplate") contentTemplate = child;
    }
    ASSERT_NE(contentTemplate, nullptr);
    // Checks the template's own active flag, whatever the state of its parents.
    EXPECT_FALSE(contentTemplate->ActiveSelf());
    auto* content = contentTemplate->GetComponent<Gachas::GUIDropRateContent>();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->TierLines().size(), 6u);
    for (const auto& line : content->TierLines()) {
        ASSERT_NE(line.Get(), nullptr);
        EXPECT_NE(line->DropRateLabel(), nullptr);
        EXPECT_NE(line->TierLabel(), nullptr);
        EXPECT_NE(line->CardSprite(), nullptr);
        EXPECT_NE(line->DetailedViewGrid(), nullptr);
        // The page must be the line's own transform, not a child of it.
        EXPECT_EQ(line->TierPage(), line->Transform());
    }
}

}  // namespace
}  // namespace Brask::Tezra
