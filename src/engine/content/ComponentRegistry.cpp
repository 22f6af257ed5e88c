/*
 * Keeps one process-wide table that finds the same component entry by name or by type, behind a
 * single mutex. Add makes permanent registrations, while a ScopedComponentName lends a name to a
 * type for as long as it lives, shadowing the entry that held the name and putting it back when
 * destroyed. Both maps change together under the lock, so a lookup sees a registration whole or
 * not at all. Scopes that lend the same name nest through m_previous, so they have to end in the
 * reverse order of their start.
 */
#include "engine/content/ComponentRegistry.h"

#include <vector>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/content/ScopedComponentName.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

struct Table {
    std::mutex mutex;
    // Owns the entries in force. std::less<> lets Find search with a string_view without building
    // a string.
    std::map<std::string, std::unique_ptr<ComponentRegistry::Entry>, std::less<>> byName;
    // Keyed by the address of the ComponentType, so a type must be described by one object
    // throughout. The entries are not owned here.
    std::unordered_map<const ComponentType*, const ComponentRegistry::Entry*> byType;
    // The entries of names lent for a while (ScopedComponentName) once given back: kept, so that
    // an entry pointer stays valid for the life of the process.
    std::vector<std::unique_ptr<ComponentRegistry::Entry>> retired;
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
        // The first registration stands: the readFields passed now is dropped.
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
    // The raw pointer is taken before the next line moves the entry into byName, its owner.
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

ScopedComponentName::ScopedComponentName(std::string name, const ComponentType& type,
                                         ComponentRegistry::FieldReader readFields)
    : m_name(std::move(name)) {
    if (m_name.empty()) throw Runtime::ArgumentException("A component needs a name to be registered.", "name");
    Table& table = Registry();
    std::lock_guard lock(table.mutex);
    auto named = table.byName.find(m_name);
    // The pair is registered already, so nothing is lent and m_type is not set.
    if (named != table.byName.end() && named->second->type == &type) return;
    auto typed = table.byType.find(&type);
    if (typed != table.byType.end()) {
        throw Runtime::InvalidOperationException("The component " + type.Name() + " is already registered as '" +
                                                 typed->second->name + "', not '" + m_name + "'.");
    }
    auto entry = std::make_unique<ComponentRegistry::Entry>(ComponentRegistry::Entry{m_name, &type, readFields});
    table.byType.emplace(&type, entry.get());
    if (named != table.byName.end()) {
        // The shadowed entry moves here but stays in byType, so its own type is still found while
        // the name is lent.
        m_previous = std::move(named->second);
        named->second = std::move(entry);
    } else {
        table.byName.emplace(m_name, std::move(entry));
    }
    // Set last, once both maps are changed: a set m_type tells the destructor there is a name to
    // give back.
    m_type = &type;
}

ScopedComponentName::ScopedComponentName(ScopedComponentName&& other) noexcept
    : m_name(std::move(other.m_name)), m_type(other.m_type), m_previous(std::move(other.m_previous)) {
    // Only the new object may give the name back.
    other.m_type = nullptr;
}

ScopedComponentName::~ScopedComponentName() {
    if (m_type == nullptr) return;
    Table& table = Registry();
    std::lock_guard lock(table.mutex);
    table.byType.erase(m_type);
    auto named = table.byName.find(m_name);
    if (named == table.byName.end()) return;
    // Retired rather than freed, since Find may have handed out pointers to it.
    table.retired.push_back(std::move(named->second));
    if (m_previous) {
        named->second = std::move(m_previous);
    } else {
        table.byName.erase(named);
    }
}

}  // namespace Engine
