#pragma once
// The sentence that explains why a feature behind a go-to button is closed. The provider picks the
// advisor by the availability's class; the feature-locked sentences ask the availability and the
// saga gate again when they are built, so they tell the state of that moment.
//
// Main thread only.

#include <memory>
#include <string>

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Saga {
class IFeatureGateLocator;
}
namespace Brask::Tezra::FeatureAvailability {
class IFeatureAvailability;
}

namespace Brask::Tezra::FeatureAvailability::UnavailabilityAdvisor {

constexpr const char* AccessDeniedAdvisorMessageKey = "ACCESS_DENIED_ADVISOR_MESSAGE";
constexpr const char* ArenaLobbyTitleKey = "Arena-Lobby-Title";
constexpr const char* ScoreChallengeHeaderKey = "Score-Challenge-Header";
constexpr const char* DailyScoreChallengeUnavailableKey = "Daily-Score-Challenge-Unavailable";

class IUnavailabilityAdvisor {
public:
    virtual ~IUnavailabilityAdvisor() = default;
    // The localised sentence; `availability` may be null.
    virtual std::string Get(const std::shared_ptr<IFeatureAvailability>& availability) = 0;
};

// Always the access-denied text, whatever the state.
class DefaultUnavailabilityAdvisor final : public IUnavailabilityAdvisor {
public:
    // ArgumentNullException for a null adapter.
    explicit DefaultUnavailabilityAdvisor(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    std::string Get(const std::shared_ptr<IFeatureAvailability>& availability) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

// Saga-locked: the arena lobby's title, a blank and the arena gate's lock reason; else access denied.
class ArenaShopUnavailabilityAdvisor final : public IUnavailabilityAdvisor {
public:
    // ArgumentNullException for a null service.
    ArenaShopUnavailabilityAdvisor(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                   std::shared_ptr<Saga::IFeatureGateLocator> featureGates);
    std::string Get(const std::shared_ptr<IFeatureAvailability>& availability) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGates;
};

// Saga-locked: the score challenge's header, a blank and the bootcamp gate's lock reason; else the
// daily score challenge's unavailable text.
class AqbUnavailabilityAdvisor final : public IUnavailabilityAdvisor {
public:
    // ArgumentNullException for a null service.
    AqbUnavailabilityAdvisor(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                             std::shared_ptr<Saga::IFeatureGateLocator> featureGates);
    std::string Get(const std::shared_ptr<IFeatureAvailability>& availability) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGates;
};

class UnavailabilityAdvisorProvider {
public:
    // ArgumentNullException for a null service.
    UnavailabilityAdvisorProvider(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                  std::shared_ptr<Saga::IFeatureGateLocator> featureGates);

    // A new advisor: the arena shop's for an ArenaShopFeatureAvailability (or a class derived from
    // it), the bootcamp's for an AqbShopFeatureAvailability (or derived), else, a null availability
    // included, the default one.
    std::shared_ptr<IUnavailabilityAdvisor> Get(const std::shared_ptr<IFeatureAvailability>& availability) const;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGates;
};

class UnavailabilityAdvisorProviderFactory {
public:
    UnavailabilityAdvisorProviderFactory() = delete;
    // Over a new localisation adapter and the service locator's feature gates.
    // InvalidOperationException when the locator has no feature gates.
    static std::shared_ptr<UnavailabilityAdvisorProvider> Create();
};

}  // namespace Brask::Tezra::FeatureAvailability::UnavailabilityAdvisor
