#pragma once
// The two pet food shops: the food shop lists the store's food products (bought with real money
// through the billing), the gem food shop lists fixed conversions of gems into apples (bought
// through the game server). This holds their opening routines, the pairing of server and
// catalogue products, the art choice of the rows and the rows' buying routines; the popups and
// rows reach the screens, the billing and the server through the services below, which the
// composition root binds.
//
// Main thread only; everything waits by yielding frames inside routines. Every routine finishes
// the operation it is handed on every path. The purchase token is never logged.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "player/config/TuningRecords.h"
#include "server/client/rest/HttpService.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "server/model/hatchlings/HatchlingState.h"
#include "server/model/products/InAppProduct.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IWallet;
}
namespace Brask::Tezra::Store {
class PaymentProduct;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::Hatchling {

using FoodConversion = GameServer::Common::Models::Hatchlings::HatchlingFoodConversion;
using ServerProduct = GameServer::Common::Models::Products::InAppProduct;

inline constexpr const char* ShopNoItemsMessage = "Shop-Screen-No-Items-Message-Android";
inline constexpr const char* PostPurchaseMessage = "Post-purchase-message";
inline constexpr const char* PurchaseFailedMessage = "Purchase-Failed";
inline constexpr float PurchaseMessageSeconds = 1.5f;
inline constexpr float NoItemsMessageSeconds = 3.0f;

// A store product and the game server's record of it.
struct FoodShopProduct {
    std::shared_ptr<Store::PaymentProduct> CatalogProduct;
    ServerProduct Server;
};

// The food among the server product's rewards (0 without rewards).
int32_t FoodOfServerProduct(const ServerProduct& product);
// Pairs the two and sets the catalogue product's food to the server product's.
FoodShopProduct MakeFoodShopProduct(std::shared_ptr<Store::PaymentProduct> catalogProduct, ServerProduct server);
// For each server product in the server's order, the catalogue product whose id is its store
// product id; each listed catalogue product is marked as the food shop's and its gems reset.
// Server products without a counterpart get no row.
std::vector<FoodShopProduct> PairFoodShopProducts(const std::vector<ServerProduct>& serverProducts,
                                                  const std::vector<std::shared_ptr<Store::PaymentProduct>>& catalog);
// The food shop row's art template for a store art id: M, L, XL, XXL give 1 to 4, others 0.
size_t FoodShopArtIndex(Configuration::ProductArtId artId);
// The gem shop row's art template: row i takes template i, the last one once they run out.
size_t GemFoodShopArtIndex(size_t row, size_t templateCount);

struct FoodShopServices {
    // Shows the connecting popup on the full-screen stack.
    std::function<void()> ShowConnectingPopup;
    // Closes it; the routine ends once it has closed.
    std::function<Engine::Routine()> CloseConnectingPopup;
    // The advisor bird's message (right side, "DarEzid", no bubble offset).
    std::function<void(const std::string& key, float seconds)> ShowAdvisorMessage;

    // The billing side of the payment check.
    std::function<Engine::Routine()> TrySessionRestore;
    std::function<bool()> InternetRequired;
    // Reports reachability; `silent` uses the 5-second check, else the check with retry prompt.
    std::function<Engine::Routine(bool silent, std::shared_ptr<bool> reachable)> CheckReachability;
    std::function<bool()> BillingInitialized;
    std::function<bool()> BillingInitializing;
    std::function<void()> InitializeBilling;
    std::function<void(std::function<void()> onDone, std::function<void(const std::string&)> onError)>
        ConsumeAnyUnconsumedVouchers;

    // The server's food shop products, and the cached list once the fetch succeeded.
    std::function<Online::RestTask<std::vector<ServerProduct>>()> FetchFoodShopProducts;
    std::function<std::vector<ServerProduct>()> CachedFoodShopProducts;
    // After the billing's product filter: the food shop group's food purchases.
    std::function<std::vector<std::shared_ptr<Store::PaymentProduct>>()> CatalogFoodProducts;

    // Show a shop popup; `onExit` runs once when it has exited.
    std::function<void(std::vector<FoodShopProduct> products, std::function<void()> onExit)> ShowFoodShop;
    std::function<void(std::vector<FoodConversion> products, std::function<void()> onExit)> ShowGemFoodShop;
};

struct FoodPurchaseServices {
    // Store purchases.
    std::function<bool()> UsePsaConsent;
    // Shows the confirmation for the product; calls one of the two once.
    std::function<void(std::shared_ptr<Store::PaymentProduct> product, std::function<void()> onPurchase,
                       std::function<void()> onClose)>
        ShowPurchaseConfirmation;
    // Starts the billing's purchase; `onStatus` gets the store's status (0 is success).
    std::function<void(const std::string& storeProductId, std::function<void(int32_t status)> onStatus)>
        PurchaseProduct;

    // Gem purchases.
    std::shared_ptr<Player::IWallet> Wallet;
    std::shared_ptr<GameStates::IEventManager> EventManager;
    // The gem shop for players short of gems; it finishes the operation it is handed.
    std::function<Engine::Routine(std::shared_ptr<UI::AsyncOperation> operation)> OpenGemShop;
    std::function<int32_t()> PlayerFood;
    std::function<Online::RestTask<std::string>()> RequestPurchaseToken;
    std::function<Online::RestTask<GameServer::Common::Http::Hatchlings::BuyHatchlingFoodResponse>(
        const FoodConversion& conversion, int32_t gems, const std::string& token)>
        BuyHatchlingFood;
    // Saves the player document on the device.
    std::function<void()> SaveLocally;
};

using FoodShopServicesPtr = std::shared_ptr<const FoodShopServices>;

// Whether the connection and the billing are usable; `usable` holds the answer at the end.
Engine::Routine AsynchCheckInternetAndPayment(FoodShopServicesPtr services, bool isInternetCheckSilent,
                                              std::shared_ptr<bool> usable);
// The food shop: finishes `op`; `onShopClose` runs once when no shop is shown, or when the shown
// shop has exited.
Engine::Routine OpenFoodShop(FoodShopServicesPtr services, std::shared_ptr<UI::AsyncOperation> op,
                             std::function<void()> onShopClose);
// The gem food shop over the tuning's conversions; same contract.
Engine::Routine OpenGemFoodShop(FoodShopServicesPtr services, std::shared_ptr<UI::AsyncOperation> op,
                                std::vector<FoodConversion> products, std::function<void()> onShopClose);

// A food shop row's buy button: the confirmation first where the consent applies; a closed
// confirmation finishes `op` without a purchase.
Engine::Routine BuyFoodProduct(FoodShopServicesPtr services, std::shared_ptr<const FoodPurchaseServices> purchase,
                               FoodShopProduct product, std::shared_ptr<UI::AsyncOperation> op);
// A gem food shop row's buy button. The gems are withdrawn before the request goes out and given
// back, reported and saved when the purchase does not succeed.
Engine::Routine BuyGemFood(FoodShopServicesPtr services, std::shared_ptr<const FoodPurchaseServices> purchase,
                           FoodConversion conversion, std::shared_ptr<UI::AsyncOperation> op);

}  // namespace Brask::Tezra::Hatchling
