#pragma once
// The table of event data component classes: how each is made, read from its stored text and
// written back. The persistent event data goes through it, so one class has one JSON mapping. The
// owners of further components register theirs at start-up with MakeEventDataClass
// (EventDataClassMapping.h).
//
// Threads: registration and look-up may run on any thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "player/sections/events/core/IEventData.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Events {

struct EventDataClass {
    std::type_index Type = typeid(void);
    std::string Name;
    std::function<std::shared_ptr<IEventData>()> Create;
    // Throws when the text is not a component of this class.
    std::function<std::shared_ptr<IEventData>(std::string_view text)> Parse;
    // Expects an object of this class.
    std::function<std::string(const IEventData& data)> Serialize;
    // The event kinds whose data this class is.
    std::vector<GameServer::Common::Models::Events::EventType> EventTypes;
};

class EventDataClasses {
public:
    // A class registered again replaces the earlier entry.
    static void Register(EventDataClass dataClass);
    // Null for a class that is not registered.
    static const EventDataClass* Find(const std::type_info& type);
    // InvalidOperationException for a class that is not registered.
    static const EventDataClass& Get(const std::type_info& type);
    // The class of the kind's data; null for a kind without one (its data is a NullEventData).
    static const EventDataClass* FindForEventType(GameServer::Common::Models::Events::EventType eventType);
};

}  // namespace Brask::Tezra::Events
