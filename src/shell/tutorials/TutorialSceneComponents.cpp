#include "shell/tutorials/TutorialSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "shell/tutorials/TutorialWidgets.h"

namespace Brask::Tezra::StartScreen {

void RegisterTutorialSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<TutorialAim>("TutorialAim");
    ComponentRegistry::Register<TutorialZIV>("TutorialZIV");
    ComponentRegistry::Register<TutorialTapArea>("TutorialTapArea");
}

}  // namespace Brask::Tezra::StartScreen
