/*
 * Turns raw server configuration into values the pig thief can use. A distance outside the limits
 * is moved to the nearer one, so 1 becomes 2 and 40 becomes 12. A reward entry is checked in full,
 * type name first and amount second, and the outputs are written only after both checks pass, so
 * on a false result the caller's type and amount stay as they were.
 */
#include "saga/map_events/pig_thief/PigThiefRules.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "runtime/Enum.h"

namespace Brask::Tezra::Saga {

using GameServer::Common::Models::Rewards::RewardType;

int32_t PigThiefEscapeDistance::Clamp(int32_t configured) {
    return std::clamp(configured, MinEscapeDistance, MaxEscapeDistance);
}

bool TryReadPigThiefReward(const Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>& entry,
                           RewardType& type, int32_t& amount, std::string& error) {
    const auto typeEntry = entry.find("RewardType");
    if (typeEntry == entry.end() || !typeEntry->second.Get().is_string()) {
        error = "\"RewardType\" is not the name of a reward type";
        return false;
    }
    const std::string& name = typeEntry->second.Get().get_ref<const std::string&>();
    const Runtime::EnumTable::Member* named = nullptr;
    for (const Runtime::EnumTable::Member& member : Runtime::EnumTableOf<RewardType>().Members()) {
        if (member.Name == name) {
            named = &member;
            break;
        }
    }
    if (named == nullptr) {
        error = "\"RewardType\" \"" + name + "\" names no reward type";
        return false;
    }
    const auto amountEntry = entry.find("Amount");
    const nlohmann::ordered_json* value = amountEntry != entry.end() ? &amountEntry->second.Get() : nullptr;
    bool fits = false;
    // The unsigned test comes first because is_number_integer accepts unsigned values too:
    // 18446744073709551615 read as int64_t would turn into -1 and pass the range test below.
    if (value != nullptr && value->is_number_unsigned()) {
        fits = value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    } else if (value != nullptr && value->is_number_integer()) {
        const int64_t number = value->get<int64_t>();
        fits = number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
    }
    if (!fits) {
        error = "\"Amount\" is not a 32-bit integer";
        return false;
    }
    type = Runtime::EnumFromRaw<RewardType>(named->Value);
    // fits is true only where value points at a number, so the pointer is not null here.
    amount = static_cast<int32_t>(value->get<int64_t>());
    return true;
}

}  // namespace Brask::Tezra::Saga
