#pragma once
// Adds the player's hat-coin balance ("current_hatcoins") to every player-state record.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "analytics/core/PlayerStateAnalyticsPlugins.h"

namespace Brask::Tezra::Resources::Commons::Repository {
class IReadOnlyPlayerResourceRepository;
}

namespace Brask::Tezra::Costumes::CostumeChest {

class CostumeChestPlayerStateAnalytics final : public Analytics::IPlayerStateAnalyticsPlugin {
public:
    using Interfaces = std::tuple<Analytics::IPlayerStateAnalyticsPlugin>;

    // ArgumentNullException naming "playerResourceRepository" for a null repository.
    explicit CostumeChestPlayerStateAnalytics(
        std::shared_ptr<Resources::Commons::Repository::IReadOnlyPlayerResourceRepository> playerResourceRepository);

    // "current_hatcoins": the balance of the resource "DuplicateCostumeCoins" in decimal, "0"
    // when the player has none.
    void AddFields(Analytics::AnalyticsFields& fields) override;

private:
    std::shared_ptr<Resources::Commons::Repository::IReadOnlyPlayerResourceRepository> m_playerResourceRepository;
};

}  // namespace Brask::Tezra::Costumes::CostumeChest
