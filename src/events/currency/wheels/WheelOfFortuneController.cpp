/*
 * Turns the wheel's configuration into a ring of slots, and a random draw into a slot index.
 * GenerateRewards is the main path: it checks the configuration, draws the jackpot, rolls a reward
 * set for each remaining slot, has the factory build the rewards and passes the list to a search
 * for a well-mixed order. SelectReward is separate from that path and works on the list its caller
 * hands in, so the index it returns is good only for that list in that order.
 */
#include "events/currency/wheels/WheelOfFortuneController.h"

#include <limits>
#include <utility>

#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/engine/RandomAdapter.h"
#include "engine/Debug.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardServiceProviders.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Events::Currency::Wheels {

namespace {

using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

constexpr int32_t kWheelOfFortuneControllerOrderAttempts = 50;

// A reward type can arrive as text or as an already boxed enum value, so both forms are tried. An
// object holding neither gives false and leaves `type` untouched; the callers decide whether that
// is logged or raised.
bool WheelOfFortuneControllerTryParseType(const Rewards::Object& value, RewardType& type) {
    if (std::shared_ptr<std::string> text = value.As<std::string>()) return Runtime::EnumTryParse(*text, type);
    if (std::shared_ptr<RewardType> boxed = value.As<RewardType>()) {
        type = *boxed;
        return true;
    }
    return false;
}

// Hands out a reference into `row`, so the row must outlive the result. A missing key gives the
// shared empty object, which is static so that the reference stays valid after the return.
const Rewards::Object& WheelOfFortuneControllerValue(const Rewards::RewardData& row, const char* key) {
    static const Rewards::Object kNone;
    auto found = row.find(key);
    return found == row.end() ? kNone : found->second;
}

}  // namespace

WheelOfFortuneController::WheelOfFortuneController(std::shared_ptr<ConfigurationProvider> configuration,
                                                   std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactory,
                                                   std::shared_ptr<Commons::Stagebind::IRandom> random)
    : m_configuration(std::move(configuration)),
      m_rewardFactory(std::move(rewardFactory)),
      m_random(random ? std::move(random) : std::make_shared<Commons::Stagebind::RandomAdapter>()) {}

std::vector<RewardWithTier> WheelOfFortuneController::GenerateRewards() {
    ValidateConfig();
    const WheelOfFortuneConfiguration configuration = m_configuration->GetConfiguration();
    // The jackpot is drawn before the ordinary slots. Moving this line would change which draws of
    // a seeded random source go to which slot.
    RewardWithTier jackpot = GenerateRewardFromSet(GetRewardSet(configuration.JackpotSet), true);
    std::vector<RewardWithTier> rewards;
    // One place is kept for the jackpot: with NumberOfItems 8 this makes 7 ordinary slots.
    for (int32_t i = 0; i < configuration.NumberOfItems - 1; ++i) rewards.push_back(GenerateReward());
    // The upper bound is exclusive, so the extra 1 lets the jackpot land behind the last slot.
    // With 7 ordinary slots `at` runs from 0 to 7, and 7 appends.
    const int32_t at = m_random->Range(0, static_cast<int32_t>(rewards.size()) + 1);
    rewards.insert(rewards.begin() + at, std::move(jackpot));
    return AdjustRewardOrder(rewards);
}

int32_t WheelOfFortuneController::SelectReward(const std::vector<RewardWithTier>& rewards) {
    if (rewards.empty()) throw Runtime::ArgumentException("WheelOfFortuneController: No rewards to select from");
    const auto count = static_cast<int32_t>(rewards.size());
    int32_t jackpot = -1;
    for (int32_t i = 0; i < count; ++i) {
        if (rewards[static_cast<size_t>(i)].IsJackpot) {
            jackpot = i;
            break;
        }
    }
    if (jackpot < 0) return m_random->Range(0, count);
    // With the jackpot alone there is no ordinary slot to land on.
    if (count == 1) return jackpot;
    // The roll is 0 to 99, so a chance of 5 wins on 0 to 4, which is 5 rolls in 100. A chance of 0
    // never wins here and 100 always does.
    if (m_random->Range(0, 100) < JackpotChancePercent()) return jackpot;
    // Draws among count - 1 values and lets slot 0 stand in for the jackpot. With 8 slots and the
    // jackpot at 3, the draw is 1 to 7 and a 3 becomes 0, so each of the 7 ordinary slots has one
    // chance in 7. With the jackpot at 0 no draw can match it, and the value is used as it is.
    const int32_t drawn = m_random->Range(1, count);
    return drawn == jackpot ? 0 : drawn;
}

int32_t WheelOfFortuneController::JackpotChancePercent() {
    return m_configuration->GetConfiguration().JackpotChancePercent;
}

void WheelOfFortuneController::ValidateConfig() {
    const WheelOfFortuneConfiguration configuration = m_configuration->GetConfiguration();
    int32_t sum = 0;
    // Walks only the sets that the drop rates name; the jackpot set is looked up by
    // GenerateRewards itself.
    for (const Configuration::GachaDropRateData& rate : configuration.DropRates) {
        const Configuration::GachaRewardSetWithTier set = GetRewardSet(rate.Identifier);
        if (set.RewardsData.empty()) {
            Engine::Debug::LogError("WheelOfFortuneController: Empty reward set " + rate.Identifier);
        }
        for (const Configuration::RewardDictionary& description : set.RewardsData) {
            const Rewards::RewardData row = Rewards::ToRewardData(description);
            const Rewards::Object& value = WheelOfFortuneControllerValue(row, Rewards::RewardDataKeys::RewardType);
            RewardType type{};
            if (!WheelOfFortuneControllerTryParseType(value, type)) {
                Engine::Debug::LogError("WheelOfFortuneController: Invalid reward type " + Rewards::ValueText(value));
            }
        }
        sum += rate.PercentChance;
    }
    if (sum != 100) Engine::Debug::LogError("WheelOfFortuneController: Drop rates do not add to 100%");
}

