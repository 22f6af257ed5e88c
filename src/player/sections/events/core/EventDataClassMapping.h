#pragma once
// Builds the table entry of a component class from its JsonFields. Components are written with
// nulls left out and enumerations as names, and read with the reader's defaults.
//
// Pulls in the JSON mapping: include it from sources only.

#include <memory>
#include <string>
#include <vector>

#include "player/sections/events/core/EventDataClasses.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Events {

template <class T>
EventDataClass MakeEventDataClass(std::string name,
                                  std::vector<GameServer::Common::Models::Events::EventType> eventTypes = {}) {
    EventDataClass dataClass;
    dataClass.EventTypes = std::move(eventTypes);
    dataClass.Type = typeid(T);
    dataClass.Name = std::move(name);
    dataClass.Create = [] { return std::make_shared<T>(); };
    dataClass.Parse = [](std::string_view text) -> std::shared_ptr<IEventData> {
        return std::make_shared<T>(Runtime::Json::Deserialize<T>(text));
    };
    dataClass.Serialize = [](const IEventData& data) {
        const T* typed = dynamic_cast<const T*>(&data);
        if (!typed) throw Runtime::InvalidCastException();
        Runtime::Json::JsonSettings settings;
        settings.Nulls = Runtime::Json::JsonNullHandling::Ignore;
        settings.Enums = Runtime::Json::JsonEnumHandling::Names;
        return Runtime::Json::Serialize(*typed, settings);
    };
    return dataClass;
}

}  // namespace Brask::Tezra::Events
