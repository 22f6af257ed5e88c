/*
 * Ties the names of the saga's scene components to their C++ classes, so that content naming a
 * component can get an object of the right class. One function does this in a straight run: each
 * Register call pairs a class with a name, and for some views a TypeRef::Of call on the same class
 * follows at once, for views made by type. Nothing is returned or kept here; the effect lies in
 * the engine's component registry and the UI's type references. It has to run before content that
 * uses these names is built.
 */
#include "saga/SagaSceneComponents.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SortingGroup.h"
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
#include "saga/map_events/treasure_trove/PigsTreasureTroveCompetitors.h"
#include "saga/map_events/treasure_trove/PigsTreasureTrovePopups.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveProgressBar.h"
#include "saga/map_events/treasure_trove/SagaMapVisuals.h"
#include "saga/map_events/pig_fight/PigFightOutOfBirdsContent.h"
#include "saga/map_events/pig_fight/PigFightProgressBar.h"
#include "saga/map_events/pig_thief/PigThiefCharacter.h"
#include "saga/map_events/pig_thief/PigThiefPopups.h"
#include "saga/map_events/pig_thief/PigThiefProgressBar.h"
#include "saga/quests/PigFightEventPopup.h"
#include "saga/quests/PigFightQuestProgressWidget.h"
#include "saga/map_events/treasure_trove/TreasureTroveRewardBlock.h"
#include "saga/streak/BoosterOverlay.h"
#include "saga/streak/SagaWinningStreakDevice.h"
#include "saga/screens/WorldMapButtons.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Saga {