// Returns a copy because `configuration` is a local that dies with this call; a reference to the
// found set would dangle.
Configuration::GachaRewardSetWithTier WheelOfFortuneController::GetRewardSet(const std::string& identifier) {
    const WheelOfFortuneConfiguration configuration = m_configuration->GetConfiguration();
    auto found = configuration.RewardSets.find(identifier);
    if (found == configuration.RewardSets.end()) {
        throw Runtime::KeyNotFoundException("WheelOfFortuneController: Reward set " + identifier + " not defined");
    }
    return found->second;
}

RewardWithTier WheelOfFortuneController::GenerateRewardFromSet(const Configuration::GachaRewardSetWithTier& set,
                                                               bool isJackpot) {
    const int32_t index = m_random->Range(0, static_cast<int32_t>(set.RewardsData.size()));
    // An empty set gives the range 0 to 0, which has no valid index. The check turns whatever the
    // random source returns for it into an exception before the vector is indexed.
    if (index < 0 || static_cast<size_t>(index) >= set.RewardsData.size()) {
        throw Runtime::ArgumentOutOfRangeException("index", "WheelOfFortuneController: No reward to draw from the set");
    }
    Rewards::RewardData row = Rewards::ToRewardData(set.RewardsData[static_cast<size_t>(index)]);
    const Rewards::Object& typeValue = WheelOfFortuneControllerValue(row, Rewards::RewardDataKeys::RewardType);
    RewardType type{};
    if (!WheelOfFortuneControllerTryParseType(typeValue, type)) {
        throw Runtime::FormatException("WheelOfFortuneController: Invalid reward type " +
                                       Rewards::ValueText(typeValue));
    }
    const auto amount = Rewards::Unbox<int32_t>(WheelOfFortuneControllerValue(row, Rewards::RewardDataKeys::Amount));
    // The factory is given the address of `row`, so this call has to come before the row is moved
    // into the slot. The row is kept there so that the same reward can be built again later.
    Rewards::RewardPtr reward =
        m_rewardFactory->Get()->CreateRewardAndApplyReplacements(type, amount, RewardSource::WheelOfFortune, &row);
    return RewardWithTier(std::move(reward), std::move(row), set.Tier, isJackpot);
}

RewardWithTier WheelOfFortuneController::GenerateReward() {
    const WheelOfFortuneConfiguration configuration = m_configuration->GetConfiguration();
    const int32_t roll = m_random->Range(0, 100);
    int32_t sum = 0;
    std::string name;
    for (const Configuration::GachaDropRateData& rate : configuration.DropRates) {
        // Running sum over the rates: with 50, 30 and 20, a roll of 49 takes the first set (50 >
        // 49), 50 takes the second (80 > 50) and 80 the third (100 > 80). The strict comparison
        // gives each set exactly as many rolls as its percentage.
        sum += rate.PercentChance;
        if (sum > roll) {
            name = rate.Identifier;
            break;
        }
    }
    return GenerateRewardFromSet(GetRewardSet(name), false);
}

std::vector<RewardWithTier> WheelOfFortuneController::AdjustRewardOrder(std::vector<RewardWithTier>& rewards) {
    std::vector<RewardWithTier> result;
    int32_t best = std::numeric_limits<int32_t>::max();
    for (int32_t attempt = 0; attempt < kWheelOfFortuneControllerOrderAttempts; ++attempt) {
        // Scores before shuffling, so the incoming order is the first candidate. Its score is
        // always below the starting maximum, which means `result` is set on the first attempt.
        const int32_t score = EvaluateOrder(rewards);
        if (score < best) {
            // Has to be a copy, since `rewards` goes on being shuffled in place.
            result = rewards;
            best = score;
        }
        RandomizeOrder(rewards, *m_random);
    }
    return result;
}

int32_t WheelOfFortuneController::EvaluateOrder(const std::vector<RewardWithTier>& rewards) {
    const size_t count = rewards.size();
    int32_t score = 0;
    for (size_t i = 0; i < count; ++i) {
        const RewardWithTier& slot = rewards[i];
        // The modulo joins the last slot to the first. Tiers 1, 2, 1 score 1 for tiers, from the
        // pair of the last and first slots. A single slot is its own neighbour, and an empty list
        // never reaches the modulo.
        const RewardWithTier& next = rewards[(i + 1) % count];
        if (slot.Tier == next.Tier) ++score;
        if (slot.Reward && next.Reward && slot.Reward->RewardType() == next.Reward->RewardType()) ++score;
    }
    return score;
}

void WheelOfFortuneController::RandomizeOrder(std::vector<RewardWithTier>& rewards,
                                              Commons::Stagebind::IRandom& random) {
    const auto count = static_cast<int32_t>(rewards.size());
    for (int32_t i = 0; i < count; ++i) {
        const int32_t k = random.Range(0, count);
        std::swap(rewards[static_cast<size_t>(k)], rewards[static_cast<size_t>(i)]);
    }
}

}  // namespace Brask::Tezra::Events::Currency::Wheels
