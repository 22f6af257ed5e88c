#pragma once
// Base of the tests that start the whole client from its root scope: each runs in a fresh
// persistent-data folder, prepared as the application prepares its start (PrepareClientStart: the
// scene components, the automation actions, the input system) in each of its loops, with the root
// scope's service lookup slots empty before and after it (see RootScopeServices.h).
//
// Include after the game-server model headers.

#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/ClientStart.h"
#include "client/tests/PersistentFolder.h"
#include "client/tests/RootScopeServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "runtime/di/LifetimeScope.h"
#include "server/client/status/IConnectionChecker.h"
#include "shell/start_screen/StartScreenState.h"

namespace ClientTests {

class ClientBootTest : public ClientCommonsTests::FrameTest {
protected:
    explicit ClientBootTest(const std::string& folderName) : m_folder(folderName) {
        Brask::Tezra::Bootstrap::PrepareClientStart();
        ForgetRootScopeServices();
    }
    ~ClientBootTest() override {
        using namespace Brask::Tezra;
        ForgetRootScopeServices();
        ::ServiceLocator<Brask::Tezra::Online::IConnectionChecker>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
    }

    const PersistentFolder& Folder() const { return m_folder; }

    static bool InStartScreen() {
        auto machine = ::ServiceLocator<Brask::Tezra::GameStates::IGameStateMachine>::Service();
        return machine && machine->HasCurrentState() && machine->CurrentState() == Code::System::GameState::StartScreen;
    }

    // Starts the client from the root scope `Scope`, kept as the client keeps it (the start
    // screen's and the map's scene loads leave it), and steps frames until the start screen's
    // visit is ready: its buttons take clicks. Each frame sends the back key's event, which leaves
    // the error popup of each unit that fails in a test's scope (the tests have no localisation
    // table); `eachFrame` sees the event manager first. The root scope's container (null when
    // none was built); InStartScreen() tells whether start-up got there.
    template <class Scope>
    std::shared_ptr<Runtime::DI::LifetimeScope> StartUpToStartScreen(
        const std::function<void(Brask::Tezra::GameStates::IEventManager&)>& eachFrame = {}) {
        using namespace Brask::Tezra;
        auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Scope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        for (int frame = 0; frame < 600 && !InStartScreen(); ++frame) {
            if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
                if (eachFrame) eachFrame(*events);
                events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
            }
            Frame(1.0 / 60.0);
        }
        std::shared_ptr<::Brask::Tezra::StartScreen::StartScreenState> state;
        if (InStartScreen() && scope->Container() && scope->Container()->TryResolve(state)) {
            for (int frame = 0; frame < 120 && !(state->StartupOperation() && state->StartupOperation()->HasFinished());
                 ++frame)
                Frame(1.0 / 60.0);
        }
        return scope->Container();
    }

    // The application ends and the program starts anew: a new loop, prepared as the program
    // prepares its own (the ended loop took the input system and the other objects of the host's
    // preparation with it, so a start-up in it would take no button of the remote).
    void RestartLoop() {
        FrameTest::RestartLoop();
        Brask::Tezra::Bootstrap::PrepareClientStart();
    }

private:
    PersistentFolder m_folder;
};

}  // namespace ClientTests
