#pragma once
// One row of an event leaderboard's list view, filled by the event screens: the ranked entry (its
// rank is the row's place in the list), the player it belongs to, the counted quantity, the place's
// reward and the screen's interaction layer.

#include <memory>

#include "server/model/events/leaderboards/LocalLeaderboardConfiguration.h"
#include "server/model/events/leaderboards/RankedLeaderboardEntry.h"
#include "ui/widgets/InfiniteListPopulator.h"

namespace Brask::Tezra::GameServer::Common::Models::Players {
class PublicPlayer;
}
namespace Brask::Tezra::Player {
class TEZRAUser;
}
namespace Brask::Tezra::Rewards {
class IReward;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::Events::Leaderboards {

class EventLeaderboardElementData final : public UI::Widgets::BaseInfiniteElementData {
public:
    const GameServer::Common::Models::Events::RankedLeaderboardEntry& Entry() const noexcept { return m_entry; }
    // Also moves the row to the entry's rank.
    void SetEntry(GameServer::Common::Models::Events::RankedLeaderboardEntry value) {
        m_entry = std::move(value);
        DataListIndex = m_entry.Rank();
    }

    std::shared_ptr<::Brask::Tezra::Player::TEZRAUser> User;
    std::shared_ptr<GameServer::Common::Models::Players::PublicPlayer> Player;
    GameServer::Common::Models::Events::LeaderboardField TrackedField =
        GameServer::Common::Models::Events::LeaderboardField::StarsCollected;
    std::shared_ptr<Rewards::IReward> Reward;
    std::shared_ptr<UI::UIInteractionLayer> Layer;

private:
    GameServer::Common::Models::Events::RankedLeaderboardEntry m_entry;
};

}  // namespace Brask::Tezra::Events::Leaderboards
