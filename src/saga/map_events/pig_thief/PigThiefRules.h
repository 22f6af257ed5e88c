#pragma once
// The pig thief's checks of its server configuration, which the controller applies where it reads
// the values: the escape distance clamped into 2..12, and each reward entry read with its
// "RewardType" as the exact name of a reward type and its "Amount" as a 32-bit integer.

#include <cstdint>
#include <string>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Saga {

struct PigThiefEscapeDistance {
    static constexpr int32_t MinEscapeDistance = 2;
    static constexpr int32_t MaxEscapeDistance = 12;

    static int32_t Clamp(int32_t configured);
};

// False, with the reason in `error`, when the entry's "RewardType" is not a text that names a
// reward type exactly (case-sensitive, no numbers) or its "Amount" is not an integer within 32
// bits.
bool TryReadPigThiefReward(const Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>& entry,
                           GameServer::Common::Models::Rewards::RewardType& type, int32_t& amount, std::string& error);

}  // namespace Brask::Tezra::Saga
