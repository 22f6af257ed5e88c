#pragma once
// Points that pigs react to (a feared bird, a boss) and the room's list of them, as the launched
// bird raises and reads them. Least form until the run, rooms and scoring subsystem (10) brings
// the pig reactions that read them.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

enum class AIPointOfInterestType : int32_t {
    None = 0,
    Joy = 1,
    Trust = 2,
    Fear = 3,
    Surprise = 4,
    Sadness = 5,
    Disgust = 6,
    Anger = 7,
    Anticipation = 8,
    Ecstacy = 9,
    Terror = 10,
};
TEZRA_ENUM(AIPointOfInterestType, None, Joy, Trust, Fear, Surprise, Sadness, Disgust, Anger, Anticipation, Ecstacy,
           Terror)

enum class AIPointOfInterestSource : int32_t { None = 0, Pig = 1, Boss = 2, Bird = 3, Block = 4 };
TEZRA_ENUM(AIPointOfInterestSource, None, Pig, Boss, Bird, Block)

class AIPointOfInterest : public KXBehaviour {
public:
    AIPointOfInterestType m_type = AIPointOfInterestType::None;
    AIPointOfInterestSource m_source = AIPointOfInterestSource::None;
    float m_power = 0.0f;
    float m_radius = 0.0f;
};

// The points of interest of a room (entries may have been destroyed).
class AIPointOfInterestManager {
public:
    std::vector<Engine::Ref<AIPointOfInterest>> m_pois;
};

}  // namespace Brask::Tezra::Run
