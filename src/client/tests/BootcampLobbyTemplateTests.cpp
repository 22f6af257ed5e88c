// Entering the bootcamp lobby state builds its scene, the screen handler and the lobby screen from
// their shipped templates, and the lobby's widgets follow its flow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/PlayerInfoWiring.h"
#include "client/SceneComponents.h"
#include "events/content/mini_meta/tests/MiniMetaOpenerTestSupport.h"
#include "game/orchestration/directors/Director.h"
#include "rewards/tests/MappingTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyState.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeLobby.h"
#include "competitive/bootcamp/DailyScoreChallengeShop.h"
#include "competitive/bootcamp/tests/FakeEagleShop.h"
#include "competitive/bootcamp/tests/LobbyTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "profile_screens/info_bars/PlayerInfoPanel.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/tasks/FireAndForget.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

// Enters the real lobby state over a scripted controller and follows the screens it builds. The
// fixture publishes the event bus, coordinator, clock and core, and gives the controller a
// response for today; a test may edit that response before Begin enters the state. Begin hands
// back the screen handler, whose current screen is the lobby and later the shop. Tests that need
// the lobby to appear on its own also hold a LobbyServices, which fills the slots the player
// preload depends on. The state is ended by hand, with two more frames, while those services are
// still located.
class BootcampLobbyTemplateTest : public ClientCommonsTests::FrameTest {
protected:
    BootcampLobbyTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock);
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
        // Both times are counted from the fake clock's present, five and a hundred hours ahead, so
        // the outcome does not depend on the day the test runs.
        auto response = ScoreTournament::Testing::TodayResponse(clock->now.AddHours(5), clock->now.AddHours(100));
        controller->response = response;
        // The season is taken from the same response, so the controller's two answers agree on it.
        controller->season = response.SeasonLeaderboard->Season;
    }
    ~BootcampLobbyTemplateTest() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Begins the lobby state from the start screen and steps ten frames; the screen handler it made.
    ScoreTournament::GUIDailyScoreChallengeScreenHandler* Begin(ScoreTournament::DailyScoreChallengeLobbyState& state) {
        // The arguments live on this function's stack and are passed by pointer. They stay valid
        // through _Begin and the ten frames after it, and are gone once Begin returns.
        const ::GameStateChangeEventArgs args(::Code::System::GameState::DailyScoreChallengeLobby, nullptr);
        state._Begin(&args, ::Code::System::GameState::StartScreen);
        Frames(10);
        // Null when entering the state built no handler, which is why the callers assert the
        // result before they use it.
        return Engine::Object::FindObjectOfType<ScoreTournament::GUIDailyScoreChallengeScreenHandler>();
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    // Shared with the lobby state, so a test can still change the response through this pointer
    // after the fixture is built.
    std::shared_ptr<ScoreTournament::Testing::LobbyController> controller =
        std::make_shared<ScoreTournament::Testing::LobbyController>();
};

// What lets the lobby show on its own: the players in the backend cache, the tutorial seen, a
// reward factory for the rows.
struct LobbyServices {
    // The records are a member with an initializer, so they exist before this body runs, although
    // they are declared at the end of the struct.
    explicit LobbyServices(std::shared_ptr<Commons::ServerTime::IServerTime> clock) {
        ::ServiceLocator<Backend::Session::BackendCache>::SetService(
            Events::MiniMeta::OpenerTesting::OpenerCache(records, std::move(clock)));
        auto director = std::make_shared<GameStates::Director>();
        // Set before the director is published. With the flag on, the flow takes the tutorial as
        // seen and goes on to the lobby.
        director->SetValue(ScoreTournament::DailyScoreChallengeLobbyFlow::TutorialFlag, true);
        ::ServiceLocator<GameStates::Director>::SetService(director);
        ::ServiceLocator<Rewards::IRewardFactory>::SetService(RewardTesting::RecordingRewardFactory());
    }
    // Runs when the test leaves its scope, also when a failed ASSERT returns early, so the next
    // test does not find these services.
    ~LobbyServices() {
        ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr);
        ::ServiceLocator<GameStates::Director>::SetService(nullptr);
        ::ServiceLocator<Backend::Session::BackendCache>::SetService(nullptr);
    }
    // Not copyable: the destructor of a copy would empty the slots while the first object still
    // counts on them.
    LobbyServices(const LobbyServices&) = delete;
    LobbyServices& operator=(const LobbyServices&) = delete;
    std::shared_ptr<Events::MiniMeta::OpenerTesting::OpenerPlayerRecords> records =
        std::make_shared<Events::MiniMeta::OpenerTesting::OpenerPlayerRecords>();
};

