// The gameplay event hub from its shipped template: the popup's content map names it for a
// gameplay event, the event popup instantiates it and the hub opens on the client's event data,
// laying its board out for the event's tiles.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/gameplay/GUIGameplayEventContent.h"
#include "events/content/gameplay/GUIGameplayEventHubView.h"
#include "events/content/guest_birds/GUIGuestBirdsEventModule.h"
#include "events/content/popups/EventPopupOpener.h"
#include "events/content/popups/GUIEventPopup.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/sources/EventSources.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "ui/core/NotificationBadges.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/ports/deck/ShootableVisualFactory.h"
#include "ui/ports/flock/BirdLists.h"

namespace Brask::Tezra {
namespace {

namespace HubTemplateModels = ::Brask::Tezra::GameServer::Common::Models::Events;

// The stubs from here down to the fixture go into the service locator, so a real popup and hub can
// open without a player account, an inventory or a badge system behind them. This one gives a
// fixed customer id and no card repository, so a caller of CardRepository gets null.
class HubTemplatePlayer final : public Player::IPlayerController {
public:
    std::string CustomerId() const override { return "unknown"; }
    std::shared_ptr<Player::IGameCardRepository> CardRepository() override { return nullptr; }
};

// Denies each bird it is asked about. The first test depends on this: its adventure's bird counts
// as locked, which is why it expects the play state Disabled and the locked face of the Play
// button.
class HubTemplateBirds final : public Player::IPlayerUnlockedBirds {
public:
    bool UnlockedBird(const std::string&) override { return false; }
};

// Reports a hat set as released but neither owned nor completed, whatever its id, so the costume
// test's set is out while the player has no part of it.
class HubTemplateHats final : public Costumes::IReadOnlyCostumeInventoryController {
public:
    bool IsPartOwned(const Costumes::CostumePartId&) override { return false; }
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string&) override { return true; }
    bool IsAnyCostumeOwnedOfSet(const std::string&) override { return false; }
};

// Records the badge types that are requested and makes no presenter, so a caller has to cope with
// a null result.
class HubTemplateBadges final : public StartScreen::INotificationBadgePresenterFactory {
public:
    std::shared_ptr<UI::INotificationBadgePresenter> CreatePresenter(UI::NotificationBadgeType type,
                                                                     UI::INotificationBadgeView* view,
                                                                     std::any) override {
        // A request without a view is dropped. A type found in the list therefore also proves that
        // the template supplied a badge view for it.
        if (view != nullptr) types.push_back(type);
        return nullptr;
    }
    // Kept in the order of the requests, duplicates included; the first test compares the whole
    // list.
    std::vector<UI::NotificationBadgeType> types;
};

// Every bird's card front is one plain object.
class HubTemplateCardFronts final : public Deck::IShootableVisualFactory {
public:
    explicit HubTemplateCardFronts(Engine::GameObject* front) : m_front(front) {}
    const Engine::GameObject* GetShootableVisualTemplate(const std::string&) override { return m_front.Get(); }

private:
    Engine::Ref<Engine::GameObject> m_front;
};

// Builds the client services around a real EventController and a real popup opener. A test makes
// its event with Adventure, which also hands it to the controller, then asks the controller for
// the content template and opens the popup through the opener. The hub is read back from the top
// of the popup stack. GoogleTest constructs a new fixture for each test, so persisted event data
// and recorded badges start afresh.
class GameplayEventHubTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    // The members declared at the end of the class are already initialised when this body runs, so
    // bus, core, clock and the others can be registered here. Only the controller has no
    // initialiser; it is built last, from the clock and the persistent data.
    GameplayEventHubTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        Events::RegisterEventDataComponents();
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // At this point the locator holds the event manager and the coordinator but not the core
        // itself, which is registered right after. Code run by Initialize can look up the first
        // two only.
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<UI::IUICore>::SetService(core);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock);
        ::ServiceLocator<Events::IEventPopupOpener>::SetService(opener);
        ::ServiceLocator<Player::IPlayerController>::SetService(std::make_shared<HubTemplatePlayer>());
        ::ServiceLocator<Player::IPlayerUnlockedBirds>::SetService(std::make_shared<HubTemplateBirds>());
        ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::SetService(badges);
        ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::SetService(
            std::make_shared<HubTemplateHats>());
        // One provider over the fixture's persistent data goes to both the controller and its
        // notification service, so the two work on the same record.
        auto provider = std::make_shared<GameStates::ReferenceDataProvider<Events::PersistentEventData>>(persistent);
        // Three collaborators are passed as null, as these tests do without them. The controller
        // has no event source yet; Adventure sets it, so a test must call that before it asks for
        // an event's content.
        controller = std::make_shared<Events::EventController>(
            clock, provider, nullptr, std::make_shared<Events::EventNotificationService>(clock, provider), nullptr,
            nullptr, std::make_shared<Brask::Frameworks::Assets::ResourcesAssetLoader>());
        ::ServiceLocator<Events::EventController>::SetService(controller);
    }
    // The locator is static and would carry these services into the next test, so each one the
    // constructor set is cleared here. The controller goes first, while the services registered
    // before it are still in place. The members themselves are destroyed only after this body.
    ~GameplayEventHubTemplateTests() override {
        ::ServiceLocator<Events::EventController>::SetService(nullptr);
        ::ServiceLocator<Player::IPlayerController>::SetService(nullptr);
        ::ServiceLocator<Player::IPlayerUnlockedBirds>::SetService(nullptr);
        ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::SetService(nullptr);
        ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::SetService(nullptr);
        ::ServiceLocator<Events::IEventPopupOpener>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // A single-bird adventure of three level tiles, served by the controller.
    std::shared_ptr<const HubTemplateModels::Event> SingleBirdAdventure() {
        auto config = std::make_shared<HubTemplateModels::GameplaySingleBirdEventConfiguration>();
        config->BirdIdentifier = "DarEzid";
        // The first test expects this key itself, untranslated, as the header's text.
        config->SetHeaderLocalizationKey("Adventure-Header");
        return Adventure(HubTemplateModels::EventType::GameplaySingleBirdEvent, config);
    }
    // Works for a configuration type that has a play cooldown and optional tiles with run
    // settings. The event type and the configuration are separate arguments and nothing here
    // checks that they match, so the caller must pair them.
    template <class TConfig>
    std::shared_ptr<const HubTemplateModels::Event> Adventure(HubTemplateModels::EventType type,
                                                              std::shared_ptr<TConfig> config) {
        config->PlayCooldownInSeconds = 600;
        // The tile list is optional and must exist before the loop can add to it. Each new tile
        // also gets default run settings, so none of the three is left without them.
        config->Tiles.emplace();
        for (int i = 0; i < 3; ++i) config->Tiles->emplace_back().RunSettings.emplace();
        auto event = std::make_shared<HubTemplateModels::TypedEvent<TConfig>>();
        event->SetId(Runtime::Guid::NewGuid());
        event->Type = type;
        // The window is set around the fake clock, not the real one: it opened an hour ago and
        // closes in three days, so the event is running whenever the test is executed.
        event->StartDate = clock->now - Runtime::TimeSpan::FromHours(1);
        event->EndDate = clock->now + Runtime::TimeSpan::FromDays(3);
        event->IsEnabled = true;
        event->SetConfiguration(config);
        // The source takes two lists; the event goes into the first and the second stays empty.
        // This happens before the return, so the controller already serves the event when the test
        // receives it.
        controller->SetEventSource(std::make_shared<Events::StaticEventSource>(
            std::vector<Events::SourceEventPtr>{event}, std::vector<Events::SourceEventPtr>{}));
        return event;
    }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Events::Content::EventPopupOpener> opener = std::make_shared<Events::Content::EventPopupOpener>();
    // Starts default-constructed, with nothing in it set by the fixture, so progress found there
    // after a hub has opened was written on the way.
    std::shared_ptr<Events::PersistentEventData> persistent = std::make_shared<Events::PersistentEventData>();
    std::shared_ptr<Events::EventController> controller;
    std::shared_ptr<HubTemplateBadges> badges = std::make_shared<HubTemplateBadges>();
};

