#pragma once
// The pig slots of a room's towers and the towers' spawn records, as the pig choice reads them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/level/PigSpecialCondition.h"
#include "runtime/Enum.h"
#include "runtime/OrderedDictionary.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Level {

// The size of pig a slot holds.
enum class PigType : int32_t { Small = 0, Medium = 1, Large = 2, Boss = 3 };
TEZRA_ENUM(PigType, Small, Medium, Large, Boss)

// A place for a pig in a tower; its scene object's name identifies it in a tower's configuration.
class PigSlot : public Engine::Behaviour {
public:
    PigType m_pigType = PigType::Small;
    PigSpecialCondition m_pigSpecialCondition = PigSpecialCondition::None;
    // The slot must always be filled.
    bool m_alwaysHasPig = false;
    bool m_isUnderWater = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pigType", s.m_pigType);
        v("m_pigSpecialCondition", s.m_pigSpecialCondition);
        v("m_alwaysHasPig", s.m_alwaysHasPig);
        v("m_isUnderWater", s.m_isUnderWater);
    }
};

struct TowerData;

// The spawn record of a room's tower.
struct TowerSpawnData {
    // The tower slot's transform, the tower's parent.
    Engine::Transform* Transform = nullptr;
    int32_t RoomIndex = 0;
    std::shared_ptr<const TowerData> Data;
    // The slot takes no random pigs.
    bool NoPigs = false;
    // The tower's own pig list; empty: the room's.
    std::string PigsList;
    // Pig ids by slot name, when the level's configuration fixes the tower's pigs.
    std::optional<Runtime::OrderedDictionary<std::string, std::vector<std::string>>> PigSlots;
};

}  // namespace Brask::Tezra::Level
