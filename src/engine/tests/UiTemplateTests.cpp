/*
 * Builds objects from JSON templates and checks that components, anchors and resources arrive as
 * the text names them. The UI component types have to be registered before a template is
 * instantiated, which the fixture's constructor does. One test follows a copied popup and its
 * anchors. The other points the resource root at a temporary folder, checks that two objects share
 * one atlas and one font, then feeds in bad atlas values and reads the exceptions.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"

using namespace UiTests;
using Engine::Widgets::Panel;
using Engine::Widgets::Widget;

namespace {

// Enum values are given by name and anchor targets by the name of a sibling object. Badge takes
// its size from Frame: 200 less 4 at either side is 192 wide, and with no vertical offsets it is
// 100 high.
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
    // Runs for each test, so registering the same types again has to work; the first test also
    // repeats it once objects exist.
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
    // The target must be the copy's own Frame. A reference left on the original would tie the
    // copied badge to the first popup.
    EXPECT_EQ(copiedBadge->LeftAnchor().target.Get(), copy->Transform()->Find("Frame"));
    EXPECT_EQ(copiedBadge->GetPanel(), copy->GetComponent<Panel>());
    Engine::RegisterUiComponents();
}

// A sprite's atlas and a label's font are named by the paths of their resources, each read once
// and shared; a path that names no resource is refused with the field.
TEST_F(UiTemplate, ASpritesAtlasAndALabelsFontComeFromTheResourcesTheyName) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tezra-ui-template-" + Runtime::Guid::NewGuid().ToString("N"));
    std::filesystem::create_directories(folder / "TemplateArt");
    std::ofstream(folder / "TemplateArt" / "Cards.json")
        << R"({"name": "Cards", "sprites": [{"name": "frame", "width": 140, "height": 190}]})";
    std::ofstream(folder / "TemplateArt" / "Digits.json") << R"({"name": "Digits", "size": 26})";
    const std::string previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(folder.string());
    // The atlas text goes into the JSON as it stands, so a path must bring its own quotes. That
    // also lets the test pass null or the bare number 3.
    auto card = [](const std::string& atlas) {
        return R"({"name": "Card", "layer": 8, "children": [
          {"name": "Frame", "layer": 8, "components": [{"type": "Widgets.Sprite",
            "fields": {"m_spriteName": "frame", "m_atlas": )" +
               atlas + R"(}}]},
          {"name": "Level", "layer": 8, "components": [{"type": "Widgets.Label",
            "fields": {"m_text": "2", "m_font": "TemplateArt/Digits"}}]}]})";
    };

    Engine::GameObject* first =
        Engine::Templates::InstantiateText(card(R"("TemplateArt/Cards")"), "Card", root->Transform());
    Engine::GameObject* second =
        Engine::Templates::InstantiateText(card(R"("TemplateArt/Cards")"), "Card", root->Transform());
    auto* frame = first->Transform()->Find("Frame")->GetComponent<Engine::Widgets::Sprite>();
    ASSERT_NE(frame->GetAtlas(), nullptr);
    EXPECT_EQ(frame->GetAtlas()->Name(), "Cards");
    ASSERT_NE(frame->GetAtlasSprite(), nullptr);
    EXPECT_EQ(frame->GetAtlasSprite()->height, 190);
    // Two separate instantiations end up with the same atlas pointer, and further down the same
    // font pointer.
    EXPECT_EQ(second->Transform()->Find("Frame")->GetComponent<Engine::Widgets::Sprite>()->GetAtlas(),
              frame->GetAtlas());
    auto* level = first->Transform()->Find("Level")->GetComponent<Engine::Widgets::Label>();
    ASSERT_NE(level->GetFont(), nullptr);
    EXPECT_EQ(level->GetFont()->Name(), "Digits");
    EXPECT_EQ(level->GetFont(), second->Transform()->Find("Level")->GetComponent<Engine::Widgets::Label>()->GetFont());
    // A null atlas is accepted and leaves the sprite without one, unlike the refused values below.
    EXPECT_EQ(Engine::Templates::InstantiateText(card("null"), "Card", root->Transform())
                  ->Transform()
                  ->Find("Frame")
                  ->GetComponent<Engine::Widgets::Sprite>()
                  ->GetAtlas(),
              nullptr);

    // The first value is a proper path that names no resource, the second has the wrong JSON type.
    // Both must raise a FormatException that names the field.
    for (const auto& [atlas, message] :
         {std::pair<std::string, std::string>{R"("TemplateArt/None")",
                                              "field 'm_atlas': there is no atlas resource at 'TemplateArt/None'."},
          {"3", "field 'm_atlas': expected the path of the atlas resource, found 3."}}) {
        try {
            Engine::Templates::InstantiateText(card(atlas), "Card", root->Transform());
            // ADD_FAILURE records the failure and carries on, so the second case and the restoring
            // of the root still run.
            ADD_FAILURE() << atlas << ": no error raised";
        } catch (const Runtime::FormatException& error) {
            // The expected text only has to occur within the message, so the exception may add
            // details around it.
            EXPECT_NE(error.Message().find(message), std::string::npos) << error.Message();
        }
    }
    // Restored after the last template is built, since the cards look up their art under the
    // temporary root.
    Engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(folder);
}

}  // namespace
