/*
 * Runs the food shops' two kinds of work: opening a shop and buying from it. An opening shows the
 * connecting popup, checks session, internet and billing, gathers the products and hands them to a
 * show callback together with the close callback. A purchase checks the internet, then goes
 * through the store, or takes gems from the wallet and asks the server for food, giving the gems
 * back on failure. Routines pass results through shared flags, since a coroutine yields rather
 * than returns them. Each path that ends a routine finishes the caller's operation or hands it to
 * another routine that takes it over.
 */
#include "pet/shop/FoodShops.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "bootstrap/commons/async/BraskTask.h"
#include "engine/Debug.h"
#include "game/orchestration/events/EventManager.h"
#include "player/account/WalletExtensions.h"
#include "player/account/Wallets.h"
#include "player/controller/InventoryChange.h"
#include "player/ports/store/PaymentProduct.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Hatchling {

namespace {

using Configuration::ProductArtId;
using GameServer::Common::Models::Rewards::RewardType;

// An empty key or an unset callback means that no message is shown.
void Advise(const FoodShopServices& services, const std::string& key, float seconds) {
    if (!key.empty() && services.ShowAdvisorMessage) services.ShowAdvisorMessage(key, seconds);
}

void NoItems(const FoodShopServices& services) { Advise(services, ShopNoItemsMessage, NoItemsMessageSeconds); }

// Safe to yield to when no popup callback is set; it then ends without doing anything.
Engine::Routine CloseConnecting(FoodShopServicesPtr services) {
    if (services->CloseConnectingPopup) co_yield services->CloseConnectingPopup();
}

// The check with retry prompt when the billing needs the internet; true without that need.
Engine::Routine CheckWithRetry(FoodShopServicesPtr services, std::shared_ptr<bool> reachable) {
    *reachable = true;
    // From here the answer is false until CheckReachability writes true, so a needed check without
    // a callback counts as unreachable. The first argument, false, asks for the check that is not
    // silent.
    if (services->InternetRequired && services->InternetRequired()) {
        *reachable = false;
        if (services->CheckReachability) co_yield services->CheckReachability(false, reachable);
    }
}

void Send(const FoodPurchaseServices& purchase, const auto& event) {
    if (purchase.EventManager) purchase.EventManager->Send(event);
}

// The delta is signed: negative when gems are spent, positive when they are given back.
Player::InventoryChangeEventArgs GemChange(int32_t delta) {
    Player::InventoryChangeEventArgs args;
    args.HardCurrencyDelta = delta;
    args.Type = Player::InventoryChangeType::BuyApples;
    args.CurrencyType = Player::InventoryChangeCurrencyType::Gems;
    return args;
}

// Takes its arguments by value, so the coroutine keeps the services and the product alive across
// its yields.
Engine::Routine RunStorePurchase(FoodShopServicesPtr services, std::shared_ptr<const FoodPurchaseServices> purchase,
                                 FoodShopProduct product, std::shared_ptr<UI::AsyncOperation> op) {
    if (services->ShowConnectingPopup) services->ShowConnectingPopup();
    auto reachable = std::make_shared<bool>(false);
    co_yield CheckWithRetry(services, reachable);
    if (!*reachable) {
        co_yield CloseConnecting(services);
        op->MarkAsFinished();
        co_return;
    }
    // Starts as failed, so a missing PurchaseProduct callback ends in the failure message without
    // any waiting.
    auto status = std::make_shared<int32_t>(static_cast<int32_t>(Player::PurchaseStatus::Failed));
    auto answered = std::make_shared<bool>(false);
    if (purchase->PurchaseProduct) {
        // The callback owns both flags through shared pointers and can write to them even if this
        // routine's frame is gone. The routine polls the answered flag, because the status alone
        // cannot tell a failure from no answer yet.
        purchase->PurchaseProduct(product.Server.StoreProductId.value_or(""), [status, answered](int32_t value) {
            *status = value;
            *answered = true;
        });
        while (!*answered) co_yield nullptr;
    }
    // Closed before the result message is shown, on success and failure alike.
    co_yield CloseConnecting(services);
    const bool success = *status == static_cast<int32_t>(Player::PurchaseStatus::Success);
    Advise(*services, success ? PostPurchaseMessage : PurchaseFailedMessage, PurchaseMessageSeconds);
    op->MarkAsFinished();
}

}  // namespace

