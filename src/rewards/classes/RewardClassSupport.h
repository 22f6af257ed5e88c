#pragma once
// Small rules the reward classes share: the analytics reason of a source,
// the repick details of a source, the season-pass quest reports and the
// global services they reach at the moment of use.
//
// Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/controller/InventoryChange.h"
#include "rewards/core/RewardRecords.h"

namespace Brask::Tezra::Rewards::Classes {

// The source's member name parsed, ignoring case, as an InventoryChangeType
// name; Undefined when there is none, with the error logged when `logFailure`.
Player::InventoryChangeType ChangeTypeFromSource(RewardModels::RewardSource source, bool logFailure);

// The repick details when the source is a card repick, else none.
std::optional<RepickInfo> RepickInfoOf(const IRewardSourceInfo& source);

// Reports an action to the season pass's quests without waiting; nothing
// without a registered quest processor.
void ReportQuestAction(const std::string& actionId, const std::string& argument, int32_t count);

// The global event bus (null when none is registered).
std::shared_ptr<GameStates::IEventManager> GlobalEvents();

}  // namespace Brask::Tezra::Rewards::Classes
