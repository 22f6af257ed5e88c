/*
 * Carries out what the floor list's presenter asks of one row by switching the objects wired to it
 * in the scene. Most of those objects are optional, and a call whose object is not set does
 * nothing; a background is the exception and must exist. Reward pictures come from an art factory
 * that is looked up at the first reward and then kept.
 */
#include "events/tower_climb/views/level_list/PowerGrindLevelListItemView.h"

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Collider.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetView.h"
#include "events/tower_climb/views/level_list/PowerGrindRewardArt.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::PowerGrind::UI::LevelList {

// The hash is worked out once here, so PlayCompletedAnimation relies on Awake having run.
void PowerGrindLevelListItemView::Awake() { m_completedStateHash = Engine::Animator::StringToHash(CompletedState); }

void PowerGrindLevelListItemView::SetLabel(const std::string& value) {
    if (label) label->SetText(value);
    // SetBackground puts this name in its exception, so setting the label first makes the message
    // tell which floor failed.
    GameObject()->SetName(value);
}

void PowerGrindLevelListItemView::ShowBonusText() {
    if (levelTextBonus) levelTextBonus->SetActive(true);
}

// A null reward throws, while a reward for which the factory makes no container is left out
// silently. Without a rewards parent the container hangs on the row itself.
void PowerGrindLevelListItemView::AddReward(Rewards::RewardPtr reward, bool isHighlighted) {
    if (!reward) throw Runtime::ArgumentNullException("reward");
    if (!m_rewardArt) m_rewardArt = PowerGrindRewardArt::FromServiceLocator();
    const Rewards::RewardContainerType kind =
        isHighlighted ? Rewards::RewardContainerType::WithArtSidewaysAndSideNumberGreenColorCentered
                      : Rewards::RewardContainerType::WithArtSidewaysAndSideNumberCentered;
    Rewards::Screens::RewardContainer* container =
        m_rewardArt->CreateContainer(std::move(reward), Rewards::Size::Small, kind, 0);
    if (container == nullptr) return;
    container->SetTextMaxLines(1);
    container->GameObject()->Transform()->SetParent(rewardsParent ? rewardsParent.Get() : Transform(), false);
    // The rewards of a row are pictures: nothing in them may take a press.
    for (Engine::Collider* collider : container->GameObject()->GetComponentsInChildren<Engine::Collider>(true))
        Engine::Object::Destroy(collider);
}

// Nothing in this class takes the highlight off again; the presenter gets plain rows back by
// rebuilding the list.
void PowerGrindLevelListItemView::Highlight() {
    if (tweenScale) tweenScale->PlayForward();
    if (glow) glow->SetActive(true);
}

void PowerGrindLevelListItemView::PlayCompletedAnimation() {
    if (animator) animator->Play(m_completedStateHash, -1, 0.0f);
}

void PowerGrindLevelListItemView::SetBackground(BackgroundType backgroundType) {
    // Hiding them all first lets two types share one object: it is hidden for both and then shown
    // for the one asked for.
    for (const Background& each : backgrounds)
        if (each.background) each.background->SetActive(false);
    for (const Background& each : backgrounds) {
        if (each.backgroundType != backgroundType) continue;
        // A matching entry without an object counts as no background: the search stops and the
        // exception follows, with every background already hidden.
        if (!each.background) break;
        each.background->SetActive(true);
        return;
    }
    throw Runtime::KeyNotFoundException("The floor row " + GameObject()->Name() + " has no background " +
                                        Runtime::EnumToString(backgroundType) + ".");
}

void PowerGrindLevelListItemView::ShowCheckmark(bool show) {
    if (checkmark) checkmark->SetActive(show);
}

void PowerGrindLevelListItemView::ShowLabel(bool show) {
    if (label) label->GameObject()->SetActive(show);
}

void PowerGrindLevelListItemView::Destroy() { Engine::Object::Destroy(GameObject()); }

// Registers the list's scroll view as well as the row, so one call covers both components.
void RegisterPowerGrindLevelListSceneComponents() {
    Engine::ComponentRegistry::Register<PowerGrindLevelListItemView>("PowerGrind.PowerGrindLevelListItemView");
    Engine::ComponentRegistry::Register<PowerGrindLevelListWidgetView>("PowerGrind.PowerGrindLevelListWidgetView");
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI::LevelList