TEST_F(BootcampLobbyTemplateTest, EnteringTheStateShowsTheLobbyScreenFromItsTemplate) {
    // This scope loads no advisor visuals.
    TestSupport::ExpectLoggedErrors expected1("No asset loader to load the visual");
    TestSupport::ExpectLoggedErrors expected2("No advisor visual for");
    // This test locates only the UI core, the clock and the event bus; the lobby names the rest, and
    // without the backend cache its player preload ends before the lobby shows.
    TestSupport::ExpectLoggedErrors missing("[GUIDailyScoreChallengeLobby] No ");
    ScoreTournament::DailyScoreChallengeLobbyState state(events, controller);
    ScoreTournament::GUIDailyScoreChallengeScreenHandler* handler = Begin(state);
    ASSERT_NE(handler, nullptr);
    // The cast gives null both for no current screen and for a screen of another type, so the
    // assertion below covers the two cases.
    auto* lobby = dynamic_cast<ScoreTournament::GUIDailyScoreChallengeLobby*>(handler->CurrentScreen());
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->Flow(), nullptr);
    EXPECT_EQ(lobby->ShowCount(), 1);
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "No screen handler"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "No template named"));
    ASSERT_TRUE(lobby->m_payPlayButton);
    ASSERT_TRUE(lobby->m_lobby);
    // The screen has been shown once, yet its lobby part stays off, because the player preload
    // that would start it has ended early.
    EXPECT_FALSE(lobby->m_lobby->ActiveSelf());

    // What the preload would have started: today's lobby with its paid play.
    Runtime::Forget(lobby->Flow()->ShowLobby(ScoreTournament::DailyScoreLobbyState::LobbyToday));
    // The task above is not awaited, so these frames give it the time to switch the lobby on.
    Frames(10);
    EXPECT_TRUE(lobby->m_lobby->ActiveSelf());
    EXPECT_TRUE(lobby->m_payPlayButton->GameObject()->ActiveSelf());
    // Today's lobby offers the paid play, and the claim button must not stand beside it.
    EXPECT_FALSE(lobby->m_claimRewardButton->GameObject()->ActiveSelf());

    // The player's own rows under the leaderboards come from the template, wired to their labels.
    ASSERT_TRUE(lobby->m_playerInfoPanel);
    ScoreTournament::GUIPlayerInfoHandler& playerInfo = *lobby->m_playerInfoPanel;
    // The rows are dereferenced below, so a widget missing from the template stops the test here
    // instead of crashing it.
    ASSERT_TRUE(playerInfo.m_genericPlayerInfo && playerInfo.m_globalSeasonalPlayerInfo && playerInfo.m_clanPlayerInfo);
    ScoreTournament::GUIGenericPlayerInfo& ownRow = *playerInfo.m_genericPlayerInfo;
    ASSERT_TRUE(ownRow.m_playerPosition && ownRow.m_playerPoints && ownRow.m_playerCoins && ownRow.m_playerHighscore &&
                ownRow.m_bracket && ownRow.m_playTween && ownRow.m_eagleCoinGlowView && ownRow.m_avatarButton);
    // A blank row still shows, with placeholders: "-" for the position and "0" for the highscore.
    // The argument false leaves the clan's row hidden.
    playerInfo.ShowBlankInfo(false);
    EXPECT_TRUE(ownRow.GameObject()->ActiveSelf());
    EXPECT_FALSE(playerInfo.m_clanPlayerInfo->GameObject()->ActiveSelf());
    EXPECT_EQ(ownRow.m_playerPosition->Text(), "-");
    EXPECT_EQ(ownRow.m_playerHighscore->Text(), "0");

    // The extra-card panel comes from the template with a card view per daily source.
    ASSERT_TRUE(lobby->m_extraCardPanel);
    ScoreTournament::ExtraCardPanelView& panel = *lobby->m_extraCardPanel;
    // Fatal on purpose, since the lines below index the second card view.
    ASSERT_EQ(panel.m_cardViews.size(), 2u);
    ASSERT_TRUE(panel.m_cardViews[1] && panel.m_cardViews[1]->m_cardImage && panel.m_cardViews[1]->m_button);
    EXPECT_EQ(panel.m_cardViews[1]->Source(), GameServer::Common::Models::Rewards::ExtraCardSource::GruntharPanic);
    ASSERT_TRUE(panel.m_header && panel.m_time && panel.m_hint && panel.m_cardsRoot && panel.m_hintRoot);

    // The first visit's tutorial and the new training's message open from their templates.
    Runtime::Forget(lobby->Flow()->GetServices().ShowTutorial());
    Runtime::Forget(lobby->Flow()->GetServices().ShowAquilorMessage("Score-Challenge-Start-Message"));
    // Both tasks were started without waiting for the first to finish, so after these frames the
    // tutorial and the message are expected in the scene together.
    Frames(5);
    EXPECT_NE(Engine::Object::FindObjectOfType<ScoreTournament::GUIDailyScoreChallengeTutorial>(), nullptr);
    EXPECT_NE(Engine::Object::FindObjectOfType<ScoreTournament::GUIDailyScoreChallengeAquilorMessage>(), nullptr);
    // Nobody awaits the two tasks, so a failure inside them would show up in the log and not as a
    // result here.
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "The tutorial failed"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "The Aquilor message failed"));

    // The state is ended while the fixture's services are still located, and the two frames let
    // the teardown run before the destructors do.
    state._End(nullptr);
    Frames(2);
}

