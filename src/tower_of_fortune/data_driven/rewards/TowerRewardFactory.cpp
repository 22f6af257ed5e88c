/*
 * Turns a reward type and a measure of size into a finished reward, through the game's reward
 * factory or the resource mapper, and prices the replacement for a duplicate costume. An amount
 * derived from the average floor cost is worked out first and then handed to the overload that
 * takes a fixed amount, so both ways build the same kind of definition. Spells are drawn from the
 * caller's random source, not from one kept here. CostumeRewardReplacementProvider sits on top of
 * the ITowerRewardFactory interface and settles only how much is paid.
 */
#include "tower_of_fortune/data_driven/rewards/TowerRewardFactory.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/IRandom.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardExtensions.h"
#include "rewards/mapping/ResourceMapper.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/Numeric.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::RezidEdUrereru {

namespace {

using Rewards::Box;
using Rewards::RewardData;
using Rewards::RewardPtr;
using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;

constexpr RewardSource TowerSource = RewardSource::RezidEdUrereru;

// The spells a tower spell reward may be, in the order they are offered.
constexpr std::array<const char*, 5> TowerSpells = {"Blizzard", "AquilorCaller", "PigInflater", "Chili", "MagicDuck"};
constexpr const char* FallbackSpell = "Chili";

// The fraction dropped, as an integer conversion does; out of range saturates instead of being
// undefined.
int32_t Truncate(float value) { return Runtime::SaturatingCast<int32_t>(value); }

}  // namespace

