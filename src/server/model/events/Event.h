#pragma once
// A live event as the game server sends it: its kind, time window and flags,
// and the kind's configuration as a JSON text in Data. TypedEvent<T> is the
// same event reading Data as configuration type T.
//
// Threads: an Event is a plain record. A TypedEvent serialises reads and
// writes of its configuration with a lock of its own; Data must not be
// changed while another thread reads the configuration.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/Generator.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/common/JsonPayload.h"
#include "server/model/events/EventConfigurationRegistry.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

// A client version: major, minor, build, revision (-1 when not given).
struct ClientVersion {
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Build = -1;
    int32_t Revision = -1;

    bool operator==(const ClientVersion& other) const = default;
};

template <class T>
class TypedEvent;

class Event : public Brask::Commons::System::DataAccess::RepositoryItemBase<Runtime::Guid> {
public:
    EventType Type = EventType::FeatherFrenzyEvent;
    // The event runs while now is after StartDate and before EndDate.
    Runtime::DateTime StartDate;
    Runtime::DateTime EndDate;
    // The last part of the window: play ends at EndDate - GracePeriod.
    Runtime::TimeSpan GracePeriod;
    // The kind's configuration as a JSON object text.
    std::optional<std::string> Data;
    bool IsEnabled = false;
    // Carried unchanged.
    std::string TargetPlatform;
    bool IsPersonal = false;
    // Set by code only; not part of the JSON form.
    std::optional<ClientVersion> MinimumVersion;

    Event() = default;

    // EventConfigurationRegistry::Default() with every kind's class bound,
    // which the first call does (once per process, from any thread).
    static EventConfigurationRegistry& Registry();

    // The class registered for the kind (EventConfigurationRegistry::Get).
    static const std::type_info& GetEventConfigurationType(EventType type);
    // Each kind whose class is, derives from or implements T.
    template <class T>
    static Runtime::Generator<EventType> GetEventTypes() {
        return Registry().GetEventTypes<T>();
    }

    // Whether the class of this event's kind is, derives from or implements
    // T; fails as GetEventConfigurationType for a kind without a class.
    template <class T>
    bool Is() const {
        return Registry().Get(Type).template Is<T>();
    }
    template <class T>
    bool IsCompatible() const {
        return Is<T>();
    }

    // A typed copy of this event (Id and the event's own fields; CreatedAt
    // and ModifiedAt at their defaults), its configuration not yet read.
    // InvalidCastException when Is<T>() is false.
    template <class T>
    TypedEvent<T> ToEvent() const;

    // Reads `event`'s configuration afresh into config (null when the kind's
    // class is not a T or the data holds nothing); answers whether it is set.
    // Callers pass this event itself.
    template <class T>
    bool TryGetConfiguration(const Event& event, std::shared_ptr<T>& config) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<Runtime::Guid>::JsonFields(v, s);
        v("Type", s.Type);
        v("StartDate", s.StartDate);
        v("EndDate", s.EndDate);
        v("GracePeriod", s.GracePeriod);
        v("Data", s.Data);
        v("IsEnabled", s.IsEnabled);
        v("TargetPlatform", s.TargetPlatform);
        v("IsPersonal", s.IsPersonal);
    }

protected:
    // The event fields that a typed copy carries.
    void CopyEventFieldsFrom(const Event& source);
    // The text of a configuration: through its class's registration, or as
    // T itself when that is its exact class. "null" for none.
    static std::string SerializeConfiguration(const EventConfiguration* value);

private:
    [[noreturn]] void FailCast(const std::type_info& target) const;
};
TEZRA_JSON_RECORD(Event);

template <class T>
class TypedEvent : public Event {
public:
    TypedEvent() = default;
    // Copies carry the configuration held, with a lock of their own.
    TypedEvent(const TypedEvent& other) : Event(other), m_configuration(other.HeldConfiguration()) {}
    TypedEvent& operator=(const TypedEvent& other) {
        if (this != &other) {
            std::shared_ptr<T> held = other.HeldConfiguration();
            std::lock_guard lock(m_lock);
            Event::operator=(other);
            m_configuration = std::move(held);
        }
        return *this;
    }

    // Parsed from Data ("{}" when absent; an empty text is kept) on the
    // first read and held; for an abstract T, or the common base, into the
    // class of the kind (the base alone would drop the kind's members).
    // Null while the data holds nothing, which the next read parses again.
    // JsonException for malformed data, the registry's error for a kind
    // without a class, InvalidCastException for a class that is not a T.
    std::shared_ptr<T> Configuration() const {
        std::lock_guard lock(m_lock);
        if (m_configuration) return m_configuration;
        const std::string_view text = Data ? std::string_view(*Data) : std::string_view("{}");
        if constexpr (std::is_abstract_v<T> || std::is_same_v<T, EventConfiguration>) {
            std::shared_ptr<EventConfiguration> parsed = Registry().Get(Type).Parse(text);
            if (parsed) {
                std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(parsed);
                if (!typed) throw Runtime::InvalidCastException();
                m_configuration = std::move(typed);
            }
        } else {
            m_configuration = JsonPayload::Parse<T>(text, EventPayloadJsonSettings);
        }
        return m_configuration;
    }

    // Writes the configuration into Data and holds it; a Data changed later
    // does not refresh it.
    void SetConfiguration(std::shared_ptr<T> value) {
        std::lock_guard lock(m_lock);
        if constexpr (!std::is_abstract_v<T> && std::is_base_of_v<EventConfiguration, T>) {
            if (value && typeid(*value) == typeid(T)) {
                Data = Runtime::Json::Serialize(*value, EventPayloadJsonSettings);
                m_configuration = std::move(value);
                return;
            }
        }
        Data = SerializeConfiguration(dynamic_cast<const EventConfiguration*>(value.get()));
        m_configuration = std::move(value);
    }

    friend void JsonWriteValue(Runtime::Json::JsonWriter& writer, nlohmann::ordered_json& out,
                               const TypedEvent& value) {
        JsonWriteValue(writer, out, static_cast<const Event&>(value));
    }
    friend void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in, TypedEvent& value) {
        JsonReadValue(reader, in, static_cast<Event&>(value));
    }

private:
    std::shared_ptr<T> HeldConfiguration() const {
        std::lock_guard lock(m_lock);
        return m_configuration;
    }

    mutable std::mutex m_lock;
    mutable std::shared_ptr<T> m_configuration;
};

template <class T>
TypedEvent<T> Event::ToEvent() const {
    if (!Is<T>()) FailCast(typeid(T));
    TypedEvent<T> typed;
    typed.CopyEventFieldsFrom(*this);
    return typed;
}

template <class T>
bool Event::TryGetConfiguration(const Event& event, std::shared_ptr<T>& config) const {
    config = nullptr;
    if (!event.IsCompatible<T>()) return false;
    std::shared_ptr<IEventConfiguration> configuration = event.ToEvent<IEventConfiguration>().Configuration();
    config = std::dynamic_pointer_cast<T>(configuration);
    if (configuration && !config) throw Runtime::InvalidCastException();
    return config != nullptr;
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
