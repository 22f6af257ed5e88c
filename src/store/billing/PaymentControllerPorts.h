#pragma once
// What the payment controller asks of its neighbours: the active product filter. The
// player-state filter provider is here.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "player/config/TuningRecords.h"

namespace Brask::Tezra::Player {
class PlayerController;
}

namespace Brask::Tezra::Payment {

class IProductFilterProvider {
public:
    virtual ~IProductFilterProvider() = default;
    // The filter whose products are on sale now.
    virtual Configuration::ProductFilter GetProductFilter() = 0;
    virtual Configuration::ProductFilter GetFallbackProductFilter() = 0;
};

// The player controller's active filter; an offer counts as active when `isActiveOffer` says so
// (none: no offer is active).
class PlayerProductFilterProvider final : public IProductFilterProvider {
public:
    using ActiveOfferCheck = std::function<bool(const std::string& offerId)>;

    // ArgumentNullException for a null player controller.
    PlayerProductFilterProvider(std::shared_ptr<Player::PlayerController> playerController,
                                ActiveOfferCheck isActiveOffer);

    Configuration::ProductFilter GetProductFilter() override;
    Configuration::ProductFilter GetFallbackProductFilter() override;

private:
    std::shared_ptr<Player::PlayerController> m_playerController;
    ActiveOfferCheck m_isActiveOffer;
};

}  // namespace Brask::Tezra::Payment
