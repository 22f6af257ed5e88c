/*
 * Chooses the text that tells a player why a shop cannot be entered. The provider picks an advisor
 * by the concrete type of the availability; the advisor then reads the availability's state to
 * choose between the saga gate's own lock reason and a general message. Both steps should get the
 * same availability, because an advisor does not check that its type fits. Nothing is cached, so
 * the text follows the state at the moment of the call.
 */
#include "costumes/hat_shop/feature_availability/UnavailabilityAdvisors.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/hat_shop/feature_availability/FeatureAvailability.h"
#include "player/ports/saga/FeatureGates.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::FeatureAvailability::UnavailabilityAdvisor {

namespace {

// Calls Get anew, so the answer can differ from a state the caller read earlier. A null
// availability counts as not locked and leads to the general message.
bool UnavailabilityAdvisorsIsSagaLocked(const std::shared_ptr<IFeatureAvailability>& availability) {
    return availability && availability->Get() == FeatureAvailabilityState::SagaLevelFeatureLocked;
}

// The title, one blank and the gate's lock reason, asked of the gate now.
std::string UnavailabilityAdvisorsLockedText(Frameworks::Localization::ILocalizationAdapter& localization,
                                             Saga::IFeatureGateLocator& gates, const char* titleKey,
                                             FeatureUnlock::FeatureUnlock feature) {
    std::shared_ptr<Saga::IFeatureGate> gate = gates.GetGate(feature);
    // The availability treats a missing gate as unlocked, so the empty reason applies only if the
    // gate is gone by this second lookup or a derived availability reports the lock itself. A
    // title "Arena" with the reason "Reach level 20" gives "Arena Reach level 20".
    std::string reason = gate ? gate->RequestAccess().LocalizedLockReason : std::string();
    return localization.Get(titleKey) + " " + reason;
}

}  // namespace

DefaultUnavailabilityAdvisor::DefaultUnavailabilityAdvisor(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_localization(std::move(localization)) {
    if (!m_localization) throw Runtime::ArgumentNullException("localizationAdapter");
}

// Ignores the availability, so null is accepted and the text is the same for every state.
std::string DefaultUnavailabilityAdvisor::Get(const std::shared_ptr<IFeatureAvailability>&) {
    return m_localization->Get(AccessDeniedAdvisorMessageKey);
}

ArenaShopUnavailabilityAdvisor::ArenaShopUnavailabilityAdvisor(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Saga::IFeatureGateLocator> featureGates)
    : m_localization(std::move(localization)), m_featureGates(std::move(featureGates)) {
    if (!m_localization) throw Runtime::ArgumentNullException("localizationAdapter");
    if (!m_featureGates) throw Runtime::ArgumentNullException("featureGateLocator");
}

// Only the saga lock gets a specific text. The other states, Available included, share the
// access-denied message, so callers should ask only once they know the shop is closed.
std::string ArenaShopUnavailabilityAdvisor::Get(const std::shared_ptr<IFeatureAvailability>& availability) {
    if (UnavailabilityAdvisorsIsSagaLocked(availability))
        return UnavailabilityAdvisorsLockedText(*m_localization, *m_featureGates, ArenaLobbyTitleKey,
                                                FeatureUnlock::FeatureUnlock::Arena);
    return m_localization->Get(AccessDeniedAdvisorMessageKey);
}

AqbUnavailabilityAdvisor::AqbUnavailabilityAdvisor(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Saga::IFeatureGateLocator> featureGates)
    : m_localization(std::move(localization)), m_featureGates(std::move(featureGates)) {
    if (!m_localization) throw Runtime::ArgumentNullException("localizationAdapter");
    if (!m_featureGates) throw Runtime::ArgumentNullException("featureGateLocator");
}

// Works like the arena advisor but falls back to the daily score challenge's own message, which
// also covers a denial by the access control.
std::string AqbUnavailabilityAdvisor::Get(const std::shared_ptr<IFeatureAvailability>& availability) {
    if (UnavailabilityAdvisorsIsSagaLocked(availability))
        return UnavailabilityAdvisorsLockedText(*m_localization, *m_featureGates, ScoreChallengeHeaderKey,
                                                FeatureUnlock::FeatureUnlock::AquilorsBootcamp);
    return m_localization->Get(DailyScoreChallengeUnavailableKey);
}

UnavailabilityAdvisorProvider::UnavailabilityAdvisorProvider(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Saga::IFeatureGateLocator> featureGates)
    : m_localization(std::move(localization)), m_featureGates(std::move(featureGates)) {
    // Checked here so that a missing service shows up when the provider is built, not later when
    // an advisor is first requested.
    if (!m_localization) throw Runtime::ArgumentNullException("localizationAdapter");
    if (!m_featureGates) throw Runtime::ArgumentNullException("featureGateLocator");
}

// Makes a new advisor at each call, sharing the two services. A new kind of availability needs its
// own case here, or it gets the default advisor.
std::shared_ptr<IUnavailabilityAdvisor> UnavailabilityAdvisorProvider::Get(
    const std::shared_ptr<IFeatureAvailability>& availability) const {
    // The cast also matches classes derived from the arena shop's availability. For a null
    // availability both casts yield null, so the default advisor is returned.
    if (dynamic_cast<const ArenaShopFeatureAvailability*>(availability.get()) != nullptr)
        return std::make_shared<ArenaShopUnavailabilityAdvisor>(m_localization, m_featureGates);
    if (dynamic_cast<const AqbShopFeatureAvailability*>(availability.get()) != nullptr)
        return std::make_shared<AqbUnavailabilityAdvisor>(m_localization, m_featureGates);
    return std::make_shared<DefaultUnavailabilityAdvisor>(m_localization);
}

// Only the feature gates come from the service locator; the localization adapter is made new for
// each provider. Testing the gates here gives an error that says what is not registered, before
// the provider's own null check could raise.
std::shared_ptr<UnavailabilityAdvisorProvider> UnavailabilityAdvisorProviderFactory::Create() {
    std::shared_ptr<Saga::IFeatureGateLocator> gates = ::ServiceLocator<Saga::IFeatureGateLocator>::Service();
    if (!gates)
        throw Runtime::InvalidOperationException(
            "The unavailability advisors need the feature gates, which are not registered.");
    return std::make_shared<UnavailabilityAdvisorProvider>(
        std::make_shared<Frameworks::Localization::LocalizationAdapter>(), std::move(gates));
}

}  // namespace Brask::Tezra::FeatureAvailability::UnavailabilityAdvisor
