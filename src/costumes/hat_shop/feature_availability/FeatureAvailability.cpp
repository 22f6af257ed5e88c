/*
 * Decides whether the arena shop, the bootcamp's shop and the event shop can be entered, and makes
 * the objects that decide it. The arena and bootcamp checks run three tests in a fixed order,
 * configuration switch, access control, saga gate, and report the first that fails; the event shop
 * depends on running events alone. The factory holds the shared services, given by its caller or
 * taken from the service locator, and passes the same ones to the availabilities it makes. A
 * caller can keep one availability and call Get again to follow changes in those services.
 */
#include "costumes/hat_shop/feature_availability/FeatureAvailability.h"

#include <utility>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/sections/competitive/config/ArenaConfiguration.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::FeatureAvailability {

namespace {

// The last test of the arena and bootcamp checks. It knows nothing of switches or consents, so
// callers must have ruled those out before they use its answer.
FeatureAvailabilityState FeatureAvailabilityGateState(Saga::IFeatureGateLocator& gates,
                                                      FeatureUnlock::FeatureUnlock feature) {
    std::shared_ptr<Saga::IFeatureGate> gate = gates.GetGate(feature);
    // A feature without a gate counts as unlocked, and the null test keeps the missing gate from
    // being called. No gate gives Available; a gate whose IsUnlocked is false gives
    // SagaLevelFeatureLocked.
    const bool unlocked = gate == nullptr || gate->RequestAccess().IsUnlocked;
    return unlocked ? FeatureAvailabilityState::Available : FeatureAvailabilityState::SagaLevelFeatureLocked;
}

// Fails here with the service's name, so that FromServiceLocator reports what is absent from the
// locator and not a null constructor argument.
template <class T>
std::shared_ptr<T> FeatureAvailabilityLocated(const char* name) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service)
        throw Runtime::InvalidOperationException(std::string("The feature availabilities need the service ") + name +
                                                 ", which is not registered.");
    return service;
}

}  // namespace

ArenaShopFeatureAvailability::ArenaShopFeatureAvailability(
    std::shared_ptr<ArenaConfigurationProvider> arenaConfiguration,
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccess,
    std::shared_ptr<Saga::IFeatureGateLocator> featureGates)
    : m_arenaConfiguration(std::move(arenaConfiguration)),
      m_featureAccess(std::move(featureAccess)),
      m_featureGates(std::move(featureGates)) {
    if (!m_arenaConfiguration) throw Runtime::ArgumentNullException("arenaConfiguration");
    if (!m_featureAccess) throw Runtime::ArgumentNullException("featureAccessController");
    if (!m_featureGates) throw Runtime::ArgumentNullException("featureGateLocator");
}

// The order of the tests decides which reason is reported. With the switch on, access denied and
// the gate locked, the result is FeatureWithNoAccess, and the gate is not asked. The
// unavailability advisors give the gate's lock reason only for SagaLevelFeatureLocked, so
// reordering the tests would change the text players see.
FeatureAvailabilityState ArenaShopFeatureAvailability::Get() {
    if (!m_arenaConfiguration->GetConfiguration().ArenaShopConfiguration.IsEnabled)
        return FeatureAvailabilityState::KillSwitchEnable;
    if (!m_featureAccess->HasAccess(Backend::Compliance::ArenaFeature::Arena))
        return FeatureAvailabilityState::FeatureWithNoAccess;
    return FeatureAvailabilityGateState(*m_featureGates, FeatureUnlock::FeatureUnlock::Arena);
}

AqbShopFeatureAvailability::AqbShopFeatureAvailability(
    std::shared_ptr<TweakDataConfigurationProvider> tweakData,
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccess,
    std::shared_ptr<Saga::IFeatureGateLocator> featureGates)
    : m_tweakData(std::move(tweakData)),
      m_featureAccess(std::move(featureAccess)),
      m_featureGates(std::move(featureGates)) {
    if (!m_tweakData) throw Runtime::ArgumentNullException("tweakDataConfiguration");
    if (!m_featureAccess) throw Runtime::ArgumentNullException("featureAccessController");
    if (!m_featureGates) throw Runtime::ArgumentNullException("featureGateLocator");
}

// Keeps the same order as the arena shop, so a switched-off feature is reported as such even when
// its saga gate is locked too.
FeatureAvailabilityState AqbShopFeatureAvailability::Get() {
    // The shop has no switch of its own here: turning off the daily score challenge closes it,
    // whatever the access control and the gate would say.
    if (!m_tweakData->GetConfiguration().DailyScoreChallengeEnabled) return FeatureAvailabilityState::KillSwitchEnable;
    if (!m_featureAccess->HasAccess(Backend::Compliance::AQBFeatureAccess::AQB))
        return FeatureAvailabilityState::FeatureWithNoAccess;
    return FeatureAvailabilityGateState(*m_featureGates, FeatureUnlock::FeatureUnlock::AquilorsBootcamp);
}

