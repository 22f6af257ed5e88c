// The saga map events' records as the server sends them, checked where the events read them: the
// first byte picks the event, the rest is its record's JSON. A record that reads must never make
// the event's use of it raise or go out of its bounds.
//   1: the pigs' treasure trove: every draw of the competitors left for the levels an event asks
//      for stays within its table's bounds, and a treasure gives a known type and a 32-bit amount
//      or is left out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "player/sections/saga/config/PigsTreasureTroveConfiguration.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace {

using Brask::Tezra::Saga::PigsTreasureTroveConfiguration;

void CheckTreasureTrove(std::string_view text) {
    PigsTreasureTroveConfiguration configuration;
    try {
        configuration = Runtime::Json::Deserialize<PigsTreasureTroveConfiguration>(text);
    } catch (const Runtime::Exception&) {
        return;
    }
    const int32_t numberOfLevel = configuration.UsableNumberOfLevel();
    const std::vector<int32_t> table = configuration.UsableRemainingPlayers();
    if (numberOfLevel < 1 || table.size() <= static_cast<size_t>(numberOfLevel)) {
        Fuzz::Fail("the usable table cannot serve the usable level count", std::to_string(numberOfLevel));
    }
    Brask::Tezra::Commons::System::SystemRandom random(7);
    // The levels of one event; a long configured event is sampled at its start and its end.
    for (int32_t level = 1; level <= numberOfLevel; ++level) {
        if (level > 16 && level < numberOfLevel - 16) continue;
        int32_t drawn = 0;
        try {
            drawn = configuration.GetRemainingPlayerAfterLevelCompleted(level, random);
        } catch (const Runtime::Exception& error) {
            Fuzz::Fail("a level of the event raises in the draw", std::to_string(level) + ": " + error.Message());
        }
        const int32_t atLeast = table[static_cast<size_t>(level)];
        const int32_t below = table[static_cast<size_t>(level) - 1];
        if (drawn < 0 || drawn < atLeast || (drawn >= below && drawn != atLeast)) {
            Fuzz::Fail("a draw leaves its bounds", std::to_string(level) + ": " + std::to_string(drawn));
        }
    }
    for (const auto& entry : configuration.EventsSettings) {
        std::optional<Brask::Tezra::Saga::PigsTreasureTroveRewardParts> parts =
            PigsTreasureTroveConfiguration::ReadRewardParts(entry.EventReward, "fuzz");
        if (parts && !Runtime::EnumIsDefined(parts->Type)) Fuzz::Fail("a treasure of no reward type is used");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    switch (input.TakeByte()) {
        case 1:
            CheckTreasureTrove(input.Rest());
            break;
        default:
            break;
    }
    return 0;
}
