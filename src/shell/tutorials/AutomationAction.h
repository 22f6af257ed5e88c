#pragma once
// The steps of a scripted tutorial. A plan (AutomationPlan) is a JSON list of action objects, each
// naming a registered action type under "Type" and setting the action's settings under their exact
// names; the context (AutomationContext) runs the actions one after the other over a bag of named
// values.
//
// Settings are declared, not discovered: every action class answers a property table (name, kind,
// setter, getter) in declaration order, which Load and Save walk. A JSON value that fits no kind of
// its setting fails the plan's load (AutomationLoadError).
//
// The registry of action types by name is process-wide: Init fills it with the framework's own
// names (and clears what was there, which is also how tests start afresh), AddTypeMapping adds
// one more type during start-up.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::StartScreen {

using AutomationJson = nlohmann::ordered_json;

class AutomationContext;

// The empty value (a key set to nothing), a scene object, a component, a flag, a text, a sequence
// of scene objects, or any other JSON value a plan passed on.
using AutomationValue = std::variant<std::monostate, Engine::Ref<Engine::GameObject>, Engine::Ref<Engine::Component>,
                                     bool, std::string, std::vector<Engine::Ref<Engine::GameObject>>, AutomationJson>;

// Exact type tests of a context value: null when the value is absent or of another kind.
template <class T>
const T* ValueAs(const AutomationValue* value) {
    return value ? std::get_if<T>(value) : nullptr;
}
// The live scene object a value holds (a component or any other kind counts as none).
Engine::GameObject* SceneObjectOf(const AutomationValue* value);

// A plan that cannot be loaded: malformed settings, an unknown action name inside a group, an
// invoked file that is missing, unsafe, or already being loaded.
class AutomationLoadError : public Runtime::FormatException {
public:
    using Runtime::FormatException::FormatException;
    const char* TypeName() const noexcept override { return "AutomationLoadError"; }
};

enum class PropertyKind : int32_t { Text, Bool, Int, Float, Double, Enumeration, Vector3, TextList, ActionList, Json };

class AutomationAction;

struct ActionProperty {
    std::string name;
    PropertyKind kind;
    std::function<void(AutomationAction&, const AutomationJson&)> set;
    std::function<AutomationJson(const AutomationAction&)> get;
};
using PropertyTable = std::vector<ActionProperty>;

// A 3-vector in a plan: {"x": .., "y": .., "z": ..}, all three present and numbers.
struct Vector3JsonConverter {
    static Engine::Vector3 Read(const AutomationJson& value);
    static AutomationJson Write(Engine::Vector3 value);
};

class AutomationAction {
public:
    enum class Status : int32_t { Finished = 0, InProgress = 1 };

    AutomationAction() = default;
    virtual ~AutomationAction() = default;
    AutomationAction(const AutomationAction&) = delete;
    AutomationAction& operator=(const AutomationAction&) = delete;

    void Dispose() { Dispose(true); }
    virtual void Enter(AutomationContext& context);
    virtual Status Update(float deltaTime, AutomationContext& context);
    virtual void Exit(AutomationContext& context);
    // Writes the settings, in declaration order.
    virtual void Save(AutomationJson& values) const;
    // Sets the settings named in the object; keys that name none are skipped.
    virtual void Load(const AutomationJson& values);

    // The action's settings; empty for an action without any.
    virtual const PropertyTable& Properties() const;

    // Nothing for an empty key, otherwise the context's value under it.
    static const AutomationValue* GetContextValue(const AutomationContext& context, const std::string& key);

    // Registry.
    static void Init();
    template <class T>
        requires std::is_base_of_v<AutomationAction, T>
    static void AddTypeMapping(const std::string& name) {
        AddTypeMapping(typeid(T), name, [] { return std::shared_ptr<AutomationAction>(std::make_shared<T>()); });
    }
    // Throws InvalidOperationException when the type or the name is registered already.
    static void AddTypeMapping(std::type_index type, const std::string& name,
                               std::function<std::shared_ptr<AutomationAction>()> factory);
    // The registered name of the action's type, or the empty text.
    static std::string GetNameFromType(const AutomationAction& action);
    static std::string GetNameFromType(std::type_index type);
    // The name of the action's class, without its namespaces ("InvokeAction"), as errors name it.
    static std::string TypeName(const AutomationAction& action);
    // A new action of the registered name, or null (logged) when the name is not registered.
    static std::shared_ptr<AutomationAction> Create(const std::string& name);
    // The registered names in registration order.
    static std::vector<std::string> RegisteredNames();

protected:
    virtual void Dispose(bool disposing);
};

