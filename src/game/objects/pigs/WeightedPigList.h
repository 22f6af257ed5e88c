#pragma once
// The weighted pig lists that rooms draw their pigs from, loaded by name. Stand-in of the pigs,
// hazards and level objects subsystem (13): the records and the loader as the pig choice uses them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/level/PigSlots.h"

namespace Brask::Tezra::Objects {

// Flags of the slot sizes a pig fits.
enum class PigSize : int32_t { Small = 1, Medium = 2, Large = 4, Boss = 8 };

enum class WeightedPigType : int32_t { Minion = 0, Golden = 1, Boss = 2 };

struct WeightedPigListElement {
    std::string m_GUID;
    int32_t m_weight = 0;
    // 0: no limit.
    int32_t m_maxPerRoom = 0;
    int32_t m_maxPerLevel = 0;
    // PigSize flags.
    int32_t m_size = 0;
    Level::PigSpecialCondition m_specialCondition = Level::PigSpecialCondition::None;
    bool m_shouldSpawnUnderWater = false;
    WeightedPigType m_type = WeightedPigType::Minion;
};

struct WeightedListData {
    std::vector<WeightedPigListElement> m_contents;
};

class IWeightedPigsListLoader {
public:
    virtual ~IWeightedPigsListLoader() = default;
    // Null for an unknown name.
    virtual std::shared_ptr<const WeightedListData> Load(const std::string& name) = 0;
};

}  // namespace Brask::Tezra::Objects
