#pragma once
// The colours of a gameplay event's tiles: the configured colour, else the view's default; once
// claimed, the configured claimed colour, else that colour darkened by 0.2 per channel.

#include <cstdint>

#include "engine/math/Color.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
class GameplayEventConfiguration;
}

namespace Brask::Tezra::Events {

class GameplayEventExtensions {
public:
    using Configuration = GameServer::Common::Models::Events::GameplayEventConfiguration;

    static Engine::Color GetRunTileColor(const Configuration& configuration, bool isClaimed,
                                         Engine::Color defaultColor);
    static Engine::Color GetRewardTileColor(const Configuration& configuration, bool isClaimed,
                                            Engine::Color defaultColor);
    static Engine::Color GetLevelTextColor(const Configuration& configuration, bool isClaimed,
                                           Engine::Color defaultColor);
};

// A setting of an adventure event given for one room.
template <class T>
struct SettingPerRoom {
    int32_t RoomIndex = 0;
    T Value{};
};

}  // namespace Brask::Tezra::Events
