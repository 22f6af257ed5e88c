/*
 * Supplies the default competitor table and treasures, finds the entry of a trigger level, draws
 * how many competitors remain after a won level, and parses a treasure description into type and
 * amount. The three per-level queries share one search, so they agree on which entry counts. The
 * draw first passes the configured table through the usability check and falls back to the
 * built-in one. Nothing is cached: each call checks the current fields again and logs again when
 * they fail.
 */
#include "player/sections/saga/config/PigsTreasureTroveConfiguration.h"

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/system/SystemRandom.h"
#include "engine/Debug.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Saga {

namespace {

using GameServer::Common::Models::Rewards::RewardType;

constexpr const char* kLogTag = "[PigsTreasureTroveConfiguration] ";
// Must stay below the length of the built-in table: 7 levels read its entries 0 to 7, which are
// all 8 it has.
constexpr int32_t kBuiltInNumberOfLevel = 7;

PigsTreasureTroveEventInfo Treasure(int32_t triggerLevel, int32_t amount) {
    PigsTreasureTroveEventInfo info;
    info.TriggerLevel = triggerLevel;
    info.EventReward.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("HardCurrency")));
    info.EventReward.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(amount)));
    return info;
}

const PigsTreasureTroveEventInfo* FindEntry(const std::vector<PigsTreasureTroveEventInfo>& settings,
                                            int32_t eventTriggerLevel) {
    for (const PigsTreasureTroveEventInfo& info : settings) {
        if (info.TriggerLevel == eventTriggerLevel) return &info;
    }
    return nullptr;
}

std::string TableText(const std::vector<int32_t>& table) {
    std::string text;
    for (int32_t entry : table) text += (text.empty() ? "" : ", ") + std::to_string(entry);
    return "[" + text + "]";
}

}  // namespace

std::vector<int32_t> PigsTreasureTroveConfiguration::BuiltInRemainingPlayers() {
    return {50, 40, 32, 24, 18, 12, 6, 1};
}

std::vector<PigsTreasureTroveEventInfo> PigsTreasureTroveConfiguration::BuiltInEventsSettings() {
    return {Treasure(8, 1000), Treasure(17, 1300), Treasure(27, 1700)};
}

// Null means no entry has this trigger level; an entry without a reward gives a pointer to an
// empty dictionary instead.
const PigsTreasureTroveReward* PigsTreasureTroveConfiguration::GetEventReward(int32_t eventTriggerLevel) const {
    const PigsTreasureTroveEventInfo* info = FindEntry(EventsSettings, eventTriggerLevel);
    return info != nullptr ? &info->EventReward : nullptr;
}

const std::vector<int32_t>* PigsTreasureTroveConfiguration::GetEventLastLevelOverrides(
    int32_t eventTriggerLevel) const {
    const PigsTreasureTroveEventInfo* info = FindEntry(EventsSettings, eventTriggerLevel);
    return info != nullptr ? &info->LastLevelOverrides : nullptr;
}

bool PigsTreasureTroveConfiguration::ShouldStartEventOnLevel(int32_t eventTriggerLevel) const {
    return FindEntry(EventsSettings, eventTriggerLevel) != nullptr;
}

bool PigsTreasureTroveConfiguration::IsUsableRemainingPlayers(const std::vector<int32_t>& table,
                                                              int32_t numberOfLevel) {
    // Level n reads entries n - 1 and n, so a table for 7 levels needs at least 8 entries.
    if (numberOfLevel < 1 || table.size() <= static_cast<size_t>(numberOfLevel)) return false;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] < 0) return false;
        // Equal neighbours pass; a rise would give the draw a lower bound above its upper bound.
        if (i > 0 && table[i] > table[i - 1]) return false;
    }
    return true;
}

std::vector<int32_t> PigsTreasureTroveConfiguration::UsableRemainingPlayers() const {
    if (IsUsableRemainingPlayers(RemainingPlayersAfterEachLevel, NumberOfLevel)) return RemainingPlayersAfterEachLevel;
    Engine::Debug::LogError(std::string(kLogTag) + "RemainingPlayersAfterEachLevel " +
                            TableText(RemainingPlayersAfterEachLevel) + " must be longer than NumberOfLevel (" +
                            std::to_string(NumberOfLevel) +
                            "), never rise and count no fewer than 0; the built-in table is used.");
    return BuiltInRemainingPlayers();
}

