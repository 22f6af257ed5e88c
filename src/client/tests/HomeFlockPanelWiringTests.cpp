// The home screen's flock panel from the game's container: the window framework finds its
// presenter by the widget, and fills it with the line-up, the pet launcher and the deck popups.
#include <gtest/gtest.h>

#include "client/tests/CompositionRootFixture.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "events/content/event_button/EventIconPorts.h"
#include "saga/screens/HatchlingLauncher.h"
#include "social/home/BirdLineUp.h"
#include "social/home/PlayerBirdFlock.h"
#include "social/ports/events/EventIcons.h"
#include "ui/windows/PresenterFactory.h"

namespace {

using ClientTests::CompositionRootTests;
namespace Home = Brask::Tezra::Social::Home;
namespace Hatchling = Brask::Tezra::Hatchling;

TEST_F(CompositionRootTests, TheHomeFlockPanelGetsItsPresenterAndServicesFromTheContainer) {
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    EXPECT_NE(container->Resolve<Home::BirdLineUpProvider>(), nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<Hatchling::HatchlingLauncher>(container->Resolve<Hatchling::IHatchlingLauncher>()),
        nullptr);

    auto* object = Engine::GameObject::Create("PlayerBirdFlock");
    auto* widget = object->AddComponent<Home::PlayerBirdFlockWidget>();
    ASSERT_NE(widget, nullptr);
    auto presenter = container->Resolve<Brask::Tezra::UI::Windows::PresenterFactory>()->Create(*widget);
    ASSERT_NE(presenter, nullptr);
    EXPECT_FALSE(widget->DeckPicked());
    EXPECT_FALSE(widget->HatchlingSelected());

    auto initialized = widget->InitializeAsync();
    for (int i = 0; i < 10 && !initialized.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(initialized.IsCompleted());
    EXPECT_TRUE(widget->DeckPicked());
    EXPECT_TRUE(widget->HatchlingSelected());
    EXPECT_TRUE(widget->DestroyRequested());

    // The widget's end releases the presenter's handlers before the presenter goes.
    Engine::Object::DestroyImmediate(object);
    presenter.reset();
}

// The events panel's widget finds the live-event content's icon initializers on the service locator.
TEST_F(CompositionRootTests, TheHomeEventsPanelGetsItsIconInitializersFromTheLiveEventContent) {
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto factory = ServiceLocator<Brask::Tezra::Social::EventPorts::IEventIconInitializerFactory>::Service();
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::Events::Content::EventIconInitializerPortFactory>(factory),
              nullptr);
}

}  // namespace
