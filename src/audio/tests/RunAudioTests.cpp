/*
 * Drives a RunAudio handler with level, loading screen, spawn, score and pause events and checks
 * the audio calls that the inherited manager records as text. A theme trigger takes effect in
 * stages: template and ambience follow on the next frame, while the music is queued until the
 * loading screen has left. Frames therefore have to be stepped by hand between events. Director,
 * run info and the anniversary helper reach the handler through the global ServiceLocator, which
 * the fixture empties again after each test. The last two tests use the plain HandlerTest fixture,
 * because they manage the handler or the event manager themselves.
 */
#include <gtest/gtest.h>

#include "audio/handlers/RunAudio.h"
#include "audio/tests/HandlerTestSupport.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "game/deck/tests/FakeRun.h"
#include "engine/audio/AudioSystem.h"
#include "game/level/construction/ConstructionEvents.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/orchestration/events/PauseEventArgs.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/run/hud/ScoreWidgets.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/events/ShutdownServices.h"
#include "game/run/Destructible.h"
#include "game/run/RunInfo.h"
#include "game/screens/hud/GUIScoreLevelPanel.h"
#include "ui/popups/GUILoadingScreen.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Handlers::RunAudio;
using Theme = ThemeAudioTrigger::Theme;
using Setting = ThemeAudioTrigger::Setting;

class Anniversary final : public Events::IAnniversaryEventHelper {
public:
    bool active = true;
    void Initialize() override {}
    std::shared_ptr<GameServer::Common::Models::Events::TenthAnniversaryEventConfiguration> EventConfiguration()
        override {
        return nullptr;
    }
    bool IsEventActive() override { return active; }
    std::string GetEventId() override { return {}; }
    int32_t GetCompletedLevelsCount() override { return 0; }
    std::vector<std::string> GetTerrainIds() override { return {}; }
    void Dispose() override {}
};

class RunAudioTest : public HandlerTest {
protected:
    RunAudioTest() {
        ::ServiceLocator<GameStates::Director>::SetService(director);
        audio.RegisterEventHandlers(bus);
    }
    // Services sit in global state that outlives the fixture, so each one a test may have set is
    // cleared here. Otherwise the next test would start with this test's run info or anniversary.
    ~RunAudioTest() override {
        audio.RemoveEventHandlers(bus);
        ::ServiceLocator<GameStates::Director>::SetService(nullptr);
        ::ServiceLocator<Run::RunInfo>::SetService(nullptr);
        ::ServiceLocator<Events::IAnniversaryEventHelper>::SetService(nullptr);
    }

    // A level's theme trigger, the next frame (the template load) and the loading screen leaving.
    void PlayLevel(Theme theme, Setting setting) {
        // The order is fixed: the trigger only schedules the choice, the step carries it out and
        // queues the music, and the loading screen event then releases what is queued.
        bus.Send(ThemeAudioTriggeredEventArgs(theme, setting));
        loop.Step(kFrame);
        bus.Send(UI::GUILoadingScreenEventArgs(false, true));
    }

    // Advances the handler by scaled time and the loop by a full frame. With a time scale of 0 the
    // handler gets a delta of 0 while frames still pass, which is how a paused game looks to it.
    void Step() {
        audio.Update(static_cast<float>(kFrame) * Engine::Time::TimeScale());
        loop.Step(kFrame);
    }

    // Declared before the handler, so it is destroyed after it.
    std::shared_ptr<GameStates::Director> director = std::make_shared<GameStates::DefaultDirector>();
    RunAudio audio;
};

