/*
 * Keeps the registry that ties action types and names to factories, gives actions their default
 * life cycle, and moves their settings to and from JSON through property tables. Init fills the
 * registry, after which Create builds an action by name and Load sets its properties. Bad JSON
 * values raise AutomationLoadError, to which Load adds the setting's name. The registry is a
 * single static object without a lock, so registration must not run alongside other uses of it.
 */
#include "shell/tutorials/AutomationAction.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "engine/Debug.h"
#include "shell/tutorials/AutomationContext.h"

namespace Brask::Tezra::StartScreen {

void RegisterGenericAutomationActions();

namespace {

// Both maps hold indices into entries, which stay right when the vector grows, as pointers would
// not. Entries are therefore only appended, or cleared together with the maps.
struct Registry {
    struct Entry {
        std::type_index type;
        std::string name;
        std::function<std::shared_ptr<AutomationAction>()> factory;
    };
    std::vector<Entry> entries;  // registration order
    std::map<std::type_index, size_t> byType;
    std::map<std::string, size_t, std::less<>> byName;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Engine::GameObject* SceneObjectOf(const AutomationValue* value) {
    const auto* object = ValueAs<Engine::Ref<Engine::GameObject>>(value);
    return object ? object->Get() : nullptr;
}

// All three keys are required and others are ignored: {"x":1,"y":2} throws for "z".
Engine::Vector3 Vector3JsonConverter::Read(const AutomationJson& value) {
    if (!value.is_object()) throw AutomationLoadError("a 3-vector is an object with \"x\", \"y\" and \"z\"");
    Engine::Vector3 result;
    float* parts[] = {&result.x, &result.y, &result.z};
    const char* keys[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        auto found = value.find(keys[i]);
        if (found == value.end() || !found->is_number()) {
            throw AutomationLoadError(std::string("a 3-vector needs the number \"") + keys[i] + "\"");
        }
        double read = 0.0;
        // Throws for anything beyond float range, which keeps the cast below well defined.
        Props::ReadFloat(*found, read);
        *parts[i] = static_cast<float>(read);
    }
    return result;
}

AutomationJson Vector3JsonConverter::Write(Engine::Vector3 value) {
    AutomationJson object = AutomationJson::object();
    object["x"] = value.x;
    object["y"] = value.y;
    object["z"] = value.z;
    return object;
}

namespace Props {

void ReadInt(const AutomationJson& v, int32_t& out) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            // Read as unsigned first: as int64_t, 18446744073709551615 would turn into -1 and slip
            // through the range check.
            const auto read = v.get<uint64_t>();
            if (read > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                throw AutomationLoadError("integer out of range");
            }
            out = static_cast<int32_t>(read);
            return;
        }
        const auto read = v.get<int64_t>();
        if (read < std::numeric_limits<int32_t>::min() || read > std::numeric_limits<int32_t>::max()) {
            throw AutomationLoadError("integer out of range");
        }
        out = static_cast<int32_t>(read);
        return;
    }
    // A number written as 3.0 also ends here, since the JSON library holds it as floating point.
    throw AutomationLoadError("expected an integer");
}

void ReadFloat(const AutomationJson& v, double& out) {
    if (!v.is_number()) throw AutomationLoadError("expected a number");
    const double read = v.get<double>();
    // Settings are single precision; a number beyond it fits no setting.
    if (!std::isfinite(read) || std::fabs(read) > std::numeric_limits<float>::max()) {
        // For example, 1e39 is finite as a double but lies above the float limit of about 3.4e38.
        throw AutomationLoadError("number out of range");
    }
    out = read;
}

}  // namespace Props

void AutomationAction::Enter(AutomationContext&) {}
// An action that overrides only Enter is thus finished at its first Update.
AutomationAction::Status AutomationAction::Update(float, AutomationContext&) { return Status::Finished; }
void AutomationAction::Exit(AutomationContext&) {}
void AutomationAction::Dispose(bool) {}

