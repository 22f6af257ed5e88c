// The feature path: entries, returns along the path, sub-features, exits (an empty path repaired),
// the sender picked at every send and the popups tracked by their exact type.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/tasks/Task.h"
#include "social/clans/tests/ClanTestSupport.h"
#include "social/progress/FeatureTracking.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Social {
namespace {

using FeatureTrackingTestsSent = std::pair<std::string, std::string>;

FeatureType FeatureTrackingTestsF(const char* value) { return FeatureType{value}; }

// Keeps the events in the order sent. Features reduces them to pairs of the feature left and the
// feature entered, skipping events of other names; a "?" in a pair means that the field was there
// without a value.
class FeatureTrackingTestsLogger final : public Analytics::IAnalyticsLogger {
public:
    void LogEvent(const std::string& name, const Analytics::AnalyticsFields& fields) override {
        events.emplace_back(name, fields);
    }
    void LogPostInstall(const std::string&) override {}
    std::vector<FeatureTrackingTestsSent> Features() const {
        std::vector<FeatureTrackingTestsSent> sent;
        for (const auto& [name, fields] : events)
            if (name == "feature_accessed")
                sent.emplace_back(fields.at("feature_source").value_or("?"), fields.at("feature_name").value_or("?"));
        return sent;
    }
    std::vector<std::pair<std::string, Analytics::AnalyticsFields>> events;
};

// Serves as both the session and the player state source. It also sets feature_name to "stale", so
// a sender that let the player state win over the tracked feature would show up in the pairs.
class FeatureTrackingTestsFields final : public Analytics::ISessionAnalytics, public Analytics::IPlayerStateAnalytics {
public:
    void SetSessionData(Analytics::AnalyticsFields& fields) override { fields.Add("session", "s1"); }
    int SessionCount() const override { return 1; }
    void SetPlayerState(Analytics::AnalyticsFields& fields) override {
        fields.Add("level", "7");
        fields.Add("feature_name", "stale");
    }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Creates events that already carry the session and player fields, the stale feature_name among
// them, so the tracked feature has to replace a value that is already present.
class FeatureTrackingTestsEvents final : public Analytics::IAnalyticsEventFactory {
public:
    explicit FeatureTrackingTestsEvents(std::shared_ptr<FeatureTrackingTestsFields> fields)
        : m_fields(std::move(fields)) {}
    std::shared_ptr<Analytics::AnalyticsEvent> CreateEvent(const std::string& name) override {
        auto event = std::make_shared<Analytics::AnalyticsEvent>(name, nullptr);
        m_fields->SetSessionData(event->DataCollection().Get());
        m_fields->SetPlayerState(event->DataCollection().Get());
        return event;
    }

private:
    std::shared_ptr<FeatureTrackingTestsFields> m_fields;
};

// Wires a real strategy and service to recording fakes. The members are initialised in the order
// they are declared, and strategy and service are built from earlier ones, so that order has to be
// kept.
class FeatureTrackingTest : public ::testing::Test {
protected:
    // The path as given, bottom first, reached by entering each feature after "Home".
    void StartFrom(const std::vector<const char*>& path) {
        // Starts at 1 because the strategy already holds "Home", which path[0] stands for. The
        // events of the setup are then dropped, so a test sees just its own.
        for (size_t i = 1; i < path.size(); ++i) service->FeatureAccessed(FeatureTrackingTestsF(path[i]));
        analytics->events.clear();
    }
    // Lists the path bottom first, so the current feature is the last name.
    std::vector<std::string> Stack() const {
        std::vector<std::string> stack;
        for (const auto& feature : strategy->Stack()) stack.push_back(feature.ToString());
        return stack;
    }

