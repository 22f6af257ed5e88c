/*
 * Keeps one process-wide table of component classes, keyed by C++ type, behind a single mutex. The
 * built-in classes are entered when the table is first used, and Register adds or replaces others
 * later. Look-ups return pointers to the table's own entries, not copies.
 */
#include "player/sections/events/core/EventDataClasses.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "player/sections/events/core/EventDataClassMapping.h"
#include "player/sections/events/core/EventDataRecords.h"

namespace Brask::Tezra::Events {

namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<std::type_index, EventDataClass> classes;

    Table() {
        using GameServer::Common::Models::Events::EventType;
        // Elements of an initializer list are const, so each entry is taken by value to let it be
        // moved into the map.
        for (EventDataClass dataClass :
             {MakeEventDataClass<BracketTournamentEventData>("BracketTournamentEventData",
                                                             {EventType::BracketTournament}),
              MakeEventDataClass<BringTheAngerEventData>("BringTheAngerEventData", {EventType::BringTheAngerEvent}),
              MakeEventDataClass<MiniMetaEventData>("MiniMetaEventData", {EventType::MiniMetaEvent})})
            classes.insert_or_assign(dataClass.Type, std::move(dataClass));
    }
};

Table& TheTable() {
    // Built on first use, and the language guarantees that only one thread runs the constructor.
    // Registrations made during static initialization therefore find the built-in entries already
    // there.
    static Table table;
    return table;
}

}  // namespace

const EventDataClass* EventDataClasses::FindForEventType(GameServer::Common::Models::Events::EventType eventType) {
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    // The map is keyed by type, so finding an event kind means going through the entries. A class
    // registered without event types is never found this way, only by its type.
    for (const auto& [type, dataClass] : table.classes)
        if (std::find(dataClass.EventTypes.begin(), dataClass.EventTypes.end(), eventType) !=
            dataClass.EventTypes.end())
            return &dataClass;
    return nullptr;
}

void EventDataClasses::Register(EventDataClass dataClass) {
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    // The key is copied out first, so it does not depend on the object being moved from.
    const std::type_index type = dataClass.Type;
    table.classes.insert_or_assign(type, std::move(dataClass));
}

const EventDataClass* EventDataClasses::Find(const std::type_info& type) {
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    auto found = table.classes.find(std::type_index(type));
    // Entries are never erased and a map node keeps its address, so the entry outlives the lock.
    return found == table.classes.end() ? nullptr : &found->second;
}

const EventDataClass& EventDataClasses::Get(const std::type_info& type) {
    // Find takes and releases the lock itself. The mutex is not recursive, so Get must not hold it
    // here.
    const EventDataClass* dataClass = Find(type);
    if (!dataClass)
        throw Runtime::InvalidOperationException(std::string("No event data class is registered for ") + type.name() +
                                                 ".");
    return *dataClass;
}

}  // namespace Brask::Tezra::Events
