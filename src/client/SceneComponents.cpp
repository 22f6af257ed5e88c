#include "client/SceneComponents.h"

#include "bootstrap/commons/helpers/HelpersSceneComponents.h"
#include "bootstrap/debug/DebugComponents.h"
#include "bootstrap/platform/PlatformSpecificSceneObject.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "rewards/screens/gacha/GUIGachasDropRatePopup.h"
#include "flock/birds/BirdVisuals.h"
#include "flock/birds/GetBirdKeyPopup.h"
#include "flock/cards/CardLevellingUp.h"
#include "flock/cards/FrameLevelingUp.h"
#include "costumes/mannequins/RewardMannequins.h"
#include "flock/costumes/AnnouncementPopups.h"
#include "flock/birds/GUIBirdCage.h"
#include "flock/birds/GuestBirdCards.h"
#include "flock/cards/CardButton.h"
#include "flock/deck/BirdInfoViews.h"
#include "flock/deck/DeckAnnouncement.h"
#include "flock/deck/DeckPopup.h"
#include "flock/cards/CardTutorialArt.h"
#include "flock/deck/FlockPickerPopup.h"
#include "flock/power/FlockPowerInfo.h"
#include "game/birds/BirdsSceneComponents.h"
#include "game/objects/ObjectsSceneComponents.h"
#include "game/deck/DeckSceneComponents.h"
#include "game/objects/visuals/CharacterVisualsSceneComponents.h"
#include "game/level/construction/ConstructionSceneComponents.h"
#include "game/level/objects/LevelObjectSceneComponents.h"
#include "game/run/RunSceneComponents.h"
#include "game/screens/in_run/InRunSceneComponents.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/ui/RewardIconDisplaySetters.h"
#include "rewards/ui/handout/CommonRewardVisualizations.h"
#include "saga/SagaSceneComponents.h"
#include "shell/app/ShellSceneComponents.h"
#include "shell/tutorials/TutorialSceneComponents.h"
#include "ui/UISceneComponents.h"

namespace Brask::Tezra::Bootstrap {

void RegisterSceneComponents() {
    RegisterPlatformSceneComponents();
    RegisterDebugSceneComponents();
    Commons::RegisterHelpersSceneComponents();
    UI::RegisterUISceneComponents();
    Gameplay::RegisterBirdsSceneComponents();
    Gameplay::RegisterRunSceneComponents();
    RunScreens::RegisterInRunSceneComponents();
    Gameplay::RegisterObjectsSceneComponents();
    Gameplay::RegisterCharacterVisualsSceneComponents();
    Gameplay::RegisterDeckSceneComponents();
    BuildYourDeck::RegisterFlockPowerSceneComponents();
    Flock::Birds::RegisterBirdVisualSceneComponents();
    Flock::RegisterBirdCageSceneComponents();
    Flock::RegisterGuestBirdCardSceneComponents();
    Flock::RegisterCardButtonSceneComponents();
    Flock::RegisterDeckPopupSceneComponents();
    Flock::RegisterBirdInfoSceneComponents();
    Flock::RegisterDeckAnnouncementSceneComponents();
    Flock::RegisterCardTutorialSceneComponents();
    Flock::RegisterFlockPickerSceneComponents();
    Costumes::RegisterCostumeSceneComponents();
    Flock::RegisterBirdUnlockSceneComponents();
    Flock::RegisterGetBirdKeySceneComponents();
    Flock::RegisterCardLevellingSceneComponents();
    Flock::RegisterFrameLevelingSceneComponents();
    Rewards::UI::RegisterHandoutVisualizationComponents();
    Flock::RegisterAnnouncementSceneComponents();
    Gameplay::RegisterConstructionSceneComponents();
    Gameplay::RegisterLevelObjectSceneComponents();
    Rewards::UI::RegisterRewardDisplayComponents();
    Rewards::Screens::RegisterRewardScreenComponents();
    Gachas::RegisterDropRatePopupComponents();
    Audio::RegisterAudioSceneComponents();
    Saga::RegisterSagaSceneComponents();
    StartScreen::RegisterShellSceneComponents();
    StartScreen::RegisterTutorialSceneComponents();
}

}  // namespace Brask::Tezra::Bootstrap
