/*
 * Sends game, popup, shop and reward events to one GuiAudio handler and compares the calls it
 * makes on a recording audio manager. Heard is the usual path: it clears the record, sends one
 * message over the bus and returns the lines that message caused, in order. GuiAudio keeps state
 * between messages, such as the current game state, the loading screen, fast forward, slow motion
 * and the theme's pitch, so the sequence of sends within a test is part of what is tested. Tests
 * that need a shared service or another manager install it themselves and put things back at the
 * end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/components/PopupSounds.h"
#include "audio/handlers/GuiAudio.h"
#include "audio/tests/HandlerTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyTabs.h"
#include "competitive/bootcamp/DailyScoreChallengeShop.h"
#include "game/orchestration/events/PauseEventArgs.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/run/SlowmotionController.h"
#include "game/screens/BossEvents.h"
#include "game/screens/RunCompleteBase.h"
#include "game/screens/run_end/RunCompleted.h"
#include "player/ports/store/PurchaseCompletedEvent.h"
#include "profile/events/ProfileEvents.h"
#include "profile/info_bars/CounterBarEvents.h"
#include "rewards/ports/audio/RewardAudio.h"
#include "rewards/ports/tower_of_fortune/RezidEdUrereruAudioActions.h"
#include "rewards/tests/FakeGameData.h"
#include "runtime/Exception.h"
#include "saga/map/WorldMapEvents.h"
#include "tower_of_fortune/widgets/TowerAudioMessages.h"
#include "ui/core/PopupEvents.h"
#include "ui/popups/GUILoadingScreen.h"
#include "ui/ports/game/FastForwardEvent.h"
#include "ui/widgets/SharedWidgetComponents.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Code::System::GameState;
using ScoreTournament::DailyScoreChallengeShopAudioEventArgs;
using ScoreTournament::OnCloudTransitionAudioEventArgs;
using ScoreTournament::ShowTopPlayersAudioEventArgs;
using Lines = std::vector<std::string>;

class GuiAudioTest : public HandlerTest {
protected:
    GuiAudioTest() { audio.RegisterEventHandlers(bus); }
    // The bus belongs to the base class and outlives `audio`, so the handlers must come off here,
    // or they would refer to a destroyed object. One test removes them itself first, so a second
    // removal must be harmless.
    ~GuiAudioTest() override { audio.RemoveEventHandlers(bus); }

    template <class T>
    Lines Heard(const T& message) {
        // Clearing first makes the result belong to this message alone; what the handler remembers
        // from earlier messages stays.
        manager->lines.clear();
        bus.Send(message);
        return manager->lines;
    }
    void EnterState(GameState state) { bus.Send(GameStates::GameStateBeganEventArgs{state}); }

    Handlers::GuiAudio audio;
};

// A reward of one type, with a spell identifier when it has one.
class TestReward final : public Rewards::IReward {
public:
    explicit TestReward(GameServer::Common::Models::Rewards::RewardType type) : m_type(type) {}
    GameServer::Common::Models::Rewards::RewardType RewardType() const override { return m_type; }
    // The amount and the texts are fixed, so two rewards in a test differ by their type alone.
    int32_t Amount() const override { return 1; }
    std::string RewardName() const override { return ""; }
    std::string RewardDescription() const override { return ""; }
    std::string RewardArtId() const override { return ""; }
    Rewards::RewardData ToDictionary() const override { return {}; }

private:
    GameServer::Common::Models::Rewards::RewardType m_type;
};

// A popup of a class the table does not list, derived from one it does.
class SpecialArenaPopup final : public UI::GUIArenaUnlockedPopup {};
// Derives from a general base that the table does not list either, so it finds no sound.
class UnlistedPopup final : public UI::GUIFullscreenPopup {};

TEST(GuiAudioRegistration, RemovingTakesAwayEveryHandlerRegistered) {
    GameStates::EventManager bus;
    // The bus is measured against its own starting count, so entries it may hold by itself do not
    // disturb the comparison.
    const size_t before = bus.GetDebugInfoCount();
    Handlers::GuiAudio audio;
    audio.RegisterEventHandlers(bus);
    // Registering one handler more or less in GuiAudio changes this number, here and in the line
    // below.
    EXPECT_EQ(audio.RegisteredHandlerCount(), 89U);
    EXPECT_EQ(bus.GetDebugInfoCount(), before + 89U);
    audio.RemoveEventHandlers(bus);
    EXPECT_EQ(bus.GetDebugInfoCount(), before);
    EXPECT_EQ(audio.RegisteredHandlerCount(), 0U);
}

TEST_F(GuiAudioTest, TheBootcampsMessagesPostTheirSoundsAndOthersNothing) {
    // Each case carries its own send function because the messages have unrelated types and cannot
    // share a table column.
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
        // A name the handler does not know posts nothing, rather than building a path out of it.
        // The flag of the ceremony event turns the same kind of path from Play into Stop.
        EXPECT_EQ(manager->lines, c.posted);
    }

    audio.RemoveEventHandlers(bus);
    // The list is not cleared before this send. The last case above posts nothing and so leaves it
    // empty; a sounding case added at the end would break this check.
    bus.Send(DailyScoreChallengeShopAudioEventArgs("LockClick"));
    EXPECT_EQ(manager->lines, std::vector<std::string>{});
}

TEST_F(GuiAudioTest, ALoadingScreenStopsTheWinCounterAndSilencesItUntilItEnds) {
    EXPECT_EQ(Heard(Run::AnimateScoreAudioEventArgs{true}), Lines{"Play Interface/WinScreen/Counter"});
    // The order matters: music and ambience are quieted before the screen's own sound starts, and
    // the running counter is stopped last.
    EXPECT_EQ(Heard(UI::GUILoadingScreenEventArgs(true, false)),
              (Lines{"PauseMusic", "StopAmbience", "AddPreset LoadingScreen 0", "Play Interface/LoadingScreen/In",
                     "Stop Interface/WinScreen/Counter"}));
    // While the screen is up, starting the counter is ignored. Ending it is not: the stop and the
    // closing sound still go out, as the next check shows.
    EXPECT_EQ(Heard(Run::AnimateScoreAudioEventArgs{true}), Lines{});
    EXPECT_EQ(Heard(Run::AnimateScoreAudioEventArgs{false}),
              (Lines{"Stop Interface/WinScreen/Counter", "Play Interface/WinScreen/CounterDone"}));
    Heard(UI::GUILoadingScreenEventArgs(false, true));
    // The block ends with the screen, so the counter can start again.
    EXPECT_EQ(Heard(Run::AnimateScoreAudioEventArgs{true}), Lines{"Play Interface/WinScreen/Counter"});
}

TEST_F(GuiAudioTest, LeavingTheLoadingScreenResumesTheMusicOnlyOnTheStartScreen) {
    const Lines exit = {"RemovePreset LoadingScreen", "Play Interface/LoadingScreen/Out"};
    // The state has to be known before the screen ends, since the exit steps depend on it. From
    // Menu only the preset and the closing sound follow.
    EnterState(GameState::Menu);
    Heard(UI::GUILoadingScreenEventArgs(true, false));
    EXPECT_EQ(Heard(UI::GUILoadingScreenEventArgs(false, true)), exit);

    EnterState(GameState::StartScreen);
    Heard(UI::GUILoadingScreenEventArgs(true, false));
    Lines resumed = exit;
    // From the start screen the same two lines come first, then the music and its ambience.
    resumed.insert(resumed.end(), {"ResumeMusic", "PlayAmbience Ambiences/Chapter/Highland"});
    EXPECT_EQ(Heard(UI::GUILoadingScreenEventArgs(false, true)), resumed);

    // Both flags in one event: the enter steps first.
    const Lines both = Heard(UI::GUILoadingScreenEventArgs(true, true));
    // Five enter lines and four exit lines, as the state is still StartScreen. The exit therefore
    // begins at index 5.
    ASSERT_EQ(both.size(), 9U);
    EXPECT_EQ(both.front(), "PauseMusic");
    EXPECT_EQ(both[5], "RemovePreset LoadingScreen");
    // The exit is handled last, so it also decides the flag that remains.
    EXPECT_FALSE(audio.IsLoadingScreen());
}

TEST_F(GuiAudioTest, GameStatesSwitchThePresetsAndOnlyLeavingTheRunStatesStopsTheLoops) {
    // Follows in Menu and ArenaLobby below, but not in Run or StartScreen.
    const Lines stops = {"Stop Interface/WinScreen/Counter", "Stop Animations/Circus/RollerCoaster"};
    Lines menu = {"AddPreset Map 0", "RemovePreset Lobby", "RemovePreset Game"};
    menu.insert(menu.end(), stops.begin(), stops.end());
    EXPECT_EQ(Heard(GameStates::GameStateBeganEventArgs{GameState::Menu}), menu);
    EXPECT_EQ(Heard(GameStates::GameStateBeganEventArgs{GameState::Run}),
              (Lines{"AddPreset Game 0", "RemovePreset Lobby", "RemovePreset Map"}));
    EXPECT_EQ(Heard(GameStates::GameStateBeganEventArgs{GameState::StartScreen}),
              (Lines{"AddPreset Lobby 0", "RemovePreset Game", "RemovePreset Map"}));
    // ArenaLobby touches no preset, so the Lobby preset from the state before stays in place.
    EXPECT_EQ(Heard(GameStates::GameStateBeganEventArgs{GameState::ArenaLobby}), stops);
}

TEST_F(GuiAudioTest, RunModesPutTheirPresetsBackInOrder) {
    EXPECT_EQ(Heard(GameStates::FastForwardEventArgs{true}),
              (Lines{"Play Interface/FastForwardStart", "AddPreset FastForward 0"}));
    EXPECT_EQ(Heard(GameStates::FastForwardEventArgs{true}), Lines{}) << "a second report changes nothing";

    // Pausing during fast forward takes its preset off and holds its sound, yet the mode itself is
    // remembered.
    EXPECT_EQ(Heard(GameStates::PauseEventArgs{true}),
              (Lines{"Pause Birds/Flight", "Pause GameStates/Pause", "RemovePreset FastForward",
                     "Pause Interface/FastForwardStart"}));
    // Because the mode was remembered, the resume adds the preset again and continues the held
    // sound.
    EXPECT_EQ(Heard(GameStates::PauseEventArgs{false}),
              (Lines{"Resume Birds/Flight", "Resume GameStates/Resume", "AddPreset FastForward 0",
                     "Resume Interface/FastForwardStart"}));

    EXPECT_EQ(Heard(GameStates::FastForwardEventArgs{false}),
              (Lines{"Play Interface/FastForwardStop", "RemovePreset FastForward"}));
    EXPECT_EQ(Heard(GameStates::FastForwardEventArgs{false}), Lines{});

    // Sent for its effect only; fast forward was ended above, so the next resume deals with slow
    // motion alone.
    Heard(Run::SlowmotionActivatedEventArgs{});
    EXPECT_EQ(Heard(GameStates::PauseEventArgs{false}),
              (Lines{"Resume Birds/Flight", "Resume GameStates/Resume", "RemovePreset Slowmotion"}));
    // After such a resume the flag and the preset disagree, so the flag does not tell whether the
    // preset is active.
    EXPECT_TRUE(audio.SlowMotionMode()) << "the resume takes the preset only";
}

TEST_F(GuiAudioTest, PopupsSoundByTheFirstListedClassTheyAre) {
    auto* derived = MakeWith<SpecialArenaPopup>("Derived");
    // The lookup accepts derived classes: this popup is not listed itself but sounds like its
    // listed base. An exact type comparison would leave it silent.
    EXPECT_EQ(Heard(UI::PopupAnimationStartedEventArgs{derived, true}), Lines{"Play Interface/StandardScreen"});
    EXPECT_EQ(Heard(UI::PopupAnimationStartedEventArgs{derived, false}), Lines{"Play Interface/StandardScreen/Out"});
    EXPECT_EQ(Heard(UI::PopupAnimationStartedEventArgs{MakeWith<UnlistedPopup>("Other"), true}), Lines{});
    // A message without a popup is let through quietly, so the handler has to check the pointer
    // before it looks up the class.
    EXPECT_EQ(Heard(UI::PopupAnimationStartedEventArgs{nullptr, true}), Lines{});
}

TEST_F(GuiAudioTest, ScreensAndCountersPickTheirSoundsByAmount) {
    struct Case {
        const char* name;
        std::function<void(GameStates::IEventManager&)> send;
        Lines posted;
    };
    // The cases sit on both sides of each limit: a nest of 3 still counts as few and 4 does not, 9
    // tickets are small and 10 are medium. Zero tickets or an unchanged food count post nothing,
    // and the sign of a counter change picks the gain or the loss sound.
    const Case cases[] = {
        {"nest of 3",
         [](auto& bus) {
             bus.Send(Profile::GUINestScreenEvent{true, 3});
         },
         {"Play Interface/NestScreen/InFew"}},
        {"nest of 4",
         [](auto& bus) {
             bus.Send(Profile::GUINestScreenEvent{true, 4});
         },
         {"Play Interface/NestScreen/In"}},
        {"nest hidden",
         [](auto& bus) {
             bus.Send(Profile::GUINestScreenEvent{false, 4});
         },
         {"Play Interface/NestScreen/Out"}},
        {"9 tickets",
         [](auto& bus) { bus.Send(Profile::InfoBars::TicketsParticlesEmitEventArgs{9}); },
         {"Play Interface/GetTickets/Small"}},
        {"10 tickets",
         [](auto& bus) { bus.Send(Profile::InfoBars::TicketsParticlesEmitEventArgs{10}); },
         {"Play Interface/GetTickets/Medium"}},
        {"no tickets", [](auto& bus) { bus.Send(Profile::InfoBars::TicketsParticlesEmitEventArgs{0}); }, {}},
        {"gem burst",
         [](auto& bus) { bus.Send(Profile::InfoBars::GemsParticlesEmitEventArgs{12}); },
         {"Play Interface/GemFlood"}},
        {"gems spent",
         [](auto& bus) { bus.Send(Profile::InfoBars::GemsCounterChangeEventArgs{-5}); },
         {"Play Interface/LoseGems"}},
        {"food gained",
         [](auto& bus) { bus.Send(Profile::InfoBars::FoodCounterChangeEventArgs{3}); },
         {"Play Interface/GetApples"}},
        {"food spent",
         [](auto& bus) { bus.Send(Profile::InfoBars::FoodCounterChangeEventArgs{-3}); },
         {"Play Interface/SpendApples"}},
        {"food unchanged", [](auto& bus) { bus.Send(Profile::InfoBars::FoodCounterChangeEventArgs{0}); }, {}},
        {"failed purchase",
         [](auto& bus) {
             // Left as constructed, so this case relies on Successful starting out false.
             Billing::HardCurrencyPurchaseCompletedEvent failed;
             bus.Send(failed);
         },
         {}},
        {"food purchase",
         [](auto& bus) {
             Billing::HardCurrencyPurchaseCompletedEvent bought;
             // Success has to be set by hand; the product type then adds the apples after the
             // general purchase sound.
             bought.Successful = true;
             bought.Product.Type = Configuration::TEZRAIAPType::FoodPurchase;
             bus.Send(bought);
         },
         {"Play Menu/Button/BuyGems", "Play Interface/GetApples"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->lines.clear();
        c.send(bus);
        EXPECT_EQ(manager->lines, c.posted);
    }
    // The leaderboard sound alternates whatever the board shows.
    EXPECT_EQ(Heard(RunScreens::LeaderBoardButtonAudioEventArgs{}), Lines{"Play Interface/LeaderBoard/In"});
    EXPECT_EQ(Heard(RunScreens::LeaderBoardButtonAudioEventArgs{}), Lines{"Play Interface/LeaderBoard/Out"});
    EXPECT_EQ(Heard(RunScreens::LeaderBoardButtonAudioEventArgs{}), Lines{"Play Interface/LeaderBoard/In"});
}

TEST_F(GuiAudioTest, FeatureSoundsTakeTheirNamesPitchesAndDelaysFromTheEvent) {
    using RewardType = GameServer::Common::Models::Rewards::RewardType;
    // The step sets the pitch, 3 giving 1.3, and the pitch is set after the sound has been
    // started. Without a step the pop is dropped altogether instead of playing at normal pitch.
    EXPECT_EQ(Heard(WinningStreakAudioEventArgs{"NodePop", 3}),
              (Lines{"Play Interface/WinningStreak/Node/Pop", "SetPitch Interface/WinningStreak/Node/Pop 1.3"}));
    EXPECT_EQ(Heard(WinningStreakAudioEventArgs{"NodePop", std::nullopt}), Lines{});
    // Rainbow feathers wait 0.5 longer than the event asks, 1 becoming 1.5, while plain feathers
    // keep the delay as given.
    EXPECT_EQ(Heard(PopupRewardAudioEventArgs{false, std::make_shared<TestReward>(RewardType::RainbowFeathers), 1.0f}),
              Lines{"Play Misc/Feathers after 1.5"});
    EXPECT_EQ(Heard(PopupRewardAudioEventArgs{false, std::make_shared<TestReward>(RewardType::Feathers), 1.0f}),
              Lines{"Play Misc/Feathers after 1"});
    // The star's number goes into the path together with a delay. Zero is no star of its own and
    // plays the appearing sound at once.
    EXPECT_EQ(Heard(Saga::WorldMapPodStarEventArgs{2}), Lines{"Play Interface/Chapter/Stars/Star2 after 0.3"});
    EXPECT_EQ(Heard(Saga::WorldMapPodStarEventArgs{0}), Lines{"Play Interface/Chapter/Stars/Appear"});
    // The event carries a delay of 0, yet this card is played after 0.15; the true flag also
    // brings in the jackpot preset.
    EXPECT_EQ(Heard(RezidEdUrereru::RezidEdUrereruAudioActionsEventArgs{"DiscoDrawCard", true, 0.0f}),
              (Lines{"Play Interface/RezidEdUrereru/DiscoDrawCard after 0.15", "AddPreset FortuneJackpot 0"}));
    // Here the pitch is set before the sound is played, the reverse of the winning streak's node
    // above.
    EXPECT_EQ(Heard(RezidEdUrereru::RezidEdUrereruAudioActionsEventArgs{"DrawCard", false, 0.0f}),
              (Lines{"SetPitch Interface/RezidEdUrereru/DrawCard 0.8", "Play Interface/RezidEdUrereru/DrawCard"}));
    // The music filter is switched on before the spin is heard.
    EXPECT_EQ(Heard(RezidEdUrereru::RezidEdUrereruAudioEventArgs{"Spin", true}),
              (Lines{"Filter Music_Meta on 600 2500", "Play Interface/RezidEdUrereru/Spin"}));
}

// A manager whose every posting fails.
class FailingAudioManager final : public AudioManager {
protected:
    // Only Post fails. The calls a handler makes through other methods of the manager behave as
    // the base class has them, so the tests below see errors from postings alone.
    void Post(EventName, AudioEventAction, EventParameter, Engine::GameObject*, PlayOffScreen, Delay) override {
        throw Runtime::InvalidOperationException("the middleware is gone");
    }
};

TEST_F(GuiAudioTest, OnlyTheStopOfTheStateBoundLoopsSwallowsTheManagersErrors) {
    AudioManager::SetInstance(MakeWith<FailingAudioManager>("Failing"));
    // This state does nothing but stop the two loops, so both postings fail here and neither error
    // may reach the sender.
    EXPECT_NO_THROW(EnterState(GameState::ArenaLobby));
    EXPECT_NO_THROW(EnterState(GameState::StartScreen));
    // The state was taken although its stops failed: leaving the loading screen resumes the music.
    AudioManager::SetInstance(manager);
    Heard(UI::GUILoadingScreenEventArgs(true, false));
    // Reads the record of the message just sent, because Heard clears the list before a send and
    // not after it.
    EXPECT_TRUE(manager->Has("StopAmbience"));
    EXPECT_EQ(Heard(UI::GUILoadingScreenEventArgs(false, true)).back(), "PlayAmbience Ambiences/Chapter/Highland");
    AudioManager::SetInstance(MakeWith<FailingAudioManager>("Failing again"));
    // Pausing goes through the same failing manager without that protection, so its error travels
    // through the bus to the sender.
    EXPECT_THROW(bus.Send(GameStates::PauseEventArgs{true}), Runtime::InvalidOperationException);
    // Puts the fixture's recording manager back in place of the failing one.
    AudioManager::SetInstance(manager);
}

TEST_F(GuiAudioTest, TheBossFallTakesTheTablesVoiceNames) {
    using GameServer::Common::Models::Shared::BossType;
    // The voice name comes from a table and need not equal the boss's name: Vontrix speaks as
    // VontrixPig, Grunthar under its own name.
    EXPECT_EQ(Heard(Run::BossFallEventArgs{BossType::Vontrix}),
              (Lines{"Play Enemies/BossFall", "Play Enemies/VontrixPig/Lose"}));
    EXPECT_EQ(Heard(Run::BossFallEventArgs{BossType::Grunthar}),
              (Lines{"Play Enemies/BossFall", "Play Enemies/Grunthar/Lose"}));
    EXPECT_EQ(Heard(Run::BossFallEventArgs{BossType::Kolvex}), (Lines{"Play Enemies/BossFall", "Play Enemies//Lose"}));
}

TEST_F(GuiAudioTest, ThePitchTestRaisesTheThemeWithEveryFloorReportAboveTheFirst) {
    auto gameData = std::make_shared<RewardTesting::FakeGameData>();
    ::ServiceLocator<Player::IGameDataProvider>::SetService(gameData);
    using Floor = RezidEdUrereru::RezidEdUrereruABTestAudioActionsEventArgs;
    EXPECT_EQ(Heard(Floor{2}), Lines{}) << "the test is off";

    // Switched on after the handler has already heard a message, so the setting must be read with
    // each report and not kept from the start.
    gameData->tweak->UseRezidEdUrereruAudioPitchTest = true;
    // Each report above floor 1 adds 0.02, whatever floor it names: 2, 2 and 3 lead to 1.02, 1.04
    // and 1.06. Repeating a floor raises the pitch again.
    EXPECT_EQ(Heard(Floor{2}), Lines{"SetPitch Music/MainTheme 1.02"});
    EXPECT_EQ(Heard(Floor{2}), Lines{"SetPitch Music/MainTheme 1.04"});
    EXPECT_EQ(Heard(Floor{3}), Lines{"SetPitch Music/MainTheme 1.06"});
    // Floor 1 starts over at pitch 1 instead of taking one step down from 1.06.
    EXPECT_EQ(Heard(Floor{1}), Lines{"SetPitch Music/MainTheme 1"});
    EXPECT_FLOAT_EQ(audio.MusicPitch(), 1.0f);
    // Floor 0 sends nothing to the manager, not even a reset.
    EXPECT_EQ(Heard(Floor{0}), Lines{});
    ::ServiceLocator<Player::IGameDataProvider>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
