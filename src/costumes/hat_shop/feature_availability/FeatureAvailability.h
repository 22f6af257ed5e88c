#pragma once
// Whether a feature that a go-to button leads to can be entered now, and for which reason not.
// Every availability reads its sources again at each Get: nothing is cached.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>

#include "runtime/Enum.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Backend::Compliance {
class IFeatureAccessController;
}
namespace Brask::Tezra::Saga {
class IFeatureGateLocator;
}
namespace Brask::Tezra::Competitive {
struct ArenaConfiguration;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Events {
class IEventController;
}

namespace Brask::Tezra::FeatureAvailability {

enum class FeatureAvailabilityState : int32_t {
    Available = 0,
    // Still locked by saga progress.
    SagaLevelFeatureLocked = 1,
    // Switched off by configuration, or nothing of it is running.
    KillSwitchEnable = 2,
    // The player's age-gate consents deny it.
    FeatureWithNoAccess = 3,
};
TEZRA_ENUM(FeatureAvailabilityState, Available, SagaLevelFeatureLocked, KillSwitchEnable, FeatureWithNoAccess)

class IFeatureAvailability {
public:
    virtual ~IFeatureAvailability() = default;
    virtual FeatureAvailabilityState Get() = 0;
};

class AlwaysAvailableFeature final : public IFeatureAvailability {
public:
    FeatureAvailabilityState Get() override { return FeatureAvailabilityState::Available; }
};

using ArenaConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Competitive::ArenaConfiguration>;
using TweakDataConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;

// The arena shop: off by its configuration switch, then closed by the age gate, then locked until
// the arena's saga gate opens. Not final: the unavailability advisors recognise derived classes.
class ArenaShopFeatureAvailability : public IFeatureAvailability {
public:
    // ArgumentNullException for a null service.
    ArenaShopFeatureAvailability(std::shared_ptr<ArenaConfigurationProvider> arenaConfiguration,
                                 std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccess,
                                 std::shared_ptr<Saga::IFeatureGateLocator> featureGates);
    FeatureAvailabilityState Get() override;

private:
    std::shared_ptr<ArenaConfigurationProvider> m_arenaConfiguration;
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> m_featureAccess;
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGates;
};

// The eagle bootcamp's shop: off while the daily score challenge is switched off in the tweak
// data, then closed by the age gate, then locked until the bootcamp's saga gate opens.
class AqbShopFeatureAvailability : public IFeatureAvailability {
public:
    // ArgumentNullException for a null service.
    AqbShopFeatureAvailability(std::shared_ptr<TweakDataConfigurationProvider> tweakData,
                               std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccess,
                               std::shared_ptr<Saga::IFeatureGateLocator> featureGates);
    FeatureAvailabilityState Get() override;

private:
    std::shared_ptr<TweakDataConfigurationProvider> m_tweakData;
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> m_featureAccess;
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGates;
};

// Open while a currency event runs outside its grace period (its shop phase), else switched off.
class EventShopFeatureAvailability final : public IFeatureAvailability {
public:
    // ArgumentNullException for a null controller.
    explicit EventShopFeatureAvailability(std::shared_ptr<Events::IEventController> eventController);
    FeatureAvailabilityState Get() override;

private:
    std::shared_ptr<Events::IEventController> m_eventController;
};

// Makes a new availability per call over the services given at construction.
class FeatureAvailabilityFactory {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<TweakDataConfigurationProvider>, std::shared_ptr<ArenaConfigurationProvider>,
                   std::shared_ptr<Backend::Compliance::IFeatureAccessController>,
                   std::shared_ptr<Saga::IFeatureGateLocator>, std::shared_ptr<Events::IEventController>>;

    // ArgumentNullException for a null service.
    FeatureAvailabilityFactory(std::shared_ptr<TweakDataConfigurationProvider> tweakData,
                               std::shared_ptr<ArenaConfigurationProvider> arenaConfiguration,
                               std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccess,
                               std::shared_ptr<Saga::IFeatureGateLocator> featureGates,
                               std::shared_ptr<Events::IEventController> eventController);
    // Over the service locator's services, both configuration sections read through the game data
    // provider. InvalidOperationException naming the first service the locator lacks.
    static FeatureAvailabilityFactory FromServiceLocator();

    std::shared_ptr<IFeatureAvailability> CreateArenaShop() const;
    std::shared_ptr<IFeatureAvailability> CreateAqbShop() const;
    std::shared_ptr<IFeatureAvailability> CreateEventShop() const;
    std::shared_ptr<IFeatureAvailability> CreateAlwaysAvailable() const;

private:
    std::shared_ptr<TweakDataConfigurationProvider> m_tweakData;
    std::shared_ptr<ArenaConfigurationProvider> m_arenaConfiguration;
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> m_featureAccess;
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGates;
    std::shared_ptr<Events::IEventController> m_eventController;
};

}  // namespace Brask::Tezra::FeatureAvailability
