/*
 * Binds three visual loader types to the string names under which content asks for them; a renamed
 * class must keep its string, or templates already written would no longer find it.
 */
#include "game/objects/visuals/CharacterVisualsSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/objects/visuals/VisualTemplateLoader.h"

namespace Brask::Tezra::Gameplay {

void RegisterCharacterVisualsSceneComponents() {
    Engine::ComponentRegistry::Register<Run::VisualPropLoader>("VisualPropLoader");
    Engine::ComponentRegistry::Register<Run::VisualTemplateLoader>("VisualTemplateLoader");
    Engine::ComponentRegistry::Register<Run::VisualVariantLoader>("VisualVariantLoader");
}

}  // namespace Brask::Tezra::Gameplay
