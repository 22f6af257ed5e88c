/*
 * Links an event's kind to its configuration class: type lookup and serialisation both go through
 * Registry(), while the field copy and the cast error serve ToEvent.
 */
#include "server/model/events/Event.h"

#include "server/model/common/TypeNames.h"
#include "server/model/events/EventConfigurationRegistration.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

EventConfigurationRegistry& Event::Registry() {
    // Must come before the return, as callers look up kinds and classes in the registry at once.
    RegisterDefaultEventConfigurations();
    return EventConfigurationRegistry::Default();
}

const std::type_info& Event::GetEventConfigurationType(EventType type) { return *Registry().Get(type).ClassType; }

void Event::CopyEventFieldsFrom(const Event& source) {
    SetId(source.Id());
    Type = source.Type;
    StartDate = source.StartDate;
    EndDate = source.EndDate;
    GracePeriod = source.GracePeriod;
    Data = source.Data;
    IsEnabled = source.IsEnabled;
    TargetPlatform = source.TargetPlatform;
    IsPersonal = source.IsPersonal;
    // A field added to Event needs a line in this method too, or the typed copies from ToEvent
    // keep its default.
    MinimumVersion = source.MinimumVersion;
}

std::string Event::SerializeConfiguration(const EventConfiguration* value) {
    if (value == nullptr) return "null";
    // typeid of the dereferenced pointer gives the object's dynamic class, so a derived
    // configuration is looked up as itself, not as EventConfiguration.
    const EventConfigurationRegistry::Class* entry = Registry().FindByClass(typeid(*value));
    if (entry == nullptr) {
        throw Runtime::InvalidOperationException("No event kind is registered for the EventConfiguration class " +
                                                 TypeNames::FullName(typeid(*value)) + ".");
    }
    return entry->Serialize(*value);
}

void Event::FailCast(const std::type_info& target) const {
    throw Runtime::InvalidCastException("Event with EventType " + ToString(Type) + " can not be converted to Event<" +
                                        TypeNames::SimpleName(target) + ">");
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
