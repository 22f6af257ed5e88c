// The offers at start-up: the controller the late initializer started is the one the start-up
// actions find, and with the shipped defaults (offers hidden) entering the start screen starts none.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"

#include <memory>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "client/GameLifetimeScope.h"
#include "client/ClientStart.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "runtime/di/LifetimeScope.h"
#include "store/offers/OfferController.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/tests/PersistentFolder.h"
#include "client/tests/RootScopeServices.h"
#include "client/tests/StartScreenLanding.h"

namespace {

using namespace Brask::Tezra;

class OfferStartUpScope final : public Bootstrap::GameLifetimeScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        GameLifetimeScope::Configure(builder);
        ClientTests::LandOnStartScreen(builder);
    }
};

class OfferStartUpTests : public ClientCommonsTests::FrameTest {
protected:
    OfferStartUpTests() {
        Bootstrap::PrepareClientStart();
        ClientTests::ForgetRootScopeServices();
    }
    ~OfferStartUpTests() override {
        if (Engine::GameObject* scope = Engine::GameObject::Find("GameLifetimeScope"))
            Engine::Object::DestroyImmediate(scope);
        ClientTests::ForgetRootScopeServices();
    }

    static bool InStartScreen() {
        auto machine = ServiceLocator<GameStates::IGameStateMachine>::Service();
        return machine && machine->HasCurrentState() && machine->CurrentState() == Code::System::GameState::StartScreen;
    }

    // Start-up stops at the error popup of each initializer that fails here (there is no
    // localisation table): the player goes back from it with the back key.
    std::shared_ptr<Runtime::DI::LifetimeScope> StartUp() {
        auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<OfferStartUpScope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        for (int frame = 0; frame < 600 && !InStartScreen(); ++frame) {
            if (auto events = ServiceLocator<GameStates::IEventManager>::Service())
                events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
            Frame();
        }
        for (int frame = 0; frame < 60; ++frame) Frame();
        return scope->Container();
    }

private:
    ClientTests::PersistentFolder m_folder{"tezra-offer-start-up"};
};

TEST_F(OfferStartUpTests, WithTheDefaultsEnteringTheStartScreenStartsNoOffer) {
    auto container = StartUp();
    ASSERT_TRUE(container);
    ASSERT_TRUE(InStartScreen());
    auto controller = container->Resolve<Offers::OfferController>();
    EXPECT_EQ(ServiceLocator<Offers::IOfferController>::Service(), controller);
    EXPECT_TRUE(controller->ActiveOffers().empty());
    std::shared_ptr<Offers::OfferBase> offer;
    EXPECT_FALSE(controller->TryActivateNewOffer(0, 0, false, true, offer)) << "the shipped offers are hidden";
    EXPECT_FALSE(offer);
}

}  // namespace
