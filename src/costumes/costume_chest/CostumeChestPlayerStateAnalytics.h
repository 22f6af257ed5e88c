#pragma once
// Adds the player's hat-coin balance ("current_hatcoins") to every player-state record.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "analytics/core/PlayerStateAnalyticsPlugins.h"

namespace Brask::Tezra::Resources::Commons::HttpRepositories {
class IReadOnlyPlayerResourceHttpRepository;
}

namespace Brask::Tezra::CostumeChest {

class CostumeChestPlayerStateAnalytics final : public Analytics::IPlayerStateAnalyticsPlugin {
public:
    using Interfaces = std::tuple<Analytics::IPlayerStateAnalyticsPlugin>;

    // ArgumentNullException naming "playerResourceRepository" for a null repository.
    explicit CostumeChestPlayerStateAnalytics(
        std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository>
            playerResourceRepository);

    // "current_hatcoins": the balance of the resource "DuplicateCostumeCoins" in decimal, "0"
    // when the player has none. A failed read is logged and reported as "0".
    void AddFields(Analytics::AnalyticsFields& fields) override;

private:
    std::shared_ptr<Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository>
        m_playerResourceRepository;
};

}  // namespace Brask::Tezra::CostumeChest