int32_t FoodOfServerProduct(const ServerProduct& product) {
    if (!product.Rewards) return 0;
    // Summed in 64 bits and clamped at the end: two food rewards of 2,000,000,000 give
    // 2,147,483,647 instead of overflowing.
    int64_t food = 0;
    for (const auto& reward : *product.Rewards)
        if (reward.Type == RewardType::Food) food += reward.Quantity;
    return static_cast<int32_t>(
        std::clamp<int64_t>(food, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

FoodShopProduct MakeFoodShopProduct(std::shared_ptr<Store::PaymentProduct> catalogProduct, ServerProduct server) {
    // Writes to the shared catalog product, so other holders see the food amount too. It must come
    // before the return, which moves the server product away.
    if (catalogProduct) catalogProduct->Food = FoodOfServerProduct(server);
    return FoodShopProduct{std::move(catalogProduct), std::move(server)};
}

// Keeps the server's order and drops server products that are from another source or have no
// catalog product with the same id. Null catalog entries are skipped in the search. Matches are
// changed in place, not copied.
std::vector<FoodShopProduct> PairFoodShopProducts(const std::vector<ServerProduct>& serverProducts,
                                                  const std::vector<std::shared_ptr<Store::PaymentProduct>>& catalog) {
    std::vector<FoodShopProduct> pairs;
    for (const ServerProduct& server : serverProducts) {
        if (server.IapSource != GameServer::Common::Models::Products::IapSource::FoodShop) continue;
        const std::string id = server.StoreProductId.value_or("");
        auto match = std::find_if(catalog.begin(), catalog.end(),
                                  [&id](const auto& product) { return product && product->Id() == id; });
        if (match == catalog.end()) continue;
        (*match)->FromFoodShop = true;
        (*match)->SetGemAmountFromBaseAmount(0);
        pairs.push_back(MakeFoodShopProduct(*match, server));
    }
    return pairs;
}

// Maps an art id to a slot in the store row's prefab list; ids without a case of their own share
// slot 0.
size_t FoodShopArtIndex(ProductArtId artId) {
    switch (artId) {
        case ProductArtId::HatchlingFoodM:
            return 1;
        case ProductArtId::HatchlingFoodL:
            return 2;
        case ProductArtId::HatchlingFoodXL:
            return 3;
        case ProductArtId::HatchlingFoodXXL:
            return 4;
        default:
            return 0;
    }
}

// Clamps to the last template: with 4 templates, row 2 gives 2 and row 7 gives 3. The zero test
// comes first because templateCount - 1 would wrap around for an unsigned 0.
size_t GemFoodShopArtIndex(size_t row, size_t templateCount) {
    return templateCount == 0 ? 0 : std::min(row, templateCount - 1);
}

// Sets usable to true only once billing is initialised. A failed internet check ends without a
// message from here, while failed billing shows the no-items message, so callers need not add one.
Engine::Routine AsynchCheckInternetAndPayment(FoodShopServicesPtr services, bool isInternetCheckSilent,
                                              std::shared_ptr<bool> usable) {
    *usable = false;
    // Runs ahead of the internet and billing checks, and its outcome is not read here.
    if (services->TrySessionRestore) co_yield services->TrySessionRestore();
    if (services->InternetRequired && services->InternetRequired()) {
        auto reachable = std::make_shared<bool>(false);
        if (services->CheckReachability) co_yield services->CheckReachability(isInternetCheckSilent, reachable);
        if (!*reachable) co_return;
    }
    auto initialized = [&services] { return services->BillingInitialized && services->BillingInitialized(); };
    // Billing that is already initialised skips the start and the wait. Otherwise this waits for
    // as long as initialising is reported, and the state is then asked again, since the end of
    // initialising does not mean success.
    if (!initialized()) {
        if (services->InitializeBilling) services->InitializeBilling();
        while (services->BillingInitializing && services->BillingInitializing()) co_yield nullptr;
    }
    if (initialized()) {
        auto ended = std::make_shared<bool>(false);
        if (services->ConsumeAnyUnconsumedVouchers) {
            // Held vouchers are delivered before the shop opens. Both callbacks end the wait, and
            // a failure is only logged: the shop remains usable.
            services->ConsumeAnyUnconsumedVouchers(
                [ended] { *ended = true; },
                [ended](const std::string& message) {
                    Engine::Debug::LogWarning("[FoodShop] Delivering the held vouchers failed: " + message);
                    *ended = true;
                });
            while (!*ended) co_yield nullptr;
        }
        *usable = true;
        co_return;
    }
    NoItems(*services);
}

// The operation finishes when the opening is over, not when the player leaves the shop; the close
// callback marks that later moment. If no shop opens, the close callback is run here instead.
Engine::Routine OpenFoodShop(FoodShopServicesPtr services, std::shared_ptr<UI::AsyncOperation> op,
                             std::function<void()> onShopClose) {
    auto close = [&onShopClose] {
        if (onShopClose) onShopClose();
    };
    if (services->ShowConnectingPopup) services->ShowConnectingPopup();
    auto usable = std::make_shared<bool>(false);
    co_yield AsynchCheckInternetAndPayment(services, false, usable);
    // No message is added on this path, because the check has already shown the one it has.
    if (!*usable) {
        co_yield CloseConnecting(services);
        op->MarkAsFinished();
        close();
        co_return;
    }
    // An unset callback gives a null task, which is treated below like a failed fetch.
    Online::RestTask<std::vector<ServerProduct>> fetch =
        services->FetchFoodShopProducts ? services->FetchFoodShopProducts() : nullptr;
    if (fetch) co_yield fetch;
    if (!fetch || !fetch->Result().IsSuccessful()) {
        NoItems(*services);
        co_yield CloseConnecting(services);
        op->MarkAsFinished();
        close();
        co_return;
    }
    // The cache is preferred once the fetch has succeeded; the response itself is used only when
    // there is no cache callback.
    std::vector<ServerProduct> cached =
        services->CachedFoodShopProducts ? services->CachedFoodShopProducts() : fetch->Result().Response;
    std::vector<std::shared_ptr<Store::PaymentProduct>> catalog =
        services->CatalogFoodProducts ? services->CatalogFoodProducts()
                                      : std::vector<std::shared_ptr<Store::PaymentProduct>>{};
    std::vector<FoodShopProduct> pairs = PairFoodShopProducts(cached, catalog);
    co_yield CloseConnecting(services);
    // Reached with the connecting popup already closed, so that it does not lie over the shop or
    // the message.
    if (pairs.empty() || !services->ShowFoodShop) {
        NoItems(*services);
        close();
    } else {
        // Moves the close callback into the shop, which now has to run it on exit; it must not
        // also be run here.
        services->ShowFoodShop(std::move(pairs), std::move(onShopClose));
    }
    op->MarkAsFinished();
}

// The products come from the caller, so no product fetch is needed, but the same internet and
// billing check applies.
Engine::Routine OpenGemFoodShop(FoodShopServicesPtr services, std::shared_ptr<UI::AsyncOperation> op,
                                std::vector<FoodConversion> products, std::function<void()> onShopClose) {
    if (services->ShowConnectingPopup) services->ShowConnectingPopup();
    auto usable = std::make_shared<bool>(false);
    co_yield AsynchCheckInternetAndPayment(services, false, usable);
    co_yield CloseConnecting(services);
    if (*usable && !products.empty() && services->ShowGemFoodShop) {
        services->ShowGemFoodShop(std::move(products), std::move(onShopClose));
    } else {
        // With usable false the check has dealt with its own message; this one covers an empty
        // list or a missing show callback.
        if (*usable) NoItems(*services);
        if (onShopClose) onShopClose();
    }
    op->MarkAsFinished();
}

Engine::Routine BuyFoodProduct(FoodShopServicesPtr services, std::shared_ptr<const FoodPurchaseServices> purchase,
                               FoodShopProduct product, std::shared_ptr<UI::AsyncOperation> op) {
    if (purchase->UsePsaConsent && purchase->UsePsaConsent() && purchase->ShowPurchaseConfirmation) {
        // 0 while the confirmation is open, 1 for a purchase, 2 for a close.
        auto choice = std::make_shared<int>(0);
        // The first answer wins: a close that arrives after a confirmation finds 1 and leaves it.
        // The shared value lets either callback run even after this routine has gone.
        purchase->ShowPurchaseConfirmation(
            product.CatalogProduct, [choice] { *choice = *choice == 0 ? 1 : *choice; },
            [choice] { *choice = *choice == 0 ? 2 : *choice; });
        while (*choice == 0) co_yield nullptr;
        // Closing the confirmation is not a failed purchase, so the operation ends without a
        // message.
        if (*choice == 2) {
            op->MarkAsFinished();
            co_return;
        }
    }
    co_yield RunStorePurchase(services, purchase, std::move(product), op);
}

// The order matters: balance, internet and token are all checked before gems are taken, so the
// early exits have nothing to give back. After that, the gems are withdrawn ahead of the server's
// answer and restored if it fails.
Engine::Routine BuyGemFood(FoodShopServicesPtr services, std::shared_ptr<const FoodPurchaseServices> purchase,
                           FoodConversion conversion, std::shared_ptr<UI::AsyncOperation> op) {
    Player::IWallet* wallet = purchase->Wallet.get();
    if (wallet == nullptr) {
        Engine::Debug::LogError("[FoodShop] No wallet to buy food with.");
        op->MarkAsFinished();
        co_return;
    }
    if (wallet->GetGems() < conversion.Cost) {
        // The gem shop takes over the operation and so becomes the one to finish it; without that
        // shop it is finished here.
        if (purchase->OpenGemShop) co_yield purchase->OpenGemShop(op);
        else op->MarkAsFinished();
        co_return;
    }
    if (services->ShowConnectingPopup) services->ShowConnectingPopup();
    auto reachable = std::make_shared<bool>(false);
    co_yield CheckWithRetry(services, reachable);
    if (!*reachable) {
        co_yield CloseConnecting(services);
        op->MarkAsFinished();
        co_return;
    }
    Online::RestTask<std::string> token = purchase->RequestPurchaseToken ? purchase->RequestPurchaseToken() : nullptr;
    if (token) co_yield token;
    // One exit for a missing or failed token and a missing buy callback, all of them before the
    // wallet is touched.
    if (!token || !token->Result().IsSuccessful() || !purchase->BuyHatchlingFood) {
        co_yield CloseConnecting(services);
        Advise(*services, PurchaseFailedMessage, PurchaseMessageSeconds);
        op->MarkAsFinished();
        co_return;
    }
    // Read again after the waits above, as the balance may have changed since the first check. The
    // server is sent this value from before the withdrawal.
    const int32_t gems = wallet->GetGems();
    const int32_t paidGems = wallet->GetPaidGems();
    Player::ConsumeGems(*wallet, conversion.Cost);
    // The paid part is measured from the wallet: if paid gems go from 15 to 10, 5 were taken and a
    // failure returns 5.
    const int32_t takenPaidGems = paidGems - wallet->GetPaidGems();
    // Taken before the request, as the base for the food gained.
    const int32_t food = purchase->PlayerFood ? purchase->PlayerFood() : 0;
    Send(*purchase, GemChange(-conversion.Cost));
    // Gives the display both ends of the change: with 50 gems and a cost of 20, it goes from 50 to
    // 30.
    Send(*purchase, ::Core::Player::Wallets::UpdateGemsVisually{gems, gems - conversion.Cost,
                                                                ::Core::Player::Wallets::UpdateVisuallyMode::Absolute});
    auto buy = purchase->BuyHatchlingFood(conversion, gems, token->Result().Response);
    if (buy) co_yield buy;
    co_yield CloseConnecting(services);
    if (buy && buy->Result().IsSuccessful()) {
        Player::InventoryChangeEventArgs apples;
        // The gain is the server's new total less the earlier amount: 120 after 100 reports 20.
        apples.HardCurrencyDelta = buy->Result().Response.UpdatedHatchlingFood - food;
        apples.Type = Player::InventoryChangeType::BuyApples;
        apples.CurrencyType = Player::InventoryChangeCurrencyType::Apples;
        apples.Details = "GemsToApples";
        Send(*purchase, apples);
        Advise(*services, PostPurchaseMessage, PurchaseMessageSeconds);
    } else {
        // The server took nothing: the withdrawn gems go back, the bought part as bought gems.
        const int32_t before = wallet->GetGems();
        const int32_t after = Player::AddToBalance(before, conversion.Cost, "gems");
        wallet->SetGems(after);
        wallet->SetPaidGems(Player::AddToBalance(wallet->GetPaidGems(), takenPaidGems, "paid gems"));
        // Reports the difference actually made, which may not equal the cost if AddToBalance
        // returned another sum.
        Send(*purchase, GemChange(after - before));
        Send(*purchase, ::Core::Player::Wallets::UpdateGemsVisually{
                            before, after, ::Core::Player::Wallets::UpdateVisuallyMode::Absolute});
        if (purchase->SaveLocally) purchase->SaveLocally();
        Advise(*services, PurchaseFailedMessage, PurchaseMessageSeconds);
    }
    // Last on both outcomes, so whoever waits on the operation sees the wallet and events already
    // settled.
    op->MarkAsFinished();
}

}  // namespace Brask::Tezra::Hatchling