TEST_F(BootcampLobbyTemplateTest, TheLobbysTabsOpenItsListsWithTheirRows) {
    TestSupport::ExpectLoggedErrors missing("[GUIDailyScoreChallengeLobby] No ");
    // Declared ahead of the state, so it is destroyed after it and the services outlast the lobby
    // that uses them.
    const LobbyServices located(clock);
    controller->response->CurrentLeaderboard->TopPlayers = {ScoreTournament::Testing::Entry("a", "Ana", 1200),
                                                            ScoreTournament::Testing::Entry("b", "Bo", 900)};
    // Positions count from zero in the response and from one on screen: the 1 set here becomes the
    // "2" in front of "name of b" below. It has to be set before Begin, which makes the lobby read
    // the response.
    controller->response->CurrentLeaderboard->TopPlayers[1].Attempt->PlayerPosition = 1;
    ScoreTournament::DailyScoreChallengeLobbyState state(events, controller);
    ScoreTournament::GUIDailyScoreChallengeScreenHandler* handler = Begin(state);
    ASSERT_NE(handler, nullptr);
    auto* lobby = dynamic_cast<ScoreTournament::GUIDailyScoreChallengeLobby*>(handler->CurrentScreen());
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->m_globalTab);
    ASSERT_TRUE(lobby->m_dailyGlobalLeaderboard);
    ASSERT_TRUE(lobby->m_dailyLocalLeaderboard);
    ASSERT_TRUE(lobby->m_priceLabel);
    // The preload answered, so the lobby shows today on its own, on the local daily list.
    ASSERT_TRUE(lobby->m_lobby->ActiveSelf());
    EXPECT_EQ(lobby->m_priceLabel->Cost(), 60);
    // The local list is the starting point, so the switch checked after the click is a real
    // change.
    EXPECT_EQ(lobby->Tabs()->Displayed(), ScoreTournament::LeaderboardDisplay::DailyLocal);
    EXPECT_TRUE(lobby->m_dailyLocalLeaderboard->GameObject()->ActiveSelf());

    lobby->m_globalTab->TabButton()->PerformClick();
    Frames(10);
    EXPECT_EQ(lobby->Tabs()->Displayed(), ScoreTournament::LeaderboardDisplay::DailyGlobal);
    EXPECT_TRUE(lobby->m_dailyGlobalLeaderboard->GameObject()->ActiveSelf());
    EXPECT_FALSE(lobby->m_dailyLocalLeaderboard->GameObject()->ActiveSelf());
    // The chosen tab is drawn in front of its neighbours, which shows as the foreground depth on
    // its sprite.
    EXPECT_EQ(lobby->m_globalTab->m_tabSprite->Depth(),
              ScoreTournament::GUIDailyScoreChallengeTab::TAB_FOREGROUND_DEPTH);
    std::vector<std::string> rows;
    // Collects the rows as the hierarchy holds them and compares them as an ordered list, so a
    // wrong order fails as well as a wrong text. The names are the ones made from the ids "a" and
    // "b", not the "Ana" and "Bo" of the entries.
    for (auto* row : lobby->m_dailyGlobalLeaderboard->GameObject()
                         ->GetComponentsInChildren<ScoreTournament::GUIDailyScoreChallengeLeaderboardElement>()) {
        rows.push_back(row->m_positionLabel->Text() + " " + row->m_nameLabel->Text());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"1 name of a", "2 name of b"}));
    // The notice for an empty list stays off, because the list has two rows.
    EXPECT_FALSE(lobby->m_dailyGlobalLeaderboard->m_noEntries->ActiveSelf());

    // The clan list's scroll view takes drags on the lobby's layer once the list is built.
    ASSERT_TRUE(lobby->m_clanTab && lobby->m_clanLbScrollView && lobby->m_clanLeaderboard);
    // The layer is still unset while the clan tab has not been opened. This check makes the one
    // after the click prove that opening the tab sets it.
    EXPECT_EQ(lobby->m_clanLbScrollView->InteractionLayer(), nullptr);
    lobby->m_clanTab->TabButton()->PerformClick();
    Frames(10);
    EXPECT_EQ(lobby->Tabs()->Displayed(), ScoreTournament::LeaderboardDisplay::Clans);
    EXPECT_TRUE(lobby->m_clanLeaderboard->IsPopulated);
    ASSERT_NE(lobby->m_clanLbScrollView->InteractionLayer(), nullptr);
    // Compares the pointers, since the scroll view has to share the coordinator's top layer
    // itself; an equal but separate layer would not do.
    EXPECT_EQ(lobby->m_clanLbScrollView->InteractionLayer().get(), core->Coordinator()->TopLayer())
        << "the lobby state's layer";

    state._End(nullptr);
    Frames(2);
}

