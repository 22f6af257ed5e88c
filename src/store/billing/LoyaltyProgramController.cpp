/*
 * Keeps the player's loyalty balance and claimed tiers and answers which rewards are due. It holds
 * no copy of either the document section or the tuning: both are read again at each call, so a
 * changed configuration takes effect at the next question. A tier is named by its zero-based
 * position in the configured list, and that same number is what a claim stores, so reordering the
 * list would move old claims to other rewards. Adding and claiming pass the AB-group switch first;
 * the queries and the reset ignore it.
 */
#include "store/billing/LoyaltyProgramController.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/SmallSections.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "store/billing/LoyaltyEvents.h"

namespace Brask::Tezra::LoyaltyProgram {

namespace {

template <class T>
std::shared_ptr<T> LoyaltyRequired(std::shared_ptr<T> value, const char* name) {
    if (!value) throw Runtime::ArgumentNullException(name);
    return value;
}

}  // namespace

LoyaltyProgramController::LoyaltyProgramController(std::shared_ptr<LoyaltyDataProvider> loyaltyData,
                                                   std::shared_ptr<TweakDataProvider> tweakData,
                                                   std::shared_ptr<GameStates::IEventManager> eventManager,
                                                   std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_loyaltyData(LoyaltyRequired(std::move(loyaltyData), "loyaltyData")),
      m_tweakData(LoyaltyRequired(std::move(tweakData), "tweakData")),
      m_eventManager(LoyaltyRequired(std::move(eventManager), "eventManager")),
      m_debugLogger(std::move(logger)) {}

// Throws rather than returning null, so the methods below dereference the result without a check.
std::shared_ptr<Player::PersistentLoyaltyData> LoyaltyProgramController::LoyaltyData() const {
    auto data = m_loyaltyData->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document has no loyalty section.");
    return data;
}

int32_t LoyaltyProgramController::CurrentLoyaltyPoints() const { return LoyaltyData()->LoyaltyPoints; }

std::vector<Configuration::LoyaltyElementData> LoyaltyProgramController::Rewards() const {
    return m_tweakData->GetConfiguration().LoyaltyProgramRewards;
}

bool LoyaltyProgramController::ReactToTapsInPopup() const {
    return m_tweakData->GetConfiguration().ReactToTapsInLoyaltyPopup;
}

bool LoyaltyProgramController::Disabled() const {
    if (!m_tweakData->GetConfiguration().ABGroupDisableLoyaltyPoints) return false;
    if (m_debugLogger) m_debugLogger->LogWarning("Loyalty points disabled in this AB group", {});
    return true;
}

// Returns normally when the points are switched off, so the call itself does not tell the caller
// whether the balance changed.
void LoyaltyProgramController::AddLoyaltyPoints(int32_t points) {
    if (Disabled()) return;
    LoyaltyData()->LoyaltyPoints += points;
}

void LoyaltyProgramController::ClaimReward(int32_t index) {
    if (Disabled()) return;
    // The claim is stored before the event goes out, so a listener that asks IsClaimed already
    // gets true.
    LoyaltyData()->ClaimedLoyaltyRewards.push_back(index);
    m_eventManager->Send(Billing::LoyaltyRewardClaimedEventArgs{index});
}

bool LoyaltyProgramController::IsClaimed(int32_t index) const {
    const auto& claimed = LoyaltyData()->ClaimedLoyaltyRewards;
    return std::find(claimed.begin(), claimed.end(), index) != claimed.end();
}

bool LoyaltyProgramController::RewardAvailable(int32_t index) const {
    const auto tiers = Rewards();
    if (index < 0 || static_cast<size_t>(index) >= tiers.size()) return false;
    // Reaching the threshold exactly is enough: with thresholds 100 and 250 and 250 points, tier 1
    // is available until it is claimed.
    return !IsClaimed(index) && CurrentLoyaltyPoints() >= tiers[static_cast<size_t>(index)].RequiredLoyaltyPoints;
}

bool LoyaltyProgramController::AnyRewardAvailable() const {
    const auto tiers = Rewards();
    // Tiers and points are read once for the whole loop; calling RewardAvailable per tier would
    // copy the list every time.
    const int32_t points = CurrentLoyaltyPoints();
    for (size_t i = 0; i < tiers.size(); ++i) {
        if (!IsClaimed(static_cast<int32_t>(i)) && points >= tiers[i].RequiredLoyaltyPoints) return true;
    }
    return false;
}

void LoyaltyProgramController::ResetLoyaltyProgram() {
    auto data = LoyaltyData();
    data->LoyaltyPoints = 0;
    data->ClaimedLoyaltyRewards.clear();
}

int32_t LoyaltyProgramController::NextLoyaltyProgramRewardIndex() const {
    return NextLoyaltyProgramRewardIndex(CurrentLoyaltyPoints());
}

int32_t LoyaltyProgramController::NextLoyaltyProgramRewardIndex(int32_t points) const {
    const auto tiers = Rewards();
    for (size_t i = 0; i < tiers.size(); ++i) {
        // Strictly above, so a tier just reached is passed over: with thresholds 100, 250 and 500,
        // 100 points give 1 and 500 points give -1. The first hit is the nearest goal only because
        // the thresholds ascend.
        if (tiers[i].RequiredLoyaltyPoints > points) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t LoyaltyProgramController::NextLoyaltyProgramPointGoal() const {
    const auto tiers = Rewards();
    const int32_t index = NextLoyaltyProgramRewardIndex(CurrentLoyaltyPoints());
    return index < 0 ? -1 : tiers[static_cast<size_t>(index)].RequiredLoyaltyPoints;
}

bool LoyaltyProgramController::ReachedMaxGoal() const {
    const auto tiers = Rewards();
    // The empty test must come first, since back() on an empty vector is undefined. Ascending
    // order makes the last threshold stand for all of them.
    return tiers.empty() || CurrentLoyaltyPoints() >= tiers.back().RequiredLoyaltyPoints;
}

}  // namespace Brask::Tezra::LoyaltyProgram
