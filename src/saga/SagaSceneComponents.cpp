#include "saga/SagaSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "saga/screens/EnergyBadge.h"
#include "saga/screens/EnergyController.h"
#include "saga/screens/GUIWaitOnFailButtonController.h"
#include "saga/screens/OutOfEnergyPopup.h"
#include "saga/screens/SagaEnergyBar.h"
#include "saga/screens/StarRankUpgradePopup.h"

namespace Brask::Tezra::Saga {

void RegisterSagaSceneComponents() {
    Engine::ComponentRegistry::Register<GUIWaitOnFailButtonController>("GUIWaitOnFailButtonController");
    Engine::ComponentRegistry::Register<EnergyBadge>("EnergyBadge");
    Engine::ComponentRegistry::Register<EnergyController>("EnergyController");
    Engine::ComponentRegistry::Register<OutOfEnergyPopup>("OutOfEnergyPopup");
    Engine::ComponentRegistry::Register<GUIStarRankUpgradePopup>("GUIStarRankUpgradePopup");
    Engine::ComponentRegistry::Register<SagaEnergyBar>("Saga.SagaEnergyBar");
}

}  // namespace Brask::Tezra::Saga
