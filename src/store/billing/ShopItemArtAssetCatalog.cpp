#include "store/billing/ShopItemArtAssetCatalog.h"

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"

namespace Brask::Tezra::Payment {

Engine::GameObject* ShopItemArtAssetCatalog::GetAssetByProductArtId(Configuration::ProductArtId id) const {
    for (const ShopItemArtAssetEntry& entry : m_assetEntries) {
        if (entry.Key == id) return entry.Asset.Get();
    }
    Engine::Debug::LogError("Could not find entry for ProductArtId: " + ToString(id));
    return nullptr;
}

void RegisterBillingSceneComponents() {
    Engine::ComponentRegistry::Register<ShopItemArtAssetCatalog>("Payment.ShopItemArtAssetCatalog");
}

}  // namespace Brask::Tezra::Payment
