/*
 * Finds the factor for a reward type, either from one table or as a product over several
 * providers, and keeps amounts within 32 bits. The aggregate starts at 1 and passes each step
 * through SaturateRewardAmount. It holds shared pointers and asks the providers anew on each call,
 * so a table changed after it was added counts from the next query.
 */
#include "rewards/core/RewardMultiplierControllers.h"

#include <algorithm>
#include <limits>

#include "bootstrap/commons/logging/KXDebug.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards {

using Commons::Logging::KXDebug;

int32_t SaturateRewardAmount(int64_t value, const char* operation) {
    // For example, 3000000000 is kept at 2147483647 and logged; a value within the range passes
    // unchanged and unlogged.
    const int64_t kept =
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (kept != value)
        KXDebug::LogError(Runtime::Format("[Rewards] {0} gives {1}, kept at {2}", operation, value, kept));
    return static_cast<int32_t>(kept);
}

int32_t RewardMultiplierController::GetMultiplier(RewardType rewardType) {
    int32_t multiplier = 1;
    // The 1 must be given again here, because TryGetMultiplier overwrites the local with 0 on a
    // miss.
    return TryGetMultiplier(rewardType, multiplier) ? multiplier : 1;
}

bool RewardMultiplierController::TryGetMultiplier(RewardType rewardType, int32_t& multiplier) const {
    const auto found = m_multipliers.find(rewardType);
    if (found == m_multipliers.end()) {
        multiplier = 0;
        return false;
    }
    multiplier = found->second;
    return true;
}

void RewardMultiplierController::SetMultipliers(const std::vector<RewardType>& rewardTypes, int32_t multiplier) {
    // The factor is stored and the old table cleared before duplicates are found, so neither is
    // restored when the loop throws.
    m_multiplier = multiplier;
    m_multipliers.clear();
    for (RewardType type : rewardTypes) {
        if (!m_multipliers.emplace(type, multiplier).second)
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " +
                                             Runtime::EnumToString(type));
    }
}

void RewardMultiplierController::RemoveMultiplier(RewardType rewardType) { m_multipliers.erase(rewardType); }

int32_t AggregateRewardMultiplierController::GetMultiplier(GameServer::Common::Models::Rewards::RewardType rewardType) {
    int32_t product = 1;
    // Limiting each step keeps both factors of the next product within 32 bits, so the 64-bit
    // multiplication cannot overflow.
    for (const auto& provider : m_providers)
        product =
            SaturateRewardAmount(int64_t{product} * provider->GetMultiplier(rewardType), "Reward multiplier product");
    return product;
}

void AggregateRewardMultiplierController::Add(std::shared_ptr<IRewardMultiplierProvider> provider) {
    if (!provider) throw Runtime::ArgumentNullException("provider");
    m_providers.push_back(std::move(provider));
}

void AggregateRewardMultiplierController::Remove(const std::shared_ptr<IRewardMultiplierProvider>& provider) {
    // Providers are matched by pointer; one added twice has to be removed twice.
    const auto found = std::find(m_providers.begin(), m_providers.end(), provider);
    if (found == m_providers.end()) {
        KXDebug::LogError("Reward multiplier not found on remove");
        return;
    }
    m_providers.erase(found);
}

}  // namespace Brask::Tezra::Rewards