// The table covers the ways a name is built. Night with CityFest gives a folder plus the theme,
// Boss replaces the setting altogether, WaterHighland has one track for its music whatever the
// theme in the row, and None drops the theme from the ambience but not from the music.
TEST_F(RunAudioTest, TheThemeAndSettingNameTheMusicAmbienceAndTemplate) {
    struct Case {
        Theme theme;
        Setting setting;
        std::string music;
        std::string ambience;
        std::string resource;
    };
    // Neighbouring rows name different resources. A template that is already loaded is not loaded
    // again, so two equal rows in sequence would fail the Load check on the second.
    const Case cases[] = {
        {Theme::Night, Setting::CityFest, "Music/Township/Night", "Ambiences/CityFest/Night", "Audio/Township"},
        {Theme::Dusk, Setting::Halloween, "Music/Halloween/Dusk", "Ambiences/Bamboo/Dusk", "Audio/Halloween"},
        {Theme::Boss, Setting::Winter, "Music/Boss", "Ambiences/Boss", "Audio/Boss"},
        {Theme::Day, Setting::WaterHighland, "Music/Tropical", "Ambiences/WaterHighland/Day", "Audio/Tropical"},
        {Theme::None, Setting::Highland, "Music/Highland/None", "Ambiences/Highland", "Audio/Highland"},
        {Theme::CustomRun, Setting::CustomRun, "Music/Boss", "Ambiences/Bamboo/Day", "Audio/Boss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        manager->lines.clear();
        PlayLevel(c.theme, c.setting);
        EXPECT_EQ(manager->With("Load"),
                  std::vector<std::string>{"Load " + c.resource + " AudioManager_Master_Music_Run"});
        // The filter takes in both PlayAmbience and PlayMusic. Ambience comes first because it
        // starts on the frame after the trigger, while the music still waits for the loading
        // screen.
        EXPECT_EQ(manager->With("Play"),
                  (std::vector<std::string>{"PlayAmbience " + c.ambience, "PlayMusic " + c.music + " 0.01"}));
    }
}

// Follows the queue through each stage: empty lines after the trigger, a queued name after one
// frame, and no music while the loading screen is arriving.
TEST_F(RunAudioTest, TheMusicWaitsForTheLoadingScreenToLeave) {
    bus.Send(ThemeAudioTriggeredEventArgs(Theme::Night, Setting::CityFest));
    EXPECT_TRUE(manager->lines.empty()) << "the template loads on the next frame";
    loop.Step(kFrame);
    EXPECT_EQ(audio.QueuedMusic(), "Music/Township/Night");
    EXPECT_TRUE(manager->With("PlayMusic").empty());
    bus.Send(UI::GUILoadingScreenEventArgs(true, false));
    EXPECT_TRUE(manager->With("PlayMusic").empty());
    bus.Send(UI::GUILoadingScreenEventArgs(false, true));
    // The second identical event finds nothing queued, so the music is not started twice.
    bus.Send(UI::GUILoadingScreenEventArgs(false, true));
    EXPECT_EQ(manager->With("PlayMusic"), std::vector<std::string>{"PlayMusic Music/Township/Night 0.01"});
}

// Random music needs two things: the same theme and setting as last time, and level zero
// completed. The second level repeats the first but comes before the flag is set, so it still
// plays Night.
TEST_F(RunAudioTest, ARepeatedLevelAfterLevelZeroQueuesTheSettingsRandomMusic) {
    PlayLevel(Theme::Night, Setting::CityFest);
    PlayLevel(Theme::Night, Setting::CityFest);
    director->SetHasCompletedLevelZero(true);
    PlayLevel(Theme::Night, Setting::CityFest);
    PlayLevel(Theme::Boss, Setting::CityFest);  // the boss leaves the last theme and setting alone
    // Counts as a repeat of the third level, since Boss in between did not overwrite what was
    // remembered. It therefore plays Random, and Dusk after it is a new theme and plays under its
    // own name.
    PlayLevel(Theme::Night, Setting::CityFest);
    PlayLevel(Theme::Dusk, Setting::CityFest);
    EXPECT_EQ(manager->With("PlayMusic"),
              (std::vector<std::string>{"PlayMusic Music/Township/Night 0.01", "PlayMusic Music/Township/Night 0.01",
                                        "PlayMusic Music/Township/Random 0.01", "PlayMusic Music/Boss 0.01",
                                        "PlayMusic Music/Township/Random 0.01", "PlayMusic Music/Township/Dusk 0.01"}));
    // One template at a time: the same template is not loaded again, another one replaces it.
    EXPECT_EQ(manager->With("Load").size(), 3u);
    EXPECT_EQ(manager->With("Unload"), (std::vector<std::string>{"Unload AudioManager_Master_Music_Run_Township",
                                                                 "Unload AudioManager_Master_Music_Run_Boss"}));
}

// Classic music needs both a current run of the Gameplay event type and an active anniversary. The
// rest of the test takes away one condition at a time. Only music and template change; the
// ambience still follows the setting.
TEST_F(RunAudioTest, AnAnniversaryGameplayEventRunPlaysTheClassicMusic) {
    auto runInfo = std::make_shared<Run::RunInfo>(nullptr);
    Run::Testing::FakeRun run;
    auto info = std::make_shared<GameStates::StartEventRunInfo>();
    info->EventType = GameStates::EventRunType::Gameplay;
    run.Info = info;
    // The run info is handed a pointer to a local object, so the pointer has to be cleared before
    // the test returns.
    runInfo->SetCurrentRun(&run);
    auto anniversary = std::make_shared<Anniversary>();
    ::ServiceLocator<Run::RunInfo>::SetService(runInfo);
    ::ServiceLocator<Events::IAnniversaryEventHelper>::SetService(anniversary);

    PlayLevel(Theme::Night, Setting::CityFest);
    EXPECT_EQ(manager->With("Load"), std::vector<std::string>{"Load Audio/Classic AudioManager_Master_Music_Run"});
    EXPECT_TRUE(manager->Has("PlayMusic Music/Classic 0.01"));
    EXPECT_TRUE(manager->Has("PlayAmbience Ambiences/CityFest/Night"));

    // Another kind of event run, or the event over: the setting's music.
    info->EventType = GameStates::EventRunType::Battle;
    // Same theme and setting as before, yet not Random, because level zero is not completed here.
    PlayLevel(Theme::Night, Setting::CityFest);
    info->EventType = GameStates::EventRunType::Gameplay;
    anniversary->active = false;
    PlayLevel(Theme::Dusk, Setting::CityFest);
    EXPECT_EQ(manager->With("PlayMusic"),
              (std::vector<std::string>{"PlayMusic Music/Classic 0.01", "PlayMusic Music/Township/Night 0.01",
                                        "PlayMusic Music/Township/Dusk 0.01"}));
    // The service locator still holds the run info after the local run is gone, until the fixture
    // is torn down. Clearing the pointer keeps it from dangling in between.
    runInfo->SetCurrentRun(nullptr);
}

// Music, ambience and template are looked up separately, so a setting can miss one and have the
// others. JetpackRun has music but no template, SpookyCity has ambience but no music, and Classic
// lacks both names. An empty name leaves its slashes in place, as in "Music//Day".
TEST_F(RunAudioTest, UnmappedSettingsWarnAndGoOnWithAnEmptyName) {
    PlayLevel(Theme::JetpackRun, Setting::JetpackRun);
    PlayLevel(Theme::Day, Setting::SpookyCity);
    PlayLevel(Theme::Night, Setting::Classic);
    EXPECT_EQ(manager->With("PlayMusic"),
              (std::vector<std::string>{"PlayMusic Music/Mode/Jetpack 0.01", "PlayMusic Music//Day 0.01",
                                        "PlayMusic Music//Night 0.01"}));
    EXPECT_TRUE(manager->Has("PlayAmbience Ambiences//Night"));
    EXPECT_TRUE(manager->Has("PlayAmbience Ambiences/Bamboo/Day"));
    EXPECT_TRUE(manager->Has("PlayAmbience Ambiences/SpookyCity/Day"));
    EXPECT_TRUE(manager->Has("Load Audio/ AudioManager_Master_Music_Run"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Unknown music event setting SpookyCity"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No sound ambience name mapped to setting Classic"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No music template mapped to setting JetpackRun"));
}

TEST_F(RunAudioTest, InTheFirstTimeTutorialTheChoiceIsImmediateAndNothingLoads) {
    bus.Send(::GameStateChangeEventArgs(::Code::System::GameState::FirstTimeFTUE, nullptr));
    // No frame is stepped before the checks, which shows that the tutorial state skips the usual
    // one-frame wait. The step further down proves that no load was merely postponed.
    bus.Send(ThemeAudioTriggeredEventArgs(Theme::Day, Setting::Highland));
    EXPECT_EQ(manager->lines, std::vector<std::string>{"PlayAmbience Ambiences/Highland/Day"});
    EXPECT_EQ(audio.QueuedMusic(), "Music/Highland/Day");
    loop.Step(kFrame);
    EXPECT_TRUE(manager->With("Load").empty());
}

// The pitch rises by 0.15 for each pig from 0.75: the third gets 0.75 + 2 * 0.15 = 1.05. Grublings
// 1, 3 and 5 also get the Spawn line, after their pop and its pitch.
TEST_F(RunAudioTest, SpawnedPigsPopRisingAndOddGrublingsSpeak) {
    for (int32_t count = 1; count <= 5; ++count) {
        Engine::GameObject* pig = Make("Pig" + std::to_string(count));
        bus.Send(Level::PigSpawnedEventArgs{pig->AddComponent<Run::Grubling>(), count, count});
    }
    Engine::GameObject* golden = Make("Golden");
    // The two counts differ here. The pitch of 1.5 follows the 6, since 5 would give 1.35.
    // Although the other count is odd, a golden pig gets its own Appears sound instead of the
    // Grubling line.
    bus.Send(Level::PigSpawnedEventArgs{golden->AddComponent<Run::GoldenPig>(), 6, 5});
    EXPECT_EQ(manager->lines,
              (std::vector<std::string>{
                  "Play Enemies/Grubling/SpawnPop @Pig1", "SetPitch Enemies/Grubling/SpawnPop 0.75 @Pig1",
                  "Play Enemies/Grubling/Spawn @Pig1", "Play Enemies/Grubling/SpawnPop @Pig2",
                  "SetPitch Enemies/Grubling/SpawnPop 0.9 @Pig2", "Play Enemies/Grubling/SpawnPop @Pig3",
                  "SetPitch Enemies/Grubling/SpawnPop 1.05 @Pig3", "Play Enemies/Grubling/Spawn @Pig3",
                  "Play Enemies/Grubling/SpawnPop @Pig4", "SetPitch Enemies/Grubling/SpawnPop 1.2 @Pig4",
                  "Play Enemies/Grubling/SpawnPop @Pig5", "SetPitch Enemies/Grubling/SpawnPop 1.35 @Pig5",
                  "Play Enemies/Grubling/Spawn @Pig5", "Play Enemies/Grubling/SpawnPop @Golden",
                  "SetPitch Enemies/Grubling/SpawnPop 1.5 @Golden", "Play Destructibles/GoldenPig/Appears @Golden"}));
}

TEST_F(RunAudioTest, EachNewBulbCountSoundsOnceUntilTheRunEnds) {
    // The second 1 is a repeat, and 2 is silent because 3 was already reached. Only a count above
    // the highest so far makes a sound.
    for (int32_t count : {1, 1, 3, 2}) bus.Send(RunScreens::ScoreLevelPanelAudioEventArgs{count, nullptr});
    // The end of the run resets the highest count, so a single bulb is heard again.
    bus.Send(GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType{}));
    bus.Send(RunScreens::ScoreLevelPanelAudioEventArgs{1, nullptr});
    EXPECT_EQ(manager->lines, (std::vector<std::string>{"Play Interface/ScoreLevel/LightBulb/1",
                                                        "Play Interface/ScoreLevel/LightBulb/3",
                                                        "Play Interface/ScoreLevel/LightBulb/1"}));
}

TEST_F(RunAudioTest, TheOutOfBirdsScreenPausesTheMusicAfterAFifthOfARealSecond) {
    // With time frozen the handler's Update gets a delta of 0, so the delay can only run out if it
    // is measured in real time.
    Engine::Time::SetTimeScale(0.0f);
    bus.Send(GameStates::OutOfBirdsScreenActiveEventArgs{true});
    // Nine frames fall short of the delay and three more take it past the limit. The margin on
    // both sides keeps the test from hanging on one exact frame.
    for (int frame = 0; frame < 9; ++frame) Step();
    EXPECT_TRUE(manager->With("PauseMusic").empty());
    for (int frame = 0; frame < 3; ++frame) Step();
    EXPECT_EQ(manager->With("PauseMusic").size(), 1u);
    bus.Send(GameStates::OutOfBirdsScreenActiveEventArgs{false});
    // Twenty more frames are well beyond the delay, which shows that neither a second pause nor a
    // late resume is pending.
    for (int frame = 0; frame < 20; ++frame) Step();
    EXPECT_EQ(manager->With("PauseMusic").size(), 1u);
    EXPECT_TRUE(manager->With("ResumeMusic").empty()) << "closing the screen resumes nothing";
}

TEST_F(RunAudioTest, TheRunsOneShotsScoreLoopAndZoom) {
    // The name holds both Wood and Ice, and the sound is Ice. In the next one, Rock in the name
    // selects the sound called Stone.
    bus.Send(Level::TowerConstructionEvent(Make("Block_Wood_Block_Ice_01")));
    bus.Send(Level::TowerConstructionEvent(Make("Block_Rock_2")));
    bus.Send(Level::TowerConstructionEvent(Make("Plank")));
    bus.Send(Level::TowerPropConstructionEvent{"roof03_Block_Static"});
    bus.Send(Level::ConstructionCompletedEventArgs{});
    bus.Send(GameStates::OutOfBirdsGotMoreCardsEventArgs{});
    bus.Send(GameStates::ReplayLevelEventArgs{});
    bus.Send(Run::AnimateDestructionScoreEventArgs{0.1f});
    // Arrives while the score loop is already playing, so the expected list has a single Play line
    // for it.
    bus.Send(Run::AnimateDestructionScoreEventArgs{0.1f});
    bus.Send(GameStates::PauseEventArgs{true});
    bus.Send(GameStates::PauseEventArgs{false});
    // Nothing sends a stop event for the score loop. It ends by itself while these frames run,
    // after the pause and resume.
    for (int frame = 0; frame < 6; ++frame) Step();
    bus.Send(Cameras::ZoomLevelChangedEventArgs{1.5f});
    EXPECT_EQ(manager->lines,
              (std::vector<std::string>{
                  "Play Pigstruction/Materials/Ice", "Play Pigstruction/Materials/Stone",
                  "Play Pigstruction/Materials/RoofFalling", "Play Pigstruction/Materials/Balloon",
                  "Play Pigstruction/BuildDone", "Play Game/BuyMoreCards", "ResumeMusic", "StopMusic",
                  "Play Interface/DestructionMeter/ScoreLoop", "Pause Interface/DestructionMeter/ScoreLoop",
                  "Resume Interface/DestructionMeter/ScoreLoop", "Stop Interface/DestructionMeter/ScoreLoop"}));
    // The zoom goes to a global audio parameter, not through the manager, so it leaves no line in
    // the list. The 1.5 that was sent reads back as 1.
    EXPECT_EQ(Engine::AudioSystem::GlobalParameter("ZoomRun"), 1.0f);
}

TEST_F(HandlerTest, AThemeTriggerWhoseHandlerIsGoneByTheNextFrameLoadsNothing) {
    // Held by pointer so that the handler can be destroyed in the middle of the test, between the
    // trigger and the frame on which the load is due.
    auto audio = std::make_unique<RunAudio>();
    audio->RegisterEventHandlers(bus);
    bus.Send(ThemeAudioTriggeredEventArgs(Theme::Night, Setting::CityFest));
    audio->RemoveEventHandlers(bus);
    audio.reset();
    // The frame on which the scheduled load would run. It must neither touch the destroyed handler
    // nor reach the manager.
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_TRUE(manager->lines.empty());
}

TEST_F(HandlerTest, AStartedThemeTriggerAnnouncesItsThemeAndSetting) {
    // The trigger component finds its event manager through the service locator, not through the
    // fixture's bus, so the test installs one of its own and listens there.
    auto shared = std::make_shared<GameStates::EventManager>();
    ::ServiceLocator<GameStates::IEventManager>::SetService(shared);
    std::vector<std::pair<Theme, Setting>> heard;
    shared->RegisterHandler<ThemeAudioTriggeredEventArgs>(std::function<void(const ThemeAudioTriggeredEventArgs&)>(
        [&](const ThemeAudioTriggeredEventArgs& e) { heard.emplace_back(e.Theme, e.Setting); }));
    // Theme and setting are set before the first frame, because the component announces them when
    // it starts.
    Make("Level")->AddComponent<ThemeAudioTrigger>()->Set(Theme::Dusk, Setting::Halloween);
    loop.Step(kFrame);
    loop.Step(kFrame);
    // Two frames have passed but there is one entry, so the trigger speaks once and not on each
    // frame.
    EXPECT_EQ(heard, (std::vector<std::pair<Theme, Setting>>{{Theme::Dusk, Setting::Halloween}}));
    EXPECT_EQ(NameOf(Theme::CustomRunNightTime), "CustomRunNightTime");
    EXPECT_EQ(NameOf(Setting::WaterHighland), "WaterHighland");
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
