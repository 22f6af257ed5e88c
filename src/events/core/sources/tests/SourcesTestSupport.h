/*
 * Tests read and edit the store's public maps directly, to plant saved text or look at what was
 * written. Only SetString raises a write count, so planted text and deletions do not show up in
 * it.
 */
#pragma once
// Fakes for the event-source tests: an in-memory key-value store that counts writes, a server
// clock that stands still until moved, and events built from a window.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Events::Testing {

// Only strings are kept: GetInt answers its default even after SetInt, and Persist has nothing to
// do.
class MemoryObjectStore final : public ::IObjectStore {
public:
    void SetString(const std::string& key, const std::string& data) override {
        strings[key] = data;
        // Counts calls and not changes, so writing the same text again counts too. A new key
        // starts from zero.
        ++writes[key];
    }
    std::string GetString(const std::string& key) override { return GetString(key, ""); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto found = strings.find(key);
        // The default answers only a missing key; a stored empty string comes back as it is.
        return found == strings.end() ? defaultValue : found->second;
    }
    int32_t GetInt(const std::string&, int32_t defaultValue) override { return defaultValue; }
    void SetInt(const std::string&, int32_t) override {}
    bool HasKey(const std::string& key) override { return strings.contains(key); }
    void Persist() override {}
    void DeleteKey(const std::string& key) override { strings.erase(key); }

    std::map<std::string, std::string> strings;
    std::map<std::string, int32_t> writes;
};

// Each call gives a new id, so a test that needs the same id twice has to copy the event.
inline GameServer::Common::Models::Events::Event MakeEvent(
    Runtime::DateTime start, Runtime::DateTime end,
    GameServer::Common::Models::Events::EventType type =
        GameServer::Common::Models::Events::EventType::FeatherFrenzyEvent) {
    GameServer::Common::Models::Events::Event event;
    event.SetId(Runtime::Guid::NewGuid());
    event.Type = type;
    event.StartDate = start;
    event.EndDate = end;
    return event;
}

}  // namespace Brask::Tezra::Events::Testing
