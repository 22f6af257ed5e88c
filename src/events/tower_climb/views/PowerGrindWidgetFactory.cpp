/*
 * Builds the presenters for the stash and the floor list by finding each widget's view in the
 * event view and wrapping it in a Ref to its interface. PowerGrindWidgetFactory hides both
 * concrete factories behind callables, so its users need neither of them.
 */
#include "events/tower_climb/views/PowerGrindWidgetFactory.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "events/tower_climb/views/PowerGrindEventView.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetPresenter.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetView.h"
#include "events/tower_climb/views/stash/PowerGrindStashWidgetPresenter.h"
#include "events/tower_climb/views/stash/PowerGrindStashWidgetView.h"
#include "rewards/mapping/RewardMapper.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

// The service locator is asked here and not in Create, so when no mapper is passed, it has to be
// registered before this factory is constructed.
PowerGrindStashWidgetFactory::PowerGrindStashWidgetFactory(
    PowerGrindEventView& eventView,
    std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindProgressionController> progressionController,
    std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindFloorRewardsProvider> floorRewardsProvider,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper)
    : m_eventView(eventView),
      m_progressionController(std::move(progressionController)),
      m_floorRewardsProvider(std::move(floorRewardsProvider)),
      m_rewardMapper(rewardMapper ? std::move(rewardMapper)
                                  : ::ServiceLocator<Rewards::Mapping::RewardMapper>::Service()) {}

std::shared_ptr<Stash::PowerGrindStashWidgetPresenter> PowerGrindStashWidgetFactory::Create() {
    // Looked up on every call, so the event view's widget must be set by the time Create runs, not
    // when the factory is built. Repeated calls give separate presenters over the same view.
    auto* view = m_eventView.GetWidget<Stash::PowerGrindStashWidgetView>();
    return std::make_shared<Stash::PowerGrindStashWidgetPresenter>(Engine::Ref<Stash::IPowerGrindStashWidgetView>(view),
                                                                   m_rewardMapper);
}

PowerGrindLevelListWidgetFactory::PowerGrindLevelListWidgetFactory(
    PowerGrindEventView& eventView,
    std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindProgressionController> progressionController,
    std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindFloorRewardsProvider> floorRewardsProvider)
    : m_eventView(eventView),
      m_progressionController(std::move(progressionController)),
      m_floorRewardsProvider(std::move(floorRewardsProvider)) {}

std::shared_ptr<LevelList::PowerGrindLevelListWidgetPresenter> PowerGrindLevelListWidgetFactory::Create() {
    auto* view = m_eventView.GetWidget<LevelList::PowerGrindLevelListWidgetView>();
    // The presenter takes the rewards provider before the progression controller, the reverse of
    // this factory's own constructor.
    return std::make_shared<LevelList::PowerGrindLevelListWidgetPresenter>(
        Engine::Ref<LevelList::IPowerGrindLevelListWidgetView>(view), m_floorRewardsProvider, m_progressionController);
}

// Each factory is moved into its lambda, so the makers do not depend on the arguments' lifetime.
// The event view is still held by reference inside them. The lambdas are mutable because Create is
// not const, and the factories must stay copyable, since std::function requires that of what it
// stores.
PowerGrindWidgetFactory::PowerGrindWidgetFactory(PowerGrindStashWidgetFactory stashWidgetFactory,
                                                 PowerGrindLevelListWidgetFactory levelListWidgetFactory)
    : m_stashWidgetMaker([factory = std::move(stashWidgetFactory)]() mutable { return factory.Create(); }),
      m_levelListWidgetMaker([factory = std::move(levelListWidgetFactory)]() mutable { return factory.Create(); }) {}

}  // namespace Brask::Tezra::Events::PowerGrind::UI
