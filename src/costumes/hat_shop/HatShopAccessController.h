#pragma once
// Which hat tiers the player may see in the hat shop: the age-gate consents can forbid the top
// tier, `Vaunty`; every other tier is always shown.
//
// Main thread only.

#include <memory>

#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::Backend::Compliance {
class IFeatureAccessController;
}

namespace Brask::Tezra::HatShop::CostumePurchase {

class IHatShopAccessController {
public:
    virtual ~IHatShopAccessController() = default;
    virtual bool HasAccessToTier(GameServer::Common::Models::Costumes::CostumeTierId tier) = 0;
};

class HatShopAccessController final : public IHatShopAccessController {
public:
    // ArgumentNullException without the feature access controller.
    explicit HatShopAccessController(std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccess);

    bool HasAccessToTier(GameServer::Common::Models::Costumes::CostumeTierId tier) override;
    // The consents for the `Vaunty` tier's costume feature, asked at every call.
    bool HasAccessToVauntyTier();
    static bool IsVauntyTier(GameServer::Common::Models::Costumes::CostumeTierId tier);

private:
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> m_featureAccess;
};

class HatShopAccessControllerFactory {
public:
    HatShopAccessControllerFactory() = delete;
    // Over the service locator's feature access controller (ArgumentNullException without one).
    static std::shared_ptr<HatShopAccessController> Create();
};

}  // namespace Brask::Tezra::HatShop::CostumePurchase
