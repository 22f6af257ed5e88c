#pragma once
// For the tests that start the client's root scope (as tezra builds it) for a player who has
// completed level zero and land on the start screen: no tutorial run takes the scene while the
// tests place their objects, and nothing is put into the service locator by hand.

#include <memory>
#include <string>
#include <utility>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/ClientStart.h"
#include "client/GameLifetimeScope.h"
#include "client/tests/PersistentFolder.h"
#include "client/tests/RootScopeServices.h"
#include "client/tests/StartScreenLanding.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "runtime/di/LifetimeScope.h"

namespace ClientTests {

class StartScreenScope final : public Brask::Tezra::Bootstrap::GameLifetimeScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        GameLifetimeScope::Configure(builder);
        LandOnStartScreen(builder);
    }
};

class StartScreenBootTest : public ClientCommonsTests::FrameTest {
protected:
    // `folder` names the test's own persistent folder.
    explicit StartScreenBootTest(std::string folder) : m_folder(std::move(folder)) {
        Brask::Tezra::Bootstrap::PrepareClientStart();
        ForgetRootScopeServices();
    }
    ~StartScreenBootTest() override {
        if (Engine::GameObject* scope = Engine::GameObject::Find("GameLifetimeScope"))
            Engine::Object::DestroyImmediate(scope);
        ForgetRootScopeServices();
    }

    // Start-up up to the start screen, kept as the client keeps its root scope (the start screen's
    // scene load leaves it); a popup that start-up shows is left with the back key.
    std::shared_ptr<Runtime::DI::LifetimeScope> StartUp() {
        auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<StartScreenScope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        for (int frame = 0; frame < 600; ++frame) {
            if (auto events = ::ServiceLocator<Brask::Tezra::GameStates::IEventManager>::Service())
                events->Send(Brask::Tezra::GameStates::AndroidBackButtonPressedEventArgs{});
            Frame();
        }
        return scope->Container();
    }

private:
    PersistentFolder m_folder;
};

}  // namespace ClientTests
