/*
 * Turns live events into typed copies, either new through the caller's factory or from a per-event
 * store that asks the plain converter only when it lacks the wanted class.
 */
#include "events/core/controller/EventConversion.h"

namespace Brask::Tezra::Events {

using GameServer::Common::Models::Events::Event;

std::shared_ptr<const Event> EventConverter::ConvertEventAs(const Event& eventToConvert, const std::type_info&,
                                                            const TypedEventFactory& make) {
    return make(eventToConvert);
}

// A null converter is replaced by a plain one, so m_converter can be called without a check.
EventConversionCache::EventConversionCache(std::shared_ptr<EventConverter> converter)
    : m_converter(converter ? std::move(converter) : std::make_shared<EventConverter>()) {}

std::shared_ptr<const Event> EventConversionCache::ConvertEventAs(const Event& eventToConvert,
                                                                  const std::type_info& typedClass,
                                                                  const TypedEventFactory& make) {
    // One event id may hold several copies, one per class asked for, so the list is searched by
    // class.
    std::vector<std::shared_ptr<const Event>>& copies = m_cache[eventToConvert.Id()];
    for (const std::shared_ptr<const Event>& copy : copies) {
        const Event& object = *copy;
        if (typeid(object) == typedClass) return copy;
    }
    // If the conversion throws, nothing has been stored yet and the next request tries again.
    std::shared_ptr<const Event> made = m_converter->ConvertEventAs(eventToConvert, typedClass, make);
    copies.push_back(made);
    return made;
}

}  // namespace Brask::Tezra::Events
