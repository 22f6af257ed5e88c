#include "engine/content/ComponentRegistry.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "runtime/Exception.h"

namespace Engine {

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<ComponentRegistry::Entry>, std::less<>> byName;
    std::unordered_map<const ComponentType*, const ComponentRegistry::Entry*> byType;
};

// Built on first use, so registrations made during static initialisation
// find it ready; never destroyed, so lookups during static destruction stay
// safe.
Table& Registry() {
    static Table* table = new Table();
    return *table;
}

}  // namespace

void ComponentRegistry::Add(std::string name, const ComponentType& type, FieldReader readFields) {
    if (name.empty()) throw Runtime::ArgumentException("A component needs a name to be registered.", "name");
    Table& table = Registry();
    std::lock_guard lock(table.mutex);
    auto named = table.byName.find(name);
    if (named != table.byName.end()) {
        if (named->second->type == &type) return;
        throw Runtime::InvalidOperationException("The component name '" + name + "' is already registered for " +
                                                 named->second->type->Name() + ", not " + type.Name() + ".");
    }
    auto typed = table.byType.find(&type);
    if (typed != table.byType.end()) {
        throw Runtime::InvalidOperationException("The component " + type.Name() + " is already registered as '" +
                                                 typed->second->name + "', not '" + name + "'.");
    }
    auto entry = std::make_unique<Entry>(Entry{name, &type, readFields});
    table.byType.emplace(&type, entry.get());
    table.byName.emplace(std::move(name), std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    Table& table = Registry();
    std::lock_guard lock(table.mutex);
    auto found = table.byName.find(name);
    return found != table.byName.end() ? found->second.get() : nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const ComponentType& type) {
    Table& table = Registry();
    std::lock_guard lock(table.mutex);
    auto found = table.byType.find(&type);
    return found != table.byType.end() ? found->second : nullptr;
}

}  // namespace Engine
