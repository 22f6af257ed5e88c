#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/handlers/GuiAudio.h"
#include "audio/tests/HandlerTestSupport.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyTabs.h"
#include "competitive/bootcamp/DailyScoreChallengeShop.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using ScoreTournament::DailyScoreChallengeShopAudioEventArgs;
using ScoreTournament::OnCloudTransitionAudioEventArgs;
using ScoreTournament::ShowTopPlayersAudioEventArgs;

class GuiAudioTest : public HandlerTest {
protected:
    GuiAudioTest() { audio.RegisterEventHandlers(bus); }
    ~GuiAudioTest() override { audio.RemoveEventHandlers(bus); }

    Handlers::GuiAudio audio;
};

TEST_F(GuiAudioTest, TheBootcampsMessagesPostTheirSoundsAndOthersNothing) {
    struct Case {
        const char* name;
        std::function<void(GameStates::IEventManager&)> send;
        std::vector<std::string> posted;
    };
    const Case cases[] = {
        {"cloud enter", [](auto& bus) { bus.Send(OnCloudTransitionAudioEventArgs{true}); }, {"Play Menu/CloudZoom"}},
        {"cloud leave", [](auto& bus) { bus.Send(OnCloudTransitionAudioEventArgs{false}); }, {}},
        {"lock click",
         [](auto& bus) { bus.Send(DailyScoreChallengeShopAudioEventArgs("LockClick")); },
         {"Play Interface/DsC/Shop/LockClick"}},
        {"other shop sound", [](auto& bus) { bus.Send(DailyScoreChallengeShopAudioEventArgs("Open")); }, {}},
        {"trumpets",
         [](auto& bus) { bus.Send(ShowTopPlayersAudioEventArgs("Trumpets", false)); },
         {"Play Interface/DsC/ShowTopPlayers/Trumpets"}},
        {"loop stopped",
         [](auto& bus) { bus.Send(ShowTopPlayersAudioEventArgs("Loop", true)); },
         {"Stop Interface/DsC/ShowTopPlayers/Loop"}},
        {"unknown ceremony sound", [](auto& bus) { bus.Send(ShowTopPlayersAudioEventArgs("Fanfare", false)); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->lines.clear();
        c.send(bus);
        EXPECT_EQ(manager->lines, c.posted);
    }

    audio.RemoveEventHandlers(bus);
    bus.Send(DailyScoreChallengeShopAudioEventArgs("LockClick"));
    EXPECT_EQ(manager->lines, std::vector<std::string>{});
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
