// The start screen's event button: what its countdown shows through play and the grace period and
// when it closes, how it dresses its icon, background and overlay, and what a click runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/content/event_button/EventButtonControllers.h"
#include "events/content/event_button/GUIEventButton.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Events::Content::Testing {
namespace {

namespace EventButtonTestsModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using EventButtonTestsModels::EventType;
using Runtime::TimeSpan;

// Drives real start-screen buttons in a test scene, frame by frame, against a clock the tests move
// by hand. Build assembles a button from child widgets, hands it its services and initialises it
// with a controller, and the tests then read the widgets to see what it shows. The fixture keeps
// pointers to the widgets of the latest button, and it replaces the global time service and
// localization for the length of a test.
class EventButtonTestsIcons final : public StartScreenPorts::IIconNameProvider {
public:
    std::string GetIconNameByEvent(const EventButtonTestsModels::Event& event) override {
        return Runtime::EnumToString(event.Type);
    }
    std::vector<std::string> GetAllIconNames() override { return {}; }
};

class EventButtonTestsAction final : public StartScreen::IEventButtonAction {
public:
    Runtime::Task<void> OnButtonClickedAsync(StartScreen::StartupActionContext* context) override {
        // Stores whether a context arrived, one entry per click, so the list shows both how often
        // the action ran and what it was given.
        contexts.push_back(context != nullptr);
        return Runtime::CompletedTask();
    }
    std::vector<bool> contexts;
};

class EventButtonTestsOverlay final : public UI::EventButtonControllerBase {
public:
    using EventButtonControllerBase::EventButtonControllerBase;
    // Fixed text in place of a bird fever controller, so the overlay can be tested without
    // registering a multiplier service.
    std::string OptionalOverlayingText() const override { return "x3"; }
};

class GUIEventButtonTest : public EngineTests::EngineTest {
protected:
    GUIEventButtonTest() {
        coordinator->PushLayer(layer);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(time);
        // Dictionary and language are global, so they are saved before being replaced and put back
        // in the destructor; otherwise later tests would see this small dictionary.
        m_savedDictionary = Engine::Widgets::Localization::GetDictionary();
        m_savedLanguage = Engine::Widgets::Localization::Language();
        Engine::Widgets::Localization::SetDictionary(
            {{"KEY", {"English"}}, {GUIEventButton::COMPLETED_TEXT_KEY, {"Completed"}}});
        Engine::Widgets::Localization::SetLanguage("English");
    }
    ~GUIEventButtonTest() override {
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        Engine::Widgets::Localization::SetDictionary(m_savedDictionary);
        Engine::Widgets::Localization::SetLanguage(m_savedLanguage);
    }

    // The event started an hour ago and ends in three hours, the last of them grace, so play ends
    // two hours from now.
    std::shared_ptr<const EventButtonTestsModels::Event> MakeEvent(EventType type) {
        auto event =
            Events::Testing::MakeEvent(time->now - TimeSpan::FromHours(1), time->now + TimeSpan::FromHours(3), type);
        event.GracePeriod = TimeSpan::FromHours(1);
        event.Data = "{}";
        return std::make_shared<const EventButtonTestsModels::Event>(std::move(event));
    }