    std::shared_ptr<SocialTests::FakeDebugLogger> debug = std::make_shared<SocialTests::FakeDebugLogger>();
    std::shared_ptr<FeatureTrackingStrategy> strategy =
        std::make_shared<FeatureTrackingStrategy>(FeatureTrackingTestsF("Home"), debug);
    std::shared_ptr<FeatureTrackingTestsLogger> analytics = std::make_shared<FeatureTrackingTestsLogger>();
    std::shared_ptr<FeatureTrackingTestsFields> fields = std::make_shared<FeatureTrackingTestsFields>();
    std::shared_ptr<FakeConfigurationDataProvider<Analytics::AnalyticsConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<Analytics::AnalyticsConfiguration>>();
    std::shared_ptr<FeatureAccessTrackingService> service = std::make_shared<FeatureAccessTrackingService>(
        strategy, std::make_shared<FeatureTrackingAnalyticsFactory>(
                      analytics, fields, fields, configuration, std::make_shared<FeatureTrackingTestsEvents>(fields)));
};

TEST_F(FeatureTrackingTest, EntriesReturnsAndSubFeaturesSendTheFeatureLeftAndEntered) {
    service->FeatureAccessed(FeatureTrackingTestsF("Shop"));
    service->FeatureAccessed(FeatureTrackingTestsF("Shop"));
    EXPECT_EQ(analytics->Features(), (std::vector<FeatureTrackingTestsSent>{{"Home", "Shop"}}))
        << "entering it again sends nothing";

    // A sub-feature takes the place of the current feature instead of going on top of it: Shop
    // gives way to ShopDailyDeals and the path stays two long. Repeating it sends nothing.
    service->SubFeatureAccessed(FeatureTrackingTestsF("ShopDailyDeals"));
    service->SubFeatureAccessed(FeatureTrackingTestsF("ShopDailyDeals"));
    EXPECT_EQ(analytics->Features(),
              (std::vector<FeatureTrackingTestsSent>{{"Home", "Shop"}, {"Shop", "ShopDailyDeals"}}));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Home", "ShopDailyDeals"}));

    analytics->events.clear();
    // Saga goes on top, and so does Shop, which is no longer in the path after its replacement.
    // Entering Saga again finds it below Shop, so the path is cut back to it rather than growing
    // to five.
    service->FeatureAccessed(FeatureTrackingTestsF("Saga"));
    service->FeatureAccessed(FeatureTrackingTestsF("Shop"));
    service->FeatureAccessed(FeatureTrackingTestsF("Saga"));
    EXPECT_EQ(analytics->Features(),
              (std::vector<FeatureTrackingTestsSent>{{"ShopDailyDeals", "Saga"}, {"Saga", "Shop"}, {"Shop", "Saga"}}));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Home", "ShopDailyDeals", "Saga"})) << "back along the path";
}

// Leaving Home empties the path. Reading the current feature then logs the error and puts the
// previous feature back, so the event names Home on both sides.
TEST_F(FeatureTrackingTest, ExitingTheLastFeatureRepairsTheEmptyPathWithALoggedError) {
    service->FeatureExited();
    EXPECT_EQ(analytics->Features(), (std::vector<FeatureTrackingTestsSent>{{"Home", "Home"}}));
    EXPECT_EQ(debug->Lines(),
              (std::vector<std::string>{
                  "error Tried to check CurrentFeature, but the stack was empty! PreviousFeature was Home"}));
    EXPECT_EQ(Stack(), std::vector<std::string>{"Home"});
}

TEST_F(FeatureTrackingTest, TheSenderIsPickedAtEverySendAndTheFeaturesWinOverAStaleField) {
    service->FeatureAccessed(FeatureTrackingTestsF("Shop"));
    // Switched between two sends of the same service, so the second goes out under the other
    // setting. Two reads for two sends show that the setting is not kept from the first.
    configuration->value.UseSaferData = true;
    service->FeatureAccessed(FeatureTrackingTestsF("Saga"));
    EXPECT_EQ(configuration->reads, 2);
    ASSERT_EQ(analytics->events.size(), 2u);
    // Both settings have to deliver the session and player fields, whichever way the event is put
    // together.
    for (const auto& [name, sent] : analytics->events) {
        EXPECT_EQ(sent.at("session"), "s1");
        EXPECT_EQ(sent.at("level"), "7");
    }
    EXPECT_EQ(analytics->Features(), (std::vector<FeatureTrackingTestsSent>{{"Home", "Shop"}, {"Shop", "Saga"}}));
}

class FeatureTrackingTestsShop : public UI::GUIFullscreenPopup {};
// Differs from its base in type alone, to show that a popup is looked up by its exact type and not
// by what it derives from.
class FeatureTrackingTestsSpecialShop final : public FeatureTrackingTestsShop {};

TEST_F(FeatureTrackingTest, PopupsOfAMappedTypeAreEnteredAndExitedButNotTheirSubclasses) {
    // Starting from Saga makes the exit visible: closing the popup has to return there and not to
    // Home.
    StartFrom({"Home", "Saga"});
    auto events = std::make_shared<GameStates::EventManager>();
    FeatureAccessPopupTrackingService popups(
        std::make_shared<FeatureAccessPopupTrackingAnalytics>(
            service,
            FeatureAccessPopupMap{{std::type_index(typeid(FeatureTrackingTestsShop)), FeatureTrackingTestsF("Shop")}}),
        events);
    // The handlers have to be in place before the first event is sent, so the test relies on this
    // finishing at once.
    ASSERT_TRUE(popups.InitializeAsync().IsCompletedSuccessfully());
    Engine::EngineLoop loop;
    auto& shop = *Engine::GameObject::Create("shop")->AddComponent<FeatureTrackingTestsShop>();
    auto& special = *Engine::GameObject::Create("special")->AddComponent<FeatureTrackingTestsSpecialShop>();
    // The subclass goes first, while no events are recorded, so anything it caused would be seen
    // in the check for an empty list.
    events->Send(UI::PopupPushedEventArgs{&special});
    events->Send(UI::PopupPoppedEventArgs{&special});
    EXPECT_TRUE(analytics->Features().empty()) << "a subclass is not tracked";
    events->Send(UI::PopupPushedEventArgs{&shop});
    events->Send(UI::PopupPoppedEventArgs{&shop});
    EXPECT_EQ(analytics->Features(), (std::vector<FeatureTrackingTestsSent>{{"Saga", "Shop"}, {"Shop", "Saga"}}));

    // Once the handlers are removed, a further push of a mapped popup leaves the count at the two
    // events from before.
    popups.RemoveHandlers();
    events->Send(UI::PopupPushedEventArgs{&shop});
    EXPECT_EQ(analytics->Features().size(), 2u);
}

// Passes a null entry and two features for the same popup type. The null is skipped, and Shop,
// listed before Other, is the one sent. The popup calls go straight to the tracking object,
// without an event manager.
TEST_F(FeatureTrackingTest, APopupRegisteredByItsOwnerIsTrackedAndTheFirstFeatureOfATypeHolds) {
    auto tracking = FeatureAccessPopupTrackingAnalyticsFactory::Create(
        service, {FeatureAccessPopup::Of<FeatureTrackingTestsShop>(FeatureTrackingTestsF("Shop")), nullptr,
                  FeatureAccessPopup::Of<FeatureTrackingTestsShop>(FeatureTrackingTestsF("Other"))});
    Engine::EngineLoop loop;
    auto& shop = *Engine::GameObject::Create("shop")->AddComponent<FeatureTrackingTestsShop>();
    tracking->OnPopupPushed(UI::PopupPushedEventArgs{&shop});
    tracking->OnPopupPopped(UI::PopupPoppedEventArgs{&shop});
    EXPECT_EQ(analytics->Features(), (std::vector<FeatureTrackingTestsSent>{{"Home", "Shop"}, {"Shop", "Home"}}));
}

}  // namespace
}  // namespace Brask::Tezra::Social
