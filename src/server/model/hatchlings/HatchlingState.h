#pragma once
// The pet bird's life states and its two small food records.

#include <cstdint>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/common/HatchlingConfiguration.h"

namespace Brask::Tezra::GameServer::Common::Models::Hatchlings {

enum class HatchlingState : int32_t {
    Unknown = 0,
    None = 1,
    Hatching = 2,
    Hatchable = 3,
    Hungry = 4,
    Fed = 5,
    Sad = 6,
    Dying = 7,
    Dead = 8,
};
TEZRA_ENUM(HatchlingState, Unknown, None, Hatching, Hatchable, Hungry, Fed, Sad, Dying, Dead)

// The same enumeration as the daily-food configuration keys on.
using Configs::HatchlingFoodSource;

// One portion of daily food and whether it was collected.
struct HatchlingDailyFoodEntry {
    Runtime::Guid Id;
    HatchlingFoodSource Source = HatchlingFoodSource::None;
    int32_t Amount = 0;
    bool Claimed = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Source", s.Source);
        v("Amount", s.Amount);
        v("Claimed", s.Claimed);
    }
};
TEZRA_JSON_RECORD(HatchlingDailyFoodEntry);

// A food amount and its gem price.
struct HatchlingFoodConversion {
    int32_t Food = 0;
    int32_t Cost = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Food", s.Food);
        v("Cost", s.Cost);
    }
};
TEZRA_JSON_RECORD(HatchlingFoodConversion);

}  // namespace Brask::Tezra::GameServer::Common::Models::Hatchlings
