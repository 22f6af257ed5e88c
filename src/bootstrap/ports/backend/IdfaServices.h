#pragma once
// What start-up uses of the post-install milestone tracking of the backend
// services: its configuration and saved section, the dispatcher that sends
// each milestone event once, and the trackers that listen for milestones.
// The dispatcher and the factory of the trackers are declared here and
// defined by the backend services (backend/partners/), so a program that
// starts the tracking links the backend module.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IPlayerController;
}

namespace Brask::Tezra::Backend::IdfaAnalytics {

// The master configuration's section "IdfaConfiguration".
struct IdfaConfiguration {
    // Read once at start-up; false switches every milestone off.
    bool IdfaTrackingEnabled = true;
    // The window after the install date in which milestones go out.
    int32_t MaximumSecondsAllowedToTrackSinceInstall = 86400;
    int32_t MinutesPlayedSinceInstall = 20;
    int32_t ShopVisitsRequired = 1;
    int32_t FlockpowerRequired = 8;
    // The step of the play-time counter; 0 or less counts in steps of 30 s.
    int32_t TimeSpentTickIntervalInSeconds = 30;
    // The saga levels with a milestone each.
    std::vector<int32_t> SagaLevelCompleted{1, 2, 4, 10, 14, 20, 24, 30, 40, 50};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IdfaTrackingEnabled", s.IdfaTrackingEnabled);
        v("MaximumSecondsAllowedToTrackSinceInstall", s.MaximumSecondsAllowedToTrackSinceInstall);
        v("MinutesPlayedSinceInstall", s.MinutesPlayedSinceInstall);
        v("ShopVisitsRequired", s.ShopVisitsRequired);
        v("FlockpowerRequired", s.FlockpowerRequired);
        v("TimeSpentTickIntervalInSeconds", s.TimeSpentTickIntervalInSeconds);
        v("SagaLevelCompleted", s.SagaLevelCompleted);
    }
};

// The player document's section of the milestone tracking. Of two copies
// the one with more seconds played wins; on a tie the local one.
class IdfaPersistentData final : public Commons::Persistence::PersistedRecord {
public:
    // Server time of the first start with milestones on; the minimum value
    // until then.
    Runtime::DateTime InstallDate = Runtime::DateTime::MinValue();
    int32_t SecondsPlayedSinceInstall = 0;
    int32_t TimesShopVisited = 0;
    // The milestones already sent, in sending order.
    std::vector<std::string> TrackedEvents;

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        auto other = std::dynamic_pointer_cast<IdfaPersistentData>(otherObject);
        if (other && other->SecondsPlayedSinceInstall > SecondsPlayedSinceInstall) {
            other->KeepUnknownMembersOf(other->m_unknownData, m_unknownData);
            return other;
        }
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("InstallDate", s.InstallDate);
        v("SecondsPlayedSinceInstall", s.SecondsPlayedSinceInstall);
        v("TimesShopVisited", s.TimesShopVisited);
        v("TrackedEvents", s.TrackedEvents);
        v.ExtensionData(s.m_unknownData);
    }
};

using IdfaConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<IdfaConfiguration>;
using IdfaPersistentDataProvider = Commons::Persistence::IPersistentDataProvider<IdfaPersistentData>;

class IIdfaEventDispatcher {
public:
    virtual ~IIdfaEventDispatcher() = default;
    // Sends the milestone unless the window has passed or it went out before.
    virtual void TrySendAnalyticsAndSyncWithCloud(const std::string& eventId) = 0;
    // True when every id was sent (also for none).
    virtual bool AllEventsAlreadyTracked(const std::vector<std::string>& eventIds) = 0;
};

class IIdfaTracker {
public:
    virtual ~IIdfaTracker() = default;
    virtual std::vector<std::string> EventIds() const = 0;
    virtual void AddListeners() = 0;
    virtual void RemoveListeners() = 0;
};

class IdfaEventDispatcher final : public IIdfaEventDispatcher {
public:
    IdfaEventDispatcher(std::shared_ptr<IdfaConfigurationProvider> configuration,
                        std::shared_ptr<IdfaPersistentDataProvider> persistentData,
                        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                        std::shared_ptr<GameStates::IEventManager> eventManager,
                        std::shared_ptr<Player::IPlayerController> playerController,
                        std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger);

    void TrySendAnalyticsAndSyncWithCloud(const std::string& eventId) override;
    bool AllEventsAlreadyTracked(const std::vector<std::string>& eventIds) override;
    bool EventAlreadyTracked(const std::string& eventId) const;
    // More than the window's seconds since the install date.
    bool InstallDateIsOld() const;
    bool TrackingIsNotAllowed(const std::string& eventId) const;

private:
    std::shared_ptr<IdfaConfigurationProvider> m_configuration;
    std::shared_ptr<IdfaPersistentDataProvider> m_persistentData;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Player::IPlayerController> m_playerController;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
};

class IdfaFactory final {
public:
    // The eight trackers, in the order start-up connects them.
    static std::vector<std::shared_ptr<IIdfaTracker>> CreateTrackers(
        std::shared_ptr<IdfaConfigurationProvider> configuration,
        std::shared_ptr<IdfaPersistentDataProvider> persistentData,
        std::shared_ptr<Flock::ITotalFlockPowerCalculator> calculator, std::shared_ptr<IIdfaEventDispatcher> dispatcher,
        std::shared_ptr<GameStates::IEventManager> eventManager);
};

}  // namespace Brask::Tezra::Backend::IdfaAnalytics
