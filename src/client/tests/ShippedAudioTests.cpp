#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/manager/MiddlewareAudioManager.h"
#include "backend/config/AudioHelper.h"
#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "client/GameLifetimeScope.h"
#include "client/LevelPlayer.h"
#include "client/tests/ClientBootTest.h"
#include "client/tests/StartScreenBootTest.h"
#include "commons/assets/AssetBundle.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScriptedInput.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/saga/MapChapterLighting.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "shell/start_screen/StartScreenState.h"
#include "tezra/BuildPaths.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;
using Code::System::GameState;

// The whole client over the shipped content, the shipped audio bundles among it: what its audio
// manager is asked to play, as the engine's audio layer records it.
class ShippedAudioTests : public ClientTests::ClientBootTest {
protected:
    ShippedAudioTests() : ClientBootTest("tezra-shipped-audio") {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        // As at the process's start: no bank read, nothing posted, no manager installed and no
        // bundle loaded before (an earlier test's launch keeps the manager's bundle loaded); the
        // postings recorded for the test to read.
        Engine::AudioSystem::Reset();
        Engine::AudioSystem::RecordPostings(true);
        Commons::Vantor::AudioHelper::bLoadedTutorial = false;
        Brask::Frameworks::Assets::AssetBundles::AssetBundle::UnloadAllAssetBundles(false);
    }
    ~ShippedAudioTests() override {
        Engine::Resources::SetRoot("");
        Engine::AudioSystem::Reset();
    }

    static bool InState(GameState state) {
        auto machine = ServiceLocator<GameStates::IGameStateMachine>::Service();
        return machine && machine->HasCurrentState() && machine->CurrentState() == state;
    }

    // Start-up up to the start screen's visit, noting the frame each game state begins in.
    std::shared_ptr<Runtime::DI::LifetimeScope> StartUp() {
        return StartUpToStartScreen<ClientTests::StartScreenScope>(
            [this](GameStates::IEventManager& events) { Listen(events); });
    }

    void Listen(GameStates::IEventManager& events) {
        if (m_listening) return;
        m_listening = true;
        events.RegisterHandler<GameStates::GameStateBeganEventArgs>(
            std::function<void(const GameStates::GameStateBeganEventArgs&)>(
                [this](const GameStates::GameStateBeganEventArgs& e) {
                    if (e.GameState == GameState::StartScreen && !startScreenFrame)
                        startScreenFrame = Engine::Time::FrameCount();
                    if (e.GameState == GameState::Menu && !mapFrame) mapFrame = Engine::Time::FrameCount();
                }));
        events.RegisterHandler<Saga::ChapterSceneryBlendEventArgs>(
            std::function<void(const Saga::ChapterSceneryBlendEventArgs&)>(
                [this](const Saga::ChapterSceneryBlendEventArgs& e) { lastBlend = e; }));
    }

    // The postings of `name` with `action`.
    static std::vector<Engine::AudioPosting> Posted(const std::string& name, Engine::AudioAction action) {
        std::vector<Engine::AudioPosting> found;
        for (const Engine::AudioPosting& posting : Engine::AudioSystem::Postings()) {
            if (posting.eventName == name && posting.action == action) found.push_back(posting);
        }
        return found;
    }
    static std::optional<float> LastVolume(const std::string& name) {
        const auto volumes = Posted(name, Engine::AudioAction::SetVolume);
        return volumes.empty() ? std::nullopt : volumes.back().parameter;
    }

    std::optional<int32_t> startScreenFrame;
    std::optional<int32_t> mapFrame;
    std::optional<Saga::ChapterSceneryBlendEventArgs> lastBlend;

private:
    bool m_listening = false;
};

