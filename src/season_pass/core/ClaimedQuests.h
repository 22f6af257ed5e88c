#pragma once
// The announcement of a quest claim to the quest-claiming controller's listeners: the quests just
// claimed and the button that claimed them.

#include <cstdint>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::SeasonPass::Client::Quests::Claim {

enum class ButtonSource : int32_t {
    ClaimAll = 0,
    ClaimSingle = 1,
};
TEZRA_ENUM(ButtonSource, ClaimAll, ClaimSingle)

struct ClaimedQuests {
    std::vector<Runtime::Guid> Guids;
    Claim::ButtonSource ButtonSource = Claim::ButtonSource::ClaimAll;
};

}  // namespace Brask::Tezra::SeasonPass::Client::Quests::Claim
