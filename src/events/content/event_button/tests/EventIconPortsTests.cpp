// The home events panel's icons through the content's initializer: the panel's icon settings,
// read from a template, dress the icon of each button it makes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/content/event_button/EventIconPorts.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "runtime/Enum.h"
#include "social/home/EventsPanel.h"
#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Events::Content::Testing {
namespace {

namespace EventIconPortsTestsModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using EventIconPortsTestsModels::EventType;

// Checks that icon settings loaded from a template reach the buttons an events panel creates. The
// name provider turns an event's type into its enum name, the content's icon initializer looks
// that name up in the panel's settings, and a match replaces the authored sprite, position and
// scale. Each case gets a new panel and button, so no icon carries over changes from the one
// before. Events without a matching entry, a panel without settings and a settings source of
// another kind must all leave the icon as authored.
class EventIconPortsNames final : public StartScreenPorts::IIconNameProvider {
public:
    std::string GetIconNameByEvent(const EventIconPortsTestsModels::Event& event) override {
        return Runtime::EnumToString(event.Type);
    }
    std::vector<std::string> GetAllIconNames() override { return {}; }
};

// A settings source that is not the content's own.
class EventIconPortsTestsForeignSettings final : public Social::EventPorts::EventIconSettingsSource {};

// One entry, keyed by the enum name of the hatchling fever event. Its values differ from the
// authored icon in sprite, x, y and scale, so a field that was not applied shows up.
constexpr const char* kEventIconPortsTestsSettings =
    R"({"name": "Icons", "components": [{"type": "EventIconSettingCollection",
  "fields": {"Settings": [{"IconName": "HatchlingFever", "SpriteName": "fever", "SpriteSettingType": "None",
                           "LocalPosition": {"x": 1, "y": 2, "z": 0}, "LocalScale": {"x": 2, "y": 2, "z": 1}}]}}]})";

class EventIconPortsTest : public EngineTests::EngineTest {
protected:
    // A panel whose button template has an icon authored as "authored" at the origin.
    Social::Home::EventsPanelWidget* MakePanel(Social::EventPorts::EventIconSettingsSource* settings) {
        auto* panel = MakeWith<Social::Home::EventsPanelWidget>("Panel");
        auto* prefab = MakeWith<Social::Home::EventButton>("ButtonTemplate");
        Engine::GameObject* icon = Make("Icon");
        icon->Transform()->SetParent(prefab->Transform(), false);
        prefab->eventIcon = icon->AddComponent<Engine::Widgets::Sprite>();
        // A name that differs from the "fever" of the settings, so an untouched icon can be told
        // from a dressed one.
        prefab->eventIcon->SetSpriteName("authored");
        prefab->GameObject()->SetActive(false);
        panel->eventButtonPrefab = prefab;
        panel->buttonsContainer = Make("Buttons")->Transform();
        panel->iconSettingCollection = settings;
        // The link under test: the panel gets the content's own initializer factory, and reaches
        // the settings through the general source type.
        panel->IconInitializers = std::make_shared<EventIconInitializerPortFactory>();
        return panel;
    }

    // Makes the button through the panel itself, with an event that is running now. The result is
    // null if the panel made a button of another class, so the caller asserts on it before use.
    Social::Home::EventButton* MakeButton(Social::Home::EventsPanelWidget& panel, EventType type) {
        auto event = std::make_shared<EventIconPortsTestsModels::Event>(Events::Testing::MakeEvent(
            time->now - Runtime::TimeSpan::FromHours(1), time->now + Runtime::TimeSpan::FromHours(3), type));
        Social::Home::EventAccessViewContext context;
        context.EventButtonController = std::make_shared<UI::EventButtonControllerBase>(std::move(event));
        context.IconNameProvider = std::make_shared<EventIconPortsNames>();
        context.ServerTime = time;
        std::shared_ptr<Social::Home::IEventButton> made = panel.CreateEventButton(context);
        return dynamic_cast<Social::Home::EventButton*>(made.get());
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
};

TEST_F(EventIconPortsTest, ThePanelsIconSettingsDressTheIconsOfTheEventsTheyName) {
    // Has to come before the template is instantiated, since the template names its component by a
    // type string that must be known by then.
    RegisterEventIconSceneComponents();
    Engine::GameObject* icons = Engine::Templates::InstantiateText(kEventIconPortsTestsSettings, "icon settings");
    ASSERT_NE(icons, nullptr);
    auto* settings = icons->GetComponent<EventIconSettingCollectionComponent>();
    ASSERT_NE(settings, nullptr);
    // Confirms that the JSON was read into the collection; with an empty list the undressed cases
    // would pass for the wrong reason.
    ASSERT_EQ(settings->Collection.Settings.size(), 1u);
    // Fits the panel's settings field by its base type but carries no collection, so the
    // initializer has to tell it from the content's own component and not assume the type.
    EventIconPortsTestsForeignSettings* foreign = MakeWith<EventIconPortsTestsForeignSettings>("Foreign");

    struct Case {
        const char* name;
        Social::EventPorts::EventIconSettingsSource* settings;
        EventType type;
        bool dressed;
    };
    const Case cases[] = {
        {"named event", settings, EventType::HatchlingFever, true},
        {"event without settings", settings, EventType::CostumeChestEvent, false},
        {"panel without settings", nullptr, EventType::HatchlingFever, false},
        {"settings of another kind", foreign, EventType::HatchlingFever, false},
    };
    // The expected values follow from the row: dressed gives "fever" at (1, 2) with x scale 2,
    // undressed gives "authored" at (0, 0) with x scale 1.
    for (const Case& c : cases) {
        Social::Home::EventButton* button = MakeButton(*MakePanel(c.settings), c.type);
        ASSERT_NE(button, nullptr) << c.name;
        Engine::Widgets::Sprite* icon = button->eventIcon.Get();
        ASSERT_NE(icon, nullptr) << c.name;
        EXPECT_EQ(icon->SpriteName(), c.dressed ? "fever" : "authored") << c.name;
        const Engine::Vector3 position = icon->Transform()->LocalPosition();
        const Engine::Vector3 scale = icon->Transform()->LocalScale();
        EXPECT_EQ(position.x, c.dressed ? 1.0f : 0.0f) << c.name;
        EXPECT_EQ(position.y, c.dressed ? 2.0f : 0.0f) << c.name;
        EXPECT_EQ(scale.x, c.dressed ? 2.0f : 1.0f) << c.name;
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::Content::Testing
