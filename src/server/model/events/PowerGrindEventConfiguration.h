#pragma once
// The power grind event: per bird, a chapter of floors played with generated
// runs. The chapter records are values whose lists and maps are shared and
// compared by identity (see CostumeEventConfigurations.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/events/EventConfiguration.h"
#include "server/model/rewards/Reward.h"
#include "server/model/runs/RunSettings.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

struct FloorRewards {
    float Multiplier = 1.0f;
    std::shared_ptr<std::vector<Rewards::RewardQuantity>> RewardQuantities;

    bool operator==(const FloorRewards& other) const = default;
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Multiplier", s.Multiplier);
        v("RewardQuantities", s.RewardQuantities);
    }
};
TEZRA_JSON_RECORD(FloorRewards);

struct Floor {
    bool IsBonus = false;
    // Shared like the lists: a run's settings are a record of their own.
    std::shared_ptr<Shared::RunSettings> RunSettings;
    int32_t SagaLevelOverride = 0;
    std::optional<FloorRewards> Rewards;

    bool operator==(const Floor& other) const = default;
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsBonus", s.IsBonus);
        v("RunSettings", s.RunSettings);
        v("SagaLevelOverride", s.SagaLevelOverride);
        v("Rewards", s.Rewards);
    }
};
TEZRA_JSON_RECORD(Floor);

struct BirdChapter {
    Costumes::BirdIdV2 Id;
    int32_t CooldownInSeconds = 0;
    // Keyed by floor number, in the configuration's order.
    std::shared_ptr<Runtime::OrderedDictionary<int32_t, Floor>> Floors;

    bool operator==(const BirdChapter& other) const = default;
    std::string ToString() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("CooldownInSeconds", s.CooldownInSeconds);
        v("Floors", s.Floors);
    }
};
TEZRA_JSON_RECORD(BirdChapter);

class PowerGrindEventConfiguration final : public EventConfiguration {
public:
    int32_t MinimumSagaLevel = 0;
    std::shared_ptr<std::vector<BirdChapter>> BirdChapters;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        EventConfiguration::JsonFields(v, s);
        v("MinimumSagaLevel", s.MinimumSagaLevel);
        v("BirdChapters", s.BirdChapters);
    }
};
TEZRA_JSON_RECORD(PowerGrindEventConfiguration);

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
