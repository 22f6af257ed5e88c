#pragma once
// Bringing the online state up to date when the player returns to the start screen or taps a
// server feature while the game runs offline: the recovery logs in again through the start-up
// login step and then initialises what start-up would have initialised online; the refresher
// updates the season pass, sends quest progress made offline and claims the jetpack-run food.
// An error in a step ends the operation with that error; later steps do not run. Nothing here
// runs on a timer.
//
// Main thread.

#include <memory>
#include <tuple>

#include "runtime/tasks/Fwd.h"

namespace Runtime {
class CancellationTokenSource;
}
namespace Brask::Tezra::Rewards {
class IRewardMapperInitialization;
}
namespace Brask::Tezra::Store {
class IPaymentControllerInitialization;
}
namespace Brask::Tezra::SeasonPass {
class IOfflineQuestSender;
class ISeasonPassRefreshConfiguration;
class ISeasonPassInitializer;
class ISeasonalBlueprintProvider;
}  // namespace Brask::Tezra::SeasonPass
namespace Brask::Tezra::Events {
class IJetpackRunFoodClaim;
}
namespace Brask::Tezra::Backend::Initializers {
class VantorLoginInitializer;
}

namespace Brask::Tezra::Backend::Vantor {

class ISessionManager;

// The online part of start-up: the reward mapper and the payment controller, started together.
class OnlineStateInitializer {
public:
    using Dependencies = std::tuple<std::shared_ptr<Rewards::IRewardMapperInitialization>,
                                    std::shared_ptr<Store::IPaymentControllerInitialization>>;

    OnlineStateInitializer(std::shared_ptr<Rewards::IRewardMapperInitialization> rewardMapper,
                           std::shared_ptr<Store::IPaymentControllerInitialization> paymentController);

    Runtime::Task<void> InitializeAsync();

private:
    std::shared_ptr<Rewards::IRewardMapperInitialization> m_rewardMapper;
    std::shared_ptr<Store::IPaymentControllerInitialization> m_paymentController;
};

class IVantorConnectionRecovery {
public:
    virtual ~IVantorConnectionRecovery() = default;
    virtual bool IsLoggedInToVantor() = 0;
    // Logged in afterwards.
    virtual Runtime::Task<bool> TryRecover() = 0;
};

class VantorConnectionRecovery final : public IVantorConnectionRecovery {
public:
    using Interfaces = std::tuple<IVantorConnectionRecovery>;
    using Dependencies =
        std::tuple<std::shared_ptr<ISessionManager>, std::shared_ptr<Initializers::VantorLoginInitializer>,
                   std::shared_ptr<OnlineStateInitializer>>;

    VantorConnectionRecovery(std::shared_ptr<ISessionManager> sessionManager,
                             std::shared_ptr<Initializers::VantorLoginInitializer> loginInitializer,
                             std::shared_ptr<OnlineStateInitializer> onlineStateInitializer);

    bool IsLoggedInToVantor() override;
    Runtime::Task<bool> TryRecover() override;

private:
    std::shared_ptr<ISessionManager> m_sessionManager;
    std::shared_ptr<Initializers::VantorLoginInitializer> m_loginInitializer;
    std::shared_ptr<OnlineStateInitializer> m_onlineStateInitializer;
};

class IOnlineStateRefresher {
public:
    virtual ~IOnlineStateRefresher() = default;
    // `cancellation` may be null.
    virtual Runtime::Task<void> RefreshAsync(Runtime::CancellationTokenSource* cancellation) = 0;
};

class OnlineStateRefresher final : public IOnlineStateRefresher {
public:
    using Interfaces = std::tuple<IOnlineStateRefresher>;
    using Dependencies = std::tuple<
        std::shared_ptr<SeasonPass::IOfflineQuestSender>, std::shared_ptr<SeasonPass::ISeasonPassRefreshConfiguration>,
        std::shared_ptr<SeasonPass::ISeasonPassInitializer>, std::shared_ptr<SeasonPass::ISeasonalBlueprintProvider>,
        std::shared_ptr<Events::IJetpackRunFoodClaim>>;

    OnlineStateRefresher(std::shared_ptr<SeasonPass::IOfflineQuestSender> offlineQuestSender,
                         std::shared_ptr<SeasonPass::ISeasonPassRefreshConfiguration> seasonPassConfiguration,
                         std::shared_ptr<SeasonPass::ISeasonPassInitializer> seasonPassInitializer,
                         std::shared_ptr<SeasonPass::ISeasonalBlueprintProvider> seasonalBlueprintProvider,
                         std::shared_ptr<Events::IJetpackRunFoodClaim> jetpackRunFood);

    Runtime::Task<void> RefreshAsync(Runtime::CancellationTokenSource* cancellation) override;

private:
    std::shared_ptr<SeasonPass::IOfflineQuestSender> m_offlineQuestSender;
    std::shared_ptr<SeasonPass::ISeasonPassRefreshConfiguration> m_seasonPassConfiguration;
    std::shared_ptr<SeasonPass::ISeasonPassInitializer> m_seasonPassInitializer;
    std::shared_ptr<SeasonPass::ISeasonalBlueprintProvider> m_seasonalBlueprintProvider;
    std::shared_ptr<Events::IJetpackRunFoodClaim> m_jetpackRunFood;
};

}  // namespace Brask::Tezra::Backend::Vantor
