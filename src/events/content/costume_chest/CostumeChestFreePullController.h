#pragma once
// The daily free pull of a costume chest event over the server clock (UTC calendar days) and the
// player's costume-chest section. The costume chest screen, its analytics and its badge use it
// through the service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>

#include "costumes/ports/events/CostumeChestFreePullController.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Events {
class PersistentCostumeChestData;
}

namespace Brask::Tezra::Events::CostumeChest {

class CostumeChestFreePullController final : public ::Brask::Tezra::Events::CostumeChestFreePullController {
public:
    using DataProvider = Commons::Persistence::IPersistentDataProvider<PersistentCostumeChestData>;
    using Interfaces = std::tuple<::Brask::Tezra::Events::CostumeChestFreePullController>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<DataProvider>>;

    // ArgumentNullException naming "m_serverTime" or "costumeChestData" for a missing one.
    CostumeChestFreePullController(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                   std::shared_ptr<DataProvider> costumeChestData);

    // None after the event's free-pull days, none twice on one calendar day, none before 05:00.
    bool HasFreePull(const GameServer::Common::Models::Events::Event& event) override;
    bool IsGoingToHaveFreePullTomorrow(const GameServer::Common::Models::Events::Event& event) override;
    // The days since the start, rounded up: 0 at the start, 1 in the first 24 hours.
    int32_t GetPullNumber(const GameServer::Common::Models::Events::Event& event) override;
    void MarkAsClaimed() override;
    // Another event than the recorded one starts the count again at 0 (this query writes).
    int32_t GetNumberOfUsedPulls(const GameServer::Common::Models::Events::Event& event) override;
    CostumeChestFreePullClaim GetClaim() override;
    void RestoreClaim(const CostumeChestFreePullClaim& claim) override;

private:
    std::shared_ptr<PersistentCostumeChestData> Data() const;
    // The end of the free-pull days: the start plus the configured day count.
    static Runtime::DateTime LastFreePullDate(const GameServer::Common::Models::Events::Event& event);

    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<DataProvider> m_costumeChestData;
};

}  // namespace Brask::Tezra::Events::CostumeChest
