#pragma once
// Turns a reference to a reward definition (a RewardId and a quantity) into a
// reward. One handler per definition kind loads every definition of its kind
// once (InitializeAsync, at start-up) and builds the reward data; the first
// handler that knows an id wins. A handler whose table did not load logs it,
// knows no id and lets start-up go on. Replacers, asked in ascending
// priority (those without one first, ties in registration order), may swap
// the mapped reward for another one.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "player/controller/PlayerBirdQueries.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/saga/FeatureGates.h"
#include "runtime/Event.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/BlueprintRewards.h"
#include "server/model/rewards/Reward.h"
#include "server/model/rewards/RewardBase.h"
#include "server/model/rewards/RewardRepositoryContracts.h"

namespace Brask::Tezra::Rewards::Mapping {

using RewardModels::RewardQuantity;

// The program asked for something it cannot have been given.
TEZRA_RUNTIME_EXCEPTION(InvalidProgramException, Runtime::SystemException,
                        "Common Language Runtime detected an invalid program.");

class IRewardHandler {
public:
    virtual ~IRewardHandler() = default;
    virtual bool CanHandle(RewardModels::RewardId rewardId) = 0;
    virtual RewardPtr CreateReward(RewardModels::RewardId rewardId, RewardModels::RewardSource source,
                                   int32_t amount) = 0;
    virtual Runtime::Task<void> InitializeAsync() = 0;
};

template <class T>
class RewardHandlerBase : public IRewardHandler {
public:
    using Interfaces = std::tuple<IRewardHandler>;
    using Dependencies = std::tuple<std::shared_ptr<IRewardFactoryProvider>,
                                    std::shared_ptr<RewardModels::IReadOnlyRewardRepositoryAsync<T>>>;

    RewardHandlerBase(std::shared_ptr<IRewardFactoryProvider> rewardFactoryProvider,
                      std::shared_ptr<RewardModels::IReadOnlyRewardRepositoryAsync<T>> blueprintRepository)
        : m_rewardFactoryProvider(std::move(rewardFactoryProvider)),
          m_blueprintRepository(std::move(blueprintRepository)) {}

    // False while the table is not loaded.
    bool CanHandle(RewardModels::RewardId rewardId) override { return m_rewards && m_rewards->contains(rewardId); }

    RewardPtr CreateReward(RewardModels::RewardId rewardId, RewardModels::RewardSource source,
                           int32_t amount) override {
        return CreateReward(*GetReward(rewardId), source, amount);
    }

    Runtime::Task<void> InitializeAsync() override;

protected:
    virtual bool ValidateReward(const T& reward) = 0;
    virtual RewardPtr CreateReward(const T& reward, RewardModels::RewardSource source, int32_t amount) = 0;