// No line is guarded by a condition, so a feature's components are registered whether or not the
// feature is running. The names are literals, not derived from the classes: renaming a class
// leaves its name in content as it was, while changing a literal cuts off content that still uses
// the old one. A new component needs its header included above and a Register line here, plus a
// TypeRef::Of line if it is made by type.
void RegisterSagaSceneComponents() {
    Engine::ComponentRegistry::Register<GUIWaitOnFailButtonController>("GUIWaitOnFailButtonController");
    Engine::ComponentRegistry::Register<EnergyBadge>("EnergyBadge");
    Engine::ComponentRegistry::Register<GUIPreLevelPopup>("GUIPreLevelPopup");
    Engine::ComponentRegistry::Register<GUIChapterScreenNameLabel>("GUIChapterScreenNameLabel");
    // The popup's header, background and blocks are classes with names of their own. Registering
    // GUIPreLevelPopup does not cover them, so a part left out here would have no class behind its
    // name even though the popup has one.
    Engine::ComponentRegistry::Register<GUIPreLevelPopupHeader>("GUIPreLevelPopupHeader");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupBackground>("GUIPreLevelPopupBackground");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupBlocks>("GUIPreLevelPopupBlocks");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupBlockScore>("GUIPreLevelPopupBlockScore");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupBlockStars>("GUIPreLevelPopupBlockStars");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupBlockFlockPower>("GUIPreLevelPopupBlockFlockPower");
    Engine::ComponentRegistry::Register<GUIPreLevelPopupBlockFlockPowerBadge>("GUIPreLevelPopupBlockFlockPowerBadge");
    // This view gets two calls because it is reached in two ways: the name serves the component
    // inside the template, the type reference serves code that asks for the view by its class. The
    // same pair recurs below for other views. The cast to void shows that only the call matters,
    // not the value it gives.
    Engine::ComponentRegistry::Register<LevelLobbyView>("LevelLobbyView");
    // The lobby is made by type from the template the UI configuration maps it to.
    (void)UI::TypeRef::Of<LevelLobbyView>();
    // From here through the quest classes the tie is by name alone; no TypeRef::Of follows these
    // lines.
    Engine::ComponentRegistry::Register<LowFlockPowerConfirmationView>("LowFlockPowerConfirmationView");
    Engine::ComponentRegistry::Register<EnergyController>("EnergyController");
    Engine::ComponentRegistry::Register<OutOfEnergyPopup>("OutOfEnergyPopup");
    Engine::ComponentRegistry::Register<NewThingIntroPopupView>("NewThingIntroPopupView");
    // The quest classes live in the nested namespace Quests::UI, but their names leave it out:
    // Quests::UI::SagaQuestPopupView is plain SagaQuestPopupView to content. The C++ namespace
    // does not tell what the name is, so go by the literal.
    Engine::ComponentRegistry::Register<Quests::UI::SagaQuestPopupView>("SagaQuestPopupView");
    Engine::ComponentRegistry::Register<Quests::UI::SagaQuestCompletedPopupView>("SagaQuestCompletedPopupView");
    Engine::ComponentRegistry::Register<Quests::UI::SagaQuestPopupProgressView>("SagaQuestPopupProgressView");
    // SagaQuestPopupIcons and SagaQuestPopupIcon are two classes whose names differ by one letter.
    // Swapped literals would still compile and would give content the wrong class.
    Engine::ComponentRegistry::Register<Quests::UI::SagaQuestPopupIcons>("SagaQuestPopupIcons");
    Engine::ComponentRegistry::Register<Quests::UI::SagaQuestPopupIcon>("SagaQuestPopupIcon");
    Engine::ComponentRegistry::Register<GUIStarRankUpgradePopup>("GUIStarRankUpgradePopup");
    (void)UI::TypeRef::Of<GUIStarRankUpgradePopup>();
    Engine::ComponentRegistry::Register<GUIFeatureUnlockPopup>("GUIFeatureUnlockPopup");
    (void)UI::TypeRef::Of<GUIFeatureUnlockPopup>();
    Engine::ComponentRegistry::Register<GUINewContentPopup>("GUINewContentPopup");
    // Some names from here on carry a "Saga." prefix, although this class is in the same namespace
    // as GUIStarRankUpgradePopup, whose name has none. The prefix is part of the string, so
    // content has to spell it out too.
    Engine::ComponentRegistry::Register<ChapterUnlockedPopupView>("Saga.ChapterUnlockedPopupView");
    (void)UI::TypeRef::Of<ChapterUnlockedPopupView>();
    Engine::ComponentRegistry::Register<ChapterUnlockItemView>("Saga.ChapterUnlockItemView");
    (void)UI::TypeRef::Of<ChapterUnlockItemView>();
    // The Announcement namespace is dropped from this name, unlike the PigFight namespace in the
    // names that follow.
    Engine::ComponentRegistry::Register<Announcement::SagaAnnouncementPopupView>("Saga.SagaAnnouncementPopupView");
    (void)UI::TypeRef::Of<Announcement::SagaAnnouncementPopupView>();
    // Pig Fight's names keep the feature between prefix and class, so PigFight::EventPopupView
    // becomes Saga.PigFight.EventPopupView. The class name alone does not say which event it
    // belongs to; the middle part does.
    Engine::ComponentRegistry::Register<PigFight::EventPopupView>("Saga.PigFight.EventPopupView");
    Engine::ComponentRegistry::Register<PigFight::EventPopupRewardItem>("Saga.PigFight.EventPopupRewardItem");
    Engine::ComponentRegistry::Register<PigFight::PigFightQuestProgressWidget>(
        "Saga.PigFight.PigFightQuestProgressWidget");
    Engine::ComponentRegistry::Register<PigFight::QuestResourceParticles>("Saga.PigFight.QuestResourceParticles");
    // The progress bar is the first Pig Fight class with a type reference as well; the four
    // registered before it have a name only.
    Engine::ComponentRegistry::Register<PigFight::PigFightProgressBarView>("Saga.PigFight.PigFightProgressBarView");
    (void)UI::TypeRef::Of<PigFight::PigFightProgressBarView>();
    Engine::ComponentRegistry::Register<PigFight::PigFightRunStatWidget>("Saga.PigFight.PigFightRunStatWidget");
    // The view and its confirmation are separate classes, each with both ties. The pig thief and
    // the treasure trove have pairs of their own further down, so a change to this pair does not
    // reach theirs.
    Engine::ComponentRegistry::Register<PigFight::PigFightOutOfBirdsView>("Saga.PigFight.PigFightOutOfBirdsView");
    (void)UI::TypeRef::Of<PigFight::PigFightOutOfBirdsView>();
    Engine::ComponentRegistry::Register<PigFight::PigFightOutOfBirdsConfirmationView>(
        "Saga.PigFight.PigFightOutOfBirdsConfirmationView");
    (void)UI::TypeRef::Of<PigFight::PigFightOutOfBirdsConfirmationView>();
    // These three are engine classes, registered under bare names without their namespace. Content
    // can name them just as it names saga components, so the lack of a saga class using them here
    // is no reason to drop them.
    Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
    Engine::ComponentRegistry::Register<Engine::SpriteRenderer>("SpriteRenderer");
    Engine::ComponentRegistry::Register<Engine::SortingGroup>("SortingGroup");
    Engine::ComponentRegistry::Register<TreasureTrove::PigsTreasureTroveCompetitorsAssets>(
        "Saga.TreasureTrove.PigsTreasureTroveCompetitorsAssets");
    // The 2D and the GUI competitor are two classes, and the ending of the name decides which one
    // content gets.
    Engine::ComponentRegistry::Register<TreasureTrove::PigsTreasureTroveCompetitor2D>(
        "Saga.TreasureTrove.PigsTreasureTroveCompetitor2D");
    Engine::ComponentRegistry::Register<TreasureTrove::PigsTreasureTroveCompetitorGUI>(
        "Saga.TreasureTrove.PigsTreasureTroveCompetitorGUI");
    Engine::ComponentRegistry::Register<TreasureTrove::PigsTreasureTroveCompetitors>(
        "Saga.TreasureTrove.PigsTreasureTroveCompetitors");
    // Two more engine classes in the middle of the treasure trove's lines. Their place has no
    // meaning, as no call here uses the result of another.
    Engine::ComponentRegistry::Register<Engine::MeshRenderer>("MeshRenderer");
    Engine::ComponentRegistry::Register<Engine::TextMesh>("TextMesh");
    // A completed and a not completed point are two views, not one view with a flag, so each state
    // needs its own pair of calls.
    Engine::ComponentRegistry::Register<TreasureTrove::SagaMapPointCompletedView>(
        "Saga.TreasureTrove.SagaMapPointCompletedView");
    (void)UI::TypeRef::Of<TreasureTrove::SagaMapPointCompletedView>();
    Engine::ComponentRegistry::Register<TreasureTrove::SagaMapPointNotCompletedView>(
        "Saga.TreasureTrove.SagaMapPointNotCompletedView");
    (void)UI::TypeRef::Of<TreasureTrove::SagaMapPointNotCompletedView>();
    Engine::ComponentRegistry::Register<TreasureTrove::SagaMapTreasureView>("Saga.TreasureTrove.SagaMapTreasureView");
    (void)UI::TypeRef::Of<TreasureTrove::SagaMapTreasureView>();
    Engine::ComponentRegistry::Register<TreasureTrove::SagaMapDarkenBackgroundView>(
        "Saga.TreasureTrove.SagaMapDarkenBackgroundView");
    (void)UI::TypeRef::Of<TreasureTrove::SagaMapDarkenBackgroundView>();
    // Tied by name only, while WinPopupView further down has both ties. The names begin alike but
    // are separate entries, and neither covers the other.
    Engine::ComponentRegistry::Register<TreasureTrove::WinPopupCompetitorsView>(
        "Saga.TreasureTrove.WinPopupCompetitorsView");
    // The five popups from here to LosePopupView each have both ties, so adding or removing one of
    // them means two calls, not one.
    Engine::ComponentRegistry::Register<TreasureTrove::IntroPopupView>("Saga.TreasureTrove.IntroPopupView");
    (void)UI::TypeRef::Of<TreasureTrove::IntroPopupView>();
    Engine::ComponentRegistry::Register<TreasureTrove::MatchmakingPopupView>("Saga.TreasureTrove.MatchmakingPopupView");
    (void)UI::TypeRef::Of<TreasureTrove::MatchmakingPopupView>();
    Engine::ComponentRegistry::Register<TreasureTrove::FtuePopupView>("Saga.TreasureTrove.FtuePopupView");
    (void)UI::TypeRef::Of<TreasureTrove::FtuePopupView>();
    Engine::ComponentRegistry::Register<TreasureTrove::WinPopupView>("Saga.TreasureTrove.WinPopupView");
    (void)UI::TypeRef::Of<TreasureTrove::WinPopupView>();
    Engine::ComponentRegistry::Register<TreasureTrove::LosePopupView>("Saga.TreasureTrove.LosePopupView");
    (void)UI::TypeRef::Of<TreasureTrove::LosePopupView>();
    Engine::ComponentRegistry::Register<TreasureTrove::PigsTreasureTroveProgressBarView>(
        "Saga.TreasureTrove.PigsTreasureTroveProgressBarView");
    (void)UI::TypeRef::Of<TreasureTrove::PigsTreasureTroveProgressBarView>();
    // The pig thief's classes sit directly in the Saga namespace and carry the feature in the
    // class name. Their names therefore have no middle part: Saga.PigThiefEventStartView, against
    // Saga.TreasureTrove.IntroPopupView above.
    Engine::ComponentRegistry::Register<PigThiefEventStartView>("Saga.PigThiefEventStartView");
    (void)UI::TypeRef::Of<PigThiefEventStartView>();
    Engine::ComponentRegistry::Register<PigThiefEventEndView>("Saga.PigThiefEventEndView");
    (void)UI::TypeRef::Of<PigThiefEventEndView>();
    Engine::ComponentRegistry::Register<PigThiefInfoPopupView>("Saga.PigThiefInfoPopupView");
    (void)UI::TypeRef::Of<PigThiefInfoPopupView>();
    Engine::ComponentRegistry::Register<PigThiefOutOfBirdsView>("Saga.PigThiefOutOfBirdsView");
    (void)UI::TypeRef::Of<PigThiefOutOfBirdsView>();
    Engine::ComponentRegistry::Register<PigThiefOutOfBirdsConfirmationView>("Saga.PigThiefOutOfBirdsConfirmationView");
    (void)UI::TypeRef::Of<PigThiefOutOfBirdsConfirmationView>();
    // The page and the character have a name only, although the pig thief views around them have
    // both ties.
    Engine::ComponentRegistry::Register<PigThiefEscapeInfoPage>("Saga.PigThiefEscapeInfoPage");
    Engine::ComponentRegistry::Register<PigThiefCharacter>("Saga.PigThiefCharacter");
    Engine::ComponentRegistry::Register<PigThiefProgressBarView>("Saga.PigThiefProgressBarView");
    (void)UI::TypeRef::Of<PigThiefProgressBarView>();
    // What the thief's template is made of.
    Engine::ComponentRegistry::Register<Gameplay::TapInteraction::TapInteractor>("TapInteractor");
    // The treasure trove's remaining views come after the pig thief's. To find all the lines of
    // that feature, search for its prefix instead of stopping at the first block.
    Engine::ComponentRegistry::Register<TreasureTrove::BlockRewardView>("Saga.TreasureTrove.BlockRewardView");
    Engine::ComponentRegistry::Register<TreasureTrove::OutOfBirdsView>("Saga.TreasureTrove.OutOfBirdsView");
    (void)UI::TypeRef::Of<TreasureTrove::OutOfBirdsView>();
    Engine::ComponentRegistry::Register<TreasureTrove::OutOfBirdsConfirmationView>(
        "Saga.TreasureTrove.OutOfBirdsConfirmationView");
    (void)UI::TypeRef::Of<TreasureTrove::OutOfBirdsConfirmationView>();
    // The three streak views are tied by name only, and their names keep the Streak namespace.
    Engine::ComponentRegistry::Register<Streak::BoosterActivatedOverlayView>("Saga.Streak.BoosterActivatedOverlayView");
    Engine::ComponentRegistry::Register<Streak::SagaWinningStreakDeviceView>("Saga.Streak.SagaWinningStreakDeviceView");
    Engine::ComponentRegistry::Register<Streak::SagaWinningStreakRewardElementView>(
        "Saga.Streak.SagaWinningStreakRewardElementView");
    // The prefix stands before a class name that itself begins with Saga, so the doubled word
    // belongs to the name.
    Engine::ComponentRegistry::Register<SagaEnergyBar>("Saga.SagaEnergyBar");
    // From here to the end the names are the bare class names, with neither prefix nor type
    // reference.
    Engine::ComponentRegistry::Register<WorldMapPod>("WorldMapPod");
    Engine::ComponentRegistry::Register<WorldMapPodCharacterController>("WorldMapPodCharacterController");
    Engine::ComponentRegistry::Register<WorldMapPointConnector>("WorldMapPointConnector");
    Engine::ComponentRegistry::Register<ChapterScreenLevelPoint>("ChapterScreenLevelPoint");
    Engine::ComponentRegistry::Register<ChapterScreenPickupPoint>("ChapterScreenPickupPoint");
    Engine::ComponentRegistry::Register<ChapterPointLoader>("ChapterPointLoader");
    Engine::ComponentRegistry::Register<FeatureUnlockVisual>("FeatureUnlockVisual");
    // Each kind of pickup is an entry of its own. The name WorldMapPickup does not stand in for
    // the more specific ones, so a new kind needs its own line even if it shares code with these.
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
    // Spelled Gui, not GUI as in the two names before it; the literal follows the class name
    // letter for letter.
    Engine::ComponentRegistry::Register<GuiChapterScreenReturnToPlayerButton>("GuiChapterScreenReturnToPlayerButton");
    Engine::ComponentRegistry::Register<WorldMapBossVehicle>("WorldMapBossVehicle");
    Engine::ComponentRegistry::Register<WorldMapGiveStarsAnimator>("WorldMapGiveStarsAnimator");
    Engine::ComponentRegistry::Register<ChapterCameraController>("ChapterCameraController");
    Engine::ComponentRegistry::Register<SplashSequence>("SplashSequence");
    Engine::ComponentRegistry::Register<WorldMapChapterSign>("WorldMapChapterSign");
    // The sign's text is a separate class from the sign, and only the text's name starts with GUI.
    Engine::ComponentRegistry::Register<GUIWorldMapChapterSignText>("GUIWorldMapChapterSignText");
    Engine::ComponentRegistry::Register<GUIWorldMapButton>("GUIWorldMapButton");
    Engine::ComponentRegistry::Register<GUIStartScreenButton>("GUIStartScreenButton");
}

}  // namespace Brask::Tezra::Saga
