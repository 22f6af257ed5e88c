#pragma once
// What the payment controller asks of its neighbours: the active product filter, the loyalty
// programme's points, and the gem shop's active bundle. The player-state filter provider is
// here; the loyalty programme and the gem shop's bundle chooser implement the other two.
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

// The loyalty programme's points balance.
class ILoyaltyPointsReceiver {
public:
    virtual ~ILoyaltyPointsReceiver() = default;
    // Adds to the balance (nothing while the programme is off).
    virtual void AddLoyaltyPoints(int32_t points) = 0;
};

// The gem shop's bundle on offer, named in the purchase analytics.
class IActiveBundleProvider {
public:
    virtual ~IActiveBundleProvider() = default;
    // The product id of the first bundle offered now; empty when none is.
    virtual std::string ActiveBundleProductId() = 0;
};

}  // namespace Brask::Tezra::Payment
