/*
 * Decides whether a hat tier may be shown by asking the compliance feature access, but only for
 * the `Vaunty` tier. HasAccessToTier sorts the tier first, so no other tier reaches the consents.
 */
#include "costumes/hat_shop/HatShopAccessController.h"

#include "backend/compliance/FeatureAccess.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::HatShop::CostumePurchase {

using GameServer::Common::Models::Costumes::CostumeTierId;

HatShopAccessController::HatShopAccessController(
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccess)
    : m_featureAccess(std::move(featureAccess)) {
    // The member is checked because the parameter has been moved from and is already empty here.
    if (!m_featureAccess) throw Runtime::ArgumentNullException("featureAccess");
}

bool HatShopAccessController::HasAccessToTier(CostumeTierId tier) {
    // A tier added to the enum is open by default unless IsVauntyTier also accepts it.
    return IsVauntyTier(tier) ? HasAccessToVauntyTier() : true;
}

bool HatShopAccessController::HasAccessToVauntyTier() {
    return m_featureAccess->HasAccess(Backend::Compliance::CostumeFeatureAccess::CostumeVauntyTier);
}

bool HatShopAccessController::IsVauntyTier(CostumeTierId tier) { return tier == CostumeTierId::Vaunty; }

std::shared_ptr<HatShopAccessController> HatShopAccessControllerFactory::Create() {
    return std::make_shared<HatShopAccessController>(
        ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::Service());
}

}  // namespace Brask::Tezra::HatShop::CostumePurchase
