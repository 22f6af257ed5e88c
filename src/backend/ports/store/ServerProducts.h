#pragma once
// Where the backend session controller hands the launch answer's store products. The store
// subsystem's server product controller implements it (store/billing/ServerProducts.h).

#include <vector>

#include "server/model/products/InAppProduct.h"

namespace Brask::Tezra::Store {

class IServerProductUpdate {
public:
    virtual ~IServerProductUpdate() = default;
    virtual void UpdateProducts(std::vector<GameServer::Common::Models::Products::InAppProduct> products) = 0;
};

}  // namespace Brask::Tezra::Store
