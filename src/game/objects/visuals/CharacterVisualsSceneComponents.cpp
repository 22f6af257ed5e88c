#include "game/objects/visuals/CharacterVisualsSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/objects/visuals/VisualTemplateLoader.h"

namespace Brask::Tezra::Gameplay {

namespace {

template <class T>
void RegisterUnlessTaken(const char* name) {
    const Engine::ComponentRegistry::Entry* taken = Engine::ComponentRegistry::Find(name);
    if (taken == nullptr || taken == Engine::ComponentRegistry::Find(Engine::ComponentType::Of<T>())) {
        Engine::ComponentRegistry::Register<T>(name);
    }
}

}  // namespace

void RegisterCharacterVisualsSceneComponents() {
    Engine::ComponentRegistry::Register<Run::VisualPropLoader>("VisualPropLoader");
    RegisterUnlessTaken<Run::VisualTemplateLoader>("VisualTemplateLoader");
    RegisterUnlessTaken<Run::VisualVariantLoader>("VisualVariantLoader");
}

}  // namespace Brask::Tezra::Gameplay
