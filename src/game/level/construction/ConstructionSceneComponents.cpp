#include "game/level/construction/ConstructionSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/level/PigSlots.h"
#include "game/level/construction/Placement.h"
#include "game/level/construction/Slots.h"
#include "game/level/construction/Tower.h"
#include "game/level/construction/TowerSlotRandomizer.h"
#include "game/objects/props/Prop.h"

namespace Brask::Tezra::Gameplay {

void RegisterConstructionSceneComponents() {
    Engine::ComponentRegistry::Register<Run::Tower>("Tower");
    Engine::ComponentRegistry::Register<Level::TowerSlot>("TowerSlot");
    Engine::ComponentRegistry::Register<Level::PigSlot>("PigSlot");
    Engine::ComponentRegistry::Register<Level::TNTSlot>("TNTSlot");
    Engine::ComponentRegistry::Register<Level::HealthOverride>("HealthOverride");
    Engine::ComponentRegistry::Register<Run::Prop>("Prop");
}

}  // namespace Brask::Tezra::Gameplay
