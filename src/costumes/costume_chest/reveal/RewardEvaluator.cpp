/*
 * Rates rolled hats for the reveal from two sources: the tier controller gives the hat tier of a
 * set, the event configuration its featured sets. The best tier of a roll is the maximum over its
 * single ratings, so the numeric order of RewardTier is the ranking. The factory holds both
 * sources and builds evaluators that share them.
 */
#include "costumes/costume_chest/reveal/RewardEvaluator.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "flock/costumes/CostumeTiers.h"
#include "runtime/Exception.h"
#include "server/model/events/CostumeEventConfigurations.h"

namespace Brask::Tezra::CostumeChest {

namespace {

constexpr const char* kRewardEvaluatorLogTag = "[RewardEvaluator] ";

using RewardEvaluatorEvolutionTier = ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using RewardEvaluatorTierId = ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeTierId;

}  // namespace

RewardEvaluator::RewardEvaluator(
    std::shared_ptr<const GameServer::Common::Models::Events::CostumeChestEventConfiguration> configuration,
    std::shared_ptr<Costumes::CostumeTierController> tierController)
    : m_configuration(std::move(configuration)), m_tierController(std::move(tierController)) {
    // The members are tested, not the parameters, because the moves above have already emptied
    // those.
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_tierController) throw Runtime::ArgumentNullException("tierController");
}

bool RewardEvaluator::IsCostumeFeatured(const CostumeId& costumeId) const {
    const auto& featured = m_configuration->FeaturedCostumes;
    if (!featured) return false;
    // Only the set id is compared, so a featured set counts at each of its evolution tiers.
    return std::any_of(featured->begin(), featured->end(), [&](const auto& set) { return set.Set == costumeId.SetId; });
}

bool RewardEvaluator::IsAnyCostumeFeatured(const CostumeChestRolls& rolls) const {
    return std::any_of(rolls.begin(), rolls.end(), [&](const auto& roll) { return IsCostumeFeatured(roll.CostumeId); });
}

RewardTier RewardEvaluator::GetRewardTier(const CostumeId& costumeId) const {
    // The evolution tier matters for Exotic sets only: a Final hat of a Magical set is still rated
    // Magical.
    switch (m_tierController->GetTierIdByCostumeName(costumeId.SetId.Value)) {
        case RewardEvaluatorTierId::Exotic:
            switch (costumeId.EvolutionTierId) {
                case RewardEvaluatorEvolutionTier::Basic:
                    return RewardTier::ExoticTier1;
                case RewardEvaluatorEvolutionTier::Upgraded:
                    return RewardTier::ExoticTier2;
                case RewardEvaluatorEvolutionTier::Final:
                    return RewardTier::ExoticTier3;
            }
            // Reached when the evolution tier matches none of the three cases, as each of them
            // returns. The reveal goes on with a valid tier instead of failing.
            Engine::Debug::LogError(std::string(kRewardEvaluatorLogTag) + "The hat " + costumeId.Value() +
                                    " has an unknown evolution tier; it is rated as a basic exotic hat.");
            return RewardTier::ExoticTier1;
        case RewardEvaluatorTierId::Magical:
            return RewardTier::Magical;
        default:
            return RewardTier::Default;
    }
}

RewardTier RewardEvaluator::GetBestRewardTier(const CostumeChestRolls& rolls) const {
    // The throw also guards front() below, which is undefined on an empty vector.
    if (rolls.empty()) throw Runtime::ArgumentException("A roll without results has no best reward tier.", "rolls");
    RewardTier best = GetRewardTier(rolls.front().CostumeId);
    // Ratings of Magical (2), ExoticTier2 (4) and Default (1) leave ExoticTier2 as the best.
    for (const auto& roll : rolls) best = std::max(best, GetRewardTier(roll.CostumeId));
    return best;
}

// Null pointers are accepted here; they surface in Create, where the evaluator's constructor
// throws.
RewardEvaluatorFactory::RewardEvaluatorFactory(
    std::shared_ptr<const GameServer::Common::Models::Events::CostumeChestEventConfiguration> configuration,
    std::shared_ptr<Costumes::CostumeTierController> tierController)
    : m_configuration(std::move(configuration)), m_tierController(std::move(tierController)) {}

std::shared_ptr<RewardEvaluator> RewardEvaluatorFactory::Create() const {
    return std::make_shared<RewardEvaluator>(m_configuration, m_tierController);
}

}  // namespace Brask::Tezra::CostumeChest
