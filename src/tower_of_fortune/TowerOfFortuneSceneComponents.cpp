/*
 * Enters the tower's scene components in the engine's component registry, each under a fixed
 * string name that layouts refer to. It runs straight through, with no branch, no return value and
 * no state of its own. Some types are registered here directly; the rest come from the
 * registration functions of the popups, live events and widgets that own them, called at the end.
 * A few types are also passed to TypeRef::Of, whose result is discarded, so those calls are made
 * only for their effect.
 */
#include "tower_of_fortune/TowerOfFortuneSceneComponents.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "tower_of_fortune/glue/intro/TowerIntroPieces.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorExitPopup.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopupViews.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEventOverPopup.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/ui/JackpotEggShardsRewardVisualization.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaAnnouncement.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanelView.h"
#include "tower_of_fortune/ports/competitive/PlayPayButton.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/widgets/BadCardPopupComponent.h"
#include "tower_of_fortune/widgets/DoorPanel.h"
#include "tower_of_fortune/widgets/ElevatorFloorIndicator.h"
#include "tower_of_fortune/widgets/LootInfoTableComponents.h"
#include "tower_of_fortune/widgets/MadnessCardComponents.h"
#include "tower_of_fortune/widgets/TowerButtonComponents.h"
#include "tower_of_fortune/widgets/TowerOfMadnessPopupSpawner.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::RezidEdUrereru {

void RegisterTowerOfFortuneSceneComponents() {
    using Engine::ComponentRegistry;
    // The string, not the C++ class name, ties a component to a layout: a class can be renamed
    // freely, but changing its string breaks the layouts that use it.
    ComponentRegistry::Register<DoorPanel>("DoorPanel");
    ComponentRegistry::Register<EntryView>("EntryView");
    ComponentRegistry::Register<PigDetector::UI::PigDetectorExitView>("PigDetectorExitView");
    ComponentRegistry::Register<ElevatorFloorIndicator>("ElevatorFloorIndicator");
    ComponentRegistry::Register<TowerOfMadnessPopupSpawner>("TowerOfMadnessPopupSpawner");
    // Today's jackpot egg rewards, laid out in the intro and the egg-shards widget.
    ComponentRegistry::Register<JackpotEggRewardsLayoutWidget>("JackpotEggRewardsLayoutWidget");
    // The intro panel, whose regular content a live event's own intro content can replace.
    ComponentRegistry::Register<RezidEdUrereruIntroPopup>("RezidEdUrereruIntroPopup");
    // Unlike the bare class names above, this name carries part of the namespace path, and the
    // path it spells is shorter than the real one.
    ComponentRegistry::Register<Events::TowerMania::Announcement::Popup::TowerManiaAnnouncementPopupView>(
        "Events.TowerMania.TowerManiaAnnouncementPopupView");
    // The name drops the end of the class name: GUIMadnessCardComponent is entered as
    // GUIMadnessCard.
    ComponentRegistry::Register<UI::Card::GUIMadnessCardComponent>("GUIMadnessCard");
    (void)Tezra::UI::TypeRef::Of<UI::Card::GUIMadnessCardComponent>();
    (void)Tezra::UI::TypeRef::Of<PigDetector::UI::PigDetectorExitView>();
    (void)Tezra::UI::TypeRef::Of<EntryView>();
    ComponentRegistry::Register<UI::Card::GUIAppleOnCard>("GUIAppleOnCard");
    ComponentRegistry::Register<UI::Card::GUIPigDetectorOnCard>("GUIPigDetectorOnCard");
    // Known to the UI configuration, which maps it to its template.
    (void)Tezra::UI::TypeRef::Of<Events::TowerMania::Announcement::Popup::TowerManiaAnnouncementPopupView>();
    // From here on each group enters its own components, so a new part of one of these popups or
    // panels belongs in its group's function.
    LiveEvents::JackpotEggShards::Event::RegisterJackpotEggShardsEventOverPopupComponents();
    LiveEvents::JackpotEggShards::Reward::RegisterJackpotEggShardsRewardVisualizationComponents();
    UI::RegisterTowerConfirmationPopupSceneComponents();
    UI::BadCardPopup::RegisterBadCardPopupSceneComponents();
    UI::LootInfoTable::RegisterLootInfoTableSceneComponents();
    UI::RegisterTowerButtonSceneComponents();
    Events::TowerMania::RegisterTowerManiaPanelSceneComponents();
}

}  // namespace Brask::Tezra::RezidEdUrereru
