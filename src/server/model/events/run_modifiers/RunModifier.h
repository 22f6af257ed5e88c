#pragma once
// Run modifiers: how an event changes its runs. A modifier travels as a kind
// and a data text ({"Type": ..., "Data": ...}); its typed view turns the data
// into the configuration class of its kind. Kinds 1 to 4 carry a
// comma-separated card list, the others a JSON object.
//
// The binding of kinds to classes is the registry's built-in table, fixed at
// first use; lookups are safe from any thread. A typed modifier caches its
// configuration without a lock: one thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/common/JsonPayload.h"
#include "server/model/common/TypeNames.h"

namespace Brask::Tezra::GameServer::Common::Models::Events::RunModifiers {

enum class RunModifierType : int32_t {
    DisableDestructoMeter = 0,
    OverrideCards = 1,
    OrderCards = 2,
    AllowCards = 3,
    DisallowCards = 4,
};
TEZRA_ENUM(RunModifierType, DisableDestructoMeter, OverrideCards, OrderCards, AllowCards, DisallowCards)

// Marks the configuration classes of run modifiers.
class IRunModifierConfiguration {
public:
    virtual ~IRunModifierConfiguration() = 0;
};

class DisableDestructometerModifierConfiguration final : public IRunModifierConfiguration {
public:
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};
TEZRA_JSON_RECORD(DisableDestructometerModifierConfiguration);

class CardListModifierConfiguration final : public IRunModifierConfiguration {
public:
    // Card ids.
    std::vector<std::string> Cards;

    // Every comma splits; empty pieces are kept and nothing is trimmed, so
    // "a,,b" gives a, "", b and the empty text one empty entry.
    static CardListModifierConfiguration FromCardList(std::string_view cards);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Cards", s.Cards);
    }
};
TEZRA_JSON_RECORD(CardListModifierConfiguration);

// Which configuration class each kind reads into.
class RunModifierConfigurationRegistry {
public:
    struct Class {
        const std::type_info* Type = nullptr;
        // One entry per binding; a kind bound twice counts twice.
        std::vector<RunModifierType> Kinds;
        // Null for a text that holds nothing.
        std::shared_ptr<IRunModifierConfiguration> (*Parse)(std::string_view text) = nullptr;
        std::shared_ptr<const IRunModifierConfiguration> Prototype;

        // Whether the class is T, derives from it or implements it.
        template <class T>
        bool Is() const {
            return dynamic_cast<const T*>(Prototype.get()) != nullptr;
        }
    };

    // The built-in table: DisableDestructometerModifierConfiguration for
    // DisableDestructoMeter, CardListModifierConfiguration for the four
    // card-list kinds.
    static const RunModifierConfigurationRegistry& Default();

    // Classes in the order added.
    template <class T>
    void Add(std::vector<RunModifierType> kinds) {
        static_assert(std::is_base_of_v<IRunModifierConfiguration, T> && !std::is_abstract_v<T>,
                      "a run-modifier configuration class is a concrete IRunModifierConfiguration");
        m_classes.push_back(Class{&typeid(T), std::move(kinds), &ParseAs<T>, std::make_shared<const T>()});
    }

    const std::vector<Class>& Classes() const { return m_classes; }

    // The one class bound to the kind; InvalidOperationException when none
    // or several are.
    const Class& Get(RunModifierType type) const;

private:
    template <class T>
    static std::shared_ptr<IRunModifierConfiguration> ParseAs(std::string_view text) {
        return JsonPayload::Parse<T>(text, RunModifierPayloadJsonSettings);
    }

    std::vector<Class> m_classes;
};

template <class T>
class TypedRunModifier;

class RunModifier {
public:
    RunModifierType Type = RunModifierType::DisableDestructoMeter;
    // A card list for kinds 1 to 4, otherwise a JSON object text.
    std::optional<std::string> Data;

    // The class bound to the kind (see RunModifierConfigurationRegistry::Get).
    static const std::type_info& GetRunModifierType(RunModifierType type);
    static std::vector<const std::type_info*> GetRunModifierTypes();

    template <class T>
    bool Is() const {
        return RunModifierConfigurationRegistry::Default().Get(Type).template Is<T>();
    }

    // InvalidCastException when Is<T>() is false.
    template <class T>
    TypedRunModifier<T> ToRunModifier() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Data", s.Data);
    }

private:
    [[noreturn]] void FailCast(const std::type_info& target) const;
};
TEZRA_JSON_RECORD(RunModifier);

// A run modifier read as configuration type T (a class, or an interface
// the kind's class implements); in JSON it is a plain RunModifier.
template <class T>
class TypedRunModifier : public RunModifier {
public:
    TypedRunModifier() = default;

    // Built on first read and kept; null when the data holds nothing. A
    // card-list configuration splits Data (absent Data gives no cards); any
    // other parses it as JSON ("{}" when absent), for an abstract T into the
    // kind's class. JsonException for malformed data, nothing kept.
    std::shared_ptr<T> Configuration() const {
        if (m_configuration) return m_configuration;
        if constexpr (std::is_same_v<T, CardListModifierConfiguration>) {
            m_configuration = std::make_shared<T>(Data ? CardListModifierConfiguration::FromCardList(*Data)
                                                       : CardListModifierConfiguration());
        } else if constexpr (std::is_abstract_v<T>) {
            std::shared_ptr<IRunModifierConfiguration> parsed =
                RunModifierConfigurationRegistry::Default().Get(Type).Parse(Text());
            if (parsed) {
                m_configuration = std::dynamic_pointer_cast<T>(parsed);
                if (!m_configuration) throw Runtime::InvalidCastException();
            }
        } else {
            m_configuration = JsonPayload::Parse<T>(Text(), RunModifierPayloadJsonSettings);
        }
        return m_configuration;
    }

    friend void JsonWriteValue(Runtime::Json::JsonWriter& writer, nlohmann::ordered_json& out,
                               const TypedRunModifier& value) {
        JsonWriteValue(writer, out, static_cast<const RunModifier&>(value));
    }
    friend void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in,
                              TypedRunModifier& value) {
        JsonReadValue(reader, in, static_cast<RunModifier&>(value));
    }

private:
    std::string_view Text() const { return Data ? std::string_view(*Data) : std::string_view("{}"); }

    mutable std::shared_ptr<T> m_configuration;
};

template <class T>
TypedRunModifier<T> RunModifier::ToRunModifier() const {
    if (!Is<T>()) FailCast(typeid(T));
    TypedRunModifier<T> typed;
    typed.Type = Type;
    typed.Data = Data;
    return typed;
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Events::RunModifiers
