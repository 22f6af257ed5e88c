#pragma once
// The contracts that leaderboard entries share: an entry of a player, a
// ranked entry (its Rank filled by LeaderboardHelper::RankEntries), and a
// player's entry with position, score and reward.

#include <cstdint>
#include <string>

#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::GameServer::Common::Models::Leaderboards {

class ILeaderboardPlayerEntry {
public:
    virtual ~ILeaderboardPlayerEntry() = default;
    virtual std::string PlayerId() const = 0;
};

class IRankedLeaderboardEntry {
public:
    virtual ~IRankedLeaderboardEntry() = default;
    virtual int32_t Score() const = 0;
    virtual void SetScore(int32_t value) = 0;
    virtual int32_t Rank() const = 0;
    virtual void SetRank(int32_t value) = 0;
};

class IRankedLeaderboardPlayerEntry : public virtual ILeaderboardPlayerEntry {
public:
    virtual int32_t PlayerPosition() const = 0;
    virtual int32_t PlayerScore() const = 0;
    virtual Rewards::Reward Reward() const = 0;
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Leaderboards
