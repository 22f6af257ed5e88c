#include <gtest/gtest.h>

#include "backend/partners/QelvoSdkStagebind.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/ClientStart.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "platform/input/GameInputBehaviour.h"
#include "shell/tutorials/AutomationAction.h"

namespace {

using namespace Brask::Tezra;

class ClientStartTests : public ClientCommonsTests::FrameTest {};

// What start-up and the shipped templates look up by name is there once the host has prepared
// the start (an automation plan's actions, the run HUD's spell panel), with one partner SDK
// component and one input system however often it is called.
TEST_F(ClientStartTests, TheNamesStartUpLooksUpAreThereAndASecondCallAddsNoComponent) {
    Bootstrap::PrepareClientStart();
    Bootstrap::PrepareClientStart();
    for (const char* action : {"Log", "Wait", "Group", "LoadScene", "SetGameObjectActive", "Advisor"})
        EXPECT_NE(StartScreen::AutomationAction::Create(action), nullptr) << action;
    for (const char* component : {"SpellPanelView", "GUIPlayerInfo", "SpellInfoBarView"})
        EXPECT_NE(Engine::ComponentRegistry::Find(component), nullptr) << component;
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Backend::Partners::QelvoSdkStagebind>().size(), 1u);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Platform::Input::GameInputBehaviour>().size(), 1u);
    EXPECT_NE(Platform::Input::GameInputBehaviour::Instance(), nullptr);
}

}  // namespace
