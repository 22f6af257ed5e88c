#pragma once
// Reward descriptions of the master configuration (JSON values by key) as
// reward data.

#include "rewards/core/RewardData.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Rewards {

// As RewardDataJson::FromJson reads the same object.
RewardData ToRewardData(const Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>& description);

}  // namespace Brask::Tezra::Rewards
