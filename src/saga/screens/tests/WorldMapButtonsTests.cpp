// The start screen's map button (layout with the map view on and off, the pickup preview, the
// launch and the announcement's OK) and the map's back-to-start button.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/core/AnalyticsLifecycle.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "game/orchestration/events/EventManager.h"
#include "game/tests/HudFakes.h"
#include "player/config/TweakDataConfiguration.h"
#include "saga/map/WorldMapLauncher.h"
#include "saga/catalogue/SagaProgression.h"
#include "saga/screens/WorldMapButtons.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga {
namespace {

using Levels::LevelPickupType;

// Answers the button's questions from plain fields that a test can change at any time. The queries
// for level type, level number and pickup raise a shared counter, so a test can prove that a
// layout never looked at the level; the other getters are not counted.
class MapInfo final : public ISagaMapInfoProvider {
public:
    bool HideSagaMap() override { return hidden; }
    Level::LevelType LastUnlockedLevelType() override {
        ++levelQueries;
        return type;
    }
    int32_t LastUnlockedLevelNumber() override {
        ++levelQueries;
        return lastUnlocked;
    }
    int32_t LastPlayableLevel() override { return lastPlayable; }
    bool IsAtEndOfWorldMap() override { return atEnd; }
    void RefreshLevelInfo() override { ++refreshes; }
    std::optional<NextPickup> TryGetNextPickup() override {
        ++levelQueries;
        return pickup;
    }
    BossType GetNextLevelBossType() override { return BossType::None; }

    bool hidden = false;
    bool atEnd = false;
    // The enum's numeric value doubles as the index of the pod expected to show, so it must stay
    // within the five pods the fixture builds.
    Level::LevelType type = Level::LevelType::BossLevel;
    // A pickup on this same level gets the Placement1 text; one further on gets Placement2 with
    // its level number.
    int32_t lastUnlocked = 12;
    // The pickup preview stops here: one on level 41 is beyond the last playable level and stays
    // hidden.
    int32_t lastPlayable = 40;
    std::optional<NextPickup> pickup;
    int levelQueries = 0;
    int refreshes = 0;
};

// Keeps each operation without finishing it, so a test can see that the button leaves the
// finishing to the launcher.
class WorldMapButtonsTestsLauncher final : public IWorldMapLauncher {
public:
    void Launch(std::shared_ptr<UI::AsyncOperation> operation) override { launched.push_back(operation); }
    // Goes through the other overload with a fresh operation, so a launch by either route adds one
    // entry.
    void Launch() override { Launch(std::make_shared<UI::AsyncOperation>()); }
    std::vector<std::shared_ptr<UI::AsyncOperation>> launched;
};

class Performance final : public Analytics::IPerformanceMonitor {
public:
    void StartMeasure(const std::string& name) override { measures.push_back(name); }
    void StartIODiagnostics() override {}
    std::vector<std::string> measures;
};

// Builds a fully wired start screen button for each test but leaves Init to the test, which can
// first change the map info, the tweaks or the services.
class WorldMapButtonTest : public EngineTests::EngineTest {
protected:
    // The member initialisers have already run when this body starts, so the fakes copied into the
    // services are not null. The coordinator goes into the global locator before the button is
    // made.
    WorldMapButtonTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(std::make_shared<UI::UICoordinator>());
        button = MakeWith<GUIWorldMapButton>("WorldMapButton");
        auto child = [this](const std::string& name) {
            Engine::GameObject* object = Make(name);
            object->Transform()->SetParent(button->Transform(), false);
            return object;
        };
        button->m_worldMapButton = child("Button")->AddComponent<UI::GUI::Button>();
        button->m_sagaMapContainer = child("MapOn");
        button->m_sagaMapKilledContainer = child("MapOff");
        // Pods are looked up by level type, so their order in this list matters.
        for (int i = 0; i < 5; ++i) button->m_levelPods.emplace_back(child("Pod" + std::to_string(i)));
        button->m_levelLabel = child("Level")->AddComponent<Engine::Widgets::Label>();
        button->m_comingSoonObject = child("ComingSoon");
        button->m_pickupContainer = child("Pickup");
        button->m_pickupIconKey = child("Key");
        button->m_pickupIconChest = child("Chest");
        button->m_pickupText = child("PickupText")->AddComponent<Engine::Widgets::Label>();
        button->m_normalButton = child("Normal");
        button->m_labelButton = child("Labelled");
        button->m_activeToggle.emplace_back(child("Toggled"));
        services.TweakData = tweak;
        // The texts expected below are the localization key, followed by a bar and the argument
        // where there is one, as in Reward-Level-Placement2|15.
        services.Localization = std::make_shared<Run::Testing::KeyLocalization>();
        services.Events = events;
        services.Performance = performance;
        button->SetServices(services);
    }

