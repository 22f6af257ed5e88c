#include "season_pass/SeasonPassInstallers.h"

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "rewards/resources/commons/repository/IReadOnlyPlayerResourceRepository.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "season_pass/SeasonPassInitializers.h"
#include "season_pass/SeasonPassServices.h"
#include "season_pass/core/SeasonPassInitializer.h"
#include "season_pass/core/SeasonPassInitializerPorts.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/rewards/SeasonPassBlueprintStores.h"
#include "season_pass/rewards/SeasonPassSeasonEndChestRewardCalculator.h"
#include "season_pass/standins/SeasonPassSetUp.h"

namespace Brask::Tezra::SeasonPass::Wirework {

void SeasonPassInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    namespace Init = SeasonPass::Client::Initializers;
    builder.Register<StandInSeasonPassSetUp>(Lifetime::Singleton).AsImplementedInterfaces();
    // One initializer per user: the launch's set-up and the online refresh's check each hold theirs.
    builder.Register<Init::SeasonPassInitializer>(Lifetime::Transient).AsSelf();
    builder.Register<Init::LaunchSeasonPass>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Init::SeasonPassRefreshConfiguration>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Init::SeasonPassRefreshCheck>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<SeasonPass::Configuration::SeasonPassProductIdProvider>(Lifetime::Singleton).AsSelf();
    CustomCriteriaInstaller().Install(builder);
    SeasonPass::Rewards::Wirework::SeasonPassRewardsInstaller().Install(builder);
}

void CustomCriteriaInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<SeasonPass::Initializers::CustomCriteriaInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::SeasonPass::Wirework

namespace Brask::Tezra::SeasonPass::Rewards::Wirework {

namespace {

// The season blueprints the gateway's current blueprint client caches, asked for at every read;
// none while that client has no season family.
class CachedSeasonBlueprints final : public SeasonPass::Blueprints::SeasonPassBlueprintStores::ReadAll,
                                     public SeasonPass::Blueprints::SeasonPassBlueprintStores::ReadAllAsync {
public:
    using Provider = Online::IApiGatewayClientProvider<Online::IBlueprintClients>;

    explicit CachedSeasonBlueprints(std::shared_ptr<Provider> provider) : m_provider(std::move(provider)) {}

    SeasonPass::Blueprints::SeasonPassBlueprintList GetAll() override {
        auto seasons = Seasons();
        return seasons ? seasons->GetAll() : SeasonPass::Blueprints::SeasonPassBlueprintList{};
    }
    Runtime::Task<SeasonPass::Blueprints::SeasonPassBlueprintList> GetAllAsync(
        Runtime::CancellationToken cancellationToken) override {
        auto seasons = Seasons();
        if (!seasons) return Runtime::FromResult(SeasonPass::Blueprints::SeasonPassBlueprintList{});
        return seasons->GetAllAsync(cancellationToken);
    }

private:
    std::shared_ptr<Online::SeasonPassBlueprintClient> Seasons() {
        auto clients = m_provider->GetClient();
        return clients ? clients->SeasonPass() : nullptr;
    }

    std::shared_ptr<Provider> m_provider;
};

}  // namespace

void SeasonPassRewardsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The end-chest stores read the season blueprints the gateway's blueprint client caches.
    builder
        .Register<SeasonPass::Blueprints::SeasonPassBlueprintStores>(
            [](Runtime::DI::IObjectResolver& resolver) {
                auto seasons = std::make_shared<CachedSeasonBlueprints>(
                    resolver.Resolve<Online::IApiGatewayClientProvider<Online::IBlueprintClients>>());
                return std::make_shared<SeasonPass::Blueprints::SeasonPassBlueprintStores>(
                    seasons, seasons, resolver.Resolve<Commons::ServerTime::IServerTime>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder
        .Register<SeasonPass::SeasonEndChests::SeasonPassSeasonEndChestRewardCalculator>(
            Runtime::DI::Lifetime::Transient)
        .AsSelf();
    builder
        .Register<SeasonPass::Rewards::Initializers::SeasonPassRewardsClaimerInitializer>(
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::SeasonPass::Rewards::Wirework
