// Every button of a shipped template can be hit by a pointer, the way the engine hit-tests it: a
// widget button by a collider of some size on its own object (the widget toolkit delivers a press
// to the components of the object whose collider it hits), a canvas button by a raycast target
// graphic on it or under it, inside a canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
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
#include "ui/core/GUIFullscreenPopup.h"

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

namespace Brask::Tezra {
namespace {

// The rank the widget toolkit gives a collider's object when a press falls on it: its widget's
// raycast depth, else the lowest of the enabled widgets under it, else 0. The highest rank takes
// the press; on a tie the collider met first does, whichever popup or screen it belongs to.
int32_t HitRankOf(Engine::GameObject* object) {
    if (auto* widget = object->GetComponent<Engine::Widgets::Widget>()) return widget->RaycastDepth();
    int32_t rank = std::numeric_limits<int32_t>::max();
    for (auto* widget : object->GetComponentsInChildren<Engine::Widgets::Widget>())
        if (widget->Enabled()) rank = std::min(rank, widget->RaycastDepth());
    return rank == std::numeric_limits<int32_t>::max() ? 0 : rank;
}

bool Under(Engine::GameObject* object, Engine::GameObject* ancestor) {
    for (Engine::Transform* at = object->Transform(); at; at = at->Parent())
        if (at->GameObject() == ancestor) return true;
    return false;
}

// A popup assembled into a container at its opening draws on the container's panel, which the
// popup sets to its own render queue; any other full-screen popup is parented to the UI root as
// its template stands.
bool OpensInAContainer(const std::string& path) {
    std::ifstream in(std::filesystem::path(Engine::Resources::Root()) / (path + ".json"));
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("components")) return false;
    for (const nlohmann::json& component : json["components"]) {
        const nlohmann::json fields = component.value("fields", nlohmann::json::object());
        if (fields.is_object() && fields.contains("m_popupContainerTemplate") &&
            fields["m_popupContainerTemplate"].is_string() &&
            !fields["m_popupContainerTemplate"].get<std::string>().empty())
            return true;
    }
    return false;
}

// Every full-screen popup opens over the start screen or the map, whose buttons stay live
// beneath it on the UI root's panel (depth 0) at widget depths under 1000. A press on any button
// of a shipped popup has to reach that button: it outranks every widget of the screens beneath
// (so the popup draws on a panel of its own above the root's), and every collider of the popup
// itself that is not a button, such as a vignette or a background that blocks presses; and it
// lies on its popup's layer, the one the popup's camera and event system see.
TEST_F(ShippedButtonsHitTests, EveryButtonOfAShippedPopupTakesThePressOverTheScreenBeneath) {
    const int32_t screenRank = 999;
    size_t popups = 0;
    std::vector<std::string> lost;
    for (const std::string& path : ShippedTemplates()) {
        if (kLeftOut.count(path) || OpensInAContainer(path)) continue;
        Engine::GameObject* root = nullptr;
        try {
            root = Engine::Templates::Prototype(path);
        } catch (const std::exception&) {
            continue;  // the test above names it
        }
        if (!root || root->GetComponent<UI::GUIFullscreenPopup>() == nullptr) continue;
        ++popups;
        std::vector<Engine::GameObject*> blockers;
        for (auto* collider : root->GetComponentsInChildren<Engine::Collider>(true))
            if (collider->GameObject()->GetComponent<UI::GUI::Button>() == nullptr)
                blockers.push_back(collider->GameObject());
        for (auto* button : root->GetComponentsInChildren<UI::GUI::Button>(true)) {
            Engine::GameObject* object = button->GameObject();
            if (object->GetComponent<Engine::Collider>() == nullptr) continue;  // the test above names it
            // The event system hit-tests only the layers the popup's camera draws.
            if (object->Layer() != root->Layer())
                lost.push_back(path + ": " + PathOf(object, root) + " lies on layer " +
                               std::to_string(object->Layer()) + ", not on its popup's " +
                               std::to_string(root->Layer()));
            // A panel inside the popup is the popup's own layering: its code sets its depth.
            Engine::Widgets::Panel* panel = Engine::Widgets::Panel::Find(object->Transform());
            if (panel != nullptr && panel->GameObject() != root) continue;
            const int32_t rank = HitRankOf(object);
            if (rank <= screenRank) {
                lost.push_back(path + ": " + PathOf(object, root) + " ranks " + std::to_string(rank) +
                               ", not above the screen beneath");
                continue;
            }
            for (Engine::GameObject* blocker : blockers) {
                if (Under(object, blocker) || HitRankOf(blocker) < rank) continue;
                lost.push_back(path + ": " + PathOf(object, root) + " ranks " + std::to_string(rank) + ", not above " +
                               PathOf(blocker, root) + " at " + std::to_string(HitRankOf(blocker)));
            }
        }
    }
    EXPECT_GT(popups, 20u);
    for (const std::string& button : lost) ADD_FAILURE() << "loses its press: " << button;
}

}  // namespace
}  // namespace Brask::Tezra
