#include "game/level/objects/LevelObjectSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/PigStatue.h"

namespace Brask::Tezra::Gameplay {

void RegisterLevelObjectSceneComponents() {
    Engine::ComponentRegistry::Register<Run::Explosion>("Explosion");
    Engine::ComponentRegistry::Register<Run::PigStatue>("PigStatue");
    Engine::ComponentRegistry::Register<Run::PigStatueTrigger>("PigStatueTrigger");
}

}  // namespace Brask::Tezra::Gameplay
