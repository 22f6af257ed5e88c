#pragma once
// What start-up uses of the post-install milestone tracking of the backend
// services: its configuration and saved section, the dispatcher that sends
// each milestone event once, and the trackers that listen for milestones.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/PersistedRecord.h"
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

namespace Brask::Tezra::Flock {

class ITotalFlockPowerCalculator {
public:
    virtual ~ITotalFlockPowerCalculator() = default;
};

class IFlockPowerCalculatorFactory {
public:
    virtual ~IFlockPowerCalculatorFactory() = default;
    virtual std::shared_ptr<ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() = 0;
};

}  // namespace Brask::Tezra::Flock

namespace Brask::Tezra::Backend::Idfa {

struct IdfaConfiguration {
    bool IdfaTrackingEnabled = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IdfaTrackingEnabled", s.IdfaTrackingEnabled);
    }
};

// The player document's section of the milestone tracking. A merge keeps
// the local copy.
class IdfaPersistentData final : public Commons::Persistence::PersistedRecord {
public:
    // The default (minimum) date until the first start after installation.
    Runtime::DateTime InstallDate = Runtime::DateTime::MinValue();
    // The milestone events already sent.
    std::unordered_set<std::string> TrackedEventIds;

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("InstallDate", s.InstallDate);
        v("TrackedEventIds", s.TrackedEventIds);
        v.ExtensionData(s.m_unknownData);
    }
};

using IdfaConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<IdfaConfiguration>;
using IdfaPersistentDataProvider = Commons::Persistence::IPersistentDataProvider<IdfaPersistentData>;

class IIdfaEventDispatcher {
public:
    virtual ~IIdfaEventDispatcher() = default;
    virtual bool AllEventsAlreadyTracked(const std::vector<std::string>& eventIds) = 0;
};

class IIdfaTracker {
public:
    virtual ~IIdfaTracker() = default;
    virtual std::vector<std::string> EventIds() const = 0;
    virtual void AddListeners() = 0;
};

class IdfaEventDispatcher final : public IIdfaEventDispatcher {
public:
    IdfaEventDispatcher(std::shared_ptr<IdfaConfigurationProvider> configuration,
                        std::shared_ptr<IdfaPersistentDataProvider> persistentData,
                        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                        std::shared_ptr<GameStates::IEventManager> eventManager,
                        std::shared_ptr<Player::IPlayerController> playerController,
                        std::shared_ptr<Commons::Logging::IDebugLogger> logger)
        : m_persistentData(std::move(persistentData)) {
        (void)configuration;
        (void)serverTime;
        (void)eventManager;
        (void)playerController;
        (void)logger;
    }

    bool AllEventsAlreadyTracked(const std::vector<std::string>& eventIds) override {
        auto data = m_persistentData->Value();
        for (const std::string& id : eventIds) {
            if (!data || !data->TrackedEventIds.contains(id)) return false;
        }
        return true;
    }

private:
    std::shared_ptr<IdfaPersistentDataProvider> m_persistentData;
};

class IdfaFactory final {
public:
    // The milestone trackers. The backend's trackers are not part of this
    // build yet, so there are none.
    static std::vector<std::shared_ptr<IIdfaTracker>> CreateTrackers(
        std::shared_ptr<IdfaConfigurationProvider> configuration,
        std::shared_ptr<IdfaPersistentDataProvider> persistentData,
        std::shared_ptr<Flock::ITotalFlockPowerCalculator> calculator, std::shared_ptr<IIdfaEventDispatcher> dispatcher,
        std::shared_ptr<GameStates::IEventManager> eventManager) {
        (void)configuration;
        (void)persistentData;
        (void)calculator;
        (void)dispatcher;
        (void)eventManager;
        return {};
    }
};

}  // namespace Brask::Tezra::Backend::Idfa