EventShopFeatureAvailability::EventShopFeatureAvailability(std::shared_ptr<Events::IEventController> eventController)
    : m_eventController(std::move(eventController)) {
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
}

// Has two outcomes only. An absence of suitable events is reported as KillSwitchEnable, the same
// state as a configuration switch that is off, so callers cannot tell the two apart by state.
FeatureAvailabilityState EventShopFeatureAvailability::Get() {
    namespace Models = ::Brask::Tezra::GameServer::Common::Models::Events;
    // Only events with a currency event configuration count. One such event outside its grace
    // period is enough; if the only one is in its grace period, the list is empty and the shop is
    // closed.
    const bool shopOpen =
        !m_eventController->GetRunningEventsNotInGracePeriod<Models::CurrencyEventConfiguration>().empty();
    return shopOpen ? FeatureAvailabilityState::Available : FeatureAvailabilityState::KillSwitchEnable;
}

// All five services are required up front, though each product uses three at most and the event
// shop just one. The Create methods can therefore pass them on without the product constructors
// raising for null.
FeatureAvailabilityFactory::FeatureAvailabilityFactory(
    std::shared_ptr<TweakDataConfigurationProvider> tweakData,
    std::shared_ptr<ArenaConfigurationProvider> arenaConfiguration,
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccess,
    std::shared_ptr<Saga::IFeatureGateLocator> featureGates, std::shared_ptr<Events::IEventController> eventController)
    : m_tweakData(std::move(tweakData)),
      m_arenaConfiguration(std::move(arenaConfiguration)),
      m_featureAccess(std::move(featureAccess)),
      m_featureGates(std::move(featureGates)),
      m_eventController(std::move(eventController)) {
    if (!m_tweakData) throw Runtime::ArgumentNullException("tweakDataConfiguration");
    if (!m_arenaConfiguration) throw Runtime::ArgumentNullException("arenaConfiguration");
    if (!m_featureAccess) throw Runtime::ArgumentNullException("featureAccessController");
    if (!m_featureGates) throw Runtime::ArgumentNullException("featureGateLocator");
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
}

FeatureAvailabilityFactory FeatureAvailabilityFactory::FromServiceLocator() {
    // Fetched once and shared, because both configuration providers below read through the same
    // game data.
    auto gameData = FeatureAvailabilityLocated<Player::IGameDataProvider>("IGameDataProvider");
    return FeatureAvailabilityFactory(
        std::make_shared<Player::ConfigurationDataProvider<Configuration::TweakDataConfiguration>>(gameData),
        std::make_shared<Player::ConfigurationDataProvider<Competitive::ArenaConfiguration>>(gameData),
        FeatureAvailabilityLocated<Backend::Compliance::IFeatureAccessController>("IFeatureAccessController"),
        FeatureAvailabilityLocated<Saga::IFeatureGateLocator>("IFeatureGateLocator"),
        FeatureAvailabilityLocated<Events::IEventController>("IEventController"));
}

// The concrete class matters beyond this interface: the advisor provider recognises it by
// dynamic_cast. Returning a wrapper of another type would silently switch the player's text to the
// default advisor's.
std::shared_ptr<IFeatureAvailability> FeatureAvailabilityFactory::CreateArenaShop() const {
    return std::make_shared<ArenaShopFeatureAvailability>(m_arenaConfiguration, m_featureAccess, m_featureGates);
}

std::shared_ptr<IFeatureAvailability> FeatureAvailabilityFactory::CreateAqbShop() const {
    return std::make_shared<AqbShopFeatureAvailability>(m_tweakData, m_featureAccess, m_featureGates);
}

// The advisor provider has no case for this class, so a closed event shop gets the default
// advisor.
std::shared_ptr<IFeatureAvailability> FeatureAvailabilityFactory::CreateEventShop() const {
    return std::make_shared<EventShopFeatureAvailability>(m_eventController);
}

// Uses none of the factory's services; it lets a caller treat a feature without conditions like
// the others.
std::shared_ptr<IFeatureAvailability> FeatureAvailabilityFactory::CreateAlwaysAvailable() const {
    return std::make_shared<AlwaysAvailableFeature>();
}

}  // namespace Brask::Tezra::FeatureAvailability
