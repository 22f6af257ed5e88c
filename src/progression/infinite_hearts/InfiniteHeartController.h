#pragma once
// Infinite hearts: a timed state in which runs cost no lives. The only state
// is the expiry stamp in the player's progress section (server time, "s"
// form); every reader compares it with the server clock, so nothing runs at
// the expiry. Activating while active extends the running period; after it
// ran out a new one starts from now. Each activation is saved locally and
// reported to analytics as "resource_gained".
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "player/document/PlayerProgress.h"
#include "rewards/ports/progression/InfiniteHeartController.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class IPlayerStateAnalytics;
class ISessionAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Progression {

using InfiniteHeartProgress = Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;

// Each call gives a fresh view of the progress section.
class IInfiniteHeartDataProvider {
public:
    virtual ~IInfiniteHeartDataProvider() = default;
    virtual std::shared_ptr<InfiniteHeartProgress> Get() = 0;
};

class IInfiniteHeartDataStorageProvider {
public:
    virtual ~IInfiniteHeartDataStorageProvider() = default;
    // Null while no player document is held.
    virtual std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> Get() = 0;
};

// Over the player data provider of the service locator, looked up at each call: the player data
// controller itself asks (through the run's energy rules) for the infinite hearts, so the
// provider cannot be injected. Raises InvalidOperationException while none is set.
class InfiniteHeartDataProvider final : public IInfiniteHeartDataProvider {
public:
    using Interfaces = std::tuple<IInfiniteHeartDataProvider>;
    std::shared_ptr<InfiniteHeartProgress> Get() override;
};

// The storage controller of the service locator.
class InfiniteHeartDataStorageProvider final : public IInfiniteHeartDataStorageProvider {
public:
    using Interfaces = std::tuple<IInfiniteHeartDataStorageProvider>;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> Get() override;
};

class InfiniteHeartController final : public IInfiniteHeartController {
public:
    using Interfaces = std::tuple<IInfiniteHeartController, IReadOnlyInfiniteHeartController>;
    using Dependencies =
        std::tuple<std::shared_ptr<IInfiniteHeartDataProvider>, std::shared_ptr<IInfiniteHeartDataStorageProvider>,
                   std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<Analytics::IAnalyticsLogger>,
                   std::shared_ptr<Analytics::IPlayerStateAnalytics>, std::shared_ptr<Analytics::ISessionAnalytics>>;

    // Raises ArgumentNullException for a missing data provider, storage provider or clock;
    // the analytics services may be null (nothing is reported then).
    InfiniteHeartController(std::shared_ptr<IInfiniteHeartDataProvider> dataProvider,
                            std::shared_ptr<IInfiniteHeartDataStorageProvider> storageProvider,
                            std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                            std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                            std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                            std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics);

    // ArgumentException "Duration must be positive!" (parameter "durationInMinutes") below one
    // minute, with nothing changed.
    void ActivateInfiniteHearts(int32_t durationInMinutes, const std::string& source,
                                const std::string& productId) override;
    bool IsActive() override;
    // Zero when not active; never negative.
    Runtime::TimeSpan GetRemainingActivationDuration() override;
    // The stored expiry; the minimum date without one, 2005-01-01 for an unreadable one.
    Runtime::DateTime GetLastActivationExpireTime();

private:
    std::shared_ptr<Player::PlayerProgress> Progress();
    void SendAnalyticsEvent(const std::string& source, const std::string& productId, const std::string& resourceName,
                            int32_t durationInMinutes, int32_t deltaPoints);

    std::shared_ptr<IInfiniteHeartDataProvider> m_infiniteHeartDataProvider;
    std::shared_ptr<IInfiniteHeartDataStorageProvider> m_infiniteHeartDataStorageProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Analytics::IAnalyticsLogger> m_logger;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerStateAnalytics;
    std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
};

}  // namespace Brask::Tezra::Progression
