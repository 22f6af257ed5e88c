#pragma once
// What the home events panel uses of the live-event content: the icon of an event's button, set
// from the icon names of the event's type and the icon settings the panel names. The settings are
// a component of the panel's scene that the live-event content provides; the content implements
// the initializers, and the composition root binds their factory.
//
// Main thread only.

#include <memory>

#include "engine/scene/Behaviour.h"
#include "ui/ports/events/EventButtonServices.h"

namespace Engine::Widgets {
class Sprite;
}

namespace Brask::Tezra::Social::EventPorts {

// The icon settings per icon name, as a scene component of the live-event content.
class EventIconSettingsSource : public Engine::Behaviour {
public:
    ~EventIconSettingsSource() override = default;
};

class IEventIconInitializer {
public:
    virtual ~IEventIconInitializer() = default;
    // Without an icon nothing changes.
    virtual void SetIcon(Engine::Widgets::Sprite* icon, const Tezra::Events::StartScreenPorts::LiveEvent& event) = 0;
};

class IEventIconInitializerFactory {
public:
    virtual ~IEventIconInitializerFactory() = default;
    // Without settings no icon name has settings, so icons stay as authored.
    virtual std::shared_ptr<IEventIconInitializer> Create(
        std::shared_ptr<Tezra::Events::StartScreenPorts::IIconNameProvider> iconNameProvider,
        const EventIconSettingsSource* iconSettings) = 0;
};

}  // namespace Brask::Tezra::Social::EventPorts
