/*
 * Ties the component names found in scene and template data to the C++ types that implement them,
 * through the engine's component registry.
 */
#include "game/level/construction/ConstructionSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/PigSlots.h"
#include "game/level/construction/Placement.h"
#include "game/level/construction/Slots.h"
#include "game/level/construction/Tower.h"
#include "game/level/construction/TowerSlotRandomizer.h"
#include "game/objects/props/Prop.h"

namespace Brask::Tezra::Gameplay {

void RegisterConstructionSceneComponents() {
    // The string is the key the data uses and the template argument is the type behind it.
    // Renaming a C++ class therefore leaves the string alone, while changing a string requires the
    // same change in the data that names it.
    Engine::ComponentRegistry::Register<Run::Tower>("Tower");
    Engine::ComponentRegistry::Register<Level::TowerSlot>("TowerSlot");
    Engine::ComponentRegistry::Register<Level::PigSlot>("PigSlot");
    Engine::ComponentRegistry::Register<Level::TNTSlot>("TNTSlot");
    Engine::ComponentRegistry::Register<Level::HealthOverride>("HealthOverride");
    Engine::ComponentRegistry::Register<Run::Prop>("Prop");
    // The bodies and shapes of terrains, blocks, pigs and birds.
    Engine::ComponentRegistry::Register<Engine::Rigidbody2D>("Rigidbody2D");
    // Each collider shape has its own entry under its concrete type.
    Engine::ComponentRegistry::Register<Engine::BoxCollider2D>("BoxCollider2D");
    Engine::ComponentRegistry::Register<Engine::CircleCollider2D>("CircleCollider2D");
    Engine::ComponentRegistry::Register<Engine::CapsuleCollider2D>("CapsuleCollider2D");
    Engine::ComponentRegistry::Register<Engine::PolygonCollider2D>("PolygonCollider2D");
    Engine::ComponentRegistry::Register<Engine::EdgeCollider2D>("EdgeCollider2D");
}

}  // namespace Brask::Tezra::Gameplay
