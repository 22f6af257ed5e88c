// The wait-on-fail play button: locked while the rule says no, rechecked every frame, enabled and
// switched off once the level may be started.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "player/controller/GameDataProvider.h"
#include "saga/screens/GUIWaitOnFailButtonController.h"
#include "saga/screens/WaitOnFailHelper.h"
#include "ui/core/Button.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Saga {
namespace {

// Puts real game data and a hand-driven clock into the service locator, where the controller under
// test can find them. Tests move time by changing clock->now.
class WaitOnFailButtonTest : public EngineTests::EngineTest {
protected:
    std::shared_ptr<Player::GameDataProvider> gameData = std::make_shared<Player::GameDataProvider>(nullptr);
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();

    WaitOnFailButtonTest() {
        gameData->Init(nullptr);
        // The wait rule is switched on through the game data, so the lock seen in the test does
        // not hang on shipped data.
        gameData->OverrideGameMasterDataWithJson(R"({"TweakData": {"UseWaitOnFail": true}})");
        ::ServiceLocator<Player::IGameDataProvider>::SetService(gameData);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(clock);
        // The stored failure time lives outside the fixture, so it is removed both before and
        // after a test; a leftover would change the next test's wait.
        Engine::PlayerPrefs::DeleteKey(WaitOnFailHelper::kLastFailedTimestampKey);
    }
    ~WaitOnFailButtonTest() override {
        Engine::PlayerPrefs::DeleteKey(WaitOnFailHelper::kLastFailedTimestampKey);
        ::ServiceLocator<Player::IGameDataProvider>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
    }
};

TEST_F(WaitOnFailButtonTest, LocksThePlayButtonUntilTheWaitHasPassedThenLetsGo) {
    auto* button = MakeWith<UI::GUI::Button>("Play");
    auto* label = MakeWith<Engine::Widgets::Label>("PlayLabel");
    label->SetText("Play");
    auto* controller = MakeWith<GUIWaitOnFailButtonController>("WaitOnFail");
    controller->Bind(button, label);
    std::vector<bool> states;
    Runtime::Connection connection =
        controller->OnButtonStateChanged().Subscribe([&](bool allowed) { states.push_back(allowed); });

    // The timestamp is written in the server clock's sortable form.
    Engine::PlayerPrefs::SetString(WaitOnFailHelper::kLastFailedTimestampKey, clock->now.ToString("s"));
    // The failure was stored as happening at the clock's present moment, so at level 61 the whole
    // wait of 300 seconds is still ahead.
    controller->ResetState(61);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_EQ(controller->LastTotalSeconds(), 300);
    EXPECT_TRUE(controller->Enabled()) << "polls while locked";

    clock->now = clock->now.Add(Runtime::TimeSpan::FromSeconds(120));
    // No call is made on the controller here; the frame alone brings the remaining time from 300
    // to 300 - 120 = 180.
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(controller->LastTotalSeconds(), 180);
    EXPECT_EQ(label->Text(), "Play") << "the label keeps its text while locked";

    // In total 120 + 181 = 301 seconds have now passed, one more than the wait.
    clock->now = clock->now.Add(Runtime::TimeSpan::FromSeconds(181));
    loop.RunFrames(1, kFrame);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_FALSE(controller->Enabled()) << "switched itself off";
    // The false comes from ResetState and the true from the last frame. The frame at 120 seconds
    // added nothing, so an unchanged state is not announced again.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));

    controller->ResetState(60);
    EXPECT_TRUE(button->IsEnabled()) << "levels below the start level are never locked";
}

}  // namespace
}  // namespace Brask::Tezra::Saga