// Property table entries of an action class A.
namespace Props {

// A null text is a setting left unset: the empty text.
template <class A>
ActionProperty Text(std::string name, std::string A::*member) {
    return {std::move(name), PropertyKind::Text,
            [member](AutomationAction& a, const AutomationJson& v) {
                if (v.is_null()) {
                    (static_cast<A&>(a).*member).clear();
                    return;
                }
                if (!v.is_string()) throw AutomationLoadError("expected a text");
                static_cast<A&>(a).*member = v.template get<std::string>();
            },
            [member](const AutomationAction& a) { return AutomationJson(static_cast<const A&>(a).*member); }};
}

template <class A>
ActionProperty Bool(std::string name, bool A::*member) {
    return {std::move(name), PropertyKind::Bool,
            [member](AutomationAction& a, const AutomationJson& v) {
                if (!v.is_boolean()) throw AutomationLoadError("expected true or false");
                static_cast<A&>(a).*member = v.template get<bool>();
            },
            [member](const AutomationAction& a) { return AutomationJson(static_cast<const A&>(a).*member); }};
}

void ReadInt(const AutomationJson& v, int32_t& out);
void ReadFloat(const AutomationJson& v, double& out);

template <class A>
ActionProperty Int(std::string name, int32_t A::*member) {
    return {std::move(name), PropertyKind::Int,
            [member](AutomationAction& a, const AutomationJson& v) { ReadInt(v, static_cast<A&>(a).*member); },
            [member](const AutomationAction& a) { return AutomationJson(static_cast<const A&>(a).*member); }};
}

// An integer is accepted for a float setting.
template <class A>
ActionProperty Float(std::string name, float A::*member) {
    return {std::move(name), PropertyKind::Float,
            [member](AutomationAction& a, const AutomationJson& v) {
                double read = 0.0;
                ReadFloat(v, read);
                static_cast<A&>(a).*member = static_cast<float>(read);
            },
            [member](const AutomationAction& a) { return AutomationJson(static_cast<const A&>(a).*member); }};
}

template <class A>
ActionProperty Double(std::string name, double A::*member) {
    return {std::move(name), PropertyKind::Double,
            [member](AutomationAction& a, const AutomationJson& v) { ReadFloat(v, static_cast<A&>(a).*member); },
            [member](const AutomationAction& a) { return AutomationJson(static_cast<const A&>(a).*member); }};
}

// An enumeration by the exact name of one of its values; `names` pairs each value with its name.
template <class A, class E>
ActionProperty Enumeration(std::string name, E A::*member, std::vector<std::pair<E, std::string>> names) {
    return {std::move(name), PropertyKind::Enumeration,
            [member, names](AutomationAction& a, const AutomationJson& v) {
                if (!v.is_string()) throw AutomationLoadError("expected the name of a value");
                const auto& text = v.template get_ref<const std::string&>();
                for (const auto& [value, valueName] : names) {
                    if (valueName == text) {
                        static_cast<A&>(a).*member = value;
                        return;
                    }
                }
                throw AutomationLoadError("no value named " + text);
            },
            [member, names](const AutomationAction& a) {
                const E value = static_cast<const A&>(a).*member;
                for (const auto& [known, valueName] : names) {
                    if (known == value) return AutomationJson(valueName);
                }
                return AutomationJson(static_cast<int64_t>(value));
            }};
}

template <class A>
ActionProperty Vector3(std::string name, Engine::Vector3 A::*member) {
    return {
        std::move(name), PropertyKind::Vector3,
        [member](AutomationAction& a, const AutomationJson& v) {
            static_cast<A&>(a).*member = Vector3JsonConverter::Read(v);
        },
        [member](const AutomationAction& a) { return Vector3JsonConverter::Write(static_cast<const A&>(a).*member); }};
}

template <class A>
ActionProperty TextList(std::string name, std::vector<std::string> A::*member) {
    return {std::move(name), PropertyKind::TextList,
            [member](AutomationAction& a, const AutomationJson& v) {
                if (!v.is_array()) throw AutomationLoadError("expected a list of texts");
                std::vector<std::string> read;
                for (const auto& item : v) {
                    if (!item.is_string()) throw AutomationLoadError("expected a list of texts");
                    read.push_back(item.template get<std::string>());
                }
                static_cast<A&>(a).*member = std::move(read);
            },
            [member](const AutomationAction& a) { return AutomationJson(static_cast<const A&>(a).*member); }};
}

}  // namespace Props

}  // namespace Brask::Tezra::StartScreen
