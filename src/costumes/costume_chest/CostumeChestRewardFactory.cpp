/*
 * Turns chest roll results into rewards: a costume, a costume evolution, or hat coins for a
 * duplicate. The list form of Create passes the whole batch along with each result, because
 * IsDuplicate looks at what the player owns and then at the batch. Ownership is read but not
 * changed here, so rewards should be created before the rolled parts are granted; otherwise a new
 * part would already look owned.
 */
#include "costumes/costume_chest/CostumeChestRewardFactory.h"

#include "rewards/core/IRewardFactory.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::CostumeChest {

namespace {

using CostumeChestRewardFactoryTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using CostumeChestRewardFactoryType = Rewards::RewardModels::RewardType;
using CostumeChestRewardFactorySource = Rewards::RewardModels::RewardSource;

template <class T>
std::shared_ptr<T> CostumeChestRewardFactoryRequired(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

// Leaves out the evolution tier: ownership is asked by set and bird, and the tiers are compared
// separately.
Costumes::CostumePartId CostumeChestRewardFactoryPart(const Gateway::Clients::CostumeChestEventRollResult& result) {
    return Costumes::CostumePartId(result.CostumeId.SetId, result.CostumeId.BirdId);
}

}  // namespace

RewardFactory::RewardFactory(std::shared_ptr<Costumes::IEvolutionController> evolutionController,
                             std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumeController,
                             std::shared_ptr<Rewards::IRewardFactory> rewardFactory)
    : m_evolutionController(CostumeChestRewardFactoryRequired(std::move(evolutionController), "evolutionController")),
      m_costumeController(CostumeChestRewardFactoryRequired(std::move(costumeController), "costumeController")),
      m_rewardFactory(CostumeChestRewardFactoryRequired(std::move(rewardFactory), "rewardFactory")) {}

// Gives one reward per result, in the same order. An exception from one result ends the whole call
// without a list.
Rewards::RewardList RewardFactory::Create(const CostumeChestRolls& results) {
    Rewards::RewardList rewards;
    rewards.reserve(results.size());
    for (const Gateway::Clients::CostumeChestEventRollResult& result : results)
        rewards.push_back(Create(result, results));
    return rewards;
}

bool RewardFactory::IsDuplicate(const Gateway::Clients::CostumeChestEventRollResult& result,
                                const CostumeChestRolls& results) {
    const Costumes::CostumePartId part = CostumeChestRewardFactoryPart(result);
    const CostumeChestRewardFactoryTier rolled = result.CostumeId.EvolutionTierId;
    // Owning the part is not enough, since a higher tier is still new. With Upgraded owned, a
    // rolled Basic or Upgraded is a duplicate, while a rolled Final goes on to the checks below.
    // This relies on the enum values rising with the tier.
    if (m_costumeController->IsPartOwned(part)) {
        CostumeChestRewardFactoryTier owned = CostumeChestRewardFactoryTier::Basic;
        // An owned part without a recorded evolution counts as Basic, whatever the failed call
        // left in the variable.
        if (!m_evolutionController->TryGetOwnedEvolution(part, owned)) owned = CostumeChestRewardFactoryTier::Basic;
        if (owned >= rolled || m_evolutionController->IsMaxEvolutionOwned(part)) return true;
    }
    // Without hat coins to pay out, a part that passed the ownership check is treated as new.
    if (result.ReplacementResourceAmount < 1) return false;
    // The result itself is among the results, so any result with hat coins counts here.
    for (const Gateway::Clients::CostumeChestEventRollResult& other : results) {
        if (other.CostumeId.BirdId == result.CostumeId.BirdId && other.CostumeId.SetId == result.CostumeId.SetId &&
            other.CostumeId.EvolutionTierId >= rolled) {
            return true;
        }
    }
    return false;
}

Rewards::RewardPtr RewardFactory::Create(const Gateway::Clients::CostumeChestEventRollResult& result,
                                         const CostumeChestRolls& results) {
    const Costumes::CostumePartId part = CostumeChestRewardFactoryPart(result);
    const CostumeChestRewardFactoryTier rolled = result.CostumeId.EvolutionTierId;
    Rewards::RewardData configuration;
    // Filled before the duplicate check, so a hat-coin reward also tells which part and tier were
    // rolled.
    configuration.insert_or_assign(Rewards::RewardDataKeys::CostumePartId,
                                   Rewards::Box(Flock::CostumePartIdDictionary::ToDictionary(part)));
    configuration.insert_or_assign("Evolution", Rewards::Box(rolled));

    // For a duplicate the reward's amount is the number of hat coins; for the other rewards below
    // it is 1.
    if (IsDuplicate(result, results)) {
        return m_rewardFactory->CreateReward(CostumeChestRewardFactoryType::DuplicateCostumeCoins,
                                             result.ReplacementResourceAmount,
                                             CostumeChestRewardFactorySource::CostumeChest, &configuration);
    }
    CostumeChestRewardFactoryType type = CostumeChestRewardFactoryType::Costume;
    // Basic grants the costume itself, and both higher tiers share the evolution reward; the exact
    // tier travels in the "Evolution" entry.
    switch (rolled) {
        case CostumeChestRewardFactoryTier::Basic:
            type = CostumeChestRewardFactoryType::Costume;
            break;
        case CostumeChestRewardFactoryTier::Upgraded:
        case CostumeChestRewardFactoryTier::Final:
            type = CostumeChestRewardFactoryType::CostumeEvolution;
            break;
        // Reached for a tier value outside the enum when the result is not a duplicate; throwing
        // avoids granting the wrong kind of reward.
        default:
            throw Runtime::ArgumentOutOfRangeException(
                "EvolutionTierId",
                Runtime::Format("The roll result {0}_{1} has the evolution tier {2}, which no reward "
                                "stands for",
                                part.SetId, part.BirdId, static_cast<int32_t>(rolled)));
    }
    return m_rewardFactory->CreateReward(type, 1, CostumeChestRewardFactorySource::CostumeChest, &configuration);
}

}  // namespace Brask::Tezra::CostumeChest
