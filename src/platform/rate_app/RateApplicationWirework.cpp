/*
 * Creates one rate adapter, shares it through the container and the service locator, and makes it
 * usable in a later start-up step. The installer publishes it uninitialised. The initializer then
 * gets the registered prompt by injection and passes it the tuning sources, the event manager and
 * the UI root.
 */
#include "platform/rate_app/RateApplicationWirework.h"

#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "commons/system/ServiceLocator.h"
#include "platform/rate_app/RateApplication.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/tasks/Task.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra::Platform {

// The cast yields null for any other implementation, and InitializeAsync then completes without
// doing anything.
RateApplicationInitializer::RateApplicationInitializer(std::shared_ptr<IRateApplication> rateApplication,
                                                       std::shared_ptr<IRateApplicationSources> sources,
                                                       std::shared_ptr<GameStates::IEventManager> events)
    : m_adapter(std::dynamic_pointer_cast<RateApplicationAdapter>(std::move(rateApplication))),
      m_sources(std::move(sources)),
      m_events(std::move(events)) {}

void RateApplicationInitializer::DescribeType(Runtime::TypeDescription<RateApplicationInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
    // The adapter reads the player document while it initialises, so the game data has to be ready
    // first.
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> RateApplicationInitializer::InitializeAsync() {
    if (m_adapter) {
        // Stays null when no UI core is registered; the adapter is initialised all the same.
        Engine::Transform* uiRoot = nullptr;
        if (auto core = ::ServiceLocator<UI::UICore>::Service()) uiRoot = core->UIRoot();
        m_adapter->Initialize(m_sources, m_events, uiRoot);
    }
    return Runtime::CompletedTask();
}

void RateApplicationInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    auto adapter = std::make_shared<RateApplicationAdapter>();
    ::ServiceLocator<IRateApplication>::SetService(adapter);
    // Transient runs this factory on each resolve, but the captured pointer makes every resolve
    // return the same adapter that the locator holds.
    builder.Register<IRateApplication>([adapter](Runtime::DI::IObjectResolver&) { return adapter; },
                                       Runtime::DI::Lifetime::Transient);
    builder.Register<RateApplicationInitializer>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Platform
