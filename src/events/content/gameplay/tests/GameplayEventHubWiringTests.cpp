// The running client's services of the gameplay event hub: what a hub opened from its template
// takes from the service locator, and the clear errors when a piece is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <memory>
#include <vector>

#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/content/gameplay/GUIGameplayCompletionScreen.h"
#include "events/content/gameplay/GUIGameplayEventHubView.h"
#include "events/content/gameplay/GameplayEventHubWiring.h"
#include "events/content/gameplay_event/GameplayEventCooldownController.h"
#include "events/content/gameplay_event/GameplayEventLeaveHandler.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/gameplay/SkipCooldownHandler.h"
#include "events/core/sources/EventSources.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/deck/tests/TextAssets.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "game/ports/shell/StateServices.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "rewards/ports/flock/BirdServices.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"
#include "player/sections/events/content/FeatherMeterPlayerData.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "rewards/ports/flock/BirdServices.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/VisualBirdFlock.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/ports/flock/CardNames.h"

namespace Brask::Tezra::Events::Content::Gameplay::Testing {
namespace {

namespace HubWiringModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using Runtime::TimeSpan;

class HubWiringPopup final : public IEventContentContainerView {
public:
    // Returns a reference, so the empty function has to be a member: a temporary would be gone
    // before the caller could look at it. OnSwitchStates shares the same member.
    const std::function<void()>& OnClose() const override { return none; }
    void SetOnClose(std::function<void()>) override {}
    const std::function<void()>& OnSwitchStates() const override { return none; }
    void SetOnSwitchStates(std::function<void()>) override {}
    void DisableBackButton() override {}
    std::shared_ptr<UI::UIOperation> BackAfterTween() override { return std::make_shared<UI::FinishedOperation>(); }
    Runtime::Task<void> BackAfterTweenAsync() override { return Runtime::CompletedTask(); }
    // Keeps the pointer unchecked, so a null label would show up in the list as well. That is what
    // lets the test's comparison with a one-element list also catch a hub that registers an unset
    // label field.
    void RegisterCountdownLabel(Engine::Widgets::Label* label) override { countdowns.push_back(label); }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return nullptr; }
    int32_t GetStartingRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UIOperation> CloseWithAnalytics() override { return BackAfterTween(); }
    std::function<void()> none;
    std::vector<Engine::Widgets::Label*> countdowns;
};

// Knows a single unlocked bird. While the id is left empty, each real bird id counts as locked.
class HubWiringBirds final : public Player::IPlayerUnlockedBirds {
public:
    bool UnlockedBird(const std::string& birdId) override { return birdId == unlocked; }
    std::string unlocked;
};

// Stands for a player being there at all: the tests use its presence in the locator, not its
// answers. The card repository is null, so code reached through this player must not need cards.
class HubWiringPlayer final : public Player::IPlayerController {
public:
    std::string CustomerId() const override { return "unknown"; }
    std::shared_ptr<Player::IGameCardRepository> CardRepository() override { return nullptr; }
};

// The two prefixes differ so that a result tells which key was asked for, and neither equals the
// plain bird id that is the fallback without this service.
class HubWiringBirdNames final : public Flock::IBirdLocalization {
public:
    std::string GetNameLocaKeyForBird(const std::string& bird) override { return "Name-" + bird; }
    std::string GetPossessiveLocaKeyForBird(const std::string& bird) override { return "Possessive-" + bird; }
};

// Reports no running or expired event but still hands out event data. A feather count of 7 can
// therefore come only from GetEventData, not from a running event.
class HubWiringMeters final : public IFeatherMeterEventController {
public:
    bool HasRunningEvent(const std::string&) override { return false; }
    std::shared_ptr<const FeatherMeterEvent> GetRunningEvent(const std::string&) override { return nullptr; }
    bool HasParticipatedExpiredEvent(const std::string&) override { return false; }
    std::shared_ptr<Content::FeatherMeterEventData> GetEventData(const std::string& bird) override {
        auto data = std::make_shared<Content::FeatherMeterEventData>();
        // DarEzid has 7 feathers and another bird 0, so asking with the wrong bird id gives a
        // different number.
        data->FeathersAccumulated = bird == "DarEzid" ? 7 : 0;
        return data;
    }
    std::shared_ptr<Content::FeatherMeterEventData> SetEventSeen(const FeatherMeterEvent&) override { return nullptr; }
};

// Advisor and its own factory in one object, so the lines spoken through a created presenter end
// up where the test can read them.
class HubWiringAdvisor final : public StartScreen::IAdvisoryBirdPresenter,
                               public StartScreen::IAdvisoryBirdPresenterFactory {
public:
    // Leaves no trace on purpose of the check: advice given through this unlocalized call would be
    // missing from the lines.
    void Show(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
              std::optional<Engine::Vector3>) override {}
    void ShowLocalized(const std::string& text, float seconds, StartScreen::AdvisorSide side,
                       const std::string& character, std::optional<Engine::Vector3>) override {
        // Writes one advice as text/seconds/side/character. The seconds are cut to a whole number,
        // so 2.0f with the right side and DarEzid becomes "Hello/2/right/DarEzid". A side other
        // than Right is written as left.
        lines.push_back(text + "/" + std::to_string(static_cast<int>(seconds)) +
                        (side == StartScreen::AdvisorSide::Right ? "/right/" : "/left/") + character);
    }
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override { return self.lock(); }
    // Has to be set after make_shared, since Create locks it and would return null otherwise. It
    // is weak so that the object does not keep itself alive.
    std::weak_ptr<HubWiringAdvisor> self;
    std::vector<std::string> lines;
};

// Records what a badge is asked for and makes none. The two lists grow together, so equal indices
// belong to the same request.
class HubWiringBadges final : public StartScreen::INotificationBadgePresenterFactory {
public:
    std::shared_ptr<UI::INotificationBadgePresenter> CreatePresenter(UI::NotificationBadgeType type,
                                                                     UI::INotificationBadgeView*,
                                                                     std::any data) override {
        types.push_back(type);
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, and the
        // held type must match exactly. Data holding a pointer to a derived event type would be
        // recorded as null, which the test then refuses.
        auto* event = std::any_cast<std::shared_ptr<const GameServer::Common::Models::Events::Event>>(&data);
        events.push_back(event != nullptr ? *event : nullptr);
        return nullptr;
    }
    std::vector<UI::NotificationBadgeType> types;
    std::vector<std::shared_ptr<const GameServer::Common::Models::Events::Event>> events;
};

// An event controller over one section of event data serving one single-bird event, installed in
// the service locator with its clock for the test's length.
class GameplayEventHubWiringTest : public EngineTests::EngineTest {
protected:
    // Builds the controller from the bottom up. The clock and the persistent data already exist
    // here, because their member initializers run before this body. The locator is filled last,
    // once the controller has its event source.
    GameplayEventHubWiringTest() {
        RegisterEventDataComponents();
        // One provider over the same data object serves the notification service and the
        // controller, so a test can read `persistent` directly to see what either of them stored.
        auto provider = std::make_shared<GameStates::ReferenceDataProvider<PersistentEventData>>(persistent);
        notifications = std::make_shared<EventNotificationService>(time, provider);
        controller = std::make_shared<EventController>(time, provider, nullptr, notifications, nullptr, nullptr,
                                                       std::make_shared<Run::Testing::TextAssets>());
        auto config = std::make_shared<HubWiringModels::GameplaySingleBirdEventConfiguration>();
        config->BirdIdentifier = "DarEzid";
        // Ten minutes. The cooldown test expects exactly these 600 seconds added to the fake
        // clock.
        config->PlayCooldownInSeconds = 600;
        config->Tiles.emplace();
        // Tiles is optional, so it is emplaced before it is filled. Three tiles are made, each
        // with run settings; with two of them claimed the event is still unfinished, which the hub
        // test relies on.
        for (int i = 0; i < 3; ++i) config->Tiles->emplace_back().RunSettings.emplace();
        auto typed =
            std::make_shared<HubWiringModels::TypedEvent<HubWiringModels::GameplaySingleBirdEventConfiguration>>();
        typed->SetId(Runtime::Guid::NewGuid());
        typed->Type = HubWiringModels::EventType::GameplaySingleBirdEvent;
        // The event began an hour before the fake now and ends three days after it, so it is
        // running whichever test uses it.
        typed->StartDate = time->now - TimeSpan::FromHours(1);
        typed->EndDate = time->now + TimeSpan::FromDays(3);
        typed->IsEnabled = true;
        typed->SetConfiguration(config);
        source = typed;
        controller->SetEventSource(
            std::make_shared<StaticEventSource>(std::vector<SourceEventPtr>{source}, std::vector<SourceEventPtr>{}));
        // The same event seen through the general gameplay configuration, the form the hub
        // services take. `source` stays the form the controller and the popup context take.
        event =
            std::make_shared<const GameplayHubEvent>(source->ToEvent<HubWiringModels::GameplayEventConfiguration>());
        ::ServiceLocator<EventController>::SetService(controller);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(time);
    }
    // The locator outlives a test, so what the constructor stored is cleared here, along with
    // pieces that single tests add. Clearing null entries again does no harm to tests that never
    // set them. The event manager, feather meter, advisor and badge services are not in this list:
    // a test that sets one of those resets it itself.
    ~GameplayEventHubWiringTest() override {
        ::ServiceLocator<EventController>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<GameplayEventHubRunServices>::SetService(nullptr);
        ::ServiceLocator<Player::IPlayerUnlockedBirds>::SetService(nullptr);
        ::ServiceLocator<Player::IPlayerController>::SetService(nullptr);
        ::ServiceLocator<Flock::IBirdLocalization>::SetService(nullptr);
    }
    // Asks the controller anew on each call, so the tests see the current data and not a kept
    // copy. The first test also compares this pointer with the one the services carry, which shows
    // both are the same object.
    std::shared_ptr<IGameplayChallengeEventData> Progress() {
        return controller->GetEventDataComponent<IGameplayChallengeEventData>(*event);
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<PersistentEventData> persistent = std::make_shared<PersistentEventData>();
    std::shared_ptr<EventNotificationService> notifications;
    std::shared_ptr<EventController> controller;
    std::shared_ptr<const HubWiringModels::Event> source;
    std::shared_ptr<const GameplayHubEvent> event;
};

// Walks through the services one by one with an almost empty locator, adding a piece at a time.
// The services object is made once at the top, so a piece stored later takes effect only if it is
// looked up at the call.
TEST_F(GameplayEventHubWiringTest, TheClientsServicesAreBoundToTheEventAndFailClearlyWithoutTheirPieces) {
    // Gives ClearAllNotifications something to remove; without it the empty list checked below
    // would prove nothing.
    notifications->ScheduleNotification(event->Id(), time->now + TimeSpan::FromMinutes(5));
    GameplayEventHubServices services = MakeGameplayEventHubServices(GameplayEventHubScene{event, nullptr});

    ASSERT_EQ(services.Data, Progress());
    EXPECT_EQ(services.ServerTime, time);
    ASSERT_TRUE(services.CooldownController);
    services.CooldownController->SetPlayCooldownForEvent(*event, *services.Data);
    // Exact equality works because the fake clock stands still between setting the cooldown and
    // reading it.
    EXPECT_EQ(Progress()->PlayCooldown(), time->now + TimeSpan::FromSeconds(600));
    ASSERT_TRUE(services.ClearAllNotifications);
    services.ClearAllNotifications();
    // A removed entry and an entry with an empty list both count as cleared, which is why a
    // missing value is turned into an empty list.
    EXPECT_EQ(persistent->GetEventNotificationData(event->Id()).value_or(std::vector<Runtime::DateTime>{}),
              std::vector<Runtime::DateTime>{});
    EXPECT_TRUE(std::dynamic_pointer_cast<GameplayEvent::GameplayEventLeaveHandler>(services.MakeLeaveHandler(event)));

    // The run pieces are looked up when a tile starts: none stored, or stored without what the run
    // generator needs, is refused with an error rather than a run that never comes.
    EXPECT_THROW(services.PrepareRun(event, 0), Runtime::InvalidOperationException);
    ::ServiceLocator<GameplayEventHubRunServices>::SetService(std::make_shared<GameplayEventHubRunServices>());
    // A different exception type from the call above tells the two failures apart: nothing stored
    // is an invalid operation, while a stored but empty set of run services is a bad argument.
    EXPECT_THROW(services.PrepareRun(event, 0), Runtime::ArgumentException);
    EXPECT_THROW(services.PlayEventRun(std::make_shared<GameStates::StartEventRunInfo>()),
                 Runtime::InvalidOperationException);
    {
        ::TestSupport::ExpectLoggedErrors expected("not tracked");
        // Tracking is the lenient case: without a tracker the call logs an error and returns
        // instead of throwing. The expectation is limited to this block, so it does not cover
        // errors logged later in the test.
        auto operation = std::make_shared<UI::FinishedOperation>();
        services.TrackOperation(operation);
    }
    // The cooldown skip is made when asked for; without the player's wallet pieces it fails.
    ASSERT_TRUE(services.SkipHandler);
    EXPECT_THROW(services.SkipHandler->Handle(services.ReplayableData, nullptr), Runtime::InvalidOperationException);
    // No board in the scene: the hub goes on without one.
    EXPECT_FALSE(services.ShowTiles);
    // Both board functions are left empty, so a caller has to test them before calling.
    EXPECT_FALSE(services.ClaimTile);
    // A bird is named by its name key, not by its id.
    ::ServiceLocator<Flock::IBirdLocalization>::SetService(std::make_shared<HubWiringBirdNames>());
    // The name service was stored after the hub services were made, so this also shows that it is
    // looked up per call.
    EXPECT_EQ(services.LocalizedBirdName("DarEzid"), "Name-DarEzid");
}

// Writes a small template to a temporary folder and makes the screen from it, so the test depends
// on no shipped asset.
TEST_F(GameplayEventHubWiringTest, TheCompletionScreenIsMadeFromTheHubsTemplateUnderItsParent) {
    // The fresh guid keeps two runs at the same time from sharing a folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tezra-hub-completion-" + Runtime::Guid::NewGuid().ToString());
    std::filesystem::create_directories(root / "Hub");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the template is read. Its place under the root has to match the name "Hub/Finale"
    // given to the scene below, which goes without the extension.
    std::ofstream(root / "Hub" / "Finale.json")
        << R"({"name": "Finale", "components": [{"type": "GUIGameplayCompletionScreen"}]})";
    // The template names its component by type, so the type must be known before loading. The
    // registry is shared by the whole program and another test may have registered the name
    // already.
    if (!Engine::ComponentRegistry::Find("GUIGameplayCompletionScreen"))
        Engine::ComponentRegistry::Register<Events::Gameplay::GUIGameplayCompletionScreen>(
            "GUIGameplayCompletionScreen");
    Engine::Resources::SetRoot(root.string());
    Engine::Transform* parent = Make("CompletionParent")->Transform();
    GameplayEventHubServices services =
        MakeGameplayEventHubServices(GameplayEventHubScene{event, nullptr, nullptr, parent, "Hub/Finale"});
    ASSERT_TRUE(services.ShowCompletionScreen);
    auto shown = services.ShowCompletionScreen();
    // The root and the folder are put back before the checks on the result, so a failure there
    // leaves neither behind.
    Engine::Resources::SetRoot("");
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(root, ignored);
    // Has to stop the test on failure, since the next line reads child 0.
    ASSERT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(parent->GetChild(0)->GameObject()->Name(), "Finale");
}

// Opens one hub without a player and one with a player, then follows the second through its play
// button states to its destruction. The order matters: each service is put into the locator only
// after the state without it has been checked.
TEST_F(GameplayEventHubWiringTest, AHubFromItsTemplateOpensOnTheClientsEventDataAndDrawsThroughItsSceneView) {
    // Set before the hub opens, as the opening reads it: two levels completed and claimed out of
    // three tiles.
    Progress()->CompletedLevels() = 2;
    Progress()->ClaimedLevels() = 2;
    auto* hub = MakeWith<GUIGameplayEventContent>("Hub");
    auto* view = hub->GameObject()->AddComponent<GUIGameplayEventHubView>();
    view->m_playButtonRegularContent = Make("Free");
    view->m_playButtonDisableContent = Make("Disabled");
    view->m_completedEventLabel = Make("Completed");
    view->m_gameplayEventCountdownLabel = Make("Countdown");
    hub->m_moduleTemplates = {"CostumeModule", "SingleBirdModule"};
    // The hub has not been given an event yet at this point. The single-bird name is second in the
    // list, so the answer is not simply the first entry.
    EXPECT_EQ(hub->GetCorrectModuleTemplate(), "SingleBirdModule");
    hub->m_moduleTemplates.clear();  // No module template ships in this test.
    auto* countdown = MakeWith<Engine::Widgets::Label>("Countdown");
    hub->m_gameplayEventCountdownLabel = countdown;
    auto bus = std::make_shared<GameStates::EventManager>();
    ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
    // Taken before either hub is opened. The later count of one more therefore also shows that the
    // early hub, which stopped at its first step, added no handler.
    const size_t handlersBefore = bus->GetDebugInfoCount();
    HubWiringPopup popup;
    GUIEventPopupInitContext context;
    context.Event = source;
    // Before the player is there, a hub opens no further than its event.
    auto* early = MakeWith<GUIGameplayEventContent>("EarlyHub");
    early->Init(context, nullptr, popup);
    EXPECT_EQ(early->InitStep(), 1);
    // The stopped hub must not mark the introduction as seen, or the player would miss it when the
    // hub really opens.
    EXPECT_FALSE(Progress()->HasSeenAdventureFtue());
    ::ServiceLocator<Player::IPlayerController>::SetService(std::make_shared<HubWiringPlayer>());
    // The event manager is taken out of the locator right after this call, while `bus` keeps it
    // alive. The hub must therefore hold on to its own subscription and be able to end it without
    // asking the locator again.
    hub->Init(context, nullptr, popup);
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    // Only the countdown label the template has is counted down.
    EXPECT_EQ(popup.countdowns, std::vector<Engine::Widgets::Label*>{countdown});
    // The hub hears consumed rewards while it exists.
    EXPECT_EQ(bus->GetDebugInfoCount(), handlersBefore + 1);

    EXPECT_TRUE(Progress()->HasSeenAdventureFtue());
    EXPECT_FALSE(view->m_completedEventLabel->ActiveSelf());  // Two of three tiles claimed.
    EXPECT_TRUE(view->m_gameplayEventCountdownLabel->ActiveSelf());
    // The player's cards are asked each time.
    ASSERT_TRUE(Flock::CardNames::IsCoreBird("DarEzid"));
    // No unlocked-birds service is stored yet, so the event's bird counts as not owned and play is
    // disabled.
    EXPECT_EQ(hub->GetPlayState(), PlayState::Disabled);
    EXPECT_TRUE(view->m_playButtonDisableContent->ActiveSelf());
    EXPECT_FALSE(view->m_playButtonRegularContent->ActiveSelf());
    auto birds = std::make_shared<HubWiringBirds>();
    birds->unlocked = "DarEzid";
    ::ServiceLocator<Player::IPlayerUnlockedBirds>::SetService(birds);
    // The play state follows the service at once, but the button's objects are switched by this
    // call, so it has to come before they are checked.
    hub->UpdatePlayButtonLogic();
    EXPECT_EQ(hub->GetPlayState(), PlayState::FreeToPlay);
    EXPECT_TRUE(view->m_playButtonRegularContent->ActiveSelf());
    EXPECT_FALSE(view->m_playButtonDisableContent->ActiveSelf());

    // The immediate form is needed because the handler count is read on the next line, with no
    // frame run in between.
    Engine::Object::DestroyImmediate(hub->GameObject());
    EXPECT_EQ(bus->GetDebugInfoCount(), handlersBefore);
    // Sent with the hub gone: a handler left behind would now run on a destroyed object.
    bus->Send(Player::RewardConsumedArgs(nullptr, {}));
}

// The player's queries, the advisor and the badges ask the client's services; without them each
// gives the answer that shows nothing and opens nothing.
TEST_F(GameplayEventHubWiringTest, ThePlayerQueriesAdviceAndBadgesAskTheClientsServicesAndAreQuietWithoutThem) {
    // The fakes are made up front but stored only after the block below, whose services have to
    // find none of them.
    auto advisor = std::make_shared<HubWiringAdvisor>();
    advisor->self = advisor;
    auto badges = std::make_shared<HubWiringBadges>();
    {
        GameplayEventHubServices bare = MakeGameplayEventHubServices(GameplayEventHubScene{event, nullptr});
        // Without the name service the bird id itself is the answer, so there is still a text to
        // show.
        EXPECT_EQ(bare.PossessiveKeyForBird("DarEzid"), "DarEzid");
        EXPECT_EQ(bare.FeathersAccumulated("DarEzid"), 0);
        EXPECT_EQ(bare.BirdOnTiles("Set1"), "");
        EXPECT_FALSE(bare.OwnsBirdPartOfSet("Set1", "DarEzid"));
        EXPECT_FALSE(bare.AreAllGuestBirdsUnlocked());
        EXPECT_FALSE(bare.HasPlayerController());
        EXPECT_FALSE(bare.MakeGemsBarPresenter());
        EXPECT_FALSE(bare.EventSprite("PopupBackground"));  // The controller has no art.
        ::TestSupport::ExpectLoggedErrors expected("gameplay event");
        // The returned task is already completed, so a caller that waits for the loading screen
        // goes on even when none can be shown.
        auto loading = bare.ShowLoadingScreen();
        EXPECT_TRUE(loading.IsCompleted());
        bare.Advise("Hello", 2.0f, true);
        EXPECT_FALSE(bare.MakeBadgePresenter(UI::NotificationBadgeType::EventAdventureTab, nullptr));
        // One error for each of the three calls in this block. The quiet queries above ran before
        // the counting began.
        EXPECT_EQ(expected.Count(), 3u);  // No UI core, no advisory bird, no badge layer.
    }
    ::ServiceLocator<Flock::IBirdLocalization>::SetService(std::make_shared<HubWiringBirdNames>());
    ::ServiceLocator<IFeatherMeterEventController>::SetService(std::make_shared<HubWiringMeters>());
    ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::SetService(advisor);
    ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::SetService(badges);
    ::ServiceLocator<Player::IPlayerController>::SetService(std::make_shared<HubWiringPlayer>());
    GameplayEventHubServices services = MakeGameplayEventHubServices(GameplayEventHubScene{event, nullptr});
    EXPECT_EQ(services.PossessiveKeyForBird("DarEzid"), "Possessive-DarEzid");
    EXPECT_EQ(services.FeathersAccumulated("DarEzid"), 7);
    EXPECT_TRUE(services.HasPlayerController());
    services.Advise("Hello", 2.0f, true);
    services.Advise("Bye", 3.0f, false);
    // The flag given to Advise picks the side: true is right, false is left. The character is the
    // event's own bird, which the caller does not pass.
    EXPECT_EQ(advisor->lines, (std::vector<std::string>{"Hello/2/right/DarEzid", "Bye/3/left/DarEzid"}));
    // The fake returns no presenter, so the checks below look at what the factory received and not
    // at the result.
    services.MakeBadgePresenter(UI::NotificationBadgeType::PlayEventAdventure, nullptr);
    EXPECT_EQ(badges->types, std::vector<UI::NotificationBadgeType>{UI::NotificationBadgeType::PlayEventAdventure});
    ASSERT_EQ(badges->events.size(), 1u);
    ASSERT_TRUE(badges->events[0]);
    // Compared by id, because the badge gets the event as the general event type and not as the
    // hub's typed one.
    EXPECT_EQ(badges->events[0]->Id(), event->Id());
    ::ServiceLocator<Flock::IBirdLocalization>::SetService(nullptr);
    ::ServiceLocator<IFeatherMeterEventController>::SetService(nullptr);
    ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::SetService(nullptr);
    ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Content::Gameplay::Testing
