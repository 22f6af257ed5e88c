#pragma once
// Timed boosts (infinite saga energy, infinite use of a spell): one
// expiration time per kind in the player document. A grant while the kind
// runs adds its whole duration to the current end; expired entries go at the
// next change of any kind. The saga-energy and spell controllers report each
// grant to analytics ("resource_gained").
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "player/sections/rewards/TimedRewardData.h"
#include "runtime/Event.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Rewards::Timed {

struct TimedRewardTypes {
    static const TimedRewardType NoAds;
    static const TimedRewardType InfiniteSagaEnergy;
    static const TimedRewardType InfiniteSpell_Blizzard;
    static const TimedRewardType InfiniteSpell_AquilorCaller;
    static const TimedRewardType InfiniteSpell_PigInflater;
    static const TimedRewardType InfiniteSpell_Chili;
    static const TimedRewardType InfiniteSpell_MagicDuck;
    static const std::vector<TimedRewardType> AllTypes;
};

class ITimedRewardController {
public:
    virtual ~ITimedRewardController() = default;
    // ArgumentException "Duration must be positive: <duration>" for a zero
    // or negative duration, changing nothing.
    virtual void Activate(const TimedRewardType& type, Runtime::TimeSpan duration) = 0;
    virtual void ResetTime(const TimedRewardType& type) = 0;
    virtual bool IsActive(const TimedRewardType& type) = 0;
    virtual Runtime::TimeSpan GetTimeLeft(const TimedRewardType& type) = 0;
    // The earliest date when the kind has no entry.
    virtual Runtime::DateTime GetExpirationTime(const TimedRewardType& type) = 0;
    // Sets (or adds) the kind's entry, drops expired entries, saves locally.
    virtual void SetRewardTime(const TimedRewardType& type, Runtime::DateTime expirationTime) = 0;
};

class TimedRewardController final : public ITimedRewardController {
public:
    using Interfaces = std::tuple<ITimedRewardController>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::ServerTime::IServerTime>,
                                    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<TimedRewardData>>,
                                    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController>>;

    TimedRewardController(
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<TimedRewardData>> persistentDataProvider,
        std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storageController)
        : m_serverTime(std::move(serverTime)),
          m_persistentDataProvider(std::move(persistentDataProvider)),
          m_storageController(std::move(storageController)) {}

    void Activate(const TimedRewardType& type, Runtime::TimeSpan duration) override;
    void ResetTime(const TimedRewardType& type) override;
    bool IsActive(const TimedRewardType& type) override;
    Runtime::TimeSpan GetTimeLeft(const TimedRewardType& type) override;
    Runtime::DateTime GetExpirationTime(const TimedRewardType& type) override;
    void SetRewardTime(const TimedRewardType& type, Runtime::DateTime expirationTime) override;

private:
    TimedRewardData& Data();

    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<TimedRewardData>> m_persistentDataProvider;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> m_storageController;
};

// The analytics of one grant: "details", "source", "description" (the
// duration in seconds) and "delta_points" "1", handed to the player-state and
// session analytics of the service locator (when registered), then logged as
// "resource_gained".
void ReportTimedRewardGrant(Analytics::IAnalyticsLogger& logger, const std::string& source, const std::string& details,
                            int32_t durationInMinutes);

class InfiniteSagaEnergyController final {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<ITimedRewardController>, std::shared_ptr<Analytics::IAnalyticsLogger>>;

    InfiniteSagaEnergyController(std::shared_ptr<ITimedRewardController> controller,
                                 std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger)
        : m_controller(std::move(controller)), m_analyticsLogger(std::move(analyticsLogger)) {}

    // `resourceName` is not used.
    void Activate(const std::string& source, const std::string& resourceName, int32_t durationInMinutes);
    bool IsActive();
    Runtime::TimeSpan GetTimeLeft();

private:
    std::shared_ptr<ITimedRewardController> m_controller;
    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
};

class InfiniteSpellController final {
public:
    static constexpr const char* SPELL_PREFIX = "InfiniteSpell_";

    using Dependencies =
        std::tuple<std::shared_ptr<ITimedRewardController>, std::shared_ptr<Analytics::IAnalyticsLogger>>;

    InfiniteSpellController(std::shared_ptr<ITimedRewardController> controller,
                            std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger)
        : m_controller(std::move(controller)), m_analyticsLogger(std::move(analyticsLogger)) {}

    void Activate(const std::string& source, const std::string& spellIdentifier, int32_t durationInMinutes);
    bool IsActive(const std::string& spellIdentifier);
    Runtime::TimeSpan GetTimeLeft(const std::string& spellIdentifier);
    Runtime::DateTime GetExpirationTime(const std::string& spellIdentifier);
    static TimedRewardType GetTimedRewardType(const std::string& spellIdentifier);

    // Raised with the spell identifier after each activation.
    Runtime::EventSource<std::string>& OnSpellActivated() { return m_onSpellActivated; }

private:
    std::shared_ptr<ITimedRewardController> m_controller;
    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    Runtime::Event<std::string> m_onSpellActivated;
};

}  // namespace Brask::Tezra::Rewards::Timed
