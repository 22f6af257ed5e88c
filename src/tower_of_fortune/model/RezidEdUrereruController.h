#pragma once
// Whether the Tower of Fortune may be used and played now, whether a free entry waits, and when
// the next free period begins. One instance for the application. Asking for a free entry after
// the free period has passed sets the player's used free entries back to 0 (the only change it
// makes to stored data).
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player {
class PlayerProgress;
}
namespace Brask::Tezra::Saga {
class IFeatureGateLocator;
}

namespace Brask::Tezra::RezidEdUrereru {

struct RezidEdUrereruConfiguration;

class IRezidEdUrereruController {
public:
    virtual ~IRezidEdUrereruController() = default;
    virtual bool HasFreeEntryAvailable() = 0;
    // Negative once the free period is over.
    virtual Runtime::TimeSpan TimeUntilTowerIsOpened() = 0;
    virtual bool IsFeaturePlayable() = 0;
    // The feature is available and the server time synchronised; else `reason` gets the localised
    // text of the reason.
    virtual bool IsFeaturePlayable(std::string& reason) = 0;
    virtual bool IsFeatureAvailable(std::string& reason) = 0;
};

class RezidEdUrereruController final : public IRezidEdUrereruController {
public:
    using ProgressProvider = Brask::Tezra::Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;
    using ConfigurationProvider =
        Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<RezidEdUrereruConfiguration>;

    // `localization` may be null: the reasons are then the localisation keys.
    RezidEdUrereruController(std::shared_ptr<Brask::Tezra::Commons::ServerTime::IServerTime> time,
                             std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator,
                             std::shared_ptr<ProgressProvider> playerProgress,
                             std::shared_ptr<ConfigurationProvider> configurationProvider,
                             std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization = nullptr);

    bool HasFreeEntryAvailable() override;
    Runtime::TimeSpan TimeUntilTowerIsOpened() override;
    bool IsFeaturePlayable() override;
    bool IsFeaturePlayable(std::string& reason) override;
    // "Clan-Feature-Unavailable" while the configuration disallows the tower, else the feature
    // gate's answer and lock reason.
    bool IsFeatureAvailable(std::string& reason) override;

private:
    std::string Localized(const std::string& key) const;

    std::shared_ptr<Brask::Tezra::Commons::ServerTime::IServerTime> m_time;
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGateLocator;
    std::shared_ptr<ProgressProvider> m_playerProgress;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

}  // namespace Brask::Tezra::RezidEdUrereru
