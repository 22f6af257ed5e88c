#include "player/sections/events/core/EventDataClasses.h"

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
        for (EventDataClass dataClass : {MakeEventDataClass<BracketTournamentEventData>("BracketTournamentEventData"),
                                         MakeEventDataClass<BringTheAngerEventData>("BringTheAngerEventData"),
                                         MakeEventDataClass<MiniMetaEventData>("MiniMetaEventData")})
            classes.insert_or_assign(dataClass.Type, std::move(dataClass));
    }
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

void EventDataClasses::Register(EventDataClass dataClass) {
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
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
    const EventDataClass* dataClass = Find(type);
    if (!dataClass)
        throw Runtime::InvalidOperationException(std::string("No event data class is registered for ") + type.name() +
                                                 ".");
    return *dataClass;
}

}  // namespace Brask::Tezra::Events
