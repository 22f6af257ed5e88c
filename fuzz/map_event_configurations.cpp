// The saga map events' server configuration as each event checks it where it reads it. The first
// byte picks the event, the rest is that event's configuration record as JSON.
//   2: the pig thief: the escape distance clamped into 2..12; a reward entry is taken only when its
//      "RewardType" is a text naming a reward type exactly and its "Amount" an integer within 32
//      bits, and then as exactly those values.

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "Fail.h"
#include "FuzzInput.h"
#include "player/sections/saga/config/PigThiefConfiguration.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "saga/map_events/pig_thief/PigThiefRules.h"

namespace Saga = Brask::Tezra::Saga;
using Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

namespace {

void PigThief(std::string_view text) {
    Saga::PigThiefConfiguration configuration;
    try {
        configuration = Runtime::Json::Deserialize<Saga::PigThiefConfiguration>(text);
    } catch (const Runtime::Exception&) {
        return;
    }
    const int32_t configured = configuration.ThiefEscapeDistance;
    const int32_t clamped = Saga::PigThiefEscapeDistance::Clamp(configured);
    if (clamped < 2 || clamped > 12) Fuzz::Fail("an escape distance outside 2..12", std::to_string(clamped));
    if (configured >= 2 && configured <= 12 && clamped != configured) {
        Fuzz::Fail("an escape distance within 2..12 was changed", std::to_string(configured));
    }
    for (const Saga::PigThiefTrigger& trigger : configuration.ThiefData) {
        for (const auto& entry : trigger.Rewards) {
            RewardType type{};
            int32_t amount = 0;
            std::string error;
            if (!Saga::TryReadPigThiefReward(entry, type, amount, error)) {
                if (error.empty()) Fuzz::Fail("a reward entry was refused without a reason");
                continue;
            }
            const nlohmann::ordered_json& name = entry.at("RewardType").Get();
            if (!name.is_string() || name.get<std::string>() != Runtime::EnumToString(type)) {
                Fuzz::Fail("a reward entry was taken without the exact name of its type", name.dump());
            }
            const nlohmann::ordered_json& number = entry.at("Amount").Get();
            if (!number.is_number_integer() || number.get<int64_t>() != amount) {
                Fuzz::Fail("a reward entry was taken with another amount", number.dump());
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    switch (input.TakeByte()) {
        case 2:
            PigThief(input.Rest());
            break;
        default:
            break;
    }
    return 0;
}
