// The clan climb walked online: a scheduled clan-climb event rides on the Tower of Fortune, so a
// player past the tower's unlock level sees the event's widget in the tower's intro popup without
// going through the clan lobby; the widget's button opens the event's popup, whose close button
// takes the player back to the intro. The game server offers no call for the clan's progress: the
// client logs that the progress could not be fetched, and the popup shows its empty state.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "client/tests/FetchedAppConfiguration.h"
#include "client/tests/TowerOfFortuneWalk.h"
#include "engine/scene/Transform.h"
#include "events/core/clan_climb/ClanClimbEventPopup.h"
#include "events/core/clan_climb/ClanClimbProgressWidget.h"
#include "events/core/clan_climb/ClanClimbProvider.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "testing/ExpectLoggedErrors.h"
#include "testing/server/TestGameServerTowerOfFortune.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "ui/core/Button.h"

namespace {

using namespace Brask::Tezra;
using ClanClimbPopup = Events::ClanClimb::UI::LeaderboardPopup::ClanClimbEventPopupView;

class ClanClimbWalkTests : public ClientTests::TowerOfFortuneWalkTest {
protected:
    ClanClimbWalkTests() : TowerOfFortuneWalkTest("tezra-clan-climb-walk") {}

    static ClanClimbPopup* Popup() {
        auto* popup = Engine::Object::FindObjectOfType<ClanClimbPopup>();
        return popup != nullptr && popup->GameObject()->ActiveInHierarchy() ? popup : nullptr;
    }
};

TEST_F(ClanClimbWalkTests, TheTowersIntroShowsTheClanClimbWhoseButtonOpensAndClosesItsPopup) {
    const std::string noProgressCall = "The game server offers no clan climb progress call";
    TestSupport::ExpectLoggedErrors noProgress(noProgressCall);
    server.ScheduleEvent("clan-climb-event.json");
    // The tower's configuration comes with the master configuration, as a fetch left it on the device.
    ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(
        ClientTests::ShippedAppConfigurationWith(Testing::Server::TowerOfFortuneMasterConfiguration())));
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    auto player = ServiceLocator<Player::PlayerController>::Service();
    ASSERT_TRUE(player && player->GetProgress());
    player->GetProgress()->SetLastLevelUnlocked(12);  // past the tower's unlock level
    auto provider = ServiceLocator<Events::ClanClimb::ClanClimbProvider>::Service();
    ASSERT_TRUE(provider);

    ASSERT_TRUE(FramesUntil([] {
        auto* button = Engine::GameObject::Find("RezidEdUrereruButton");
        return button != nullptr && button->ActiveInHierarchy();
    }));
    FramesUntil([] { return false; }, 2);
    ASSERT_TRUE(Press("RezidEdUrereruButton") && FramesUntil([] { return Tower() != nullptr; }))
        << "the tower button opens the tower";
    Step("tower of fortune, intro");
    EXPECT_TRUE(provider->IsRunningNotInGrace()) << "the server's schedule holds the clan climb";
    ASSERT_TRUE(FramesUntil([] { return Shown("Intro/Popup/ClanClimb/Button") != nullptr; }))
        << "the intro shows the clan climb's widget with its button: " << ::testing::PrintToString(Errors());
    Step("tower of fortune, clan climb widget");
    FramesUntil([] { return false; }, 30);
    ASSERT_TRUE(Press(Shown("Intro/Popup/ClanClimb/Button")));
    ASSERT_TRUE(FramesUntil([] { return Popup() != nullptr; }))
        << "the widget's button opens the clan climb's popup: " << ::testing::PrintToString(Errors());
    Step("clan climb popup");
    Engine::Transform* close = Popup()->Transform()->Find("Close");
    ASSERT_NE(close, nullptr);
    FramesUntil([] { return false; }, 60);

    ASSERT_TRUE(Press(close->GameObject())) << "the close button takes a press";
    ASSERT_TRUE(FramesUntil([] { return Popup() == nullptr; })) << "the popup closes";
    Step("tower of fortune, intro again");
    EXPECT_NE(Shown("Intro/Popup/ClanClimb/Button"), nullptr) << "the player is back on the tower's intro";
    EXPECT_NE(Shown("Intro/Buttons/Play/Button"), nullptr);

    // The only errors: the progress the start screen and the popup could not fetch.
    EXPECT_GE(noProgress.Count(), 1u);
    for (const std::string& error : Errors()) EXPECT_NE(error.find(noProgressCall), std::string::npos) << error;
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
    // The client reports its logged errors to the game server: those, and nothing else.
    size_t reports = 0;
    for (const auto& request : server.Http().Requests()) {
        if (request.Path != "/game/1/report") continue;
        ++reports;
        EXPECT_NE(request.Body.find(noProgressCall), std::string::npos) << request.Body.substr(0, 300);
    }
    EXPECT_GE(reports, 1u);
    EXPECT_LE(reports, noProgress.Count());
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "clan"), 0u)
        << "the clan climb's progress is asked of no server call";
    EXPECT_EQ(server.Players().size(), 1u);
}

}  // namespace
