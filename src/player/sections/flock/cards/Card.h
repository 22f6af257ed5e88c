#pragma once
// What the player state uses of a bird or spell card made by the card
// provider: its template, level and tokens, and adding tokens. The flock
// subsystem owns the full card.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "player/controller/RepickDetails.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Cards {

struct CardTemplate {
    bool IsSpell = false;
    std::string Identifier;
};

class Card {
public:
    virtual ~Card() = default;
    virtual const Cards::CardTemplate& CardTemplate() const = 0;
    virtual int32_t Level() const = 0;
    virtual int32_t Tokens() const = 0;
    // Adds the tokens and recalculates the level; the card announces the
    // token change, and the level change when there is one.
    virtual void AddTokensAndRecalculateLevel(int32_t amount) = 0;
    // The same, and the card also announces the tokens gained for analytics.
    virtual void AddTokensAndRecalculateLevelAnalytics(
        GameServer::Common::Models::Rewards::RewardSource source, int32_t amount,
        GameServer::Common::Models::Rewards::RewardType type, const std::optional<Player::RepickDetails>& repickInfo,
        const std::optional<std::map<std::string, std::string>>& metadata) = 0;
};

// A card level's description: the level and the tokens it needs.
struct BirdLevelDescription {
    int32_t Level = 0;
    int32_t Tokens = 0;
};

}  // namespace Brask::Tezra::Cards