    // ArgumentException "Invalid reward id" for an unknown id, "Got invalid
    // reward {id} {type}" for a record that fails validation.
    std::shared_ptr<T> GetReward(RewardModels::RewardId rewardId);
    void ValidateRewardId(RewardModels::RewardId rewardId) {
        if (!CanHandle(rewardId)) throw Runtime::ArgumentException("Invalid reward id", rewardId.ToString());
    }
    // Straight to the inner factory, marked to ignore replacements.
    RewardPtr CreateReward(RewardModels::RewardType type, RewardModels::RewardSource source, int32_t amount,
                           std::optional<RewardData> data = std::nullopt);

private:
    std::shared_ptr<IRewardFactoryProvider> m_rewardFactoryProvider;
    std::shared_ptr<RewardModels::IReadOnlyRewardRepositoryAsync<T>> m_blueprintRepository;
    std::optional<std::unordered_map<RewardModels::RewardId, std::shared_ptr<T>>> m_rewards;
};

#define TEZRA_REWARD_HANDLER(Name, Record)                                                                        \
    class Name final : public RewardHandlerBase<Record> {                                                         \
    public:                                                                                                       \
        using RewardHandlerBase::RewardHandlerBase;                                                               \
                                                                                                                  \
    protected:                                                                                                    \
        bool ValidateReward(const Record& reward) override;                                                       \
        RewardPtr CreateReward(const Record& reward, RewardModels::RewardSource source, int32_t amount) override; \
        using RewardHandlerBase::CreateReward;                                                                    \
    };

TEZRA_REWARD_HANDLER(ArenaCoinBoostRewardHandler, RewardModels::ArenaCoinBoostReward)
TEZRA_REWARD_HANDLER(CostumeRewardHandler, RewardModels::CostumeReward)
TEZRA_REWARD_HANDLER(CostumeEvolutionRewardHandler, RewardModels::CostumeEvolutionReward)
TEZRA_REWARD_HANDLER(SpellRewardHandler, RewardModels::SpellReward)
TEZRA_REWARD_HANDLER(RainbowFeatherRewardHandler, RewardModels::RainbowFeatherReward)
TEZRA_REWARD_HANDLER(FeatherRewardHandler, RewardModels::FeatherReward)
TEZRA_REWARD_HANDLER(WalletRewardHandler, RewardModels::WalletReward)
TEZRA_REWARD_HANDLER(GachaRewardHandler, RewardModels::GachaReward)
TEZRA_REWARD_HANDLER(AvatarRewardHandler, RewardModels::AvatarReward)
TEZRA_REWARD_HANDLER(SparklesRewardHandler, Sparkles::Rewards::SparkleReward)
TEZRA_REWARD_HANDLER(SagaEnergyRewardHandler, RewardModels::SagaEnergyReward)
TEZRA_REWARD_HANDLER(SeasonPointsRewardHandler, RewardModels::SeasonPassPointsReward)
TEZRA_REWARD_HANDLER(RandomFeatherRewardHandler, RewardModels::RandomFeatherReward)

#undef TEZRA_REWARD_HANDLER

class IRewardReplacer {
public:
    virtual ~IRewardReplacer() = default;
    // `replacement` holds the caller's explicit replacement (or null); the
    // replacer may set it. True when the replacer applies.
    virtual bool TryGetReplacement(const RewardPtr& primary, RewardModels::RewardSource source,
                                   RewardPtr& replacement) = 0;
};

class IReplacementPriority {
public:
    virtual ~IReplacementPriority() = default;
    virtual int32_t Priority() const = 0;
};

// Never applies: its ownership test answers "not owned" for every part.
class OwnedCostumeReplacer final : public IRewardReplacer {
public:
    using Interfaces = std::tuple<IRewardReplacer>;
    bool TryGetReplacement(const RewardPtr& primary, RewardModels::RewardSource source,
                           RewardPtr& replacement) override;
    bool IsPartOwned(const Brask::Tezra::Costumes::CostumePartId&) const { return false; }
};

class OwnedCostumeEvolutionReplacer final : public IRewardReplacer {
public:
    using Interfaces = std::tuple<IRewardReplacer>;
    bool TryGetReplacement(const RewardPtr& primary, RewardModels::RewardSource source,
                           RewardPtr& replacement) override;
    bool IsEvolutionOwned(const Brask::Tezra::Costumes::CostumePartId&) const { return false; }
};

// Feathers for a bird the player has not unlocked: the explicit replacement,
// else one black pearl (logged as an error).
class LockedBirdReplacer final : public IRewardReplacer, public IReplacementPriority {
public:
    using Interfaces = std::tuple<IRewardReplacer, IReplacementPriority>;
    using Dependencies =
        std::tuple<std::shared_ptr<Player::IPlayerUnlockedBirds>, std::shared_ptr<IRewardFactoryProvider>>;

    LockedBirdReplacer(std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
                       std::shared_ptr<IRewardFactoryProvider> rewardFactoryProvider)
        : m_unlockedBirds(std::move(unlockedBirds)), m_rewardFactoryProvider(std::move(rewardFactoryProvider)) {}

    int32_t Priority() const override { return 0; }
    bool TryGetReplacement(const RewardPtr& primary, RewardModels::RewardSource source,
                           RewardPtr& replacement) override;

private:
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_unlockedBirds;
    std::shared_ptr<IRewardFactoryProvider> m_rewardFactoryProvider;
};

// Feathers while the first running feather-swap event gives rainbow
// feathers: rainbow feathers of the same amount, whatever was given.
class RainbowRaveReplacer final : public IRewardReplacer, public IReplacementPriority {
public:
    using Interfaces = std::tuple<IRewardReplacer, IReplacementPriority>;
    using Dependencies = std::tuple<std::shared_ptr<Events::IEventController>, std::shared_ptr<IRewardFactoryProvider>>;

