#include "saga/SagaSceneComponents.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/Transform.h"
#include "saga/map/ChapterCameraController.h"
#include "saga/map/ChapterPointLoader.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/GUIChapterScreen.h"
#include "saga/map/GUIChapterScreenNameLabel.h"
#include "game/run/rendering/ThemeMaterialSettings.h"
#include "saga/map/SplashSequence.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapChapterSign.h"
#include "saga/map/WorldMapChapter.h"
#include "saga/map/WorldMapFriendProgress.h"
#include "saga/map/WorldMapPlayerAvatar.h"
#include "saga/map/WorldMapPlayerAvatarController.h"
#include "saga/map/WorldMapBoss.h"
#include "saga/map/WorldMapGiveStarsAnimator.h"
#include "saga/map/WorldMapPickup.h"
#include "saga/map/WorldMapPod.h"
#include "saga/map/WorldMapPointConnector.h"
#include "saga/quests/SagaQuestPopups.h"
#include "saga/screens/EnergyBadge.h"
#include "saga/screens/EnergyController.h"
#include "saga/screens/GUIPreLevelPopup.h"
#include "saga/screens/GUIWaitOnFailButtonController.h"
#include "saga/screens/LevelLobby.h"
#include "saga/screens/NewThingIntro.h"
#include "saga/screens/OutOfEnergyPopup.h"
#include "saga/screens/SagaEnergyBar.h"
#include "saga/announcement/SagaAnnouncementPopup.h"
#include "saga/chapters/ChapterUnlockedPopup.h"
#include "saga/screens/GUIFeatureUnlockPopup.h"
#include "saga/screens/StarRankUpgradePopup.h"
#include "saga/screens/GUINewContentPopup.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"
#include "saga/quests/PigFightEventPopup.h"
#include "saga/quests/PigFightQuestProgressWidget.h"
#include "saga/map_events/treasure_trove/TreasureTroveRewardBlock.h"
#include "saga/streak/BoosterOverlay.h"
#include "saga/streak/SagaWinningStreakDevice.h"
#include "saga/screens/WorldMapButtons.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Saga {

