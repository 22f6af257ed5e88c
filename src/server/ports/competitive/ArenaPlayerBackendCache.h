#pragma once
// Other players' arena records as the client has last seen them, kept for the application's life.
// The online backend installer registers one in-memory cache for the whole application.
//
// Main thread only; not locked.

#include <string>
#include <unordered_map>

#include "server/ports/competitive/ArenaRecords.h"

namespace Brask::Tezra::Competitive::Arena {

class IArenaPlayerBackendCache {
public:
    virtual ~IArenaPlayerBackendCache() = default;
    virtual bool TryGetPlayer(const std::string& playerId, ArenaPlayer& player) const = 0;
    // Adds or replaces the entry of the record's PlayerId; a record without one is not kept.
    virtual void AddPlayer(const ArenaPlayer& player) = 0;
    virtual void InvalidatePlayer(const std::string& playerId) = 0;
};

class InMemoryArenaPlayerBackendCache final : public IArenaPlayerBackendCache {
public:
    bool TryGetPlayer(const std::string& playerId, ArenaPlayer& player) const override {
        const auto found = m_players.find(playerId);
        if (found == m_players.end()) return false;
        player = found->second;
        return true;
    }
    void AddPlayer(const ArenaPlayer& player) override {
        if (player.PlayerId) m_players.insert_or_assign(*player.PlayerId, player);
    }
    void InvalidatePlayer(const std::string& playerId) override { m_players.erase(playerId); }

private:
    std::unordered_map<std::string, ArenaPlayer> m_players;
};

}  // namespace Brask::Tezra::Competitive::Arena
