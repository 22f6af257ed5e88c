#include "tower_of_fortune/TowerOfFortuneSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "ui/core/SerializableType.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopupViews.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaAnnouncement.h"
#include "tower_of_fortune/widgets/BadCardPopupComponent.h"
#include "tower_of_fortune/widgets/DoorPanel.h"
#include "tower_of_fortune/widgets/LootInfoTableComponents.h"
#include "tower_of_fortune/widgets/MadnessCardComponents.h"
#include "tower_of_fortune/widgets/TowerButtonComponents.h"
#include "tower_of_fortune/widgets/TowerOfMadnessPopupSpawner.h"

namespace Brask::Tezra::RezidEdUrereru {

void RegisterTowerOfFortuneSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<DoorPanel>("DoorPanel");
    ComponentRegistry::Register<TowerOfMadnessPopupSpawner>("TowerOfMadnessPopupSpawner");
    ComponentRegistry::Register<Events::TowerMania::Announcement::Popup::TowerManiaAnnouncementPopupView>(
        "Events.TowerMania.TowerManiaAnnouncementPopupView");
    ComponentRegistry::Register<UI::Card::GUIMadnessCardComponent>("GUIMadnessCard");
    (void)Tezra::UI::TypeRef::Of<UI::Card::GUIMadnessCardComponent>();
    ComponentRegistry::Register<UI::Card::GUIAppleOnCard>("GUIAppleOnCard");
    ComponentRegistry::Register<UI::Card::GUIPigDetectorOnCard>("GUIPigDetectorOnCard");
    UI::RegisterTowerConfirmationPopupSceneComponents();
    UI::BadCardPopup::RegisterBadCardPopupSceneComponents();
    UI::LootInfoTable::RegisterLootInfoTableSceneComponents();
    UI::RegisterTowerButtonSceneComponents();
}

}  // namespace Brask::Tezra::RezidEdUrereru
