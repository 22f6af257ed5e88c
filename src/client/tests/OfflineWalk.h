#pragma once
// The offline walks over the shipped content: the whole client started from its root scope for a
// returning player who lands on the start screen (StartScreenScope), with no game server, the
// player driven by the engine's scripted input through the walk driver (see WalkDriver.h).
//
// Include after the game-server model headers, as ClientBootTest.h.

#include <memory>
#include <string>

#include "bootstrap/commons/system/GameState.h"
#include "client/tests/ClientBootTest.h"
#include "client/tests/StartScreenBootTest.h"
#include "client/tests/WalkDriver.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/ScriptedInput.h"
#include "runtime/di/LifetimeScope.h"
#include "shell/start_screen/StartScreenState.h"
#include "tezra/BuildPaths.h"

namespace ClientTests {

class OfflineWalkTest : public ClientBootTest {
protected:
    explicit OfflineWalkTest(const std::string& folderName) : ClientBootTest(folderName) {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    }
    ~OfflineWalkTest() override { Engine::Resources::SetRoot(""); }

    static bool InState(Code::System::GameState state) { return WalkDriver::State() == state; }

    // Starts the client and steps frames until the start screen is up and its start-up has run;
    // the root scope's container.
    std::shared_ptr<Runtime::DI::LifetimeScope> StartUp() {
        auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<StartScreenScope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        walk.Until([] { return InState(Code::System::GameState::StartScreen); });
        std::shared_ptr<Brask::Tezra::StartScreen::StartScreenState> state;
        if (scope->Container() && scope->Container()->TryResolve(state))
            walk.Until([&] { return state->StartupOperation() && state->StartupOperation()->HasFinished(); }, 120);
        return scope->Container();
    }

    Engine::ScriptedInput input;
    WalkDriver walk{input, [this] { Frame(1.0 / 60.0); }};
};

}  // namespace ClientTests