TEST_F(BootcampLobbyTemplateTest, TheOverlaysShopButtonOpensTheEagleShopAndATileItsPopupFromTheirTemplates) {
    TestSupport::ExpectLoggedErrors missing("[GUIDailyScoreChallengeLobby] No ");
    const LobbyServices located(clock);
    // The shop keeps a bare pointer to this list, so the list is declared first and outlives the
    // shop's use of it.
    std::vector<std::string> steps;
    auto shop = std::make_shared<ScoreTournament::Testing::FakeShop>();
    shop->steps = &steps;
    // Seven is one more than a page of six holds, the smallest number that needs a second page:
    // six tiles on the first and one on the second.
    for (int32_t i = 0; i < 7; ++i) {
        ScoreTournament::Testing::DirurEzorItem item = ScoreTournament::Testing::Item(0, 0, 0, 0);
        item.Reward = ScoreTournament::Testing::Reward(Rewards::RewardModels::RewardType::HardCurrency, 10);
        shop->items->push_back(item);
    }
    ::ServiceLocator<ScoreTournament::IEagleShopFetch>::SetService(shop);
    // Empties the shop's slot at scope exit, after the state declared below it has been destroyed,
    // and also when an ASSERT ends the test early.
    struct Unlocate {
        ~Unlocate() { ::ServiceLocator<ScoreTournament::IEagleShopFetch>::SetService(nullptr); }
    } unlocate;
    ScoreTournament::DailyScoreChallengeLobbyState state(events, controller);
    ScoreTournament::GUIDailyScoreChallengeScreenHandler* handler = Begin(state);
    ASSERT_NE(handler, nullptr);
    // The lobby must be the current screen before the click, so that finding the shop afterwards
    // shows a change of screen.
    ASSERT_NE(dynamic_cast<ScoreTournament::GUIDailyScoreChallengeLobby*>(handler->CurrentScreen()), nullptr);
    auto* button = Engine::Object::FindObjectOfType<ScoreTournament::GUIDailyScoreChallengeShopButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->m_shopButton);

    button->m_shopButton->PerformClick();
    // Twenty frames cover the whole way: the fetch, the change of screen and the building of the
    // pages.
    Frames(20);

    // The fetch has to be the first step the shop records, ahead of anything else done with it.
    EXPECT_EQ(steps.front(), "fetch");
    auto* screen = dynamic_cast<ScoreTournament::GUIDailyScoreChallengeShopScreen*>(handler->CurrentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(handler->CurrentType(), ScoreTournament::DailyScoreChallengeScreenType::GUIDailyScoreChallengeShopScreen);
    // Seven items: a full page and one with a single tile.
    ASSERT_EQ(screen->ShopPages().size(), 2u);
    EXPECT_EQ(screen->ShopPages()[0]->PageItems().size(), 6u);
    EXPECT_EQ(screen->ShopPages()[1]->PageItems().size(), 1u);
    EXPECT_TRUE(screen->m_pageGrid->GameObject()->ActiveSelf());
    // The lobby is no longer found once the shop has replaced it, so pointers to its widgets must
    // not be used from here on.
    EXPECT_EQ(Engine::Object::FindObjectOfType<ScoreTournament::GUIDailyScoreChallengeLobby>(), nullptr);

    // A tile opens its confirmation popup from the popup's template.
    ScoreTournament::GUIDirurEzorItem* tile = screen->ShopPages()[0]->PageItems()[0].Get();
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->m_animatedButton);
    tile->m_animatedButton->PerformClick();
    Frames(5);
    auto* popup = Engine::Object::FindObjectOfType<ScoreTournament::GUIDirurEzorConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_buyButton);
    // A tile that cannot find a popup to open logs an error, so the log is checked besides the
    // popup.
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "No confirmation popup"));

    state._End(nullptr);
    Frames(2);
}

