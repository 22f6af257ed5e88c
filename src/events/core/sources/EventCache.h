#pragma once
// Keeps the server's active and disabled live events in the device's key-value store between
// launches, each list as one JSON array text under its key. The store is device-editable, so
// anything that does not read as a list of events loads as an empty list.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "server/model/events/Event.h"

class IObjectStore;

namespace Brask::Tezra::Events {

class IEventCache {
public:
    virtual ~IEventCache() = default;
    virtual std::vector<GameServer::Common::Models::Events::Event> LoadEvents() = 0;
    virtual void SaveEvents(const std::vector<GameServer::Common::Models::Events::Event>& events) = 0;
    virtual std::vector<GameServer::Common::Models::Events::Event> LoadDisabledEvents() = 0;
    virtual void SaveDisabledEvents(const std::vector<GameServer::Common::Models::Events::Event>& events) = 0;
};

class EventCache final : public IEventCache {
public:
    EventCache(std::shared_ptr<IObjectStore> objectStore, std::string activeEventsKey, std::string disabledEventsKey);

    std::vector<GameServer::Common::Models::Events::Event> LoadEvents() override;
    void SaveEvents(const std::vector<GameServer::Common::Models::Events::Event>& events) override;
    std::vector<GameServer::Common::Models::Events::Event> LoadDisabledEvents() override;
    void SaveDisabledEvents(const std::vector<GameServer::Common::Models::Events::Event>& events) override;

    // The stored text read as a list of events; empty when it is not one.
    static std::vector<GameServer::Common::Models::Events::Event> ParseEvents(const std::string& text);

private:
    std::vector<GameServer::Common::Models::Events::Event> Load(const std::string& key);
    void Save(const std::string& key, const std::vector<GameServer::Common::Models::Events::Event>& events);

    std::shared_ptr<IObjectStore> m_objectStore;
    std::string m_activeEventsKey;
    std::string m_disabledEventsKey;
};

}  // namespace Brask::Tezra::Events
