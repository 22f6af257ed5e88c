#pragma once
// The events a card sends on the global event bus, in this order within one token addition: the
// level change (when the level changed), the token change (also for an addition of 0), then the
// tokens gained for analytics (only for the analytics variant). Handlers see the card already
// updated.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/partners/ports/MilestoneEvents.h"
#include "player/controller/RepickDetails.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Flock {

struct TokenChangedEventArgs {
    // The card's new token total.
    int32_t Tokens = 0;
    std::shared_ptr<const Cards::Card> Card;
};

// The analytics logger reports it as "token_gained"; the metadata keys "details" and "context" are
// read.
struct AnalyticsGainedTokensEventArgs {
    std::shared_ptr<Cards::Card> Card;
    int32_t Amount = 0;
    GameServer::Common::Models::Rewards::RewardSource Source{};
    GameServer::Common::Models::Rewards::RewardType Type{};
    std::optional<Player::RepickDetails> RepickInfo;
    std::map<std::string, std::string> Metadata;
};

}  // namespace Brask::Tezra::Flock
