#pragma once
// The eagle shop's purchased items as the avatar reward adds to them: the
// player document's eagle shop section, reached through
// rewards/player/PlayerRewardServices.h.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Events {

class IEagleShopDataProvider {
public:
    virtual ~IEagleShopDataProvider() = default;
    virtual bool HasPurchasedItem(const std::string& itemId) = 0;
    virtual void AddPurchasedItem(const std::string& itemId) = 0;
};

}  // namespace Brask::Tezra::Events
