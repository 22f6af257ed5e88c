/*
 * Keeps the stash's entries as children of stashParent and flies rewards towards them. The
 * presenter clears first and then adds entries one by one; each addition lays out the grid again
 * and resets the dividers. A flight looks up its start in the floor row and its target in the
 * stash by reward class, so it finds a matching entry only if that was added before. The reward
 * art is looked up on first use and then kept.
 */
#include "events/tower_climb/views/stash/PowerGrindStashWidgetView.h"

#include <typeinfo>
#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Grid.h"
#include "events/tower_climb/views/flying_rewards/PowerGrindFlyingRewardHandler.h"
#include "events/tower_climb/views/level_list/PowerGrindRewardArt.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::PowerGrind::UI::Stash {

namespace {

// Feathers match feathers, gems match gems: the same kind of reward object of the same type.
bool IsSameRewardClass(const Rewards::IReward& a, const Rewards::IReward& b) {
    // The amount plays no part, so a flying 5 gems matches an entry of 50.
    return typeid(a) == typeid(b) && a.RewardType() == b.RewardType();
}

// The first container below `parent` whose reward is of the class of `reward`.
Rewards::Screens::RewardContainer* FindContainerOfClass(Engine::Transform* parent, const Rewards::IReward& reward) {
    if (parent == nullptr) return nullptr;
    for (auto* container : parent->GameObject()->GetComponentsInChildren<Rewards::Screens::RewardContainer>()) {
        // Containers that hold no reward are passed over.
        if (container->Reward() && IsSameRewardClass(*container->Reward(), reward)) return container;
    }
    return nullptr;
}

}  // namespace

IPowerGrindRewardArt& PowerGrindStashWidgetView::RewardArt() {
    if (!m_rewardArt) m_rewardArt = PowerGrindRewardArt::FromServiceLocator();
    return *m_rewardArt;
}

void PowerGrindStashWidgetView::ClearStash() {
    if (!stashParent) return;
    // Taken out at once (they go at the end of the frame), so that the entries added next are
    // the only children the grid and the dividers see.
    for (int32_t i = stashParent->ChildCount() - 1; i >= 0; --i) {
        Engine::Transform* child = stashParent->GetChild(i);
        child->SetParent(nullptr, false);
        Engine::Object::Destroy(child->GameObject());
    }
}

void PowerGrindStashWidgetView::AddRewardToStash(Rewards::RewardPtr reward, int32_t countStart) {
    if (!reward) throw Runtime::ArgumentNullException("reward");
    if (!stashRewardContainer) throw Runtime::InvalidOperationException("The stash has no entry template.");
    if (!stashParent) throw Runtime::InvalidOperationException("The stash has no parent for its entries.");
    // Taken now, since the reward is moved into the container on the next line.
    const int32_t amount = reward->Amount();
    Rewards::Screens::RewardContainer* container = RewardArt().CreateContainerFromTemplate(
        std::move(reward), Rewards::Size::Medium, *stashRewardContainer, stashRewardRenderQueue);
    if (container == nullptr) return;
    // Uses the flying reward's setting for the count, or 1.0 when none is assigned.
    const float duration = flyingReward ? flyingReward->rewardAmountAnimationDuration : 1.0f;
    container->CountUpOverDuration(countStart, amount, duration, 0.0f);
    container->GameObject()->Transform()->SetParent(stashParent.Get(), false);
    if (auto* grid = stashParent->GameObject()->GetComponent<Engine::Widgets::Grid>()) grid->Reposition();

    // Sets every divider again, because the entry that was last until now needs one. With three
    // entries, 0 and 1 show theirs and 2 does not.
    const int32_t children = stashParent->ChildCount();
    for (int32_t i = 0; i < children; ++i) {
        if (auto* entry = stashParent->GetChild(i)->GameObject()->GetComponent<Rewards::Screens::RewardContainer>())
            entry->SetDividerActive(i != children - 1);
    }
}

Runtime::Task<void> PowerGrindStashWidgetView::AnimateRewardToStashAsync(
    Rewards::RewardPtr reward, Engine::Ref<LevelList::IPowerGrindLevelListItemView> levelView) {
    if (!reward) throw Runtime::ArgumentNullException("reward");
    if (!flyingReward) throw Runtime::InvalidOperationException("The stash has no flying-reward settings.");
    if (!levelView) throw Runtime::ArgumentNullException("levelView");
    // A local of the coroutine, so the handler stays alive until the flight has ended.
    FlyingRewards::PowerGrindFlyingRewardHandler handler(*flyingReward, m_rewardArt);

    Engine::Transform* row = levelView->Transform();
    auto* from = FindContainerOfClass(row, *reward);
    // The start is a position copied once, while the target is handed over as a reference to the
    // transform. Both lookups need the reward and so come before it is moved into the flight.
    const Engine::Vector3 start = from != nullptr ? from->GameObject()->Transform()->Position() : row->Position();
    auto* to = FindContainerOfClass(stashParent.Get(), *reward);
    Engine::Ref<Engine::Transform> target(to != nullptr ? to->GameObject()->Transform() : stashParent.Get());

    // The view can be destroyed while the flight is under way. After the await, members are
    // reached only through this reference, and only once it has proved to be still set.
    Engine::Ref<PowerGrindStashWidgetView> self(this);
    Runtime::Task<void> flight =
        handler.AnimateFlyingRewards(std::move(reward), start, target, flyingReward->rewardFlightDuration);
    co_await flight;
    if (self && self->stashParent) {
        if (auto* grid = self->stashParent->GameObject()->GetComponent<Engine::Widgets::Grid>())
            grid->SetRepositionNow(true);
    }
}

void PowerGrindStashWidgetView::SetStashDescriptionEnabled(bool isActive) {
    // The text is optional; without it the call does nothing.
    if (stashDescription) stashDescription->SetActive(isActive);
}

void RegisterPowerGrindStashSceneComponents() {
    // The component is registered under this string, which does not change when the C++ class or
    // namespace is renamed.
    Engine::ComponentRegistry::Register<PowerGrindStashWidgetView>("PowerGrind.PowerGrindStashWidgetView");
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI::Stash
