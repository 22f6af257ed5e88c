/*
 * Ties the component names found in templates to the C++ classes for card views, the hand, extra
 * cards, rule-breaking birds and the bird popups. One function makes the registrations one after
 * another and keeps no state of its own; what it produces lives in the engine's component
 * registry. It belongs at start-up, ahead of the first template that uses one of these names.
 */
#include "game/deck/DeckSceneComponents.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/rendering/Renderer.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/core/Button.h"
#include "ui/core/SerializableType.h"
#include "ui/widgets/CardWidgets.h"
#include "ui/widgets/GUICustomRenderQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/deck/announcement/BirdAnnouncement.h"
#include "game/deck/extracards/ExtraCardDisplaySetters.h"
#include "game/deck/extracards/GUIExtraCardAnimator.h"
#include "game/deck/extracards/GUIExtraCardDisplayCoordinator.h"
#include "game/deck/extracards/RuleBreakingExtraCardVisualization.h"
#include "game/deck/hand/Hand.h"
#include "game/deck/power/FlockPowerTexts.h"
#include "game/deck/power/RecommendedBirdLabel.h"
#include "game/deck/rulebreaking/GUIRuleBreakingBirdRewardVisualization.h"
#include "game/deck/rulebreaking/RuleBreakingBirdDisplaySetter.h"
#include "flock/birds/GUIBirdCage.h"
#include "flock/cards/CardButton.h"
#include "flock/deck/CardContentAnimator.h"
#include "game/deck/views/CardVisual.h"
#include "game/deck/unlock/PurchaseBirdPopup.h"
#include "game/deck/views/CardLevelMaterials.h"
#include "game/deck/views/CardPanel.h"

namespace Brask::Tezra::Gameplay {

// The registrations don't read one another, so their order here carries no meaning. A new deck
// component that templates name needs its own line in this function.
void RegisterDeckSceneComponents() {
    // The string is the key and the template argument is the class it stands for. The key leaves
    // out the namespace, so Run::CardVisual is plain CardVisual. If the class is renamed in C++,
    // the string has to stay, or templates carrying the old name no longer match.
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::CardVisual>("CardVisual");
    // Card views are made from their mapped UI template (CreateCardVisualUnder).
    (void)::Brask::Tezra::UI::TypeRef::Of<::Brask::Tezra::Run::CardVisual>();
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::CardVisualInfoButton>("CardVisualInfoButton");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::CardVisualCheckMark>("CardVisualCheckMark");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::CardEffectGUIFork>("CardEffectGUIFork");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::CardPanel>("CardPanel");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::CardSlot>("CardSlot");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::CardVisualAnimator>("CardVisualAnimator");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::OpponentCardSlot>("OpponentCardSlot");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::Hand>("Hand");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::CardVisualLevelController>("CardVisualLevelController");
    Engine::ComponentRegistry::Register<::Brask::Tezra::Run::TrophyVisual>("TrophyVisual");
    // Classes from Cards, Cardgame and Engine share one flat set of keys with the Run classes
    // above, so a new class needs a short name that no other namespace already uses here.
    Engine::ComponentRegistry::Register<Cards::ExtraCards::GUIRuleBreakingExtraCardRewardVisualization>(
        "GUIRuleBreakingExtraCardRewardVisualization");
    // The plain and the rule-breaking setter are separate entries; registering one does not cover
    // the other.
    Engine::ComponentRegistry::Register<Cardgame::ExtraCardDisplaySetter>("ExtraCardDisplaySetter");
    Engine::ComponentRegistry::Register<Cardgame::RuleBreakingExtraCardDisplaySetter>(
        "RuleBreakingExtraCardDisplaySetter");
    // The extra-card animator plays its acquisition on the engine's animator.
    Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
    Engine::ComponentRegistry::Register<Cardgame::GUIExtraCardAnimator>("GUIExtraCardAnimator");
    Engine::ComponentRegistry::Register<Cardgame::GUIExtraCardDisplayCoordinator>("GUIExtraCardDisplayCoordinator");
    Engine::ComponentRegistry::Register<Cards::RuleBreaking::RuleBreakingBirdDisplaySetter>(
        "RuleBreakingBirdDisplaySetter");
    Engine::ComponentRegistry::Register<Cards::RuleBreaking::GUIRuleBreakingBirdRewardVisualization>(
        "GUIRuleBreakingBirdRewardVisualization");
    // The key copies the class name letter for letter, with a small p in power; a key spelled with
    // a capital P would be a different string.
    Engine::ComponentRegistry::Register<Cards::GUIFlockpowerBoostInfo>("GUIFlockpowerBoostInfo");
    Engine::ComponentRegistry::Register<Cards::RecommendedBirdLabel>("RecommendedBirdLabel");
    Engine::ComponentRegistry::Register<Cards::BirdsAnnouncements::BirdAnnouncementView>("BirdAnnouncementView");
    Engine::ComponentRegistry::Register<Cards::Unlock::PurchaseBirdPopupView>("PurchaseBirdPopupView");
}

}  // namespace Brask::Tezra::Gameplay
