/*
 * Takes a purchase from the product list to the delivered and consumed item. ApplyProductFilter
 * joins the player's product metadata with the store's catalogue, and the product queries read the
 * result. A successful store purchase delivers nothing itself: it joins a voucher run, which takes
 * the store's unconsumed vouchers one by one through server step, grant, local save and
 * consumption. One run exists at a time, and EndRun answers everyone who joined it. The ledger,
 * keyed by receipt id, keeps a voucher that is fetched again from being granted twice. Callbacks
 * given to the payment service check a weak reference to m_alive before touching the controller.
 */
#include "store/billing/PaymentController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IPlayerPrefs.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/billing/PurchaseLedger.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/billing/ServerProducts.h"
#include "store/shop/ProductChoice.h"

namespace Brask::Tezra::Payment {

namespace DelayedPurchase = ::Core::BillingSystem::DelayedPurchase;

SubscriptionPaymentProduct::SubscriptionPaymentProduct(std::shared_ptr<Configuration::ProductMetaData> metaData,
                                                       InAppPurchaseProduct::Product info, GemCalculation calculateGems)
    : PaymentProduct(std::move(metaData), std::move(info)), m_calculateGems(std::move(calculateGems)) {
    // The base copied the metadata's gems: they are the base amount.
    SetGemAmountFromBaseAmount(Gems);
}

// Expects the base amount, not the current Gems. With a calculation that doubles, 100 becomes 200
// however often it is called with 100, but feeding the 200 back in would give 400. Without a
// calculation the base amount stands.
void SubscriptionPaymentProduct::SetGemAmountFromBaseAmount(int32_t baseAmount) {
    Gems = m_calculateGems ? m_calculateGems(baseAmount) : baseAmount;
}

PlayerProductFilterProvider::PlayerProductFilterProvider(std::shared_ptr<Player::PlayerController> playerController,
                                                         ActiveOfferCheck isActiveOffer)
    : m_playerController(std::move(playerController)), m_isActiveOffer(std::move(isActiveOffer)) {
    if (!m_playerController) throw Runtime::ArgumentNullException("playerController");
}

Configuration::ProductFilter PlayerProductFilterProvider::GetProductFilter() {
    // With no offer check set, every offer counts as inactive.
    return m_playerController->GetActiveProductFilter(
        [this](const std::string& offerId) { return m_isActiveOffer && m_isActiveOffer(offerId); });
}

Configuration::ProductFilter PlayerProductFilterProvider::GetFallbackProductFilter() {
    auto fallback = m_playerController->GetPlayerDataController().GetFallbackProductFilter();
    // A player without a fallback gets an empty filter, not an error.
    return fallback ? *fallback : Configuration::ProductFilter{};
}

// The state of the run under way.
struct PaymentController::Run {
    // One entry for each JoinRun call, the one that started the run first; EndRun calls them in
    // this order.
    std::vector<RunAnswer> answers;
    // A request arrived while the current pass was under way: fetch once more.
    bool fetchAgain = false;
    // Products of which a voucher was delivered, or found delivered, during the run.
    std::set<std::string> deliveredProducts;
};

// Store errors that Initialize does not log. They are searched for as case-sensitive parts of the
// message, so "Request timeout (30 s)" matches, while "ERROR" does not cover a text that only says
// "Error".
const std::vector<std::string> PaymentController::InternalBillingServiceErrors{"SERVICE UNAVAILABLE",
                                                                               "ERROR",
                                                                               "Request timeout",
                                                                               "No such provider",
                                                                               "Error during billing client operations",
                                                                               "Offline"};

namespace {

// The offline store answers vouchers without an id, or with the empty GUID.
bool HasNoReceiptId(const std::string& voucherId) {
    if (voucherId.empty()) return true;
    Runtime::Guid parsed;
    // Text that does not parse as a GUID counts as a real id, so stores with their own id format
    // keep theirs.
    return Runtime::Guid::TryParse(voucherId, parsed) && parsed.IsEmpty();
}

// Rethrowing is the only way to get at the exception inside an exception_ptr; one not derived from
// std::exception has no text to give.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

// The collaborators tested here are used without checks elsewhere. PurchaseHistoryService,
// LoyaltyProgram, BundleProvider and PlayerPrefs may be null and are tested where they are used.
PaymentController::PaymentController(Services services) : m_services(std::move(services)) {
    if (!m_services.Player) throw Runtime::ArgumentNullException("player");
    if (!m_services.PaymentService) throw Runtime::ArgumentNullException("paymentService");
    if (!m_services.GemShopConfiguration) throw Runtime::ArgumentNullException("gemShopConfiguration");
    if (!m_services.TweakDataConfiguration) throw Runtime::ArgumentNullException("tweakDataConfiguration");
    if (!m_services.ProductFilterProvider) throw Runtime::ArgumentNullException("productFilterProvider");
    if (!m_services.PurchaseLedger) throw Runtime::ArgumentNullException("purchaseLedger");
    if (!m_services.ServerTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_services.EventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_services.Logger) throw Runtime::ArgumentNullException("logger");
}

PaymentController::~PaymentController() = default;

bool PaymentController::IsInitialized() const { return m_services.PaymentService->IsInitialized(); }

Configuration::PurchaseCloudSyncFlag PaymentController::PurchaseSyncFlag() const {
    return m_services.TweakDataConfiguration->GetConfiguration().CloudSyncAfterPurchaseFlag;
}

void PaymentController::Initialize() {
    // A call during or after a successful initialisation does nothing and raises no event; after a
    // failure it tries again.
    if (m_services.PaymentService->IsInitialized() || m_isInitializing) return;
    m_isInitializing = true;
    std::weak_ptr<bool> alive = m_alive;
    m_services.PaymentService->Init([this, alive](bool success, const std::string& error) {
        if (alive.expired()) return;
        // Cleared before m_initialized is raised, so a listener told of a failure can call
        // Initialize again at once.
        m_isInitializing = false;
        if (success) {
            // The product lists are built before the event, so its listeners can already query
            // them.
            ApplyProductFilter();
        } else {
            const bool internal =
                std::any_of(InternalBillingServiceErrors.begin(), InternalBillingServiceErrors.end(),
                            [&](const std::string& text) { return error.find(text) != std::string::npos; });
            if (!internal) Warn(error);
        }
        m_initialized.Raise(success);
    });
}

Runtime::Task<void> PaymentController::InitializeAsync() { return Runtime::CompletedTask(); }

// Rebuilds the groups from nothing. Only ids present on both sides survive, in the filter's order:
// metadata A, B, C with a catalogue of C, A gives A, C. Products handed out earlier stay alive
// through their shared pointers but are no longer the ones in the lists.
void PaymentController::ApplyProductFilter() {
    const std::vector<InAppPurchaseProduct::Product>& catalogue = m_services.PaymentService->Products();
    m_filteredProducts.clear();
    const Configuration::ProductFilter filter = m_services.ProductFilterProvider->GetProductFilter();
    for (const Configuration::ProductMetaData& metaData : filter.ProductMetaDatas) {
        for (const InAppPurchaseProduct::Product& info : catalogue) {
            if (info.ProductId != metaData.Id) continue;
            auto ownMetaData = std::make_shared<Configuration::ProductMetaData>(metaData);
            std::shared_ptr<PaymentProduct> product;
            if (metaData.Type == TEZRAIAPType::Subscription) {
                // Held weakly so that a product kept by someone else does not keep the player
                // controller alive; once the controller is gone the base amount is used.
                std::weak_ptr<Player::PlayerController> player = m_services.Player;
                product = std::make_shared<SubscriptionPaymentProduct>(ownMetaData, info, [player](int32_t base) {
                    auto controller = player.lock();
                    return controller
                               ? controller->GetPlayerDataController().CalculateFinalGemAmountForSubscriptionPurchase(
                                     base)
                               : base;
                });
                product->SetGemAmountFromBaseAmount(metaData.Gems);
            } else {
                product = std::make_shared<PaymentProduct>(ownMetaData, info);
            }
            // Looked up anew for every product, because adding a group can move the vector's
            // elements and leave an earlier pointer dangling.
            std::vector<std::shared_ptr<PaymentProduct>>* list = ListOf(product->DisplayGroup);
            if (!list)
                list = &m_filteredProducts
                            .emplace_back(product->DisplayGroup, std::vector<std::shared_ptr<PaymentProduct>>{})
                            .second;
            list->push_back(std::move(product));
        }
    }
    // Raised once, after the whole rebuild, so listeners do not see a partly filled list.
    m_productFilterChanged.Raise();
}

// Looks for a visible product first and falls back to the first hidden one. The group filter
// applies to visible products only: an id that exists just in the Hidden group is returned
// whatever group was asked for. Null means that the id is in no group.
std::shared_ptr<PaymentProduct> PaymentController::GetProduct(const std::string& productId,
                                                              std::optional<ProductDisplayGroup> groupFilter) {
    std::shared_ptr<PaymentProduct> firstHidden;
    std::vector<std::shared_ptr<PaymentProduct>> matches;
    for (const auto& [group, products] : m_filteredProducts) {
        for (const auto& product : products)
            if (product->Id() == productId) matches.push_back(product);
    }
    for (const auto& product : matches) {
        if (product->DisplayGroup == ProductDisplayGroup::Hidden) {
            if (!firstHidden) firstHidden = product;
            continue;
        }
        if (!groupFilter || product->DisplayGroup == *groupFilter) return product;
    }
    return firstHidden;
}

// The pointer leads into m_filteredProducts and holds only until that vector is next changed. Null
// means that no product has this group.
std::vector<std::shared_ptr<PaymentProduct>>* PaymentController::ListOf(ProductDisplayGroup displayGroup) {
    for (auto& [group, products] : m_filteredProducts)
        if (group == displayGroup) return &products;
    return nullptr;
}

std::vector<std::shared_ptr<PaymentProduct>> PaymentController::GetProducts(
    ProductDisplayGroup displayGroup, const std::optional<std::vector<TEZRAIAPType>>& iapTypes) {
    const std::vector<std::shared_ptr<PaymentProduct>>* list = ListOf(displayGroup);
    if (!list) return {};
    // No type list means every type, whereas an empty list matches nothing.
    if (!iapTypes) return *list;
    std::vector<std::shared_ptr<PaymentProduct>> filtered;
    for (const auto& product : *list) {
        if (std::find(iapTypes->begin(), iapTypes->end(), product->Type) != iapTypes->end())
            filtered.push_back(product);
    }
    return filtered;
}

std::vector<std::shared_ptr<PaymentProduct>> PaymentController::GetProductsInPriceOrder(
    ProductDisplayGroup displayGroup, const std::optional<std::vector<TEZRAIAPType>>& iapTypes,
    const std::optional<std::vector<std::string>>& userPurchases) {
    std::vector<std::shared_ptr<PaymentProduct>> products = GetProducts(displayGroup, iapTypes);
    // Only whether there are purchases counts, not which: a single earlier purchase of anything
    // hides all the configured products.
    if (userPurchases && !userPurchases->empty()) {
        const std::vector<std::string> hidden =
            m_services.GemShopConfiguration->GetConfiguration().ProductsToHideForBuyers;
        std::erase_if(products, [&](const std::shared_ptr<PaymentProduct>& product) {
            return std::find(hidden.begin(), hidden.end(), product->Id()) != hidden.end();
        });
    }
    // Stable, so products of equal price keep the filter's order: prices 5, 1, 5 become 1, then
    // the two fives as they stood.
    std::stable_sort(products.begin(), products.end(),
                     [](const std::shared_ptr<PaymentProduct>& a, const std::shared_ptr<PaymentProduct>& b) {
                         return a->ReferencePrice() < b->ReferencePrice();
                     });
    return products;
}

std::vector<std::string> PaymentController::GetProductIds(ProductDisplayGroup displayGroup) {
    std::vector<std::string> ids;
    for (const auto& product : GetProducts(displayGroup)) ids.push_back(product->Id());
    return ids;
}

void PaymentController::PurchaseProduct(const std::string& productId, std::function<void(PurchaseStatus)> onStatus,
                                        std::optional<PurchaseProperties> purchaseProperties) {
    // Lets the code below report without asking each time whether the caller passed a callback.
    auto report = [onStatus = std::move(onStatus)](PurchaseStatus status) {
        if (onStatus) onStatus(status);
    };
    std::shared_ptr<PaymentProduct> product = GetProduct(productId, std::nullopt);
    if (!product) {
        // There is no product to name for an unknown id, so listeners of this event must accept
        // null.
        m_purchaseFailed.Raise(nullptr);
        report(PurchaseStatus::Failed);
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // The product object is captured along with its id, so a failure event names the product the
    // purchase began with even if the filter is rebuilt meanwhile.
    m_services.PaymentService->PurchaseProduct(
        productId,
        [this, alive, product, productId, report](PurchaseStatus status) {
            if (alive.expired()) return;
            switch (status) {
                case PurchaseStatus::Pending:
                    report(PurchaseStatus::Pending);
                    return;
                case PurchaseStatus::Failed:
                    m_purchaseFailed.Raise(product);
                    report(PurchaseStatus::Failed);
                    return;
                case PurchaseStatus::Success:
                    break;
                default:
                    return;
            }
            // The store holds the money: the item is either delivered by this run or waits in
            // the store for the next one, so the answer is never Failed from here on.
            JoinRun([this, productId, report](const std::optional<std::string>& error, const Run& run) {
                // The run can fail on another voucher after this product was delivered, so the
                // error is only logged and the answer rests on deliveredProducts.
                if (error) {
                    Warn("ConsumeVoucher failed after purchase was successful. msg: " + *error + " id: " + productId);
                }
                report(run.deliveredProducts.contains(productId) ? PurchaseStatus::Success : PurchaseStatus::Pending);
            });
        },
        std::move(purchaseProperties));
}

Runtime::Task<PurchaseStatus> PaymentController::PurchaseProductAsync(
    std::string productId, std::optional<PurchaseProperties> purchaseProperties) {
    Runtime::TaskCompletionSource<PurchaseStatus> completion;
    // The first status completes the task. A purchase reported as Pending therefore ends the wait,
    // even if the item is delivered later.
    PurchaseProduct(
        productId, [completion](PurchaseStatus status) mutable { completion.TrySetResult(status); },
        std::move(purchaseProperties));
    return completion.Task();
}

// Calls one of the two callbacks when the run ends, and either may be empty. A voucher skipped for
// want of a product is not an error, so onDone can come while such vouchers still wait in the
// store.
void PaymentController::ConsumeAnyUnconsumedVouchers(RunDone onDone, RunError onError) {
    JoinRun([onDone = std::move(onDone), onError = std::move(onError)](const std::optional<std::string>& error,
                                                                       const Run&) {
        if (error) {
            if (onError) onError(*error);
        } else if (onDone) {
            onDone();
        }
    });
}

// The order of registration matters: ProcessorFor takes the first processor that accepts a
// voucher.
void PaymentController::AddVoucherProcessor(std::shared_ptr<IVoucherProcessor> processor) {
    if (!processor) throw Runtime::ArgumentNullException("processor");
    m_voucherProcessors.push_back(std::move(processor));
}

std::optional<double> PaymentController::ReferencePriceOf(const std::string& productId) {
    std::shared_ptr<PaymentProduct> product = GetProduct(productId, std::nullopt);
    if (!product) return std::nullopt;
    return product->ReferencePrice();
}

void PaymentController::JoinRun(RunAnswer answer) {
    if (m_run) {
        m_run->answers.push_back(std::move(answer));
        // The list being worked through may have been fetched before the joining purchase existed,
        // so only another fetch is sure to include its voucher.
        m_run->fetchAgain = true;
        return;
    }
    m_run = std::make_unique<Run>();
    // The run and its first answer must be in place before FetchPass: a service that answers at
    // once can finish the run inside that call.
    m_run->answers.push_back(std::move(answer));
    // Each new run also sends again the history reports that have not gone through.
    ReportUnreported();
    FetchPass();
}

void PaymentController::FetchPass() {
    // Cleared before the fetch, not after it, so a request that arrives while the store is
    // answering still gets its own pass.
    m_run->fetchAgain = false;
    std::weak_ptr<bool> alive = m_alive;
    m_services.PaymentService->FetchUnconsumedVouchers(
        [this, alive](const std::vector<Voucher>& vouchers) {
            if (!alive.expired()) Next(vouchers, 0);
        },
        [this, alive](const std::string& message) {
            if (!alive.expired()) EndRun(message);
        });
}

// Handles one voucher and goes on to the next only when this one is settled or skipped. The list
// is passed by value because the steps may finish long after the service's callback has returned.
// For two vouchers the calls run with index 0, 1 and 2, the last of which ends the pass. Another
// pass needs a new JoinRun, so vouchers that stay with the store do not make the run loop.
void PaymentController::Next(std::vector<Voucher> vouchers, size_t index) {
    if (index >= vouchers.size()) {
        if (m_run->fetchAgain) {
            FetchPass();
        } else {
            EndRun(std::nullopt);
        }
        return;
    }
    const Voucher voucher = vouchers[index];
    std::weak_ptr<bool> alive = m_alive;
    auto next = [this, alive, vouchers, index]() mutable {
        if (!alive.expired()) Next(std::move(vouchers), index + 1);
    };
    try {
        // Each voucher without an id gets its own GUID; under one shared empty id, the second such
        // voucher would look already delivered.
        const std::string receiptId =
            HasNoReceiptId(voucher.VoucherId) ? Runtime::Guid::NewGuid().ToString() : voucher.VoucherId;
        const std::optional<DelayedPurchase::DeliveredPurchase> known = m_services.PurchaseLedger->Find(receiptId);
        // A receipt already in the ledger needs no product, as nothing is granted for it; it can
        // be finished even after its product has left the filter.
        std::shared_ptr<PaymentProduct> product = known ? nullptr : GetProduct(voucher.ProductId, std::nullopt);
        if (!known && !product) {
            // Skipped without ending the run, so one unknown product does not hold up the vouchers
            // behind it. A later run can deliver it once the filter has the product.
            Warn("[CorvanePaymentService] No product " + voucher.ProductId + " for voucher " + voucher.VoucherId +
                 "; it stays with the store.");
            next();
            return;
        }
        std::shared_ptr<IVoucherProcessor> processor = ProcessorFor(voucher);
        // The season pass's purchase is consumed by the game server, not in the store.
        const bool consumedByServer =
            processor && std::dynamic_pointer_cast<ServerConsumedVoucherProcessor>(processor) != nullptr;
        auto afterServerStep = [this, alive, voucher, receiptId, product, known, consumedByServer, next]() {
            if (alive.expired()) return;
            // A processor may call this long after Next has returned, where the outer try no
            // longer catches, so it needs its own.
            try {
                if (!known) {
                    // On false, Grant has already ended the run and m_run is empty, so nothing
                    // more may be done here.
                    if (!Grant(voucher, receiptId, product)) return;
                } else {
                    // Covers a voucher granted earlier whose consumption did not finish: a buyer
                    // waiting for this product is still answered with Success.
                    m_run->deliveredProducts.insert(voucher.ProductId);
                }
                if (consumedByServer) {
                    Settle(receiptId, next);
                } else {
                    ConsumeInStore(voucher, receiptId, next);
                }
            } catch (...) {
                EndRun(MessageOf(std::current_exception()));
            }
        };
        // A known receipt's server step already delivered it; doing it again would deliver twice or,
        // refused by the server, hold up every voucher behind it. Only a consumption the server
        // does in the store's place is finished there.
        if (!processor || (known && !consumedByServer)) {
            afterServerStep();
            return;
        }
        // A refused server step ends the whole run before anything is granted. This voucher and
        // those behind it are not consumed, so a later run can take them up again.
        processor->ProcessOutstandingVoucher(voucher, afterServerStep, [this, alive] {
            if (!alive.expired()) EndRun(std::string("Payment extension error"));
        });
    } catch (...) {
        EndRun(MessageOf(std::current_exception()));
    }
}

// Delivers a voucher for the first time: it records the receipt, hands out the contents, raises
// the event and saves, in that order. The caller consumes the voucher only after true. On false
// the run has already been ended.
bool PaymentController::Grant(const Voucher& voucher, const std::string& receiptId,
                              const std::shared_ptr<PaymentProduct>& product) {
    DelayedPurchase::DeliveredPurchase record;
    record.ReceiptId = receiptId;
    record.ProductId = product->Id();
    record.DisplayGroup = product->DisplayGroup;
    record.DeliveredAt = m_services.ServerTime->Now();
    // An offer's contents are claimed by the offer itself.
    if (product->DisplayGroup != ProductDisplayGroup::Offer) {
        record.Gems = product->Gems;
        if (product->RewardsData) record.RewardsData = *product->RewardsData;
        // Bought before: a delivery in the saved ledger (this run's and earlier runs' that the
        // game server may not hold yet), or one in the server's purchase history.
        bool boughtBefore = m_services.PurchaseLedger->RecordedBefore(product->Id(), receiptId);
        // The history is asked only when the ledger knows no earlier delivery; without a history
        // service the ledger alone decides.
        if (!boughtBefore && m_services.PurchaseHistoryService) {
            boughtBefore = m_services.PurchaseHistoryService->GetAllBillingPurchases().contains(product->Id());
        }
        // A repeat purchase is recorded with its gems and rewards but without the first-purchase
        // reward.
        if (!boughtBefore && product->FirstPurchaseRewardData) {
            record.FirstPurchaseRewardData = *product->FirstPurchaseRewardData;
        }
        record.LoyaltyPoints = product->LoyaltyPoints;
    }
    m_services.PurchaseLedger->Record(record);
    ConsumeProduct(product, receiptId, voucher.Source);
    // m_reporting holds the receipts whose report is under way. The insert fails for one already
    // there, so this line and ReportUnreported do not send the same receipt side by side.
    if (m_services.PurchaseHistoryService && m_reporting.insert(receiptId).second) {
        Runtime::Forget(ReportAsync(receiptId, product->Id()));
    }
    m_purchaseSucceeded.Raise(product);
    // Consuming after a failed save could lose the purchase: after a restart the delivery would be
    // gone and the store would not offer the voucher again. Because deliveredProducts is filled
    // only below, a waiting buyer is then answered with Pending.
    if (!SaveLocally()) {
        EndRun("The delivery of " + product->Id() + " could not be saved; voucher " + voucher.VoucherId +
               " stays with the store.");
        return false;
    }
    m_run->deliveredProducts.insert(product->Id());
    return true;
}

void PaymentController::ConsumeProduct(const std::shared_ptr<PaymentProduct>& product, const std::string& receiptId,
                                       VoucherSourceType source) {
    // AddLoyaltyPoints has the same switch but returns silently, so it is tested here as well to
    // keep the change event from going out when no points were added.
    if (!m_services.TweakDataConfiguration->GetConfiguration().ABGroupDisableLoyaltyPoints &&
        product->LoyaltyPoints > 0 && m_services.LoyaltyProgram) {
        m_services.LoyaltyProgram->AddLoyaltyPoints(product->LoyaltyPoints);
        m_services.EventManager->Send(Billing::LoyaltyPointsChangedEventArgs{product->LoyaltyPoints, product->Id()});
    }
    // The loot is stored before the completion event is sent, so its listeners find the player
    // already holding it.
    m_services.Player->StorePurchaseLoot(*product, source, this);
    Billing::HardCurrencyPurchaseCompletedEvent completed;
    completed.Successful = true;
    completed.ReceiptId = receiptId;
    completed.OfferId = OfferIdFor(product->Id());
    if (m_services.BundleProvider) {
        const auto bundles = m_services.BundleProvider->Get(nullptr);
        // Only the first bundle is named; with none, the field keeps its default.
        if (!bundles.empty()) completed.ActiveBundleInfo = bundles.front()->ProductId;
    }
    completed.Product = *product;
    m_services.EventManager->Send(completed);
}

// Answers the offer behind a payment product, or the product's own id when no stored intent fits.
// If the preferences pair payment product "gems_a" with offer "offer_b", then "gems_a" gives
// "offer_b" and any other id gives itself. A missing or empty offer id also falls back to the
// product id.
std::string PaymentController::OfferIdFor(const std::string& productId) {
    auto& prefs = m_services.PlayerPrefs;
    if (!prefs || !prefs->HasKey(OfferIntentPaymentProductIdKey)) return productId;
    if (prefs->GetString(OfferIntentPaymentProductIdKey) != productId) return productId;
    const std::string offerProductId =
        prefs->HasKey(OfferIntentOfferProductIdKey) ? prefs->GetString(OfferIntentOfferProductIdKey) : "";
    return offerProductId.empty() ? productId : offerProductId;
}

void PaymentController::ConsumeInStore(const Voucher& voucher, const std::string& receiptId,
                                       std::function<void()> next) {
    std::weak_ptr<bool> alive = m_alive;
    m_services.PaymentService->ConsumeVoucher(
        voucher,
        [this, alive, receiptId, next](const ProductReceiptPair&) {
            if (!alive.expired()) Settle(receiptId, next);
        },
        [this, alive](const std::string& message) {
            // The item is already granted and saved here, so only the consumption is outstanding.
            // The next run finds the receipt in the ledger, skips the grant and tries to consume
            // again.
            if (!alive.expired()) EndRun(message);
        });
}

// The last step for a voucher, whether the store or the game server consumed it; only from here
// does the run move on.
void PaymentController::Settle(const std::string& receiptId, std::function<void()> next) {
    m_services.PurchaseLedger->MarkConsumed(receiptId);
    // An unsaved mark costs nothing: the store no longer hands the voucher over, and the record
    // still guards its receipt.
    SaveLocally();
    next();
}

void PaymentController::EndRun(std::optional<std::string> error) {
    // Moved out before anyone is answered, so an answer that starts a purchase begins a new run
    // instead of joining the finished one. It also makes a second call for the same run do
    // nothing.
    std::unique_ptr<Run> run = std::move(m_run);
    if (!run) return;
    for (const RunAnswer& answer : run->answers) answer(error, *run);
}

void PaymentController::ReportUnreported() {
    if (!m_services.PurchaseHistoryService) return;
    for (const DelayedPurchase::DeliveredPurchase& record : m_services.PurchaseLedger->Unreported()) {
        if (m_reporting.insert(record.ReceiptId).second)
            Runtime::Forget(ReportAsync(record.ReceiptId, record.ProductId));
    }
}

// The ids are taken by value and the history service is held locally, because the coroutine can
// outlast both the caller's strings and the controller.
Runtime::Task<void> PaymentController::ReportAsync(std::string receiptId, std::string productId) {
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<Shop::IPurchaseHistoryService> history = m_services.PurchaseHistoryService;
    std::exception_ptr failure;
    try {
        co_await history->InsertBillingPurchase(receiptId, productId);
    } catch (...) {
        // Kept for later rather than handled here, so the clean-up below runs on success and on
        // failure alike.
        failure = std::current_exception();
    }
    // The controller may have been destroyed during the wait, so no member may be touched before
    // this check.
    if (alive.expired()) co_return;
    // Removed after a failure too; a receipt left in the set would block every later attempt to
    // report it.
    m_reporting.erase(receiptId);
    // Not taken: the next voucher run (the next purchase or start) sends it again.
    if (failure) std::rethrow_exception(failure);
    // An unsaved mark costs one more request: the server keeps one record per receipt.
    if (m_services.PurchaseLedger->MarkReported(receiptId)) SaveLocally();
}

// Saves at once and returns whether it worked. Grant depends on the answer, while Settle and
// ReportAsync can do without it.
bool PaymentController::SaveLocally() { return m_services.Player->GetPlayerDataController().SaveToLocalStorageNow(); }

// The message goes in as an argument: store and server texts may hold braces.
void PaymentController::Warn(const std::string& message) { m_services.Logger->LogWarning("{0}", {message}); }

// Null means that no processor accepts the voucher; it is then granted without a server step and
// consumed in the store.
std::shared_ptr<IVoucherProcessor> PaymentController::ProcessorFor(const Voucher& voucher) {
    for (const auto& processor : m_voucherProcessors)
        if (processor->CanProcess(voucher)) return processor;
    return nullptr;
}

}  // namespace Brask::Tezra::Payment
