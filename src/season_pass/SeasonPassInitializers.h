#pragma once
// The start-up units of the season pass, each in its place in the start-up order (its group and the
// units it runs after).

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::Vantor {
class CustomCriteriaServiceAdapter;
class ICustomCriteriaService;
class TEZRACloud;
}  // namespace Brask::Tezra::Commons::Vantor
namespace Brask::Tezra::Player {
class IPlayerController;
}
namespace Brask::Tezra::SeasonPass::PassState {
class ICriteriaPurchasePersistentHandler;
}

namespace Brask::Tezra::SeasonPass::Initializers {

// Initializes the criteria purchase handler, then the custom targeting criteria service (when the
// service is the adapter; another service is left alone); completes at once.
class CustomCriteriaInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies =
        std::tuple<std::shared_ptr<PassState::ICriteriaPurchasePersistentHandler>,
                   std::shared_ptr<Commons::Vantor::ICustomCriteriaService>, std::shared_ptr<Player::IPlayerController>,
                   std::shared_ptr<Commons::Vantor::TEZRACloud>>;

    CustomCriteriaInitializer(std::shared_ptr<PassState::ICriteriaPurchasePersistentHandler> purchaseHandler,
                              std::shared_ptr<Commons::Vantor::ICustomCriteriaService> customCriteriaService,
                              std::shared_ptr<Player::IPlayerController> playerController,
                              std::shared_ptr<Commons::Vantor::TEZRACloud> tezraCloud);

    static void DescribeType(Runtime::TypeDescription<CustomCriteriaInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<PassState::ICriteriaPurchasePersistentHandler> m_criteriaPurchasePersistentHandler;
    std::shared_ptr<Commons::Vantor::CustomCriteriaServiceAdapter> m_customCriteriaServiceAdapter;
    std::shared_ptr<Player::IPlayerController> m_playerController;
    std::shared_ptr<Commons::Vantor::TEZRACloud> m_tezraCloud;
};

}  // namespace Brask::Tezra::SeasonPass::Initializers

namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::SeasonPass::Rewards {
class SeasonPassRewardsClaimer;
}

namespace Brask::Tezra::SeasonPass::Rewards::Initializers {

// Gives the rewards claimer the reward system when the season pass is enabled; completes at once.
class SeasonPassRewardsClaimerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<SeasonPassConfiguration>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies =
        std::tuple<std::shared_ptr<SeasonPassRewardsClaimer>, std::shared_ptr<::Brask::Tezra::Rewards::IRewardSystem>,
                   std::shared_ptr<ConfigurationProvider>>;

    SeasonPassRewardsClaimerInitializer(std::shared_ptr<SeasonPassRewardsClaimer> claimer,
                                        std::shared_ptr<::Brask::Tezra::Rewards::IRewardSystem> rewardSystem,
                                        std::shared_ptr<ConfigurationProvider> configuration);

    static void DescribeType(Runtime::TypeDescription<SeasonPassRewardsClaimerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<SeasonPassRewardsClaimer> m_claimer;
    std::shared_ptr<::Brask::Tezra::Rewards::IRewardSystem> m_rewardSystem;
    std::shared_ptr<ConfigurationProvider> m_configuration;
};

}  // namespace Brask::Tezra::SeasonPass::Rewards::Initializers