    // Creates a complete button and points the fixture's widget members at its parts. A second
    // call overwrites those members, so a test with several buttons must copy the pointers it
    // still needs. Init comes last, once the widgets and services it works with are in place.
    GUIEventButton* Build(std::shared_ptr<UI::EventButtonControllerBase> controller,
                          EventIconSettingCollection icons = {}) {
        GUIEventButton* button = MakeWith<GUIEventButton>("EventButton");
        Engine::Transform* root = button->Transform();
        auto child = [&](const char* name) {
            Engine::GameObject* object = Make(name);
            object->Transform()->SetParent(root, false);
            return object;
        };
        countdown = child("Countdown")->AddComponent<Engine::Widgets::Label>();
        clickable = child("Button")->AddComponent<UI::GUI::Button>();
        icon = child("Icon")->AddComponent<Engine::Widgets::Sprite>();
        normal = child("Normal");
        purple = child("Purple");
        // Starts hidden while the normal background starts shown, so a purple background seen
        // later was switched on by the button itself.
        purple->SetActive(false);
        overlay = child("Overlay")->AddComponent<Engine::Widgets::Label>();
        // Named through the base class because the Configure of GUIEventButton hides the inherited
        // one. It passes the countdown label, and the second call passes the rest.
        button->GUITimedButton::Configure(countdown, nullptr, nullptr);
        button->Configure(clickable, icon, normal, purple, nullptr, overlay, std::move(icons));
        GUIEventButton::Services services;
        services.Coordinator = coordinator;
        services.Events = bus;
        button->SetServices(services);
        button->Init(layer, std::move(controller), action, std::make_shared<EventButtonTestsIcons>());
        return button;
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("StartScreen");
    std::shared_ptr<EventButtonTestsAction> action = std::make_shared<EventButtonTestsAction>();
    // This and the widget pointers below are null until the first Build and then refer to the
    // latest button.
    Engine::Widgets::Label* countdown = nullptr;
    UI::GUI::Button* clickable = nullptr;
    Engine::Widgets::Sprite* icon = nullptr;
    Engine::GameObject* normal = nullptr;
    Engine::GameObject* purple = nullptr;
    Engine::Widgets::Label* overlay = nullptr;

private:
    Engine::Widgets::Localization::Dictionary m_savedDictionary;
    std::string m_savedLanguage;
};

TEST_F(GUIEventButtonTest, ACurrencyButtonClosesAtTheEndOfPlayOthersShowTheCompletedTextUntilTheirEnd) {
    EventButtonControllerServices services;
    services.AllowCurrencyEvent = [] { return true; };
    // The three null arguments suffice for the kinds used here; the one service set lets the
    // currency event show.
    EventButtonControllerFactory factory(nullptr, nullptr, nullptr, services);
    GUIEventButton* currency = Build(factory.CreateController(MakeEvent(EventType::CurrencyEvent)));
    // Saved before the next Build points countdown at another button's label.
    Engine::Widgets::Label* currencyLabel = countdown;
    GUIEventButton* other = Build(factory.CreateController(MakeEvent(EventType::SuperStreakEvent)));
    Engine::Widgets::Label* otherLabel = countdown;
    // Its label is not needed: this button is here for the event it sends on the bus when it
    // closes.
    GUIEventButton* fever = Build(factory.CreateController(MakeEvent(EventType::HatchlingFever)));
    int multiplierUpdates = 0;
    bus->RegisterHandler<Hatchling::HatchlingScoreMultiplierUpdatedEvent>(
        [&multiplierUpdates](const Hatchling::HatchlingScoreMultiplierUpdatedEvent&) { ++multiplierUpdates; });

    // One frame lets the buttons update their countdowns; a changed clock has no visible effect
    // until a frame has run.
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(currencyLabel->Text(), UI::GUIHelper::GetDesignedStringForOffer(TimeSpan::FromHours(2)));
    EXPECT_EQ(otherLabel->Text(), UI::GUIHelper::GetDesignedStringForOffer(TimeSpan::FromHours(2)))
        << "both count to the end of play";

    // One second past the end of play, with 59 minutes and 59 seconds of grace left. The currency
    // button is over, while the others change to the completed text.
    time->now = time->now + TimeSpan::FromHours(2) + TimeSpan::FromSeconds(1);
    loop.RunFrames(1, kFrame);
    EXPECT_FALSE(currency->GameObject()->ActiveSelf()) << "the currency button closed with play";
    EXPECT_TRUE(other->GameObject()->ActiveSelf());
    EXPECT_EQ(otherLabel->Text(), "Completed");
    EXPECT_EQ(multiplierUpdates, 0) << "a closing currency button tells nobody";

    // Now three hours and one second after the start of the test, just past the end date of the
    // remaining two buttons.
    time->now = time->now + TimeSpan::FromHours(1);
    loop.RunFrames(1, kFrame);
    EXPECT_FALSE(other->GameObject()->ActiveSelf()) << "the other button closed at its end date";
    EXPECT_FALSE(fever->GameObject()->ActiveSelf());
    // All three buttons have closed by now, but the count is one, so neither the currency nor the
    // super streak button sent the update.
    EXPECT_EQ(multiplierUpdates, 1) << "the hatchling fever's end updates the score multiplier once";
}

TEST_F(GUIEventButtonTest, TheButtonWearsItsKindsBackgroundOverlayAndIconAndAClickRunsTheAction) {
    auto chest = std::make_shared<UI::EventButtonControllerBase>(MakeEvent(EventType::CostumeChestEvent));
    EventIconSettingCollection icons;
    EventIconSettings settings;
    // Must equal the enum name of the event's type, since that is the name the icon stub returns
    // for the lookup.
    settings.IconName = "CostumeChestEvent";
    settings.SpriteName = "chest_icon";
    settings.LocalPosition = {1.0f, 2.0f, 0.0f};
    settings.LocalScale = {2.0f, 2.0f, 1.0f};
    icons.Settings.push_back(settings);
    Build(chest, icons);
    EXPECT_FALSE(normal->ActiveSelf());
    EXPECT_TRUE(purple->ActiveSelf()) << "the costume chest has the purple background";
    EXPECT_FALSE(overlay->GameObject()->ActiveSelf()) << "no overlay text hides the label";
    EXPECT_EQ(icon->SpriteName(), "chest_icon");
    EXPECT_EQ(icon->Transform()->LocalPosition(), (Engine::Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(icon->Transform()->LocalScale(), (Engine::Vector3{2.0f, 2.0f, 1.0f}));

    clickable->PerformClick();
    loop.RunFrames(1, kFrame);
    // Comparing the whole list proves a single run as well as a context that was not null.
    EXPECT_EQ(action->contexts, std::vector<bool>{true}) << "a click runs the action with a new context";

    // The widget members now belong to this second button, so the checks below say nothing about
    // the chest.
    Build(std::make_shared<EventButtonTestsOverlay>(MakeEvent(EventType::BirdFever)));
    EXPECT_TRUE(normal->ActiveSelf()) << "other kinds keep their background";
    EXPECT_FALSE(purple->ActiveSelf());
    EXPECT_TRUE(overlay->GameObject()->ActiveSelf());
    EXPECT_EQ(overlay->Text(), "x3");
    EXPECT_EQ(icon->SpriteName(), "") << "without settings for its name the icon stays as authored";

    GUIEventButton* eventless = MakeWith<GUIEventButton>("Eventless");
    // Without a controller there is no event to show, and Init must switch the button off instead
    // of failing on the null pointer.
    eventless->Init(layer, nullptr, action, nullptr);
    EXPECT_FALSE(eventless->GameObject()->ActiveSelf());
}

TEST_F(GUIEventButtonTest, AnUnknownSpriteSettingIsRefusedByName) {
    EventIconSettingCollection icons;
    EventIconSettings settings;
    settings.IconName = "SuperStreakEvent";
    // The cast produces a value the initializer does not support, as a bad number in settings data
    // could.
    settings.SpriteSettingType = static_cast<EventIconSpriteSettingType>(3);
    icons.Settings.push_back(settings);
    EventIconInitializer initializer(std::make_shared<EventButtonTestsIcons>(),
                                     std::make_shared<EventIconSettingRepository>(icons, nullptr));
    auto* sprite = MakeWith<Engine::Widgets::Sprite>("Icon");
    // A try block is used instead of a throw assertion so that the parameter name carried by the
    // exception can be checked too. If nothing is thrown, FAIL ends the test with its message.
    try {
        initializer.InitializeIcon(*sprite, *MakeEvent(EventType::SuperStreakEvent));
        FAIL() << "value 3 was taken";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "SpriteSettingType");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::Content::Testing
