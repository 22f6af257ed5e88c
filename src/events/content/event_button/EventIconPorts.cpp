/*
 * Adapts the content's icon initializer to the panel's icon interface: the factory builds an
 * initializer from the panel's settings, the port forwards each icon to it, and registration ties
 * the settings component to its scene name.
 */
#include "events/content/event_button/EventIconPorts.h"

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/content/event_button/GUIEventButton.h"

namespace Brask::Tezra::Events::Content {

void EventIconInitializerPort::SetIcon(Engine::Widgets::Sprite* icon, const StartScreenPorts::LiveEvent& event) {
    if (icon != nullptr && m_initializer) m_initializer->InitializeIcon(*icon, event);
}

std::shared_ptr<Social::EventPorts::IEventIconInitializer> EventIconInitializerPortFactory::Create(
    std::shared_ptr<StartScreenPorts::IIconNameProvider> iconNameProvider,
    const Social::EventPorts::EventIconSettingsSource* iconSettings) {
    // The cast gives null for a null source as well as for another type. The collection is copied,
    // so the initializer doesn't depend on the component's lifetime.
    const auto* settings = dynamic_cast<const EventIconSettingCollectionComponent*>(iconSettings);
    return std::make_shared<EventIconInitializerPort>(EventIconInitializerFactory::Create(
        std::move(iconNameProvider), settings != nullptr ? settings->Collection : EventIconSettingCollection{}));
}

void RegisterEventIconSceneComponents() {
    Engine::ComponentRegistry::Register<EventIconSettingCollectionComponent>("EventIconSettingCollection");
}

}  // namespace Brask::Tezra::Events::Content
