/*
 * Keeps the kind-to-class table in a deque guarded by a shared mutex: Add takes the lock
 * exclusively, lookups share it. Lookups are linear scans that hand out references or pointers
 * into the table. These outlive the lock because entries are only appended, never removed.
 */
#include "server/model/events/EventConfigurationRegistry.h"

#include <mutex>

#include "runtime/Exception.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

// Built on the first call, which C++ makes thread-safe; it starts empty.
EventConfigurationRegistry& EventConfigurationRegistry::Default() {
    static EventConfigurationRegistry registry;
    return registry;
}

void EventConfigurationRegistry::Add(Class entry) {
    // Held across both check and append, so two threads cannot bind the same kind.
    std::unique_lock lock(m_lock);
    for (const Class& known : m_classes) {
        if (known.Type == entry.Type) {
            throw Runtime::InvalidOperationException("EventType '" + ToString(entry.Type) +
                                                     "' already has an EventConfiguration class.");
        }
    }
    m_classes.push_back(std::move(entry));
}

const EventConfigurationRegistry::Class& EventConfigurationRegistry::Get(EventType type) const {
    {
        std::shared_lock lock(m_lock);
        for (const Class& entry : m_classes) {
            if (entry.Type == type) return entry;
        }
    }
    // Thrown after the inner block has released the lock.
    throw Runtime::InvalidOperationException(
        "Failed to get EventConfiguration type from event type '" + ToString(type) +
        "'. Make sure the corresponding EventConfiguration class has the EventType attribute set.");
}

// When a class serves several kinds, the earliest registered entry is returned.
const EventConfigurationRegistry::Class* EventConfigurationRegistry::FindByClass(
    const std::type_info& classType) const {
    std::shared_lock lock(m_lock);
    for (const Class& entry : m_classes) {
        if (*entry.ClassType == classType) return &entry;
    }
    return nullptr;
}

// Returns a copy, so GetEventTypes can yield without holding the lock. The test runs under it and
// must not register anything.
std::vector<EventType> EventConfigurationRegistry::KindsWhere(bool (*test)(const Class&)) const {
    std::shared_lock lock(m_lock);
    std::vector<EventType> kinds;
    for (const Class& entry : m_classes) {
        if (test(entry)) kinds.push_back(entry.Type);
    }
    return kinds;
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