    // The locator is global and would otherwise carry this test's coordinator into the next one.
    ~WorldMapButtonTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    void Init() { button->Init(layer, launcher, info); }
    static bool Active(const Engine::Ref<Engine::GameObject>& object) { return object->ActiveSelf(); }
    // Sets just the level and the type; the rest of the pickup keeps its defaults.
    static NextPickup Pickup(int32_t level, LevelPickupType type) {
        NextPickup next;
        next.LevelNumber = level;
        next.Pickup.Type = type;
        return next;
    }

    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Performance> performance = std::make_shared<Performance>();
    std::shared_ptr<MapInfo> info = std::make_shared<MapInfo>();
    std::shared_ptr<WorldMapButtonsTestsLauncher> launcher = std::make_shared<WorldMapButtonsTestsLauncher>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("StartScreen");
    WorldMapButtonServices services;
    GUIWorldMapButton* button = nullptr;
};

// The map info starts with hidden set to false, so this runs the map view's layout without further
// set-up.
TEST_F(WorldMapButtonTest, WithTheMapViewOnOnlyTheMapContainerShowsAndNoLevelIsLookedAt) {
    tweak->ShowLabelsOnStartScreenButtons = true;
    Init();
    EXPECT_TRUE(Active(button->m_sagaMapContainer));
    EXPECT_FALSE(Active(button->m_sagaMapKilledContainer));
    EXPECT_TRUE(Active(button->m_activeToggle[0]));
    // Neither the counted queries nor the refresh may run here: level details belong to the hidden
    // map's layout alone.
    EXPECT_EQ(info->levelQueries, 0);
    EXPECT_EQ(info->refreshes, 0);
    EXPECT_TRUE(Active(button->m_labelButton));
    EXPECT_FALSE(Active(button->m_normalButton));
}

TEST_F(WorldMapButtonTest, AtTheEndOfAHiddenMapTheButtonSaysComingSoonWithNoPodOrPickup) {
    info->hidden = true;
    info->atEnd = true;
    // A pickup is on offer on purpose: its container must stay off because the map has ended, not
    // because there was nothing to show.
    info->pickup = Pickup(12, LevelPickupType::Token);
    // Old text, so that the empty label checked below proves that the layout cleared it.
    button->m_levelLabel->SetText("7");
    Init();
    EXPECT_EQ(info->refreshes, 1) << "the hidden map's level information is refreshed first";
    EXPECT_FALSE(Active(button->m_sagaMapContainer));
    EXPECT_TRUE(Active(button->m_sagaMapKilledContainer));
    EXPECT_FALSE(Active(button->m_activeToggle[0]));
    EXPECT_EQ(button->m_levelLabel->Text(), "");
    EXPECT_TRUE(Active(button->m_comingSoonObject));
    for (const auto& pod : button->m_levelPods) EXPECT_FALSE(Active(pod));
    EXPECT_FALSE(Active(button->m_pickupContainer));
    // The label tweak is left at its default here, so this rules out both variants showing
    // together without saying which one wins.
    EXPECT_FALSE(Active(button->m_normalButton) && Active(button->m_labelButton));
}

// Checks the level label and pod once after Init, then changes the pickup case by case and lays
// the button out again. With level 12 unlocked and 40 playable, a token on 15 shows the chest and
// names its level, while the same token on 41 shows nothing.
TEST_F(WorldMapButtonTest, AHiddenMapPreviewsTheNextLevelAndItsPickup) {
    info->hidden = true;
    struct Case {
        std::optional<NextPickup> pickup;
        bool container;
        bool key;
        const char* text;
    };
    // Both the guest bird key and the card use the key icon; the token uses the chest. The last
    // two rows cover a pickup out of reach and no pickup at all.
    const std::vector<Case> cases{
        {Pickup(12, LevelPickupType::GuestBirdKey), true, true, "Reward-Level-Placement1"},
        {Pickup(15, LevelPickupType::Token), true, false, "Reward-Level-Placement2|15"},
        {Pickup(14, LevelPickupType::Card), true, true, "Reward-Level-Placement2|14"},
        {Pickup(41, LevelPickupType::Token), false, false, ""},
        {std::nullopt, false, false, ""},
    };
    Init();
    EXPECT_EQ(button->m_levelLabel->Text(), "12");
    for (size_t i = 0; i < button->m_levelPods.size(); ++i) {
        // Exactly one pod may be active, the one whose index equals the level type.
        EXPECT_EQ(Active(button->m_levelPods[i]), i == static_cast<size_t>(Level::LevelType::BossLevel)) << i;
    }
    EXPECT_FALSE(Active(button->m_comingSoonObject));
    for (const Case& c : cases) {
        // The container is switched on and the text emptied before each case, so a hidden result
        // has to come from this refresh and no text can be left over from the previous row.
        button->m_pickupContainer->SetActive(true);
        button->m_pickupText->SetText("");
        info->pickup = c.pickup;
        button->RefreshLayout();
        EXPECT_EQ(Active(button->m_pickupContainer), c.container) << c.text;
        // Icons and text under a hidden container are not part of the contract, so they are not
        // checked.
        if (!c.container) continue;
        EXPECT_EQ(Active(button->m_pickupIconKey), c.key) << c.text;
        EXPECT_EQ(Active(button->m_pickupIconChest), !c.key) << c.text;
        EXPECT_EQ(button->m_pickupText->Text(), c.text);
    }
}

