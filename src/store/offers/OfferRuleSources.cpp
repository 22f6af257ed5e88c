/*
 * Answers each offer rule question by asking one game service at the moment of the call, without
 * caching, so two rules checked in turn can see different values if the game changes between them.
 * The constructor insists on the player and the random source, which the methods use unchecked;
 * the other services are tested for null in the method that reads them, and that test also picks
 * the fallback answer.
 */
#include "store/offers/OfferRuleSources.h"

#include <limits>
#include <utility>

#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/platform/PlatformHelper.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/run/setup/EnergyRules.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "player/document/Wallet.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "store/ports/offers/OfferCostumeTiers.h"
#include "store/ports/pet/HatchlingStarvingStatus.h"

namespace Brask::Tezra::Offers {

// The checks read the member because the parameter has been moved from. With both missing, the
// exception names Player.
OfferRuleSources::OfferRuleSources(Services services) : m_services(std::move(services)) {
    if (!m_services.Player) throw Runtime::ArgumentNullException("Player");
    if (!m_services.Random) throw Runtime::ArgumentNullException("Random");
}

int32_t OfferRuleSources::LastLevelUnlocked() {
    auto progress = m_services.Player->GetProgress();
    // Before progress exists the answer is 0, as for a player who has unlocked no level.
    return progress ? progress->LastLevelUnlocked() : 0;
}

int32_t OfferRuleSources::CurrentStarRank() { return m_services.Player->CalculateCurrentStarRank(); }

int32_t OfferRuleSources::TotalTimesWatchedVideoAd() {
    return m_services.Player->VideoAdDataController().GetTotalTimesWatchedVideoAd();
}

bool OfferRuleSources::HasReceivedPrivateProfile() { return m_services.Player->HasReceivedPrivateProfile(); }

bool OfferRuleSources::AllowedOnRunningPlatform(Bootstrap::PlatformAvailability platforms) {
    // Depends on the running platform alone and uses none of the injected services.
    return Bootstrap::PlatformHelper::AllowedOnRunningPlatform(platforms);
}

bool OfferRuleSources::AllButOnePartOwned(int32_t costumeTier) {
    // The null test must stay on the left: it short-circuits, so a missing service gives false
    // instead of being dereferenced. The hatchling, inventory and level questions below follow the
    // same form.
    return m_services.CostumeTiers && m_services.CostumeTiers->AllButOnePartOwned(costumeTier);
}

bool OfferRuleSources::HasCoreBirdCard(const std::string& birdName) { return m_services.Player->HasCard(birdName); }

bool OfferRuleSources::IsHatchlingStarving() {
    return m_services.Hatchling && m_services.Hatchling->IsHatchlingStarving();
}

bool OfferRuleSources::IsPartOwned(const Costumes::CostumePartId& part) {
    return m_services.CostumeInventory && m_services.CostumeInventory->IsPartOwned(part);
}

// Unknown counts as owned, so that an evolution offer does not start without the evolutions.
bool OfferRuleSources::IsMaxEvolutionOwned(const Costumes::CostumePartId& part) {
    return !m_services.Evolutions || m_services.Evolutions->IsMaxEvolutionOwned(part);
}

int32_t OfferRuleSources::Gems() {
    auto wallet = m_services.Player->GetWallet();
    // A missing wallet counts as 0 gems.
    return wallet ? wallet->GetGems() : 0;
}

int32_t OfferRuleSources::CurrentEnergy() {
    // The fallback is -2147483648, below any other energy value. Compare with it, but do not
    // subtract from it, as that would overflow a signed 32-bit integer.
    return m_services.Energy ? m_services.Energy->GetCurrentEnergy() : std::numeric_limits<int32_t>::min();
}

bool OfferRuleSources::HasBirdKey(int32_t levelNumber) {
    return m_services.LevelInfo && m_services.LevelInfo->HasBirdKey(levelNumber);
}

bool OfferRuleSources::IsBossLevel(int32_t levelNumber) {
    return m_services.LevelInfo && m_services.LevelInfo->IsBossLevel(levelNumber);
}

bool OfferRuleSources::IsLastLevelInChapter(int32_t levelNumber) {
    return m_services.LevelInfo && m_services.LevelInfo->IsLastLevelInChapter(levelNumber);
}

// Each call draws again, so a caller testing one roll against several limits must keep the value.
int32_t OfferRuleSources::RollPercent() { return m_services.Random->Range(0, 101); }

}  // namespace Brask::Tezra::Offers
