#pragma once
// The weighted pig lists that rooms draw their pigs from, loaded by the path of their text asset
// (WeightedPigListLoader reads them): each entry names a pig template with its weight and the
// limits and conditions under which it may fill a slot.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/level/PigSlots.h"
#include "game/objects/pigs/PigTypes.h"

namespace Brask::Tezra::Objects {

using WeightedPigType = Run::PigType;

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
    WeightedPigType m_type = WeightedPigType::Grubling;
};

struct WeightedListData {
    std::vector<WeightedPigListElement> m_contents;
};

class IWeightedPigsListLoader {
public:
    virtual ~IWeightedPigsListLoader() = default;
    // Loads and parses the list anew at every call; null when the asset is missing or its text is
    // not such a list.
    virtual std::shared_ptr<const WeightedListData> Load(const std::string& name) = 0;
};

}  // namespace Brask::Tezra::Objects
