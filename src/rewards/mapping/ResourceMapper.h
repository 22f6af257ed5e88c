#pragma once
// Turns a ResourceSpec, a reward source and an amount into a reward through
// the resource handlers, the first that accepts the ResourceSpec winning (in
// registration order). Every failure of MapAsync is reported through its
// task. The random costume handler draws a costume of the named tier for one
// of the player's unlocked birds, trying each bird at most once.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/system/IRandom.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/mapping/ResourceSpec.h"
#include "rewards/ports/cards/PlayerCardRepository.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/costumes/Costume.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IReadOnlyCostumeRepository;
}

namespace Brask::Tezra::Rewards::Mapping {

class IResourceHandler {
public:
    virtual ~IResourceHandler() = default;
    virtual bool CanHandle(const ResourceSpec& resourceSpec) = 0;
    virtual Runtime::Task<RewardPtr> CreateRewardAsync(ResourceSpec resourceSpec, RewardModels::RewardSource source,
                                                       int32_t amount) = 0;
};

// The costume sets one bird can wear, with their tiers.
class IBirdCostumeProvider {
public:
    virtual ~IBirdCostumeProvider() = default;
    virtual Runtime::Task<std::vector<std::shared_ptr<GameServer::Common::Models::Costumes::Costume>>> GetAsync(
        std::string birdId) = 0;
};

// The costumes of the costume repository whose bird line-up holds the bird.
class BirdCostumeProvider final : public IBirdCostumeProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<GameServer::Common::Models::Costumes::IReadOnlyCostumeRepository>>;
    using Interfaces = std::tuple<IBirdCostumeProvider>;

    explicit BirdCostumeProvider(
        std::shared_ptr<GameServer::Common::Models::Costumes::IReadOnlyCostumeRepository> costumes)
        : m_costumes(std::move(costumes)) {}

    Runtime::Task<std::vector<std::shared_ptr<GameServer::Common::Models::Costumes::Costume>>> GetAsync(
        std::string birdId) override;

private:
    std::shared_ptr<GameServer::Common::Models::Costumes::IReadOnlyCostumeRepository> m_costumes;
};

class ResourceHandlerBase : public IResourceHandler {
public:
    using Interfaces = std::tuple<IResourceHandler>;

    // Not random, and the base resource equals the handler's ignoring case.
    bool CanHandle(const ResourceSpec& resourceSpec) override;
    // Checks the ResourceSpec ("Invalid resource spec") and the amount ("Amount must
    // be positive"), then builds the reward; failures fault the task.
    Runtime::Task<RewardPtr> CreateRewardAsync(ResourceSpec resourceSpec, RewardModels::RewardSource source,
                                               int32_t amount) override;

protected:
    enum class Creation { Full, IgnoringEventCurrencyReplacements };

    ResourceHandlerBase(std::string baseResource, std::shared_ptr<IRewardFactoryProvider> rewardFactoryProvider,
                        RewardModels::RewardType rewardType,
                        Creation creation = Creation::IgnoringEventCurrencyReplacements)
        : m_baseResource(std::move(baseResource)),
          m_rewardFactoryProvider(std::move(rewardFactoryProvider)),
          m_rewardType(rewardType),
          m_creation(creation) {}

    // The reward data of the ResourceSpec (none by default).
    virtual std::optional<RewardData> CreateData(const ResourceSpec&) { return std::nullopt; }
    void Check(const ResourceSpec& resourceSpec, int32_t amount);
    RewardPtr Create(RewardModels::RewardSource source, int32_t amount, const std::optional<RewardData>& data,
                     Creation creation);
    std::shared_ptr<IRewardFactory> RewardFactory();
    bool BaseResourceMatches(const ResourceSpec& resourceSpec) const;

    std::string m_baseResource;
    std::shared_ptr<IRewardFactoryProvider> m_rewardFactoryProvider;
    RewardModels::RewardType m_rewardType;
    Creation m_creation;
};

#define TEZRA_RESOURCE_HANDLER(Name, Base, Type, How)                                                          \
    class Name final : public ResourceHandlerBase {                                                            \
    public:                                                                                                    \
        using Dependencies = std::tuple<std::shared_ptr<IRewardFactoryProvider>>;                              \
        explicit Name(std::shared_ptr<IRewardFactoryProvider> provider)                                        \
            : ResourceHandlerBase(Base, std::move(provider), RewardModels::RewardType::Type, Creation::How) {} \
    };

TEZRA_RESOURCE_HANDLER(ArenaTicketResourceHandler, "ArenaTicket", ArenaTicket, IgnoringEventCurrencyReplacements)
TEZRA_RESOURCE_HANDLER(BlackPearlsResourceHandler, "BlackPearl", BlackPearl, IgnoringEventCurrencyReplacements)
TEZRA_RESOURCE_HANDLER(FreeBirdsTokenResourceHandler, "FreeBirdToken", FreeBirdToken, IgnoringEventCurrencyReplacements)
TEZRA_RESOURCE_HANDLER(FreeGachaResourceHandler, "FreeGacha", FreeGacha, IgnoringEventCurrencyReplacements)
TEZRA_RESOURCE_HANDLER(HardCurrencyResourceHandler, "HardCurrency", HardCurrency, IgnoringEventCurrencyReplacements)
TEZRA_RESOURCE_HANDLER(LegendaryGachaResourceHandler, "LegendaryGacha", LegendaryGacha,
                       IgnoringEventCurrencyReplacements)
TEZRA_RESOURCE_HANDLER(PremiumGachaResourceHandler, "PremiumGacha", PremiumGacha, IgnoringEventCurrencyReplacements)
TEZRA_RESOURCE_HANDLER(RainbowFeathersResourceHandler, "RainbowFeathers", RainbowFeathers,
                       IgnoringEventCurrencyReplacements)