const PropertyTable& AutomationAction::Properties() const {
    static const PropertyTable none;
    return none;
}

void AutomationAction::Save(AutomationJson& values) const {
    for (const auto& property : Properties()) values[property.name] = property.get(*this);
}

// Keys without a matching property are skipped, and properties without a key keep their value.
// Settings are applied one by one, so those set before an error stay set.
void AutomationAction::Load(const AutomationJson& values) {
    if (!values.is_object()) throw AutomationLoadError("an action is a JSON object");
    const auto& properties = Properties();
    for (const auto& [key, value] : values.items()) {
        for (const auto& property : properties) {
            if (property.name != key) continue;
            try {
                property.set(*this, value);
            } catch (const AutomationLoadError& error) {
                // For the key Delay, "number out of range" becomes: setting "Delay": number out of
                // range.
                throw AutomationLoadError("setting \"" + key + "\": " + error.what());
            }
            break;
        }
    }
}

const AutomationValue* AutomationAction::GetContextValue(const AutomationContext& context, const std::string& key) {
    if (key.empty()) return nullptr;
    return context.Get(key);
}

void AutomationAction::Init() {
    auto& registry = TheRegistry();
    // Emptied first so that Init can run again; otherwise AddTypeMapping would throw on the first
    // repeated type.
    registry.entries.clear();
    registry.byType.clear();
    registry.byName.clear();
    RegisterGenericAutomationActions();
}

void AutomationAction::AddTypeMapping(std::type_index type, const std::string& name,
                                      std::function<std::shared_ptr<AutomationAction>()> factory) {
    auto& registry = TheRegistry();
    // Both checks come before any change, so a refused registration leaves the registry as it was.
    if (registry.byType.contains(type)) {
        throw Runtime::InvalidOperationException("An action type is registered already under " +
                                                 registry.entries[registry.byType.at(type)].name);
    }
    if (registry.byName.contains(name)) {
        throw Runtime::InvalidOperationException("An action is registered already under the name " + name);
    }
    // The size before push_back is the index the new entry will get: with 5 entries, both maps
    // store 5. The append has to come last.
    registry.byType.emplace(type, registry.entries.size());
    registry.byName.emplace(name, registry.entries.size());
    registry.entries.push_back({type, name, std::move(factory)});
}

// An unregistered type gives an empty string, not an error.
std::string AutomationAction::GetNameFromType(std::type_index type) {
    const auto& registry = TheRegistry();
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? std::string() : registry.entries[found->second].name;
}

std::string AutomationAction::GetNameFromType(const AutomationAction& action) {
    // typeid on a reference to a polymorphic object yields its dynamic type, so the derived
    // action's own registration is found.
    return GetNameFromType(std::type_index(typeid(action)));
}

std::string AutomationAction::TypeName(const AutomationAction& action) {
    const char* mangled = typeid(action).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
    // Cuts the namespaces: "Brask::Tezra::StartScreen::AdvisorAction" becomes "AdvisorAction". If
    // demangling failed, the mangled name is used instead.
    const size_t last = name.rfind("::");
    return last == std::string::npos ? name : name.substr(last + 2);
}

// An unknown name is logged and gives null, so callers must check the result.
std::shared_ptr<AutomationAction> AutomationAction::Create(const std::string& name) {
    const auto& registry = TheRegistry();
    auto found = registry.byName.find(name);
    if (found == registry.byName.end()) {
        Engine::Debug::LogError("Cannot create action with name " + name);
        return nullptr;
    }
    return registry.entries[found->second].factory();
}

std::vector<std::string> AutomationAction::RegisteredNames() {
    std::vector<std::string> names;
    // Walks entries rather than byName, which gives registration order instead of alphabetical
    // order.
    for (const auto& entry : TheRegistry().entries) names.push_back(entry.name);
    return names;
}

}  // namespace Brask::Tezra::StartScreen
