/*
 * Answers tier questions from the master data's costume configuration, which is fetched anew at
 * each call, so nothing here has to be refreshed when that data changes. Until the master data is
 * initialised the answers are a default tier and a multiplier of 0.
 */
#include "costumes/tiers/CostumeTierProvider.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Costumes {

using GameServer::Common::Models::Costumes::CostumeTierId;

CostumeTierProvider::CostumeTierProvider(std::shared_ptr<Player::IGameDataProvider> masterData,
                                         std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_masterData(std::move(masterData)), m_localization(std::move(localization)) {}

Flock::CostumeTier CostumeTierProvider::GetCostumeTier(CostumeTierId tierId) {
    std::shared_ptr<Flock::CostumeConfiguration> configuration =
        m_masterData && m_masterData->IsInitialized() ? m_masterData->CostumeConfiguration() : nullptr;
    if (!configuration) return {};
    // The table is keyed by the id's name as text. An unknown name is looked up a second time as
    // "Common", and a table without that entry gives a default tier.
    auto found = configuration->Tiers.find(Runtime::EnumToString(tierId));
    if (found == configuration->Tiers.end()) found = configuration->Tiers.find("Common");
    return found == configuration->Tiers.end() ? Flock::CostumeTier{} : found->second;
}

std::string CostumeTierProvider::GetLocalizedTierName(const Flock::CostumeTier& tier) {
    // No key and no localisation service have the same outcome, an empty name.
    if (tier.LocalizationKey.empty() || !m_localization) return {};
    return m_localization->Get(tier.LocalizationKey);
}

float CostumeTierProvider::CalculateMaxMultiplier() {
    std::shared_ptr<Flock::CostumeConfiguration> configuration =
        m_masterData && m_masterData->IsInitialized() ? m_masterData->CostumeConfiguration() : nullptr;
    if (!configuration || configuration->Tiers.empty()) return 0.0f;
    // Starts from a real entry instead of 0, so a table holding just negative multipliers would
    // still give its own largest value.
    float best = configuration->Tiers.begin()->second.Multiplier;
    for (const auto& [name, tier] : configuration->Tiers) best = std::max(best, tier.Multiplier);
    return best;
}

}  // namespace Brask::Tezra::Costumes