void RegisterSagaSceneComponents() {
    Engine::ComponentRegistry::Register<GUIWaitOnFailButtonController>("GUIWaitOnFailButtonController");
    Engine::ComponentRegistry::Register<EnergyBadge>("EnergyBadge");
    Engine::ComponentRegistry::Register<GUIPreLevelPopup>("GUIPreLevelPopup");
    Engine::ComponentRegistry::Register<GUIChapterScreenNameLabel>("GUIChapterScreenNameLabel");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupHeader>("GUIPreLevelPopupHeader");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupBackground>("GUIPreLevelPopupBackground");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupBlocks>("GUIPreLevelPopupBlocks");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupBlockScore>("GUIPreLevelPopupBlockScore");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupBlockStars>("GUIPreLevelPopupBlockStars");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupBlockFlockPower>("GUIPreLevelPopupBlockFlockPower");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupBlockFlockPowerBadge>("GUIPreLevelPopupBlockFlockPowerBadge");
    Engine::ComponentRegistry::Register<LevelLobbyView>("LevelLobbyView");
    // The lobby is made by type from the template the UI configuration maps it to.
    (void)UI::TypeRef::Of<LevelLobbyView>();
    Engine::ComponentRegistry::Register<LowFlockPowerConfirmationView>("LowFlockPowerConfirmationView");
    Engine::ComponentRegistry::Register<EnergyController>("EnergyController");
    Engine::ComponentRegistry::Register<OutOfEnergyPopup>("OutOfEnergyPopup");
    Engine::ComponentRegistry::Register<NewThingIntroPopupView>("NewThingIntroPopupView");
    Engine::ComponentRegistry::Register<Quests::UI::SagaQuestPopupView>("SagaQuestPopupView");
    Engine::ComponentRegistry::Register<Quests::UI::SagaQuestCompletedPopupView>("SagaQuestCompletedPopupView");
    Engine::ComponentRegistry::Register<Quests::UI::SagaQuestPopupProgressView>("SagaQuestPopupProgressView");
    Engine::ComponentRegistry::Register<Quests::UI::SagaQuestPopupIcons>("SagaQuestPopupIcons");
    Engine::ComponentRegistry::Register<Quests::UI::SagaQuestPopupIcon>("SagaQuestPopupIcon");
    Engine::ComponentRegistry::Register<GUIStarRankUpgradePopup>("GUIStarRankUpgradePopup");
    Engine::ComponentRegistry::Register<GUIFeatureUnlockPopup>("GUIFeatureUnlockPopup");
    (void)UI::TypeRef::Of<GUIFeatureUnlockPopup>();
    Engine::ComponentRegistry::Register<GUINewContentPopup>("GUINewContentPopup");
    Engine::ComponentRegistry::Register<ChapterUnlockedPopupView>("Saga.ChapterUnlockedPopupView");
    (void)UI::TypeRef::Of<ChapterUnlockedPopupView>();
    Engine::ComponentRegistry::Register<ChapterUnlockItemView>("Saga.ChapterUnlockItemView");
    (void)UI::TypeRef::Of<ChapterUnlockItemView>();
    Engine::ComponentRegistry::Register<Announcement::SagaAnnouncementPopupView>("Saga.SagaAnnouncementPopupView");
    (void)UI::TypeRef::Of<Announcement::SagaAnnouncementPopupView>();
    Engine::ComponentRegistry::Register<PigFight::EventPopupView>("Saga.PigFight.EventPopupView");
    Engine::ComponentRegistry::Register<PigFight::EventPopupRewardItem>("Saga.PigFight.EventPopupRewardItem");
    Engine::ComponentRegistry::Register<PigFight::PigFightQuestProgressWidget>(
        "Saga.PigFight.PigFightQuestProgressWidget");
    Engine::ComponentRegistry::Register<PigFight::QuestResourceParticles>("Saga.PigFight.QuestResourceParticles");
    Engine::ComponentRegistry::Register<TreasureTrove::BlockRewardView>("Saga.TreasureTrove.BlockRewardView");
    Engine::ComponentRegistry::Register<TreasureTrove::OutOfBirdsView>("Saga.TreasureTrove.OutOfBirdsView");
    (void)UI::TypeRef::Of<TreasureTrove::OutOfBirdsView>();
    Engine::ComponentRegistry::Register<TreasureTrove::OutOfBirdsConfirmationView>(
        "Saga.TreasureTrove.OutOfBirdsConfirmationView");
    (void)UI::TypeRef::Of<TreasureTrove::OutOfBirdsConfirmationView>();
    Engine::ComponentRegistry::Register<Streak::BoosterActivatedOverlayView>("Saga.Streak.BoosterActivatedOverlayView");
    Engine::ComponentRegistry::Register<Streak::SagaWinningStreakDeviceView>("Saga.Streak.SagaWinningStreakDeviceView");
    Engine::ComponentRegistry::Register<Streak::SagaWinningStreakRewardElementView>(
        "Saga.Streak.SagaWinningStreakRewardElementView");
    Engine::ComponentRegistry::Register<SagaEnergyBar>("Saga.SagaEnergyBar");
    Engine::ComponentRegistry::Register<WorldMapPod>("WorldMapPod");
    Engine::ComponentRegistry::Register<WorldMapPodCharacterController>("WorldMapPodCharacterController");
    Engine::ComponentRegistry::Register<WorldMapPointConnector>("WorldMapPointConnector");
    Engine::ComponentRegistry::Register<ChapterScreenLevelPoint>("ChapterScreenLevelPoint");
    Engine::ComponentRegistry::Register<ChapterScreenPickupPoint>("ChapterScreenPickupPoint");
    Engine::ComponentRegistry::Register<ChapterPointLoader>("ChapterPointLoader");
    Engine::ComponentRegistry::Register<FeatureUnlockVisual>("FeatureUnlockVisual");
    Engine::ComponentRegistry::Register<WorldMapPickup>("WorldMapPickup");
    Engine::ComponentRegistry::Register<WorldMapJumpingPickup>("WorldMapJumpingPickup");
    Engine::ComponentRegistry::Register<WorldMapBirdPickup>("WorldMapBirdPickup");
    Engine::ComponentRegistry::Register<WorldMapPickupChest>("WorldMapPickupChest");
    Engine::ComponentRegistry::Register<WorldMapSpellPickup>("WorldMapSpellPickup");
    Engine::ComponentRegistry::Register<WorldMapFeaturePickup>("WorldMapFeaturePickup");
    Engine::ComponentRegistry::Register<WorldMap>("WorldMap");
    Engine::ComponentRegistry::Register<WorldMapChapter>("WorldMapChapter");
    Engine::ComponentRegistry::Register<WorldMapOnScreenManager>("WorldMapOnScreenManager");
    Engine::ComponentRegistry::Register<WorldMapChapterCuller>("WorldMapChapterCuller");
    Engine::ComponentRegistry::Register<EndOfWorldMapMessage>("EndOfWorldMapMessage");
    Engine::ComponentRegistry::Register<WorldMapPlayerAvatarController>("WorldMapPlayerAvatarController");
    Engine::ComponentRegistry::Register<WorldMapPlayerAvatar>("WorldMapPlayerAvatar");
    Engine::ComponentRegistry::Register<WorldMapFriendProgress>("WorldMapFriendProgress");
    Engine::ComponentRegistry::Register<WorldMapAvatarDisplay>("WorldMapAvatarDisplay");
    Engine::ComponentRegistry::Register<GUIChapterScreen>("GUIChapterScreen");
    Engine::ComponentRegistry::Register<GUIReturnToPlayerButtons>("GUIReturnToPlayerButtons");
    Engine::ComponentRegistry::Register<GuiChapterScreenReturnToPlayerButton>("GuiChapterScreenReturnToPlayerButton");
    Engine::ComponentRegistry::Register<WorldMapBossVehicle>("WorldMapBossVehicle");
    Engine::ComponentRegistry::Register<WorldMapGiveStarsAnimator>("WorldMapGiveStarsAnimator");
    Engine::ComponentRegistry::Register<ChapterCameraController>("ChapterCameraController");
    Engine::ComponentRegistry::Register<SplashSequence>("SplashSequence");
    Engine::ComponentRegistry::Register<WorldMapChapterSign>("WorldMapChapterSign");
    Engine::ComponentRegistry::Register<GUIWorldMapChapterSignText>("GUIWorldMapChapterSignText");
    Engine::ComponentRegistry::Register<GUIWorldMapButton>("GUIWorldMapButton");
    Engine::ComponentRegistry::Register<GUIStartScreenButton>("GUIStartScreenButton");
}

}  // namespace Brask::Tezra::Saga
