/*
 * Serves the gateway's blueprint clients from memory: one provider hands out one clients object,
 * which has reward repositories and answers null for the other families. The chain is built from
 * the outside in by field initializers, so creating the provider also creates the clients object
 * and its catalogues. Loading and erasing return finished tasks, so waiting on them costs nothing.
 */
#include "rewards/blueprints/BuiltInBlueprintClients.h"

#include "rewards/blueprints/BuiltInRewardCatalogues.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/client/gateway/RewardRepositories.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Rewards::Blueprints {

namespace {

namespace Gateway = Online;

// A caller that asks for a family other than the rewards gets a null pointer and has to test it
// before use.
class BlueprintClients final : public Gateway::IBlueprintClients {
public:
    // No blueprint family is downloaded here.
    std::shared_ptr<Gateway::ClanBattleEventBlueprintClientRepository> ClanBattleEvents() override { return nullptr; }
    std::shared_ptr<Gateway::ClanRankLevelBlueprintClientRepository> ClanRankLevels() override { return nullptr; }
    std::shared_ptr<Gateway::EventBlueprintClientRepository> Events() override { return nullptr; }
    std::shared_ptr<Gateway::PlayerActivityBlueprintClientRepository> PlayerActivities() override { return nullptr; }
    std::shared_ptr<Gateway::RegionBlueprintClientRepository> Regions() override { return nullptr; }
    std::shared_ptr<Gateway::ScoreTournamentBlueprintClientRepository> ScoreTournamentConfigs() override {
        return nullptr;
    }
    std::shared_ptr<Gateway::CostumeBlueprintClientRepository> Costumes() override { return nullptr; }
    std::shared_ptr<Gateway::SeasonPassBlueprintClient> SeasonPass() override { return nullptr; }
    std::shared_ptr<Gateway::SparklesBlueprintClient> Sparkles() override { return nullptr; }
    std::shared_ptr<Gateway::ClanLeagueBlueprintRepository> ClanLeagues() override { return nullptr; }
    std::shared_ptr<Gateway::CompositeClanLeagueBattleBlueprintRepository> ClanLeagueBattles() override {
        return nullptr;
    }
    std::shared_ptr<Gateway::EncryptedRezidEdUrereruBlueprintRepository> EncryptedRezidEdUrereru() override {
        return nullptr;
    }
    std::shared_ptr<Gateway::IRewardRepositories> RewardRepositories() override { return m_repositories; }
    // The built-in catalogues have no copies to read or erase.
    Runtime::Task<void> LoadAllAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> EraseAllAsync() override { return Runtime::CompletedTask(); }

private:
    // Filled when the object is constructed, so the repositories are there even if LoadAllAsync is
    // never called.
    std::shared_ptr<Gateway::IRewardRepositories> m_repositories = Blueprints::MakeBuiltInRewardRepositories();
};

class BuiltInBlueprintClientProvider final : public Gateway::IApiGatewayClientProvider<Gateway::IBlueprintClients> {
public:
    // The same clients object comes back each time, so its users share one set of reward
    // repositories.
    std::shared_ptr<Gateway::IBlueprintClients> GetClient() override { return m_clients; }

private:
    std::shared_ptr<Gateway::IBlueprintClients> m_clients = std::make_shared<BlueprintClients>();
};

}  // namespace

void BuiltInBlueprintsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // An instance is registered and not a recipe, so the catalogues are already built while the
    // installer runs, before anything is resolved.
    builder.RegisterInstance(std::make_shared<BuiltInBlueprintClientProvider>())
        .As<Gateway::IApiGatewayClientProvider<Gateway::IBlueprintClients>>();
}

}  // namespace Brask::Tezra::Rewards::Blueprints
