/*
 * Drives CustomRunState through a whole visit: the request, the loading screen, the scene, the
 * wait for audio, the start of the minigame and the way back. Scene and minigame meet through the
 * static CustomRunState::CustomRun, which the loaded scene fills and the state then reads. Nearly
 * everything happens over several frames, so the tests step the engine loop and compare one shared
 * log for the order of events. The state leaves by sending a change request on the bus, which
 * nothing here carries out, so a test moves the machine itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneManager.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/states/CustomRunState.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/shell/StateServices.h"
#include "game/tests/StateTestSupport.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {
namespace {

using GameState = Code::System::GameState;

// An install request is only counted and does not set installed. The test decides when the audio
// is ready, so it can hold the state in its waiting phase for as many frames as it likes.
struct FakeAudio final : Audio::IAudioManagerControl {
    bool installed = true;
    int installs = 0;
    void RemovePreset(const std::string&) override {}
    bool IsAudioManagerComponentsInstalled() const override { return installed; }
    void InstallAudioManagerComponents() override { ++installs; }
};

// Notes whether the audio was in place at the moment Initialize was called, which a check after
// the fact could not tell. The routine it returns is empty, so the minigame itself adds no work to
// wait for.
struct FakeMinigame final : ICustomRun {
    std::vector<std::string>* log;
    const FakeAudio* audio;
    FakeMinigame(std::vector<std::string>* l, const FakeAudio* a) : log(l), audio(a) {}
    std::shared_ptr<Engine::IEnumerator> Initialize(ICustomRunState& state) override {
        log->push_back(std::string("initialize with audio ") + (audio->installed ? "in place" : "missing") + " for " +
                       state.StateInfo()->StateKey);
        return std::make_shared<Engine::Routine>(Testing::EmptyRoutine());
    }
};

class CustomRunStateTests : public ::testing::Test {
protected:
    // Puts the fakes into the process-wide locator and links the scene "Jetpack" to a callback
    // that plays the part of the scene's own start-up code, handing the minigame over only if
    // withMinigame is still true when the scene loads.
    CustomRunStateTests() {
        ::ServiceLocator<IStateScreens>::SetService(screens);
        ::ServiceLocator<Audio::IAudioManagerControl>::SetService(audio);
        screens->finishAtOnce = true;
        Engine::SceneManager::RegisterScene("Jetpack", [this](Engine::Scene) {
            log.push_back("scene");
            if (withMinigame) CustomRunState::CustomRun = &minigame;
        });
        bus->RegisterHandler<GameStateBeganEventArgs>(
            [this](const GameStateBeganEventArgs& e) { log.push_back("began " + ToString(e.GameState)); });
        bus->RegisterHandler<GameStateEndedEventArgs>(
            [this](const GameStateEndedEventArgs&) { log.push_back("ended"); });
        // The time scale is read inside the handler, so the log shows its value when the request
        // was sent and not when the test looks at it. The info is kept for later checks.
        bus->RegisterHandler<GameStateChangeEventArgs>([this](const GameStateChangeEventArgs& e) {
            log.push_back("change to " + ToString(e.RequestedState()) + " at time scale " +
                          std::to_string(static_cast<int>(Engine::Time::TimeScale())));
            requested = e.StateInfo();
        });
    }
    // The locator entries, the static minigame pointer and the time scale outlive the fixture.
    // Left alone, CustomRun would point into a destroyed object and a stopped clock would carry
    // over to the next test.
    ~CustomRunStateTests() override {
        ::ServiceLocator<IStateScreens>::SetService(nullptr);
        ::ServiceLocator<Audio::IAudioManagerControl>::SetService(nullptr);
        CustomRunState::CustomRun = nullptr;
        Engine::Time::SetTimeScale(1.0f);
    }

    // Goes through Menu first, so that Menu is the previous state the custom run can fall back to.
    // The request carries both a scene and a key, as the state refuses one without a key.
    void Begin() {
        auto info = std::make_shared<CustomRunStateInfo>();
        info->Scene = "Jetpack";
        info->StateKey = "jetpack";
        GameStateChangeEventArgs request(GameState::CustomRun, info);
        machine.MoveTo(GameState::Menu);
        machine.MoveTo(GameState::CustomRun, &request);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    std::shared_ptr<Testing::FakeScreens> screens = std::make_shared<Testing::FakeScreens>();
    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();
    std::vector<std::string> log;
    // Keeps pointers to the log and the audio, so it has to stay declared after both.
    FakeMinigame minigame{&log, audio.get()};
    bool withMinigame = true;
    std::shared_ptr<CustomRunState> state = std::make_shared<CustomRunState>(bus);
    // Shares ownership of state, which the tests also call directly; state must be built before
    // it.
    GameStateMachine machine{{std::make_shared<State<GameState>>(GameState::Menu), state}};
    std::shared_ptr<const ::StateInfo> requested;
};

TEST_F(CustomRunStateTests, RequestsWithoutAUsableInfoFailWithExactErrors) {
    auto noKey = std::make_shared<CustomRunStateInfo>();
    noKey->Scene = "Jetpack";
    GameStateChangeEventArgs withoutKey(GameState::CustomRun, noKey);
    GameStateChangeEventArgs withOtherInfo(GameState::CustomRun, std::make_shared<::StateInfo>());
    struct Case {
        const GameStateChangeEventArgs* args;
        const char* message;
    };
    // A missing request and one with the wrong kind of info give the same message, while an info
    // of the right type without a key has its own. The texts are compared exactly, so rewording
    // one breaks this test.
    for (const Case& c : {Case{&withOtherInfo, "eventArgs.StateInfo is not of type CustomRunStateInfo"},
                          Case{nullptr, "eventArgs.StateInfo is not of type CustomRunStateInfo"},
                          Case{&withoutKey, "CustomRunStateInfo.StateKey is not set"}}) {
        try {
            state->Begin(c.args, GameState::Menu);
            ADD_FAILURE() << c.message;
        } catch (const Runtime::ArgumentException& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

TEST_F(CustomRunStateTests, LoadsBehindTheLoadingScreenAndInitializesTheMinigameOnceTheAudioIsInPlace) {
    audio->installed = false;
    Begin();
    EXPECT_EQ(state->CustomRunStateKey(), "jetpack");
    // Three frames pass without audio, yet only one install is requested: the state asks once and
    // then waits, where asking on each frame would give more.
    for (int i = 0; i < 3; ++i) loop.Step(0.02);
    EXPECT_EQ(audio->installs, 1);
    audio->installed = true;
    for (int i = 0; i < 3; ++i) loop.Step(0.02);
    // The scene loads without waiting for the audio; only the minigame's initialization is held
    // back until installed turns true.
    EXPECT_EQ(log,
              (std::vector<std::string>{"began CustomRun", "scene", "initialize with audio in place for jetpack"}));
    EXPECT_EQ(screens->calls, (std::vector<std::string>{"show loading", "collect", "collect"}));

    // Initializing the minigame does not take the loading screen away. It stays up until the
    // minigame reports that it has started, which the test does here in its place.
    state->StartCustomRun();
    loop.Step(0.02);
    EXPECT_EQ(screens->calls.back(), "hide loading");
}

TEST_F(CustomRunStateTests, AShowingLoadingScreenIsNotShownAgainAndLeavingRestoresTheTimeScale) {
    screens->showing = true;
    Begin();
    for (int i = 0; i < 3; ++i) loop.Step(0.02);
    // The screen was up before the state began, so "show loading" is missing while the two
    // "collect" calls still happen.
    EXPECT_EQ(screens->calls, (std::vector<std::string>{"collect", "collect"}));

    // Stops the clock as a paused minigame might. The state must set the scale back to 1 before it
    // sends the request, or the next state would start frozen.
    Engine::Time::SetTimeScale(0.0f);
    state->EndCustomRun(GameState::Menu, nullptr);
    loop.Step(0.02);
    EXPECT_EQ(log.back(), "change to Menu at time scale 1");
    // Ending only sent a request; the static pointer is cleared when the machine really leaves the
    // state.
    machine.MoveTo(GameState::Menu);
    EXPECT_EQ(CustomRunState::CustomRun, nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ended"), 0);
}

TEST_F(CustomRunStateTests, ASceneWithoutAMinigameGoesBackToThePreviousState) {
    withMinigame = false;
    Begin();
    for (int i = 0; i < 4; ++i) loop.Step(0.02);
    EXPECT_EQ(log.back(), "change to Menu at time scale 1");
    // The way back carries its own info for the start screen, so a scene that offers no minigame
    // looks there like a return from an event run, with the session refresh not skipped.
    auto info = std::dynamic_pointer_cast<const StartScreen::StartScreenStateInfo>(requested);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->EntryAction, StartScreen::StartScreenEntryAction::ReturnFromEventRun);
    EXPECT_FALSE(info->SkipSessionRefresh);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
