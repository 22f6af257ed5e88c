#include "tower_of_fortune/TowerOfFortuneSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"
#include "tower_of_fortune/ports/competitive/PlayPayButton.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/widgets/DoorPanel.h"
#include "tower_of_fortune/widgets/ElevatorFloorIndicator.h"
#include "tower_of_fortune/widgets/TowerOfMadnessPopupSpawner.h"

namespace Brask::Tezra::RezidEdUrereru {

void RegisterTowerOfFortuneSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<DoorPanel>("DoorPanel");
    ComponentRegistry::Register<EntryView>("EntryView");
    ComponentRegistry::Register<ElevatorFloorIndicator>("ElevatorFloorIndicator");
    ComponentRegistry::Register<TowerOfMadnessPopupSpawner>("TowerOfMadnessPopupSpawner");
}

}  // namespace Brask::Tezra::RezidEdUrereru
