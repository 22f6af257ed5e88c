#pragma once
// What the reward classes use of the cards: the card provider that makes a
// spell card, and the analytics record of gained tokens. Owned by the flock
// subsystem (the card provider by the run deck), which takes these
// declarations over.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Rewards {
struct RepickInfo;
}
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Flock {

class ISpellCardProvider {
public:
    virtual ~ISpellCardProvider() = default;
    // Null for an unknown card template.
    virtual std::shared_ptr<Cards::Card> CreateCard(const std::string& templateId, int32_t level, int32_t tokens) = 0;
};

struct AnalyticsGainedTokensEventArgs {
    std::shared_ptr<Cards::Card> Card;
    int32_t Amount = 0;
    GameServer::Common::Models::Rewards::RewardSource Source{};
    GameServer::Common::Models::Rewards::RewardType Type{};
    std::optional<Rewards::RepickInfo> RepickInfo;
    std::map<std::string, std::string> Metadata;
};

}  // namespace Brask::Tezra::Flock