// With the application's player info panel the lobby state gets the panel's eagle-coin bar, and
// the eagle shop shows it while it is open.
TEST_F(BootcampLobbyTemplateTest, TheEagleShopShowsThePlayerInfosEagleCoinBar) {
    TestSupport::ExpectLoggedErrors missing("[GUIDailyScoreChallengeLobby] No ");
    const LobbyServices located(clock);
    // The factory has to be in place before Begin, because entering the state is what links the
    // panel's coin bar to the shop.
    core->SetPlayerInfoFactory(Client::MakePlayerInfoFactory(core));
    std::vector<std::string> steps;
    // The shop is left without items, since the bar depends on the shop screen being open and not
    // on its tiles.
    auto shop = std::make_shared<ScoreTournament::Testing::FakeShop>();
    shop->steps = &steps;
    ::ServiceLocator<ScoreTournament::IEagleShopFetch>::SetService(shop);
    struct Unlocate {
        ~Unlocate() { ::ServiceLocator<ScoreTournament::IEagleShopFetch>::SetService(nullptr); }
    } unlocate;
    ScoreTournament::DailyScoreChallengeLobbyState state(events, controller);
    ScoreTournament::GUIDailyScoreChallengeScreenHandler* handler = Begin(state);
    ASSERT_NE(handler, nullptr);
    auto* panel = dynamic_cast<ProfileScreens::InfoBars::PlayerInfoPanel*>(core->PlayerInfo());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CurrentState(), Profile::GUIPlayerInfoState::DailyScoreChallenge);
    // Exactly one resource bar is expected, which makes index 0 the eagle-coin bar without a
    // search.
    ASSERT_EQ(panel->GetBars().resourceBars.size(), 1u);
    Profile::InfoBars::GUIInfoBar* coins = panel->GetBars().resourceBars[0].view;
    ASSERT_NE(coins, nullptr);
    // Hidden while the lobby is up. The same pointer is read again after the click, so the panel's
    // bar has to survive the change of screen.
    EXPECT_FALSE(coins->IsShown());

    auto* button = Engine::Object::FindObjectOfType<ScoreTournament::GUIDailyScoreChallengeShopButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->m_shopButton);
    button->m_shopButton->PerformClick();
    Frames(20);
    ASSERT_NE(dynamic_cast<ScoreTournament::GUIDailyScoreChallengeShopScreen*>(handler->CurrentScreen()), nullptr);
    EXPECT_TRUE(coins->IsShown());

    state._End(nullptr);
    Frames(2);
}

}  // namespace
}  // namespace Brask::Tezra
