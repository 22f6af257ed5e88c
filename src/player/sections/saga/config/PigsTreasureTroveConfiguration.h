#pragma once
// A section of the master configuration (key "PigsTreasureTroveConfiguration"): the pigs' treasure
// trove map event's switch, times, length, field of competitors and one treasure per trigger level.
// Members not named here are ignored.
//
// The server's values are checked where they are read: a remaining-players table that cannot serve
// the draw, or a treasure that names no reward type or no 32-bit amount, is reported with an error
// line and the built-in table is used, or the treasure is left out.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Commons::System {
class SystemRandom;
}

namespace Brask::Tezra::Saga {

using PigsTreasureTroveReward = Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>;

// One trigger level and the treasure of the events it starts.
struct PigsTreasureTroveEventInfo {
    // The total level number at which an event starts.
    int32_t TriggerLevel = 0;
    // Level numbers that may be played instead of the event's last level.
    std::vector<int32_t> LastLevelOverrides;
    // The reward factory's description of the treasure ("RewardType", "Amount", ...).
    PigsTreasureTroveReward EventReward;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TriggerLevel", s.TriggerLevel);
        v("LastLevelOverrides", s.LastLevelOverrides);
        v("EventReward", s.EventReward);
    }
};

// The type and amount a treasure description names.
struct PigsTreasureTroveRewardParts {
    GameServer::Common::Models::Rewards::RewardType Type{};
    int32_t Amount = 0;
};

struct PigsTreasureTroveConfiguration {
    bool IsEnabled = false;
    // From matchmaking to the event's end.
    int32_t EventDurationSeconds = 21600;
    int32_t WinnerCooldownTimeSeconds = 18000;
    int32_t LoserCooldownTimeSeconds = 300;
    // Levels to win, counted from the trigger level.
    int32_t NumberOfLevel = 7;
    // Competitors at the start.
    int32_t NumberOfPlayers = 50;
    // Factor on saga energy costs while an event runs.
    int32_t SagaEnergyMultiplier = 0;
    // By levels won: entry i and entry i - 1 bound the competitors left after i levels. Entry 0 is the
    // starting field.
    std::vector<int32_t> RemainingPlayersAfterEachLevel = BuiltInRemainingPlayers();
    std::vector<PigsTreasureTroveEventInfo> EventsSettings = BuiltInEventsSettings();

    static std::vector<int32_t> BuiltInRemainingPlayers();
    static std::vector<PigsTreasureTroveEventInfo> BuiltInEventsSettings();

    // The treasure of the first entry of that trigger level, or null; valid until the list changes.
    const PigsTreasureTroveReward* GetEventReward(int32_t eventTriggerLevel) const;
    // That entry's overrides, or null; valid until the list changes.
    const std::vector<int32_t>* GetEventLastLevelOverrides(int32_t eventTriggerLevel) const;
    bool ShouldStartEventOnLevel(int32_t eventTriggerLevel) const;

    // A uniform draw from `random` in [table[levelCompleted], table[levelCompleted - 1]) (the value
    // itself when both are equal). ArgumentOutOfRangeException on "levelCompleted" ("Level completed is
    // out of range.") below 1 or not below the table's length. The table is the configured one when
    // it can serve the draw (see UsableRemainingPlayers), else the built-in one.
    int32_t GetRemainingPlayerAfterLevelCompleted(int32_t levelCompleted, Commons::System::SystemRandom& random) const;

    // The configured table when it can serve NumberOfLevel draws (see IsUsableRemainingPlayers);
    // otherwise, with an error line, the built-in table.
    std::vector<int32_t> UsableRemainingPlayers() const;
    // The levels an event asks for: NumberOfLevel when the usable table serves that many draws; else,
    // with an error line, the built-in count.
    int32_t UsableNumberOfLevel() const;
    // Longer than `numberOfLevel` (itself at least 1), never rising and without a negative count.
    static bool IsUsableRemainingPlayers(const std::vector<int32_t>& table, int32_t numberOfLevel);

    // The type ("RewardType": a reward type's name, or its number as text or as a number) and the
    // amount ("Amount": a 32-bit integer) of a treasure; none, with an error line naming `owner`,
    // when either is missing or unusable.
    static std::optional<PigsTreasureTroveRewardParts> ReadRewardParts(const PigsTreasureTroveReward& reward,
                                                                       const std::string& owner);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("EventDurationSeconds", s.EventDurationSeconds);
        v("WinnerCooldownTimeSeconds", s.WinnerCooldownTimeSeconds);
        v("LoserCooldownTimeSeconds", s.LoserCooldownTimeSeconds);
        v("NumberOfLevel", s.NumberOfLevel);
        v("NumberOfPlayers", s.NumberOfPlayers);
        v("SagaEnergyMultiplier", s.SagaEnergyMultiplier);
        v("RemainingPlayersAfterEachLevel", s.RemainingPlayersAfterEachLevel);
        v("EventsSettings", s.EventsSettings);
    }
};

}  // namespace Brask::Tezra::Saga
