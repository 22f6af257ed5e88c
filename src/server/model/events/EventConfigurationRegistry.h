#pragma once
// Which configuration class each live-event kind reads into, and the test
// whether a kind's class is, derives from or implements a configuration
// type. Each kind has at most one class; a class may serve several kinds.
//
// Default() is the table the event records consult. The configuration
// classes register there at start-up, before events are read; registration
// and lookups may run on any thread.

#include <deque>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/Generator.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/common/JsonPayload.h"
#include "server/model/events/EventConfiguration.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

class EventConfigurationRegistry {
public:
    struct Class {
        EventType Type{};
        const std::type_info* ClassType = nullptr;
        // Null for a text that holds nothing; JsonException for malformed text.
        std::shared_ptr<EventConfiguration> (*Parse)(std::string_view text) = nullptr;
        std::string (*Serialize)(const EventConfiguration& value) = nullptr;
        std::shared_ptr<const EventConfiguration> Prototype;

        template <class T>
        bool Is() const {
            return dynamic_cast<const T*>(Prototype.get()) != nullptr;
        }
    };

    EventConfigurationRegistry() = default;
    EventConfigurationRegistry(const EventConfigurationRegistry&) = delete;
    EventConfigurationRegistry& operator=(const EventConfigurationRegistry&) = delete;

    static EventConfigurationRegistry& Default();

    // Binds the kind to T, which reads and writes with the event payload
    // settings. InvalidOperationException when the kind is bound already.
    template <class T>
    void Register(EventType type) {
        static_assert(std::is_base_of_v<EventConfiguration, T> && !std::is_abstract_v<T>,
                      "an event configuration class is a concrete EventConfiguration");
        Add(Class{type, &typeid(T), &ParseAs<T>, &SerializeAs<T>, std::make_shared<const T>()});
    }

    // The class bound to the kind; InvalidOperationException("Failed to get
    // EventConfiguration type from event type '<kind>'. ...") when none is.
    const Class& Get(EventType type) const;
    // The entry of a class, or null when it serves no kind.
    const Class* FindByClass(const std::type_info& classType) const;

    // Each kind whose class is, derives from or implements T, in
    // registration order.
    template <class T>
    Runtime::Generator<EventType> GetEventTypes() const {
        for (EventType type : KindsWhere(&IsOf<T>)) co_yield type;
    }

private:
    template <class T>
    static std::shared_ptr<EventConfiguration> ParseAs(std::string_view text) {
        return JsonPayload::Parse<T>(text, EventPayloadJsonSettings);
    }
    template <class T>
    static std::string SerializeAs(const EventConfiguration& value) {
        return Runtime::Json::Serialize(dynamic_cast<const T&>(value), EventPayloadJsonSettings);
    }
    template <class T>
    static bool IsOf(const Class& entry) {
        return entry.Is<T>();
    }

    void Add(Class entry);
    std::vector<EventType> KindsWhere(bool (*test)(const Class&)) const;

    mutable std::shared_mutex m_lock;
    // A deque keeps entries in place as more are added.
    std::deque<Class> m_classes;
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