TEST_F(GameplayEventHubTemplateTests, TheContentMapOpensTheHubFromItsTemplateInTheEventPopup) {
    auto event = SingleBirdAdventure();
    const std::optional<std::string> content = controller->GetEventPopupContent(*event);
    ASSERT_EQ(content, std::optional<std::string>("UI/Events/GUIGameplayEventContent"));
    // A copy with only its type changed, leaving the original for the popup. Its configuration is
    // still the single-bird one, so a different answer shows that the content map goes by the
    // event's type.
    auto guests = std::make_shared<HubTemplateModels::Event>(*event);
    guests->Type = HubTemplateModels::EventType::GameplayGuestBirdsEvent;
    EXPECT_EQ(controller->GetEventPopupContent(*guests),
              std::optional<std::string>("UI/Events/GUIGameplayGuestBirdsEventContent"));

    auto context = std::make_shared<Events::GUIEventPopupInitContext>();
    context->Event = event;
    context->ContentTemplate = content;
    ASSERT_NE(opener->ShowEventPopup(context), nullptr);
    // The cast gives null both for an empty stack and for another kind of popup on top, so the
    // assertion below covers either case.
    auto* popup = dynamic_cast<Events::Content::GUIEventPopup*>(core->PopupStack()->Peek());
    ASSERT_NE(popup, nullptr);
    auto* hub = popup->GameObject()->GetComponentInChildren<Events::Content::Gameplay::GUIGameplayEventContent>(true);
    ASSERT_NE(hub, nullptr) << "the popup's content is the hub";
    auto* view = hub->GameObject()->GetComponent<Events::Content::Gameplay::GUIGameplayEventHubView>();
    ASSERT_NE(view, nullptr);
    // The module follows the event's type: a single-bird module here, a guest-birds module in the
    // next test.
    EXPECT_NE(dynamic_cast<Events::Content::GUISingleBirdEventModule*>(hub->EventModule()), nullptr);

    // Opened through every step on the controller's data for this event.
    EXPECT_EQ(hub->InitStep(), 15);
    // The event was built with the single-bird configuration; ToEvent gives it typed by the
    // general gameplay configuration, which is the form this lookup is given.
    auto data = controller->GetEventDataComponent<Events::IGameplayChallengeEventData>(
        HubTemplateModels::TypedEvent<HubTemplateModels::GameplayEventConfiguration>(
            event->ToEvent<HubTemplateModels::GameplayEventConfiguration>()));
    // Nothing in the test marks the introduction as seen, so a true value here comes from opening
    // the hub.
    EXPECT_TRUE(data->HasSeenAdventureFtue());
    EXPECT_EQ(view->m_header->Text(), "Adventure-Header");
    // The board shows the last tiles of its row, one per configured tile, and hides the others.
    auto* board = hub->m_tileManager.Get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->ActiveTileCount(), 3);
    // With ten tiles in the template's row and three configured, the first one shown is at index
    // 10 - 3 = 7. Index 6 is therefore the last hidden tile, and ActiveTile(0), which counts shown
    // tiles only, is m_allTiles[7].
    ASSERT_EQ(board->m_allTiles.size(), 10u);
    EXPECT_FALSE(board->m_allTiles[6]->GameObject()->ActiveSelf());
    EXPECT_TRUE(board->m_allTiles[7]->GameObject()->ActiveSelf());
    EXPECT_EQ(board->ActiveTile(0), board->m_allTiles[7].Get());
    // The bird is not the player's: the Play button shows its locked face, the cage is on.
    EXPECT_EQ(hub->GetPlayState(), Events::Content::Gameplay::PlayState::Disabled);
    EXPECT_TRUE(view->m_playButtonDisableContent->ActiveSelf());
    EXPECT_FALSE(view->m_playButtonRegularContent->ActiveSelf());
    EXPECT_TRUE(view->m_gameplayEventCountdownLabel->ActiveSelf());
    // Both badges sit on the template's badge views.
    EXPECT_EQ(badges->types, (std::vector<UI::NotificationBadgeType>{UI::NotificationBadgeType::EventAdventureTab,
                                                                     UI::NotificationBadgeType::PlayEventAdventure}));
    EXPECT_FALSE(view->m_completedEventLabel->ActiveSelf());
    // The information button is the hat adventure's only.
    ASSERT_NE(hub->m_infoPopupHandler.Get(), nullptr);
    // The button must exist and be inactive; without the null check a renamed object in the
    // template would end in a null dereference.
    Engine::Transform* info = hub->Transform()->Find("InfoButton");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->GameObject()->ActiveSelf());
    // The hub's back button leaves through the popup.
    ASSERT_NE(view->m_backButton.Get(), nullptr);
    // The handler holds its own share of the flag, so the flag stays valid for as long as the
    // popup keeps the handler, even past the end of the test.
    auto exited = std::make_shared<bool>(false);
    popup->Exited.Add([exited] { *exited = true; });
    Frames(3);
    view->m_backButton->PerformClick();
    // Leaving may take several frames, so the exit and the empty stack are checked only after
    // these have run.
    Frames(10);
    EXPECT_TRUE(*exited);
    EXPECT_TRUE(core->PopupStack()->IsEmpty());
    // Only entries of type Error fail the test. EXPECT lets the loop go on, so each such message
    // is reported, not just the first.
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.type, Engine::LogType::Error) << entry.message;
}

