/*
 * Fills the component registry with the types that run HUD and in-run popup templates refer to by
 * name. One function makes all the registrations, pairing each class with a string key, and keeps
 * no state of its own. It has to run before a template that uses one of these names is built.
 * Every class header is included because registering a type as a template argument here needs its
 * full definition.
 */
#include "game/run/hud/RunHudSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/run/hud/BossInfoPopup.h"
#include "game/run/hud/DestructionParticles.h"
#include "game/run/hud/OutOfBirdsHelpers.h"
#include "game/run/hud/PigCounter.h"
#include "game/run/hud/QuitLevelConfirmPopup.h"
#include "game/run/hud/RoomProgressionBar.h"
#include "game/run/hud/ScorePanels.h"
#include "game/run/hud/ScoreWidgets.h"
#include "game/screens/hud/GUIGetBirdBackMeter.h"
#include "game/screens/hud/HUDScoreVisual.h"
#include "ui/widgets/GUIFlairBanner.h"
#include "game/screens/hud/HUDActionComponents.h"
#include "game/screens/hud/GUIPVPScoreMeterPortraits.h"
#include "game/screens/hud/GUIScoreLevelPanel.h"
#include "game/screens/hud/HUDCardPanel.h"
#include "game/screens/hud/HUDController.h"
#include "game/screens/hud/PictureInPicture.h"
#include "game/screens/hud/HUDPauseButtonController.h"
#include "game/screens/hud/RoomProgressPanels.h"
#include "game/screens/OutOfBirdsCardBirdView.h"

namespace Brask::Tezra::Gameplay {

// Each key is the class name without its namespace, so two classes of the same name in different
// namespaces would compete for one key. Renaming a class does not change its key: the string is
// what templates depend on, and it must stay in step with them.
void RegisterRunHudSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Run::PigCounterView>("PigCounterView");
    ComponentRegistry::Register<Run::ScoreCounter>("ScoreCounter");
    ComponentRegistry::Register<Run::DelayedScoreView>("DelayedScoreView");
    ComponentRegistry::Register<Run::ScoringBirdPowerView>("ScoringBirdPowerView");
    ComponentRegistry::Register<Run::GenericRunInfoBarView>("GenericRunInfoBarView");
    ComponentRegistry::Register<Run::ScorePanel>("ScorePanel");
    ComponentRegistry::Register<Run::NewSagaScorePanel>("NewSagaScorePanel");
    ComponentRegistry::Register<Run::ArenaScorePanel>("ArenaScorePanel");
    ComponentRegistry::Register<Run::DestructionParticleView>("DestructionParticleView");
    // This view lives outside the Brask::Tezra namespaces, hence the full path, but its key
    // follows the same short form. Its controller is not a scene component:
    // RoomProgressionBarControllerFactory makes it in code around the view.
    ComponentRegistry::Register<Code::GUI::Widget::RunProgression::RoomProgressionBarView>("RoomProgressionBarView");
    ComponentRegistry::Register<Run::OutOfBirdsCenterGraphicSwapper>("OutOfBirdsCenterGraphicSwapper");
    // Only the view is registered. QuitLevelConfirmPopupFactory asks the popup stack for this type
    // and then builds the presenter itself.
    ComponentRegistry::Register<Run::QuitLevelConfirmPopupView>("QuitLevelConfirmPopupView");
    ComponentRegistry::Register<Run::BossInfoPopupView>("BossInfoPopupView");
    // The key repeats the class's own spelling, with a small p in "Birdpower", unlike
    // "ScoringBirdPowerView" above.
    ComponentRegistry::Register<Run::HUDScoreVisualEntryBirdpower>("HUDScoreVisualEntryBirdpower");
    ComponentRegistry::Register<Run::HUDScoreVisualEntry>("HUDScoreVisualEntry");
    ComponentRegistry::Register<Run::HUDScoreVisualPanel>("HUDScoreVisualPanel");
    ComponentRegistry::Register<Run::GUIGetBirdBackMeter>("GUIGetBirdBackMeter");
    ComponentRegistry::Register<Run::GUIGetBirdBackCard>("GUIGetBirdBackCard");
    ComponentRegistry::Register<Run::GUIFlairBanner>("GUIFlairBanner");
    ComponentRegistry::Register<RunScreens::HUDPauseButtonController>("HUDPauseButtonController");
    ComponentRegistry::Register<RunScreens::HUDController>("HUDController");
    ComponentRegistry::Register<RunScreens::CardPanelHolder>("CardPanelHolder");
    ComponentRegistry::Register<RunScreens::HUDCardPanel>("HUDCardPanel");
    ComponentRegistry::Register<RunScreens::GUIScoreLevelPanel>("GUIScoreLevelPanel");
    ComponentRegistry::Register<RunScreens::GUIPVPScoreMeterPortraits>("GUIPVPScoreMeterPortraits");
    // This and the next entry are two separate classes whose keys differ only by the GUI prefix,
    // so they are easy to mix up.
    ComponentRegistry::Register<RunScreens::GUIPictureInPicture>("GUIPictureInPicture");
    ComponentRegistry::Register<RunScreens::PictureInPicture>("PictureInPicture");
    ComponentRegistry::Register<RunScreens::GUIActionsPanel>("GUIActionsPanel");
    ComponentRegistry::Register<RunScreens::GUISpellSwapButtonController>("GUISpellSwapButtonController");
    ComponentRegistry::Register<RunScreens::GUIRoomSlot>("GUIRoomSlot");
    ComponentRegistry::Register<RunScreens::GUIRoomSlotPanel>("GUIRoomSlotPanel");
    ComponentRegistry::Register<RunScreens::GUIHuntLevelPanel>("GUIHuntLevelPanel");
    ComponentRegistry::Register<RunScreens::OutOfBirdsCardBirdView>("OutOfBirdsCardBirdView");
}

}  // namespace Brask::Tezra::Gameplay
