#pragma once
// The fixture of the composition root's tests: prepares the start and builds the root scope as the
// application does, and forgets the service lookup's root-scope slots before and after each test.

#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/ClientStart.h"
#include "client/GameLifetimeScope.h"
#include "client/SceneComponents.h"
#include "client/tests/RootScopeServices.h"
#include "runtime/di/LifetimeScope.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICore.h"
#include "ui/core/UI.h"

namespace ClientTests {

class CompositionRootTests : public ClientCommonsTests::FrameTest {
protected:
    CompositionRootTests() {
        Brask::Tezra::Bootstrap::PrepareClientStart();
        ClientTests::ForgetRootScopeServices();
    }
    ~CompositionRootTests() override { ClientTests::ForgetRootScopeServices(); }

    // The root scope as the application builds it: its entry point has
    // started start-up by the time this returns.
    // A scope that runs start-up to the start screen survives its scene load, as the client keeps it.
    std::shared_ptr<Runtime::DI::LifetimeScope> BuildRootScope(bool survivesSceneLoads = false) {
        auto* scope =
            Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Brask::Tezra::Bootstrap::GameLifetimeScope>();
        if (survivesSceneLoads) Engine::Object::DontDestroyOnLoad(scope->GameObject());
        return scope->Container();
    }

    // The root scope and its UI core with the UI root made, as the reward handout screen needs
    // them (the UI root's and the screen's templates need the scene components, which the
    // fixture's start registered).
    void BuildScopeWithUIRoot(std::shared_ptr<Runtime::DI::LifetimeScope>& container,
                              std::shared_ptr<Brask::Tezra::UI::UICore>& core) {
        Brask::Tezra::UI::UI::Initialize();
        container = BuildRootScope();
        ASSERT_TRUE(container);
        core = std::dynamic_pointer_cast<Brask::Tezra::UI::UICore>(container->Resolve<Brask::Tezra::UI::IUICore>());
        ASSERT_TRUE(core);
        if (core->UIRoot() == nullptr) core->Initialize();
    }
};

}  // namespace ClientTests
