/*
 * Answers whether the coin rush may be offered by asking three gates in turn and stopping at the
 * first that refuses. The provider keeps no answer between calls, so a gate that opens or shuts
 * later changes the next result. It reaches the tweak data only through the function it was given,
 * which leaves the service locator to the factory.
 */
#include "events/content/aqb_coin_rush/AQBCoinRushAccess.h"

#include "backend/compliance/FeatureAccess.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/ports/saga/FeatureGates.h"

namespace Brask::Tezra::Events::AQBCoinRush {

AQBCoinRushAccessProvider::AQBCoinRushAccessProvider(
    std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator, std::function<bool()> dailyScoreChallengeEnabled,
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccessController)
    : m_featureGateLocator(std::move(featureGateLocator)),
      m_dailyScoreChallengeEnabled(std::move(dailyScoreChallengeEnabled)),
      m_featureAccessController(std::move(featureAccessController)) {}

bool AQBCoinRushAccessProvider::IsAccessible() {
    if (!m_featureAccessController ||
        !m_featureAccessController->HasAccess(Backend::Compliance::EventFeatureAccess::EventAquilorBootcampCoinRush)) {
        return false;
    }
    auto gate = m_featureGateLocator
                    ? m_featureGateLocator->GetGate(::Brask::Tezra::FeatureUnlock::FeatureUnlock::AquilorsBootcamp)
                    : nullptr;
    // A missing locator also ends here, since it yields a null gate.
    if (!gate || !gate->RequestAccess().IsUnlocked) return false;
    // Tested before the call because invoking an empty std::function throws.
    return m_dailyScoreChallengeEnabled && m_dailyScoreChallengeEnabled();
}

std::shared_ptr<IAQBCoinRushAccessProvider> AQBCoinRushAccessProviderFactory::Create() {
    return std::make_shared<AQBCoinRushAccessProvider>(
        ::ServiceLocator<Saga::IFeatureGateLocator>::Service(),
        [] {
            auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
            // Absent game data or tweak data counts as the challenge being off.
            auto tweaks = gameData ? gameData->TweakData() : nullptr;
            return tweaks && tweaks->DailyScoreChallengeEnabled;
        },
        ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::Service());
}

}  // namespace Brask::Tezra::Events::AQBCoinRush
