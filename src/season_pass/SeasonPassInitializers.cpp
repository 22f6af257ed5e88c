/*
 * Runs two late start-up units that pass injected services on to the objects working with them.
 * DescribeType states where a unit stands in the start-up order, and InitializeAsync does the
 * work. Neither InitializeAsync is a coroutine: the work is done before the completed task is
 * returned, and an exception leaves through the call itself, not through the task.
 */
#include "season_pass/SeasonPassInitializers.h"

#include "backend/compliance/CustomCriteria.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/game_state/SeasonPassGameState.h"
#include "season_pass/rewards/SeasonPassRewardsClaimer.h"

namespace Brask::Tezra::SeasonPass::Initializers {

void CustomCriteriaInitializer::DescribeType(Runtime::TypeDescription<CustomCriteriaInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

CustomCriteriaInitializer::CustomCriteriaInitializer(
    std::shared_ptr<PassState::ICriteriaPurchasePersistentHandler> purchaseHandler,
    std::shared_ptr<Commons::Vantor::ICustomCriteriaService> customCriteriaService,
    std::shared_ptr<Player::IPlayerController> playerController,
    std::shared_ptr<Commons::Vantor::TEZRACloud> tezraCloud)
    : m_criteriaPurchasePersistentHandler(std::move(purchaseHandler)),
      m_customCriteriaServiceAdapter(
          std::dynamic_pointer_cast<Commons::Vantor::CustomCriteriaServiceAdapter>(customCriteriaService)),
      m_playerController(std::move(playerController)),
      m_tezraCloud(std::move(tezraCloud)) {
    // The member is tested because the parameter has already been moved from. The other services
    // may be null here.
    if (!m_criteriaPurchasePersistentHandler) throw Runtime::ArgumentNullException("criteriaPurchasePersistentHandler");
}

Runtime::Task<void> CustomCriteriaInitializer::InitializeAsync() {
    m_criteriaPurchasePersistentHandler->Initialize();
    if (m_customCriteriaServiceAdapter) m_customCriteriaServiceAdapter->Initialize(m_playerController, m_tezraCloud);
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::SeasonPass::Initializers

namespace Brask::Tezra::SeasonPass::Rewards::Initializers {

void SeasonPassRewardsClaimerInitializer::DescribeType(
    Runtime::TypeDescription<SeasonPassRewardsClaimerInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

SeasonPassRewardsClaimerInitializer::SeasonPassRewardsClaimerInitializer(
    std::shared_ptr<SeasonPassRewardsClaimer> claimer,
    std::shared_ptr<::Brask::Tezra::Rewards::IRewardSystem> rewardSystem,
    std::shared_ptr<ConfigurationProvider> configuration)
    : m_claimer(std::move(claimer)),
      m_rewardSystem(std::move(rewardSystem)),
      m_configuration(std::move(configuration)) {}

Runtime::Task<void> SeasonPassRewardsClaimerInitializer::InitializeAsync() {
    // The configuration is read when the unit runs, not when it is built. With the pass disabled,
    // the claimer gets no reward system from here.
    if (m_configuration->GetConfiguration().IsEnabled) m_claimer->Initialize(m_rewardSystem);
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::SeasonPass::Rewards::Initializers
