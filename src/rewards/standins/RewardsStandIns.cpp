/*
 * Registers the services the reward code resolves while their real owners are absent. Blueprint
 * requests are answered from the built-in reward catalogues or with null, rule-breaking bird
 * rewards get a factory that throws when asked to build, and saves are forwarded to the player's
 * own storage. Install wires these together: two objects are made on the spot, while the save
 * adapter and the handout screen provider are left to the container as singletons.
 */
#include "rewards/standins/RewardsStandIns.h"

#include "rewards/blueprints/BuiltInRewardCatalogues.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/ports/events/EventServices.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/deck/RuleBreakingRewardFactories.h"
#include "rewards/ports/events/EventRewardFactories.h"
#include "runtime/Enum.h"
#include "rewards/screens/RewardHandoutScreen.h"
#include "ui/core/IUICore.h"
#include "runtime/Exception.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Rewards::StandIns {

namespace {

namespace Gateway = Online;

// Only RewardRepositories returns an object; the other repository and client getters return null,
// so a caller has to test for null before using a blueprint family.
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
    // Hands out the same repositories on each call. They are created with this object, so they can
    // be used before LoadAllAsync, which finishes at once and loads nothing.
    std::shared_ptr<Gateway::IRewardRepositories> RewardRepositories() override { return m_repositories; }
    // The built-in catalogues have no copies to read or erase.
    Runtime::Task<void> LoadAllAsync() override { return Runtime::CompletedTask(); }
    // Leaves the built-in repositories in place, so they still answer after an erase.
    Runtime::Task<void> EraseAllAsync() override { return Runtime::CompletedTask(); }

private:
    std::shared_ptr<Gateway::IRewardRepositories> m_repositories = Blueprints::MakeBuiltInRewardRepositories();
};

class BlueprintClientProvider final : public Gateway::IApiGatewayClientProvider<Gateway::IBlueprintClients> {
public:
    std::shared_ptr<Gateway::IBlueprintClients> GetClient() override { return m_clients; }

private:
    // Created once with the provider, so every GetClient call shares one client and therefore one
    // set of reward repositories.
    std::shared_ptr<Gateway::IBlueprintClients> m_clients = std::make_shared<BlueprintClients>();
};

// An inner factory whose owner is not built yet: it claims its reward types
// (so the reward factory registers them) and refuses to build.
class UnavailableInnerRewardFactory final : public UI::IInnerRewardFactory {
public:
    // `owner` is kept as a bare pointer and read only when Create throws, so it must outlive the
    // factory; a string literal does.
    UnavailableInnerRewardFactory(RewardModels::RewardType type, const char* owner) : m_type(type), m_owner(owner) {}
    // Claims exactly one type. Create doesn't look at the type it is passed and reports this one.
    std::vector<RewardModels::RewardType> RewardTypes() override { return {m_type}; }
    RewardPtr Create(RewardModels::RewardType, int32_t, const RewardData&, RewardModels::RewardSource,
                     IRewardMultiplierProvider&, IRewardFactory&) override {
        // Ends the request with an exception instead of a null reward, so the caller learns which
        // owner is awaited. With the owner "run deck" the message is the type's name followed by "
        // rewards are not available yet (run deck)".
        throw Runtime::NotSupportedException(Runtime::EnumToString(m_type) + " rewards are not available yet (" +
                                             m_owner + ")");
    }

private:
    RewardModels::RewardType m_type;
    const char* m_owner;
};

std::shared_ptr<UI::IInnerRewardFactory> Unbuilt(RewardModels::RewardType type, const char* owner) {
    return std::make_shared<UnavailableInnerRewardFactory>(type, owner);
}

// The run deck registers its own (this answers until it does).
class UnbuiltRuleBreakingRewardFactories final : public Cards::IRuleBreakingRewardFactories {
public:
    // The storage argument is ignored because the returned factory never builds a reward and so
    // has nothing to save. Each call makes a new factory.
    std::shared_ptr<UI::IInnerRewardFactory> CreateRuleBreakingBirdRewardFactory(
        std::shared_ptr<Commons::Persistence::IPlayerDataStorageController>) override {
        return Unbuilt(RewardModels::RewardType::RuleBreakingBird, "run deck");
    }
};

// The player state's save as the reward model calls it (the player state
// registers it under this interface once it implements it).
class PlayerDocumentSave final : public Commons::Persistence::IPlayerDataStorageController {
public:
    // Shares ownership of the storage, which must not be null: the save call below uses it
    // unchecked.
    explicit PlayerDocumentSave(std::shared_ptr<Player::IPlayerDataStorageController> storage)
        : m_storage(std::move(storage)) {}
    void SaveToLocalStorage() override { m_storage->SaveToLocalStorage(); }

private:
    std::shared_ptr<Player::IPlayerDataStorageController> m_storage;
};

}  // namespace

// The registrations don't depend on each other's order, since nothing is resolved from the
// container here.
void RewardsStandInsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.RegisterInstance(std::make_shared<BlueprintClientProvider>())
        .As<Gateway::IApiGatewayClientProvider<Gateway::IBlueprintClients>>();
    builder.RegisterInstance(std::make_shared<UnbuiltRuleBreakingRewardFactories>())
        .As<Cards::IRuleBreakingRewardFactories>();
    // Two interfaces share the name IPlayerDataStorageController: this registers the
    // Commons::Persistence one and fills it from the Player one. The lambda puts off that lookup
    // until the adapter is created, so the Player interface must be registered by then but not yet
    // when Install runs. As a singleton, one adapter serves every consumer.
    builder
        .Register<Commons::Persistence::IPlayerDataStorageController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<PlayerDocumentSave>(resolver.Resolve<Player::IPlayerDataStorageController>());
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
    // The handout screen comes from the UI core's pool (reward presentation
    // registers its own provider when it is built).
    builder.Register<Screens::UICoreRewardHandoutScreenProvider>(Runtime::DI::Lifetime::Singleton)
        .As<Screens::IRewardHandoutScreenProvider>();
}

}  // namespace Brask::Tezra::Rewards::StandIns
