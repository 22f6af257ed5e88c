#pragma once
// Typed copies of live events. The cache keeps, per event id, the typed copies made so far and
// hands the same copy out again, so a configuration is parsed once per event and kind.
//
// Main thread only.

#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "runtime/Guid.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Events {

using TypedEventFactory = std::function<std::shared_ptr<GameServer::Common::Models::Events::Event>(
    const GameServer::Common::Models::Events::Event&)>;

class IEventConverter {
public:
    virtual ~IEventConverter() = default;

    // InvalidCastException when the event's kind is not a T.
    template <class T>
    std::shared_ptr<const GameServer::Common::Models::Events::TypedEvent<T>> ConvertEvent(
        const GameServer::Common::Models::Events::Event& eventToConvert) {
        return std::static_pointer_cast<const GameServer::Common::Models::Events::TypedEvent<T>>(ConvertEventAs(
            eventToConvert, typeid(GameServer::Common::Models::Events::TypedEvent<T>),
            [](const GameServer::Common::Models::Events::Event& event) {
                return std::make_shared<GameServer::Common::Models::Events::TypedEvent<T>>(event.ToEvent<T>());
            }));
    }

protected:
    // A copy whose class is exactly `typedClass`, made by `make` when none is kept.
    virtual std::shared_ptr<const GameServer::Common::Models::Events::Event> ConvertEventAs(
        const GameServer::Common::Models::Events::Event& eventToConvert, const std::type_info& typedClass,
        const TypedEventFactory& make) = 0;
};

// Makes a new copy every time.
class EventConverter final : public IEventConverter {
public:
    std::shared_ptr<const GameServer::Common::Models::Events::Event> ConvertEventAs(
        const GameServer::Common::Models::Events::Event& eventToConvert, const std::type_info& typedClass,
        const TypedEventFactory& make) override;
};

class EventConversionCache final : public IEventConverter {
public:
    explicit EventConversionCache(std::shared_ptr<EventConverter> converter);
    void Clear() { m_cache.clear(); }

    std::shared_ptr<const GameServer::Common::Models::Events::Event> ConvertEventAs(
        const GameServer::Common::Models::Events::Event& eventToConvert, const std::type_info& typedClass,
        const TypedEventFactory& make) override;

private:
    std::shared_ptr<EventConverter> m_converter;
    std::unordered_map<Runtime::Guid, std::vector<std::shared_ptr<const GameServer::Common::Models::Events::Event>>>
        m_cache;
};

}  // namespace Brask::Tezra::Events