int32_t PigsTreasureTroveConfiguration::UsableNumberOfLevel() const {
    // The configured table is tried first, then the built-in one, in step with
    // UsableRemainingPlayers. With a 3-entry table, a NumberOfLevel of 5 is kept because the
    // built-in table serves it; 9 fits neither, so 7 is returned.
    if (IsUsableRemainingPlayers(RemainingPlayersAfterEachLevel, NumberOfLevel) ||
        IsUsableRemainingPlayers(BuiltInRemainingPlayers(), NumberOfLevel)) {
        return NumberOfLevel;
    }
    Engine::Debug::LogError(std::string(kLogTag) + "NumberOfLevel " + std::to_string(NumberOfLevel) +
                            " has no remaining-players table to serve it; " + std::to_string(kBuiltInNumberOfLevel) +
                            " levels are used.");
    return kBuiltInNumberOfLevel;
}

int32_t PigsTreasureTroveConfiguration::GetRemainingPlayerAfterLevelCompleted(
    int32_t levelCompleted, Commons::System::SystemRandom& random) const {
    const std::vector<int32_t> table = UsableRemainingPlayers();
    // The bound is the table's length, not NumberOfLevel, so a longer table also answers for
    // levels past the event's last. Level 0 is refused because it has no entry before it.
    if (levelCompleted - 1 < 0 || static_cast<size_t>(levelCompleted) >= table.size()) {
        throw Runtime::ArgumentOutOfRangeException("levelCompleted", "Level completed is out of range.");
    }
    const int32_t atLeast = table[static_cast<size_t>(levelCompleted)];
    const int32_t below = table[static_cast<size_t>(levelCompleted) - 1];
    // The upper bound is exclusive. With the built-in table, level 1 draws from 40 to 49 and level
    // 7 from 1 to 5.
    return random.Next(atLeast, below);
}

std::optional<PigsTreasureTroveRewardParts> PigsTreasureTroveConfiguration::ReadRewardParts(
    const PigsTreasureTroveReward& reward, const std::string& owner) {
    auto fail = [&owner](const std::string& why) -> std::optional<PigsTreasureTroveRewardParts> {
        Engine::Debug::LogError("[" + owner + "] " + why + "; the treasure is left out.");
        return std::nullopt;
    };
    auto typeEntry = reward.find("RewardType");
    auto amountEntry = reward.find("Amount");
    if (typeEntry == reward.end()) return fail("The treasure has no \"RewardType\"");
    if (amountEntry == reward.end()) return fail("The treasure has no \"Amount\"");

    const nlohmann::ordered_json& type = typeEntry->second.Get();
    std::string typeText;
    if (type.is_string()) {
        typeText = type.get<std::string>();
    } else if (type.is_number_integer()) {
        // A number becomes its decimal text, so 3 and "3" go through the same parse below.
        typeText = type.dump();
    } else {
        return fail("The treasure's \"RewardType\" " + type.dump() + " is neither a name nor a number");
    }
    PigsTreasureTroveRewardParts parts;
    // Parsing alone is not enough: a number that belongs to no declared member, and Undefined
    // itself, are refused too.
    if (!Runtime::EnumTryParse(typeText, parts.Type) || !Runtime::EnumIsDefined(parts.Type) ||
        parts.Type == RewardType::Undefined) {
        return fail("The treasure's \"RewardType\" " + type.dump() + " names no reward type");
    }

    const nlohmann::ordered_json& amount = amountEntry->second.Get();
    bool fits = false;
    // Unsigned values need their own branch first, because is_number_integer is true for them as
    // well. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check. A
    // fraction or a float such as 20.0 enters neither branch, so fits stays false.
    if (amount.is_number_unsigned()) {
        fits = amount.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    } else if (amount.is_number_integer()) {
        const int64_t value = amount.get<int64_t>();
        fits = value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
    }
    if (!fits) return fail("The treasure's \"Amount\" " + amount.dump() + " is not a 32-bit integer");
    // The range check above guarantees that this narrowing keeps the value.
    parts.Amount = static_cast<int32_t>(amount.get<int64_t>());
    return parts;
}

}  // namespace Brask::Tezra::Saga
