/*
 * Finds the art template for a product art id in a list that content fills through the scene
 * fields, and registers the billing and shop component types under the names that content uses for
 * them. The catalogue is itself the first type registered, so a scene can carry it like any shop
 * widget. A registered name is the only link between a template and its class here, so a name and
 * the templates using it have to change together.
 */
#include "store/billing/ShopItemArtAssetCatalog.h"

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "store/billing/ConfirmationPopup.h"
#include "store/billing/DelayedPurchaseDelivery.h"
#include "store/shop/BundleShopItem.h"
#include "store/shop/GUIBrandedShopFocus.h"
#include "store/shop/GUIShopBase.h"
#include "store/shop/GUIShopItem.h"
#include "store/shop/GUISimplifiedShopItem.h"
#include "store/shop/PurchaseForGemsButton.h"
#include "store/shop/ShopBundleHandler.h"
#include "store/shop/ShopItemLayout.h"
#include "store/shop/ShopScreenVariants.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Payment {

// Searches in list order, so with duplicate keys the earlier entry wins. A matching key ends the
// search even when its Asset resolves to nothing; the error is logged only when the key is absent,
// which includes an empty list.
Engine::GameObject* ShopItemArtAssetCatalog::GetAssetByProductArtId(Configuration::ProductArtId id) const {
    for (const ShopItemArtAssetEntry& entry : m_assetEntries) {
        if (entry.Key == id) return entry.Asset.Get();
    }
    Engine::Debug::LogError("Could not find entry for ProductArtId: " + ToString(id));
    return nullptr;
}

void RegisterBillingSceneComponents() {
    Engine::ComponentRegistry::Register<ShopItemArtAssetCatalog>("Payment.ShopItemArtAssetCatalog");
    // The shop's cards, layouts and confirmations, by the names their templates give.
    using Engine::ComponentRegistry;
    // The result of TypeRef::Of is discarded for this type and for two further ones below, so
    // those calls are made for their effect alone.
    ComponentRegistry::Register<Shop::GUIShopItem>("GUIShopItem");
    (void)UI::TypeRef::Of<Shop::GUIShopItem>();
    ComponentRegistry::Register<Shop::GUISimplifiedShopItem>("GUISimplifiedShopItem");
    ComponentRegistry::Register<Shop::GUIShopItemAmount>("GUIShopItemAmount");
    ComponentRegistry::Register<Shop::GUIShopItemFirstPurchaseReward>("GUIShopItemFirstPurchaseReward");
    ComponentRegistry::Register<Shop::GemLetterItemArtHandler>("GemLetterItemArtHandler");
    ComponentRegistry::Register<Shop::BundleShopItem>("BundleShopItem");
    ComponentRegistry::Register<Shop::ShopItemLayout>("ShopItemLayout");
    ComponentRegistry::Register<Shop::ShopBundleHandler>("ShopBundleHandler");
    ComponentRegistry::Register<Shop::ShopScreenFullscreenWithTabsVariant>("ShopScreenFullscreenWithTabsVariant");
    ComponentRegistry::Register<Shop::ShopScreenPopupWithTabsVariant>("ShopScreenPopupWithTabsVariant");
    ComponentRegistry::Register<Shop::ShopScreenPopupWithoutTabsVariant>("ShopScreenPopupWithoutTabsVariant");
    ComponentRegistry::Register<Shops::UI::PurchaseForGemsButton>("PurchaseForGemsButton");
    ComponentRegistry::Register<Shop::GUIBrandedShopFocus>("GUIBrandedShopFocus");
    (void)UI::TypeRef::Of<Shop::GUIBrandedShopFocus>();
    ComponentRegistry::Register<Compliance::PaymentServicesAct::UI::ConfirmationPopup>("ConfirmationPopup");
    // The types come from several namespaces but most register under a bare class name, so a new
    // component needs a name that none of the others uses.
    ComponentRegistry::Register<Compliance::PaymentServicesAct::UI::PaymentServiceActLinkButton>(
        "PaymentServiceActLinkButton");
    ComponentRegistry::Register<GemShop::UI::PaymentServicesAct::GemLetterComponent>("GemLetterComponent");
    ComponentRegistry::Register<Shop::GUIPurchaseConfirmation>("GUIPurchaseConfirmation");
    // The leading :: starts the lookup at the global namespace, so a Core nested inside Brask or
    // Tezra could not be picked up instead.
    ComponentRegistry::Register<::Core::BillingSystem::DelayedPurchase::DelayedPurchasePopupView>(
        "Core.BillingSystem.DelayedPurchase.DelayedPurchasePopupView");
    (void)UI::TypeRef::Of<::Core::BillingSystem::DelayedPurchase::DelayedPurchasePopupView>();
}

}  // namespace Brask::Tezra::Payment
