#pragma once
// What the home events panel uses of the live-event content: the icon of an event's button, set
// from the icon names of the event's type and the content's icon settings. The live-event content
// implements it; the composition root binds it.
//
// Main thread only.

#include <memory>

#include "ui/ports/events/EventButtonServices.h"

namespace Engine::UI {
class Image;
}

namespace Brask::Tezra::Social::EventPorts {

class IEventIconInitializer {
public:
    virtual ~IEventIconInitializer() = default;
    virtual void SetIcon(Engine::UI::Image* icon, const Events::StartScreenPorts::LiveEvent& event) = 0;
};

class IEventIconInitializerFactory {
public:
    virtual ~IEventIconInitializerFactory() = default;
    virtual std::shared_ptr<IEventIconInitializer> Create(
        std::shared_ptr<Events::StartScreenPorts::IIconNameProvider> iconNameProvider) = 0;
};

}  // namespace Brask::Tezra::Social::EventPorts
