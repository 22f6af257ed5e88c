#pragma once
// For the tests that run the client as `tezra` runs it, launch after launch over one persistent
// folder: the root scope as tezra makes it (less its console report), a saga level played by the
// scripted player of `tezra --play-level` (level zero first when the launch lands there), and the
// quit that tezra makes, after which the next launch starts in a fresh loop with the audio layer as
// a new process has it.
//
// Include after the game-server model headers.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/config/AudioHelper.h"
#include "client/GameLifetimeScope.h"
#include "client/LaunchPlay.h"
#include "client/ShotPlan.h"
#include "client/tests/ClientBootTest.h"
#include "client/tests/RootScopeServices.h"
#include "commons/assets/AssetBundle.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/ScriptedInput.h"
#include "runtime/di/LifetimeScope.h"

namespace ClientTests {

class LaunchPlayTest : public ClientBootTest {
protected:
    using ClientBootTest::ClientBootTest;

    struct Played {
        Brask::Tezra::Play::LaunchPlay::Outcome Outcome = Brask::Tezra::Play::LaunchPlay::Outcome::Playing;
        // The run ended completed.
        bool Completed = false;
        // What tezra would print.
        std::vector<std::string> Lines;
        std::string Waiting;
    };
    using EachFrame = std::function<void(const Brask::Tezra::Play::LaunchPlay&, Runtime::DI::LifetimeScope&)>;

    // The application's root scope as tezra makes it, which starts up over the next frames. The
    // audio layer is first put as a process starts it (no sound bank read, no audio bundle loaded:
    // an earlier launch in this process leaves them), keeping the test's choice of recording.
    static std::shared_ptr<Runtime::DI::LifetimeScope> Launch() {
        const bool recording = Engine::AudioSystem::IsRecordingPostings();
        Engine::AudioSystem::Reset();
        Engine::AudioSystem::RecordPostings(recording);
        Brask::Tezra::Commons::Vantor::AudioHelper::bLoadedTutorial = false;
        Brask::Frameworks::Assets::AssetBundles::AssetBundle::UnloadAllAssetBundles(false);
        auto* scope =
            Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Brask::Tezra::Bootstrap::GameLifetimeScope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        return scope->Container();
    }

    // A launch playing saga level `level` with the shot plan `shots` until the play ends (at most
    // 40 000 frames), `eachFrame` seeing each frame after the play's step; then the quit.
    Played PlayLevel(int32_t level, const std::string& shots = std::string(Brask::Tezra::Play::DefaultShotPlan()),
                     const EachFrame& eachFrame = {}) {
        using Brask::Tezra::Play::LaunchPlay;
        Played played;
        {
            Engine::ScriptedInput input;
            Engine::Random::InitState(Brask::Tezra::Play::kPlaySeed);
            LaunchPlay play(input, level, Brask::Tezra::Play::ParseShotPlan(shots),
                            [&](const std::string& line) { played.Lines.push_back(line); });
            auto container = Launch();
            EXPECT_TRUE(container) << "the root container was not built";
            for (int frame = 0; container && frame < 40000 && played.Outcome == LaunchPlay::Outcome::Playing; ++frame) {
                Frame(1.0 / 60.0);
                played.Outcome = play.AfterFrame(Brask::Tezra::Play::LandingNow());
                if (eachFrame) eachFrame(play, *container);
            }
            played.Completed = play.Result() && play.Result()->Completed;
            played.Waiting = play.Waiting();
        }
        QuitAsTezraQuits();
        return played;
    }

    // As tezra quits: the application goes to the background (the game saves there), the
    // preferences are written, and the program ends with every scene object; the next launch
    // runs in a new loop.
    void QuitAsTezraQuits() {
        Engine::EngineLoop::Current()->SetApplicationPaused(true);
        for (int frame = 0; frame < 10; ++frame) Frame(1.0 / 60.0);
        Engine::PlayerPrefs::Save();
        Engine::EngineLoop::Current()->Quit();
        ForgetRootScopeServices();
        RestartLoop();
    }
};

}  // namespace ClientTests