TEST_F(WorldMapButtonTest, ThePressAndTheAnnouncementsOkLaunchTheMapWithAnOperationTheLauncherFinishes) {
    Init();
    std::shared_ptr<UI::UIOperation> pressed = button->OnWorldMapButtonPressed();
    ASSERT_EQ(launcher->launched.size(), 1u);
    // The caller must get the very operation the launcher holds, or it would wait on one that
    // nobody finishes.
    EXPECT_EQ(pressed, launcher->launched[0]);
    EXPECT_FALSE(pressed->HasFinished()) << "the layer stays blocked until the map has been launched";
    // The click is sent through the handler interface, which is how an announcement reaches the
    // button.
    ISagaAnnouncementClickHandler& announcement = *button;
    announcement.HandleSagaAnnouncementClick();
    EXPECT_EQ(launcher->launched.size(), 2u);
}

// Unlike the map button, this one returns an operation that is already finished, since the state
// change is requested as an event and no launcher is involved.
TEST_F(WorldMapButtonTest, TheBackToStartButtonMeasuresFinishesItsOperationAndAsksForTheStartScreen) {
    auto* back = MakeWith<GUIStartScreenButton>("StartScreenButton");
    back->m_startScreenButton = back->GameObject()->AddComponent<UI::GUI::Button>();
    back->SetServices(services);
    back->Init(layer);
    // The checks inside the handler run only if the event is raised, so the count is what proves
    // it came, and came once.
    int changes = 0;
    events->RegisterHandler<GameStateChangeEventArgs>([&](const GameStateChangeEventArgs& e) {
        EXPECT_EQ(e.RequestedState(), Code::System::GameState::StartScreen);
        EXPECT_EQ(e.StateInfo(), nullptr);
        ++changes;
    });
    std::shared_ptr<UI::UIOperation> operation = back->OnWorldMapButtonPressed();
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(performance->measures, std::vector<std::string>{"WorldMap"});
}

// The badge layer for one kind: its resolver answers `shown` and counts the questions.
class Badges final : public UI::IBadgeResolverFactoryProvider,
                     public UI::IBadgeResolverFactory,
                     public UI::INotificationBadgeResolver {
public:
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType type) override {
        types.push_back(type);
        // Shares a pointer without ownership: the control block is empty, so dropping the result
        // never deletes this object. The test's own pointer must therefore outlive its users.
        return {std::shared_ptr<void>(), this};
    }
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType type, std::any) override {
        return GetResolverFactory(type);
    }
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider&) override {
        return {std::shared_ptr<void>(), this};
    }
    Runtime::Task<bool> GetNotificationState() override {
        ++asked;
        // The task is already complete, so the answer is there without running a frame.
        return Runtime::FromResult(shown);
    }
    std::vector<UI::NotificationBadgeType> types;
    bool shown = true;
    int asked = 0;
};

// Counts frames on the test loop: no question after 14, one after 16 and a second by 33. The back
// button at the end shows the other pattern, a single question at Init.
TEST_F(WorldMapButtonTest, TheMapBadgeIsAskedEveryThreeTenthsOfASecondUntilTheButtonGoes) {
    auto badges = std::make_shared<Badges>();
    auto tracker = std::make_shared<UI::NotificationBadgeVisibilityTracker>();
    services.BadgeResolvers = badges;
    services.BadgeTracker = tracker;
    // The badge services were added after the fixture handed over its copy, so they are set again
    // before Init.
    button->SetServices(services);
    auto* badge = MakeWith<UI::NotificationBadgeView>("Badge");
    // Starts inactive, so that finding it active later shows the resolver's answer was applied.
    badge->GameObject()->SetActive(false);
    button->m_notificationBadge = badge;
    Init();
    EXPECT_EQ(badges->types, std::vector<UI::NotificationBadgeType>{UI::NotificationBadgeType::EnterSagaMap});
    loop.RunFrames(14, kFrame);
    EXPECT_EQ(badges->asked, 0);
    loop.RunFrames(2, kFrame);
    EXPECT_EQ(badges->asked, 1);
    EXPECT_TRUE(badge->GameObject()->ActiveSelf());
    loop.RunFrames(17, kFrame);
    EXPECT_EQ(badges->asked, 2);
    Engine::Object::Destroy(button->GameObject());
    // Longer than one interval, which is at most 16 frames, so a surviving updater would have
    // asked again.
    loop.RunFrames(30, kFrame);
    EXPECT_EQ(badges->asked, 2) << "the updater stops with the button";

    auto* back = MakeWith<GUIStartScreenButton>("StartScreenButton");
    back->m_notificationBadge = MakeWith<UI::NotificationBadgeView>("BackBadge");
    back->SetServices(services);
    back->Init(layer);
    EXPECT_EQ(badges->types.back(), UI::NotificationBadgeType::BackToStartScreen);
    // No frame has run since Init, so this third question was asked by Init itself.
    EXPECT_EQ(badges->asked, 3);
    EXPECT_TRUE(tracker->GetVisibility(UI::NotificationBadgeType::BackToStartScreen)) << "tracked";
}

}  // namespace
}  // namespace Brask::Tezra::Saga
