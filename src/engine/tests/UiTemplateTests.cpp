#include "engine/content/Templates.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Panel.h"

using namespace UiTests;
using Engine::Widgets::Panel;
using Engine::Widgets::Widget;

namespace {

constexpr const char* kPopup = R"({
  "name": "Popup", "layer": 8,
  "components": [{"type": "Widgets.Panel",
                  "fields": {"m_depth": 5, "m_clipping": "SoftClip", "m_clipRange": [0, 0, 200, 100]}}],
  "children": [
    {"name": "Frame", "layer": 8,
     "components": [{"type": "Widgets.Widget", "fields": {"m_width": 200, "m_height": 100, "m_pivot": "TopLeft"}}]},
    {"name": "Badge", "layer": 8,
     "components": [{"type": "Widgets.Widget",
                     "fields": {"leftAnchor.target": "Frame", "rightAnchor.target": "Frame",
                                "bottomAnchor.target": "Frame", "topAnchor.target": "Frame",
                                "leftAnchor.absolute": 4, "rightAnchor.absolute": -4}},
                    {"type": "BoxCollider", "fields": {"m_size": [10, 10, 0]}}]}
  ]
})";

class UiTemplate : public UiTest {
protected:
    UiTemplate() { Engine::RegisterUiComponents(); }
};

TEST_F(UiTemplate, TemplatesBuildToolkitObjectsWithTheirFieldsAndCopiesKeepTheirAnchorsInside) {
    Engine::GameObject* popup = Engine::Templates::InstantiateText(kPopup, "Popup", root->Transform());
    Panel* panel = popup->GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Depth(), 5);
    EXPECT_EQ(panel->GetClipping(), Engine::Widgets::Clipping::SoftClip);
    Widget* badge = popup->Transform()->Find("Badge")->GetComponent<Widget>();
    ASSERT_TRUE(badge->IsAnchored());
    EXPECT_EQ(badge->Width(), 192);
    EXPECT_EQ(badge->Height(), 100);
    EXPECT_EQ(badge->GetPanel(), panel);

    Engine::GameObject* copy = Engine::Object::Instantiate(popup, root->Transform());
    Widget* copiedBadge = copy->Transform()->Find("Badge")->GetComponent<Widget>();
    EXPECT_EQ(copiedBadge->LeftAnchor().target.Get(), copy->Transform()->Find("Frame"));
    EXPECT_EQ(copiedBadge->GetPanel(), copy->GetComponent<Panel>());
    Engine::RegisterUiComponents();
}

}  // namespace