FeatherRewardBirdSelector::FeatherRewardBirdSelector(
    std::shared_ptr<Player::IGameCardAvailabilityEvaluator> cardAvailability,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_cardAvailability(std::move(cardAvailability)), m_serverTime(std::move(serverTime)) {}

std::string FeatherRewardBirdSelector::GetBirdToGiveFeathersTo() const { return std::string(); }

TowerRewardFactory::TowerRewardFactory(std::shared_ptr<RezidEdUrereruConfiguration> configuration,
                                       std::shared_ptr<FeatherRewardBirdSelector> featherBirdSelector,
                                       std::shared_ptr<Player::IGameCardAvailabilityEvaluator> cardAvailability,
                                       std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                                       std::shared_ptr<Rewards::Mapping::ResourceMapper> resourceMapper)
    : m_configuration(std::move(configuration)),
      m_featherBirdSelector(std::move(featherBirdSelector)),
      m_cardAvailability(std::move(cardAvailability)),
      m_rewardFactory(std::move(rewardFactory)),
      m_resourceMapper(std::move(resourceMapper)) {
    // The members are tested and not the parameters, which the initializer list has already moved
    // from and left empty.
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_featherBirdSelector) throw Runtime::ArgumentNullException("featherBirdSelector");
    if (!m_cardAvailability) throw Runtime::ArgumentNullException("cardAvailability");
    if (!m_rewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
    if (!m_resourceMapper) throw Runtime::ArgumentNullException("resourceMapper");
}

Runtime::Task<RewardPtr> TowerRewardFactory::CreateRewardAsync(std::string resourceId, int32_t amount) {
    return m_resourceMapper->MapAsync(std::move(resourceId), TowerSource, amount);
}

// Type and amount travel as arguments here and the caller's metadata goes along unchanged, whereas
// the next overload packs both into the definition.
RewardPtr TowerRewardFactory::CreateReward(RewardType type, int32_t amount, const RewardData& metadata) {
    return m_rewardFactory->CreateReward(type, amount, TowerSource, &metadata);
}

// Only a spell draws from random; other types leave it untouched and so do not shift the later
// draws of a seeded run. RainbowFeathers matches neither branch and gets no Identifier.
RewardPtr TowerRewardFactory::CreateReward(RewardType type, int32_t amount, Commons::System::IRandom& random) {
    RewardData definition;
    if (type == RewardType::Feathers) {
        definition.insert_or_assign("Identifier", Box(m_featherBirdSelector->GetBirdToGiveFeathersTo()));
    } else if (type == RewardType::Spell) {
        definition.insert_or_assign("Identifier", Box(GetRandomSpellThatTheUserHasUnlocked(random)));
    }
    definition.insert_or_assign("RewardType", Box(Runtime::EnumToString(type)));
    definition.insert_or_assign("Amount", Box(amount));
    return m_rewardFactory->CreateReward(definition, TowerSource);
}

RewardPtr TowerRewardFactory::CreateReward(RewardType type, bool bestReward, float averageCostToPassPreviousFloor,
                                           Commons::System::IRandom& random) {
    return CreateReward(type, ResolveAmount(type, bestReward, averageCostToPassPreviousFloor), random);
}

// The card's rank picks the multiplier and the type picks the formula; a type without a formula of
// its own is sized like gems.
int32_t TowerRewardFactory::ResolveAmount(RewardType type, bool bestReward, float averageCost) const {
    const float multiplier = bestReward ? m_configuration->BestCardMultiplier : m_configuration->WorseCardMultiplier;
    switch (type) {
        case RewardType::Feathers:
        case RewardType::RainbowFeathers:
            return ResolveFeathersAmount(averageCost, multiplier);
        case RewardType::Spell:
            return ResolveSpellAmount(averageCost, multiplier);
        default:
            return ResolveDefaultAmount(averageCost, multiplier);
    }
}

// The average cost becomes the number of spells it would buy: cost 120, SpellCost 20 and
// multiplier 0.5 give 3, and a global multiplier of 1.5 makes that 4.5, cut to 4. The cap is
// applied last, so a MaxAmountOfSpells below 1 wins over the minimum of 1.
int32_t TowerRewardFactory::ResolveSpellAmount(float averageCost, float multiplier) const {
    const float spells = averageCost / static_cast<float>(m_configuration->SpellCost) * multiplier;
    const int32_t amount = Truncate(m_configuration->GlobalRewardAmountMultiplier * spells);
    return std::min(m_configuration->MaxAmountOfSpells, std::max(1, amount));
}

// MinFeatherReward is added on top and is not a lower bound: multiplier 0.5, GemCostPerFeather
// 0.25 and cost 100 give 12.5, and a minimum of 5 makes 17.5, cut to 17. The global multiplier
// does not apply to feathers.
int32_t TowerRewardFactory::ResolveFeathersAmount(float averageCost, float multiplier) const {
    const float feathers = multiplier * (m_configuration->GemCostPerFeather * averageCost);
    return Truncate(feathers + static_cast<float>(m_configuration->MinFeatherReward));
}

// The minimum is added before the global multiplier and is scaled with it: GemRewardMultiplier
// 0.5, cost 50 and multiplier 1.5 give 37.5, a minimum of 5 makes 42.5, and a global multiplier of
// 2 yields 85.
int32_t TowerRewardFactory::ResolveDefaultAmount(float averageCost, float multiplier) const {
    const float gems = m_configuration->GemRewardMultiplier * averageCost * multiplier +
                       static_cast<float>(m_configuration->MinHardCurrencyReward);
    return std::max(1, Truncate(m_configuration->GlobalRewardAmountMultiplier * gems));
}

int32_t TowerRewardFactory::ApplyGlobalRewardMultiplier(float value) const {
    return std::max(1, Truncate(m_configuration->GlobalRewardAmountMultiplier * value));
}

std::string TowerRewardFactory::GetRandomSpellThatTheUserHasUnlocked(Commons::System::IRandom& random) const {
    std::vector<std::string> owned;
    for (const char* spell : TowerSpells)
        if (m_cardAvailability->HasCard(spell)) owned.emplace_back(spell);
    // Returns without a draw, so the random source does not advance; the player gets this spell
    // although its card is not owned.
    if (owned.empty()) return FallbackSpell;
    // owned keeps the order of TowerSpells, so reordering that table changes which spell a seed
    // yields. With Blizzard and Chili owned, index 1 is Chili.
    const int32_t index = random.Next(0, static_cast<int32_t>(owned.size()));
    if (index < 0 || static_cast<size_t>(index) >= owned.size()) throw Runtime::ArgumentOutOfRangeException("index");
    return owned[static_cast<size_t>(index)];
}

CostumeRewardReplacementProvider::CostumeRewardReplacementProvider(
    std::shared_ptr<ITowerRewardFactory> rewardFactory,
    std::shared_ptr<Costumes::ICostumeControllerScoreMultiplier> scoreMultipliers,
    std::shared_ptr<Flock::CostumeConfiguration> costumeConfiguration)
    : m_rewardFactory(std::move(rewardFactory)),
      m_scoreMultipliers(std::move(scoreMultipliers)),
      m_costumeConfiguration(std::move(costumeConfiguration)) {
    if (!m_rewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
    if (!m_scoreMultipliers) throw Runtime::ArgumentNullException("scoreMultipliers");
    if (!m_costumeConfiguration) throw Runtime::ArgumentNullException("costumeConfiguration");
}

RewardPtr CostumeRewardReplacementProvider::CreateReplacementRewardForOwnedCostume(
    const Rewards::IReward& costumeReward) {
    // The payout depends on the set the part belongs to: the set's score multiplier is turned into
    // a position in the payout list.
    const Costumes::CostumePartId part = Rewards::CostumeRewardExtensions::GetCostumePartId(costumeReward);
    const float multiplier = m_scoreMultipliers->GetScoreMultiplierForSet(part.SetId, false);
    const auto& payouts = m_costumeConfiguration->BlackPearlsDuplicateCostumePayoutPerTier;
    // Checked before a position is worked out, since an empty list has no valid one.
    if (payouts.empty()) throw Runtime::ArgumentOutOfRangeException("BlackPearlsDuplicateCostumePayoutPerTier");
    const int32_t index = m_costumeConfiguration->GetDuplicatePayoutIndex(multiplier);
    // A tier configured as 0 or less still pays one black pearl.
    const int32_t amount = std::max(1, payouts[static_cast<size_t>(index)]);
    return m_rewardFactory->CreateReward(RewardType::BlackPearl, amount, RewardData());
}

}  // namespace Brask::Tezra::RezidEdUrereru
