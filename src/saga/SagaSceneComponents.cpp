#include "saga/SagaSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "saga/screens/GUIWaitOnFailButtonController.h"

namespace Brask::Tezra::Saga {

void RegisterSagaSceneComponents() {
    Engine::ComponentRegistry::Register<GUIWaitOnFailButtonController>("GUIWaitOnFailButtonController");
}

}  // namespace Brask::Tezra::Saga