    RainbowRaveReplacer(std::shared_ptr<Events::IEventController> eventController,
                        std::shared_ptr<IRewardFactoryProvider> rewardFactoryProvider)
        : m_eventController(std::move(eventController)), m_rewardFactoryProvider(std::move(rewardFactoryProvider)) {}

    int32_t Priority() const override { return 1; }
    bool TryGetReplacement(const RewardPtr& primary, RewardModels::RewardSource source,
                           RewardPtr& replacement) override;

private:
    std::shared_ptr<Events::IEventController> m_eventController;
    std::shared_ptr<IRewardFactoryProvider> m_rewardFactoryProvider;
};

// An arena coin boost while the arena is locked: the explicit replacement.
class ArenaCoinBoostReplacer final : public IRewardReplacer {
public:
    using Interfaces = std::tuple<IRewardReplacer>;
    using Dependencies = std::tuple<std::shared_ptr<Saga::IFeatureGateLocator>>;

    explicit ArenaCoinBoostReplacer(std::shared_ptr<Saga::IFeatureGateLocator> featureGates)
        : m_featureGates(std::move(featureGates)) {}

    bool TryGetReplacement(const RewardPtr& primary, RewardModels::RewardSource source,
                           RewardPtr& replacement) override;

private:
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGates;
};

// A costume that was replaced and what replaced it. Its reward readings are
// those of `To`, except the type (Undefined).
class CostumeReplacementContext final : public IReward, public IRewardConsumableBySystem {
public:
    CostumeReplacementContext(RewardPtr from, RewardPtr to) : m_from(std::move(from)), m_to(std::move(to)) {}

    const RewardPtr& From() const { return m_from; }
    const RewardPtr& To() const { return m_to; }

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::Undefined; }
    int32_t Amount() const override { return m_to->Amount(); }
    std::string RewardName() const override { return m_to->RewardName(); }
    std::string RewardDescription() const override { return m_to->RewardDescription(); }
    std::string RewardArtId() const override { return m_to->RewardArtId(); }
    RewardData ToDictionary() const override { return m_to->ToDictionary(); }
    void Consume(RewardSourceInfoPtr info, std::function<void(RewardPtr, bool)> onConsume) override;

    // Forwarded to `To` when it is consumed by user action.
    Runtime::Task<void> PreVisualizeAsync(RewardSourceInfoPtr info, Runtime::CancellationToken token);
    Runtime::EventSource<>& OnUserConsumeReward();

private:
    RewardPtr m_from;
    RewardPtr m_to;
    Runtime::Event<> m_noUserConsume;
};

class RewardMapper final {
public:
    using Dependencies =
        std::tuple<std::vector<std::shared_ptr<IRewardHandler>>, std::vector<std::shared_ptr<IRewardReplacer>>>;

    RewardMapper(std::vector<std::shared_ptr<IRewardHandler>> rewardHandlers,
                 std::vector<std::shared_ptr<IRewardReplacer>> rewardReplacers);

    // Every handler, one after another.
    Runtime::Task<void> InitializeAsync();

    RewardPtr Map(const RewardQuantity& reward, RewardModels::RewardSource source) {
        return Map(reward.Id, source, reward.Quantity);
    }
    // ArgumentException for an amount below 1; InvalidProgramException when
    // no handler knows the id.
    RewardPtr Map(RewardModels::RewardId rewardId, RewardModels::RewardSource source, int32_t amount);
    // An explicit replacement with the empty id counts as absent.
    RewardPtr MapWithReplacement(const RewardQuantity& primary, RewardModels::RewardSource source,
                                 const std::optional<RewardQuantity>& explicitReplacement = std::nullopt);

private:
    std::vector<std::shared_ptr<IRewardHandler>> m_rewardHandlers;
    std::vector<std::shared_ptr<IRewardReplacer>> m_rewardReplacers;
};

}  // namespace Brask::Tezra::Rewards::Mapping