TEST_F(ShippedAudioTests, TheStartScreenTheMapAndTheLevelStartAreHeardThroughTheShippedManager) {
    auto container = StartUp();
    ASSERT_TRUE(InState(GameState::StartScreen));
    ASSERT_NE(dynamic_cast<Audio::MiddlewareAudioManager*>(Audio::AudioManager::Instance()), nullptr)
        << "the launch installs the manager of the shipped bundle";
    EXPECT_TRUE(Engine::AudioSystem::Bank().events.contains("Music/MainTheme")) << "the shipped sound bank is read";

    // The main theme starts 2.7 s after the start screen begins.
    ASSERT_TRUE(startScreenFrame);
    for (int frame = 0; frame < 400 && Posted("Music/MainTheme", Engine::AudioAction::Play).empty(); ++frame)
        Frame(1.0 / 60.0);
    const auto theme = Posted("Music/MainTheme", Engine::AudioAction::Play);
    ASSERT_EQ(theme.size(), 1u);
    const int32_t waited = theme.front().frame - *startScreenFrame;
    EXPECT_GE(waited, 162);
    EXPECT_LE(waited, 163);

    // The map: every chapter theme runs, the nearest chapter's at 1 - blend, the others silent.
    auto events = container->Resolve<GameStates::IEventManager>();
    Engine::ScriptedInput input;
    Play::LevelPlayer player(events, input, 1, {{45.0, 1.0}}, [](const std::string&) {});
    for (int frame = 0; frame < 1200 && !(InState(GameState::Menu) && lastBlend); ++frame) {
        Frame(1.0 / 60.0);
        player.AfterFrame();
    }
    ASSERT_TRUE(lastBlend) << "the shipped map sends its chapter blend; waiting for " << player.Waiting();
    ASSERT_NE(lastBlend->ClosestChapter, nullptr);
    ASSERT_TRUE(lastBlend->ClosestChapter->GetChapterDefinition());
    EXPECT_EQ(lastBlend->ClosestChapter->GetChapterDefinition()->Setting, Level::Setting::Meadow);
    ASSERT_TRUE(LastVolume("Music/Menu/Highland"));
    EXPECT_FLOAT_EQ(*LastVolume("Music/Menu/Highland"), 1.0f - lastBlend->OtherBlend);
    for (const char* other : {"Music/Menu/Pig", "Music/Menu/Bamboo", "Music/Menu/Winter"}) {
        SCOPED_TRACE(other);
        ASSERT_TRUE(LastVolume(other));
        EXPECT_EQ(*LastVolume(other), 0.0f);
    }

    // The level start from the map stops every blimp loop.
    auto runInfo = container->Resolve<Run::RunInfo>();
    Run::IRun* run = nullptr;
    for (int frame = 0; frame < 3000; ++frame) {
        Frame(1.0 / 60.0);
        player.AfterFrame();
        run = runInfo->CurrentRun();
        if (run != nullptr && run->RunState() == Run::RunState::Running) break;
    }
    ASSERT_NE(run, nullptr) << "waiting for " << player.Waiting();
    EXPECT_FALSE(Posted("RoomEvent/BlimpLoopChapter", Engine::AudioAction::StopAll).empty());
    // The themes start 2.8 s after the map's state began, once each (silent: a level started
    // sooner leaves them at volume 0).
    for (int frame = 0; frame < 200 && Posted("Music/Menu/Highland", Engine::AudioAction::Play).empty(); ++frame)
        Frame(1.0 / 60.0);
    const auto started = Posted("Music/Menu/Highland", Engine::AudioAction::Play);
    ASSERT_EQ(started.size(), 1u);
    ASSERT_TRUE(mapFrame);
    EXPECT_GE(started.front().frame - *mapFrame, 168);
    EXPECT_LE(started.front().frame - *mapFrame, 169);
    // The run's load waited for the components bundle.
    EXPECT_TRUE(Audio::AudioManager::Instance()->IsAudioManagerComponentsInstalled());
    EXPECT_NE(Audio::AudioManager::Instance()->GetMiddlewareComponent("Music_Chapter_HighlandChapter"), nullptr);
}

}  // namespace