TEST_F(GameplayEventHubTemplateTests, TheGuestBirdsHubShowsEveryGuestBirdInItsModule) {
    // The card-front factory is registered before the popup opens, so it is in place when the
    // module builds its cards. The other tests run without one.
    Engine::GameObject* front = Engine::GameObject::Create("CardFront");
    ::ServiceLocator<Deck::IShootableVisualFactory>::SetService(std::make_shared<HubTemplateCardFronts>(front));
    auto event = Adventure(HubTemplateModels::EventType::GameplayGuestBirdsEvent,
                           std::make_shared<HubTemplateModels::GameplayGuestBirdsEventConfiguration>());
    auto context = std::make_shared<Events::GUIEventPopupInitContext>();
    context->Event = event;
    // The template path is not compared here; a wrong one shows up below, when the popup has no
    // guest-birds content.
    context->ContentTemplate = controller->GetEventPopupContent(*event);
    ASSERT_NE(opener->ShowEventPopup(context), nullptr);
    auto* popup = dynamic_cast<Events::Content::GUIEventPopup*>(core->PopupStack()->Peek());
    ASSERT_NE(popup, nullptr);
    auto* hub =
        popup->GameObject()->GetComponentInChildren<Events::Content::Gameplay::GUIGameplayGuestBirdsEventContent>(true);
    ASSERT_NE(hub, nullptr);
    auto* module = dynamic_cast<Events::Content::GUIGuestBirdsEventModule*>(hub->EventModule());
    ASSERT_NE(module, nullptr) << "the guest-birds hub places its module";
    const std::vector<std::string> guests = Flock::GuestBirds::All();
    // An empty list would make the comparison below pass with nothing shown, and front() on an
    // empty vector is undefined.
    ASSERT_FALSE(guests.empty());
    EXPECT_EQ(hub->BirdsToShow(), guests);
    EXPECT_NE(module->CardOf(guests.front()), nullptr);
    auto* view = hub->GameObject()->GetComponent<Events::Content::Gameplay::GUIGameplayEventHubView>();
    ASSERT_NE(view, nullptr);
    // The test sets no header key on this configuration, so the expected text is not one it
    // supplied.
    EXPECT_EQ(view->m_header->Text(), "AdventureName-ExtraBirdAdv");
    ::ServiceLocator<Deck::IShootableVisualFactory>::SetService(nullptr);
    // These frames run with the card-front factory already cleared, and the log check after them
    // covers them too.
    Frames(3);
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.type, Engine::LogType::Error) << entry.message;
}

