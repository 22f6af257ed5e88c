#pragma once
// An event placed in a room of a generated run (a boss), with its position.
// Both are values: equal when every member is, a NaN coordinate equal to a
// NaN one; their text forms read
// "RoomEventConfig { Boss = Grunthar, EventPrefabGuid = abc, Position = Position { X = 1, Y = 2.5, Z = 0 } }".

#include <cstdint>
#include <string>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Shared {

enum class BossType : int32_t { None = 0, Grunthar = 1, Brakkel = 2, Wumpett = 3, Vontrix = 4, Kolvex = 5 };
TEZRA_ENUM(BossType, None, Grunthar, Brakkel, Wumpett, Vontrix, Kolvex)

struct Position {
    float X = 0;
    float Y = 0;
    float Z = 0;

    Position() = default;
    Position(float x, float y, float z) : X(x), Y(y), Z(z) {}

    bool operator==(const Position& other) const;
    // Coordinates in their shortest invariant form.
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("X", s.X);
        v("Y", s.Y);
        v("Z", s.Z);
    }
};
TEZRA_JSON_RECORD(Position);

// Immutable once made; JSON fills it as its constructor would.
class RoomEventConfig {
public:
    RoomEventConfig() = default;
    RoomEventConfig(BossType boss, std::string eventPrefabGuid, Shared::Position position)
        : m_boss(boss), m_eventPrefabGuid(std::move(eventPrefabGuid)), m_position(position) {}

    BossType Boss() const { return m_boss; }
    // The asset of the event object.
    const std::string& EventPrefabGuid() const { return m_eventPrefabGuid; }
    const Shared::Position& Position() const { return m_position; }

    bool operator==(const RoomEventConfig& other) const = default;
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Boss", s.m_boss);
        v("EventPrefabGuid", s.m_eventPrefabGuid);
        v("Position", s.m_position);
    }

private:
    BossType m_boss = BossType::None;
    std::string m_eventPrefabGuid;
    Shared::Position m_position;
};
TEZRA_JSON_RECORD(RoomEventConfig);

}  // namespace Brask::Tezra::GameServer::Common::Models::Shared
