// Entering the bootcamp lobby state builds its scene, the screen handler and the lobby screen from
// their shipped templates, and the lobby's widgets follow its flow.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyState.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeLobby.h"
#include "competitive/bootcamp/tests/FakeServerClock.h"
#include "competitive/bootcamp/tests/LobbyTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/tasks/FireAndForget.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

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
        auto response = ScoreTournament::Testing::TodayResponse(clock->now.AddHours(5), clock->now.AddHours(100));
        controller->response = response;
        controller->season = response.SeasonLeaderboard->Season;
    }
    ~BootcampLobbyTemplateTest() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<ScoreTournament::Testing::FakeServerClock> clock =
        std::make_shared<ScoreTournament::Testing::FakeServerClock>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<ScoreTournament::Testing::LobbyController> controller =
        std::make_shared<ScoreTournament::Testing::LobbyController>();
};

TEST_F(BootcampLobbyTemplateTest, EnteringTheStateShowsTheLobbyScreenFromItsTemplate) {
    // This test locates only the UI core, the clock and the event bus; the lobby names the rest, and
    // without the backend cache its player preload ends before the lobby shows.
    TestSupport::ExpectLoggedErrors missing("[GUIDailyScoreChallengeLobby] No ");
    ScoreTournament::DailyScoreChallengeLobbyState state(events, controller);
    const ::GameStateChangeEventArgs args(::Code::System::GameState::DailyScoreChallengeLobby, nullptr);
    state._Begin(&args, ::Code::System::GameState::StartScreen);
    Frames(10);

    auto* handler = Engine::Object::FindObjectOfType<ScoreTournament::GUIDailyScoreChallengeScreenHandler>();
    ASSERT_NE(handler, nullptr);
    auto* lobby = dynamic_cast<ScoreTournament::GUIDailyScoreChallengeLobby*>(handler->CurrentScreen());
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->Flow(), nullptr);
    EXPECT_EQ(lobby->ShowCount(), 1);
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "No screen handler"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "No template named"));
    ASSERT_TRUE(lobby->m_payPlayButton);
    ASSERT_TRUE(lobby->m_lobby);
    EXPECT_FALSE(lobby->m_lobby->ActiveSelf());

    // What the preload would have started: today's lobby with its paid play.
    Runtime::Forget(lobby->Flow()->ShowLobby(ScoreTournament::DailyScoreLobbyState::LobbyToday));
    Frames(10);
    EXPECT_TRUE(lobby->m_lobby->ActiveSelf());
    EXPECT_TRUE(lobby->m_payPlayButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(lobby->m_claimRewardButton->GameObject()->ActiveSelf());

    // The player's own rows under the leaderboards come from the template, wired to their labels.
    ASSERT_TRUE(lobby->m_playerInfoHandler);
    ScoreTournament::GUIPlayerInfoHandler& playerInfo = *lobby->m_playerInfoHandler;
    ASSERT_TRUE(playerInfo.m_genericPlayerInfo && playerInfo.m_globalSeasonalPlayerInfo && playerInfo.m_clanPlayerInfo);
    ScoreTournament::GUIGenericPlayerInfo& ownRow = *playerInfo.m_genericPlayerInfo;
    ASSERT_TRUE(ownRow.m_playerPosition && ownRow.m_playerPoints && ownRow.m_playerCoins && ownRow.m_playerHighscore &&
                ownRow.m_bracket && ownRow.m_playTween && ownRow.m_eagleCoinGlowView && ownRow.m_avatarButton);
    playerInfo.ShowBlankInfo(false);
    EXPECT_TRUE(ownRow.GameObject()->ActiveSelf());
    EXPECT_FALSE(playerInfo.m_clanPlayerInfo->GameObject()->ActiveSelf());
    EXPECT_EQ(ownRow.m_playerPosition->Text(), "-");
    EXPECT_EQ(ownRow.m_playerHighscore->Text(), "0");

    // The extra-card panel comes from the template with a card view per daily source.
    ASSERT_TRUE(lobby->m_extraCardPanel);
    ScoreTournament::ExtraCardPanelView& panel = *lobby->m_extraCardPanel;
    ASSERT_EQ(panel.m_cardViews.size(), 2u);
    ASSERT_TRUE(panel.m_cardViews[1] && panel.m_cardViews[1]->m_cardImage && panel.m_cardViews[1]->m_button);
    EXPECT_EQ(panel.m_cardViews[1]->Source(), GameServer::Common::Models::Rewards::ExtraCardSource::GruntharPanic);
    ASSERT_TRUE(panel.m_header && panel.m_time && panel.m_hint && panel.m_cardsRoot && panel.m_hintRoot);

    // The first visit's tutorial and the new training's message open from their templates.
    Runtime::Forget(lobby->Flow()->GetServices().ShowTutorial());
    Runtime::Forget(lobby->Flow()->GetServices().ShowAquilorMessage("Score-Challenge-Start-Message"));
    Frames(5);
    EXPECT_NE(Engine::Object::FindObjectOfType<ScoreTournament::GUIDailyScoreChallengeTutorial>(), nullptr);
    EXPECT_NE(Engine::Object::FindObjectOfType<ScoreTournament::GUIDailyScoreChallengeAquilorMessage>(), nullptr);
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "The tutorial failed"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "The Aquilor message failed"));

    state._End(nullptr);
    Frames(2);
}

}  // namespace
}  // namespace Brask::Tezra