TEST_F(GameplayEventHubTemplateTests, ACostumeHubFromItsTemplateOffersTheVendorsTabBesideTheAdventures) {
    auto config = std::make_shared<HubTemplateModels::GameplayCostumeEventConfiguration>();
    config->SetHatSetId("Pirates");
    auto event = Adventure(HubTemplateModels::EventType::GameplayCostumeEvent, config);
    auto context = std::make_shared<Events::GUIEventPopupInitContext>();
    context->Event = event;
    context->ContentTemplate = controller->GetEventPopupContent(*event);
    // A costume adventure uses the same template as a single-bird one; the difference lies in
    // which tabs and buttons the hub turns on.
    ASSERT_EQ(context->ContentTemplate, std::optional<std::string>("UI/Events/GUIGameplayEventContent"));
    ASSERT_NE(opener->ShowEventPopup(context), nullptr);
    auto* popup = dynamic_cast<Events::Content::GUIEventPopup*>(core->PopupStack()->Peek());
    ASSERT_NE(popup, nullptr);
    auto* hub = popup->GameObject()->GetComponentInChildren<Events::Content::Gameplay::GUIGameplayEventContent>(true);
    ASSERT_NE(hub, nullptr);
    auto* view = hub->GameObject()->GetComponent<Events::Content::Gameplay::GUIGameplayEventHubView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(hub->IsAdventureTabShown());
    // A reference the template left empty stops the test here, before the lines below dereference
    // it. The go-to button and the completion screen's parent are checked only for being set.
    ASSERT_NE(view->m_hatVendorEventButton.Get(), nullptr);
    ASSERT_NE(view->m_hatEventButton.Get(), nullptr);
    ASSERT_NE(view->m_gameplayEventTab.Get(), nullptr);
    ASSERT_NE(view->m_hatVendorTab.Get(), nullptr);
    ASSERT_NE(view->m_tabGoToButton.Get(), nullptr);
    ASSERT_NE(hub->m_completionScreenParent.Get(), nullptr);
    // The vendor's button and the adventure's; not the hat event's, which is another kind's tab.
    EXPECT_TRUE(view->m_hatVendorEventButton->GameObject()->ActiveSelf());
    EXPECT_TRUE(view->m_gameplayEventButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->m_hatEventButton->GameObject()->ActiveSelf());
    EXPECT_TRUE(view->m_gameplayEventTab->ActiveSelf());
    EXPECT_FALSE(view->m_hatVendorTab->ActiveSelf());
    EXPECT_FALSE(view->m_hatEventTab->ActiveSelf());

    // The vendor's button takes the player to the vendor's tab, the adventure's back.
    Frames(3);
    view->m_hatVendorEventButton->PerformClick();
    // The hub's own state changes within the click, while the vendor's tab object is checked only
    // after thirty more frames. The way back is checked by that state alone.
    EXPECT_FALSE(hub->IsAdventureTabShown());
    Frames(30);
    EXPECT_TRUE(view->m_hatVendorTab->ActiveSelf());
    view->m_gameplayEventButton->PerformClick();
    EXPECT_TRUE(hub->IsAdventureTabShown());
}

}  // namespace
}  // namespace Brask::Tezra