TEZRA_RESOURCE_HANDLER(TofEntryTicketResourceHandler, "TOFEntryTicket", TOFEntryTicket,
                       IgnoringEventCurrencyReplacements)
TEZRA_RESOURCE_HANDLER(TofExpressTicketResourceHandler, "TOFExpressTicket", TOFExpressTicket,
                       IgnoringEventCurrencyReplacements)
TEZRA_RESOURCE_HANDLER(JackpotEggResourceHandler, "JackpotEgg", Jackpot, IgnoringEventCurrencyReplacements)
TEZRA_RESOURCE_HANDLER(EventCurrencyResourceHandler, "EventCurrency", EventCurrency, IgnoringEventCurrencyReplacements)
TEZRA_RESOURCE_HANDLER(JackpotEggShardsResourceHandler, "JackpotEggShards", JackpotEggShards, Full)

#undef TEZRA_RESOURCE_HANDLER

// "Identifier" = the ResourceSpec's second part.
class AvatarResourceHandler final : public ResourceHandlerBase {
public:
    using Dependencies = std::tuple<std::shared_ptr<IRewardFactoryProvider>>;
    explicit AvatarResourceHandler(std::shared_ptr<IRewardFactoryProvider> provider)
        : ResourceHandlerBase("Avatar", std::move(provider), RewardModels::RewardType::Avatar, Creation::Full) {}

protected:
    std::optional<RewardData> CreateData(const ResourceSpec& resourceSpec) override;
};

class SpellResourceHandler final : public ResourceHandlerBase {
public:
    using Dependencies = std::tuple<std::shared_ptr<IRewardFactoryProvider>>;
    explicit SpellResourceHandler(std::shared_ptr<IRewardFactoryProvider> provider)
        : ResourceHandlerBase("Spell", std::move(provider), RewardModels::RewardType::Spell, Creation::Full) {}

protected:
    std::optional<RewardData> CreateData(const ResourceSpec& resourceSpec) override;
};

// "Identifier" = the bird the ResourceSpec names.
class FeathersResourceHandler final : public ResourceHandlerBase {
public:
    using Dependencies = std::tuple<std::shared_ptr<IRewardFactoryProvider>>;
    explicit FeathersResourceHandler(std::shared_ptr<IRewardFactoryProvider> provider)
        : ResourceHandlerBase("Feathers", std::move(provider), RewardModels::RewardType::Feathers, Creation::Full) {}

protected:
    std::optional<RewardData> CreateData(const ResourceSpec& resourceSpec) override;
};

// "CostumePartId" = the set and bird the ResourceSpec names.
class CostumeResourceHandler final : public ResourceHandlerBase {
public:
    using Dependencies = std::tuple<std::shared_ptr<IRewardFactoryProvider>>;
    explicit CostumeResourceHandler(std::shared_ptr<IRewardFactoryProvider> provider)
        : ResourceHandlerBase("costume", std::move(provider), RewardModels::RewardType::Costume, Creation::Full) {}

protected:
    std::optional<RewardData> CreateData(const ResourceSpec& resourceSpec) override;
};

// Random specs "costume-random-<tier>" only. Tries the unlocked birds (core
// then guest cards) in a random order, each once; the first with costumes of
// the tier gives one of them at random. No such bird (or no bird at all)
// faults with InvalidOperationException; a spec without a tier faults with
// ArgumentException "Resource spec does not contain costume tier".
class RandomCostumeResourceHandler final : public ResourceHandlerBase {
public:
    static constexpr const char* BASE_RESOURCE_ID = "costume";

    using Dependencies =
        std::tuple<std::shared_ptr<IRewardFactoryProvider>, std::shared_ptr<IBirdCostumeProvider>,
                   std::shared_ptr<Cards::IPlayerCardRepository>, std::shared_ptr<Commons::System::IRandom>>;

    RandomCostumeResourceHandler(std::shared_ptr<IRewardFactoryProvider> provider,
                                 std::shared_ptr<IBirdCostumeProvider> birdCostumeProvider,
                                 std::shared_ptr<Cards::IPlayerCardRepository> playerCardRepository,
                                 std::shared_ptr<Commons::System::IRandom> random)
        : ResourceHandlerBase(BASE_RESOURCE_ID, std::move(provider), RewardModels::RewardType::Costume),
          m_birdCostumeProvider(std::move(birdCostumeProvider)),
          m_playerCardRepository(std::move(playerCardRepository)),
          m_random(std::move(random)) {}

    bool CanHandle(const ResourceSpec& resourceSpec) override;
    Runtime::Task<RewardPtr> CreateRewardAsync(ResourceSpec resourceSpec, RewardModels::RewardSource source,
                                               int32_t amount) override;

private:
    std::shared_ptr<IBirdCostumeProvider> m_birdCostumeProvider;
    std::shared_ptr<Cards::IPlayerCardRepository> m_playerCardRepository;
    std::shared_ptr<Commons::System::IRandom> m_random;
};

class ResourceMapper final {
public:
    using Dependencies = std::tuple<std::vector<std::shared_ptr<IResourceHandler>>>;

    explicit ResourceMapper(std::vector<std::shared_ptr<IResourceHandler>> resourceHandlers)
        : m_resourceHandlers(std::move(resourceHandlers)) {}

    // ArgumentException for an amount below 1 or an empty spec;
    // InvalidOperationException "No resource handler found for resource " +
    // spec when no handler accepts it. All through the task.
    Runtime::Task<RewardPtr> MapAsync(std::string resourceSpec, RewardModels::RewardSource source, int32_t amount);

private:
    std::vector<std::shared_ptr<IResourceHandler>> m_resourceHandlers;
};

}  // namespace Brask::Tezra::Rewards::Mapping
