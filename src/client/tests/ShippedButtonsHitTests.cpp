// Every button of a shipped template can be hit by a pointer, the way the engine hit-tests it: a
// widget button by a collider of some size on its own object (the widget toolkit delivers a press
// to the components of the object whose collider it hits), a canvas button by a raycast target
// graphic on it or under it, inside a canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/core/Button.h"

namespace Brask::Tezra {
namespace {

// Templates whose buttons are being laid out elsewhere at the moment: the in-run HUD.
const std::set<std::string> kLeftOut = {"UI/HUD"};

std::string PathOf(Engine::GameObject* object, Engine::GameObject* root) {
    std::string path = object->Name();
    for (Engine::Transform* at = object->Transform()->Parent(); at && object != root; at = at->Parent()) {
        path = at->GameObject()->Name() + "/" + path;
        if (at->GameObject() == root) break;
    }
    return path;
}

bool HasArea(Engine::Collider* collider) {
    if (auto* box = dynamic_cast<Engine::BoxCollider*>(collider)) return box->Size().x > 0 && box->Size().y > 0;
    if (auto* sphere = dynamic_cast<Engine::SphereCollider*>(collider)) return sphere->Radius() > 0;
    return collider != nullptr;
}

// The object templates of the shipped assets: JSON objects with a name and components or children.
std::vector<std::string> ShippedTemplates() {
    const std::filesystem::path root = Engine::Resources::Root();
    std::vector<std::string> templates;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_object() || !json.contains("name") || !(json.contains("components") || json.contains("children")))
            continue;
        std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
        relative.replace_extension();
        templates.push_back(relative.generic_string());
    }
    std::sort(templates.begin(), templates.end());
    return templates;
}

class ShippedButtonsHitTests : public ClientCommonsTests::FrameTest {
protected:
    ShippedButtonsHitTests() { Bootstrap::RegisterSceneComponents(); }
};

TEST_F(ShippedButtonsHitTests, EveryButtonOfAShippedTemplateCanBeHitByAPointer) {
    const std::vector<std::string> templates = ShippedTemplates();
    ASSERT_GT(templates.size(), 100u);
    size_t widgetButtons = 0;
    size_t canvasButtons = 0;
    std::vector<std::string> unhittable;
    std::vector<std::string> failed;
    for (const std::string& path : templates) {
        if (kLeftOut.count(path)) continue;
        Engine::GameObject* root = nullptr;
        try {
            root = Engine::Templates::Prototype(path);
        } catch (const std::exception&) {
            failed.push_back(path);
            continue;
        }
        if (!root) continue;
        for (auto* button : root->GetComponentsInChildren<UI::GUI::Button>(true)) {
            ++widgetButtons;
            Engine::GameObject* object = button->GameObject();
            bool hit = false;
            for (auto* collider : object->GetComponents<Engine::Collider>()) hit = hit || HasArea(collider);
            if (!hit) unhittable.push_back(path + ": " + PathOf(object, root) + " (no collider)");
        }
        for (auto* button : root->GetComponentsInChildren<Engine::UI::Button>(true)) {
            ++canvasButtons;
            Engine::GameObject* object = button->GameObject();
            bool target = false;
            for (auto* graphic : object->GetComponentsInChildren<Engine::UI::Graphic>(true))
                target = target || graphic->RaycastTarget();
            const bool inCanvas = object->GetComponentInParent<Engine::UI::Canvas>(true) != nullptr;
            if (!target || !inCanvas)
                unhittable.push_back(path + ": " + PathOf(object, root) +
                                     (inCanvas ? " (no raycast target)" : " (outside a canvas)"));
        }
    }
    EXPECT_GT(widgetButtons, 100u);
    EXPECT_GT(canvasButtons, 10u);
    for (const std::string& button : unhittable) ADD_FAILURE() << "cannot be hit: " << button;
    for (const std::string& path : failed) ADD_FAILURE() << "does not build: " << path;
}

}  // namespace
}  // namespace Brask::Tezra

namespace Brask::Tezra {
namespace {

// A full-screen popup without a container draws over the screens on a panel of its own: its
// buttons must outrank the screen's widgets below them (the screens sit on the UI root's panel,
// depth 0), or a press on the popup reaches the screen beneath, whose layer refuses it.
TEST_F(ShippedButtonsHitTests, APopupWithoutAContainerOutranksTheScreenBelowIt) {
    Engine::GameObject* uiRoot = Engine::GameObject::Create("UIRoot");
    uiRoot->AddComponent<Engine::Widgets::Panel>();
    Engine::GameObject* screenButton = Engine::GameObject::Create("ScreenButton");
    screenButton->Transform()->SetParent(uiRoot->Transform(), false);
    const int32_t screenDepth = screenButton->AddComponent<Engine::Widgets::Widget>()->RaycastDepth();
    for (const char* path :
         {"UI/Profile/GUIPlayerProfileSetupPopup", "UI/BracketTournament/GUIBracketTournamentSignUpEventPopup"}) {
        Engine::GameObject* popup = Engine::Templates::Instantiate(path, uiRoot->Transform());
        ASSERT_NE(popup, nullptr) << path;
        size_t buttons = 0;
        for (auto* button : popup->GetComponentsInChildren<UI::GUI::Button>(true)) {
            auto* widget = button->GetComponent<Engine::Widgets::Widget>();
            if (widget == nullptr) continue;
            ++buttons;
            EXPECT_GT(widget->RaycastDepth(), screenDepth) << path << ": " << PathOf(button->GameObject(), popup);
        }
        EXPECT_GT(buttons, 0u) << path;
    }
}

}  // namespace
}  // namespace Brask::Tezra
