#pragma once
// The vocabulary of store purchases that the payment layer speaks: the record of a consumed
// voucher and the contract of the store billing service. The product records themselves
// (`Store::PaymentProduct`, `Payment::InAppPurchaseProduct::Product`) are declared with the player
// state, which records purchases (player/ports/store/PaymentProduct.h); the product kinds, art and
// display groups with the tuning records (player/config/TuningRecords.h); the purchase outcome with
// the inventory changes (player/controller/InventoryChange.h).
//
// Every operation of IPaymentService calls exactly one of its callbacks, once; a callback may
// come later, always on the main thread.
//
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/ports/store/PaymentController.h"
#include "player/config/TuningRecords.h"
#include "player/controller/InventoryChange.h"
#include "player/ports/store/PaymentProduct.h"
#include "store/billing/Voucher.h"

namespace Brask::Tezra::Payment {

using PurchaseStatus = Player::PurchaseStatus;
using TEZRAIAPType = Configuration::TEZRAIAPType;
using ProductArtId = Configuration::ProductArtId;
using ProductDisplayGroup = Configuration::ProductDisplayGroup;
using PurchaseCloudSyncFlag = Configuration::PurchaseCloudSyncFlag;
using PaymentProduct = Store::PaymentProduct;
using PurchaseProperties = Store::PurchaseProperties;

// The record of one consumed voucher.
struct ProductReceiptPair {
    ProductReceiptPair() = default;
    ProductReceiptPair(std::string productId, std::string receiptId, VoucherSourceType source)
        : ProductId(std::move(productId)), ReceiptId(std::move(receiptId)), Source(source) {}

    std::string ProductId;
    // The voucher's id when the payment controller builds the pair.
    std::string ReceiptId;
    VoucherSourceType Source = VoucherSourceType::Purchase;
};

class IPaymentService {
public:
    using InitCallback = std::function<void(bool success, const std::string& error)>;
    using PurchaseCallback = std::function<void(PurchaseStatus status)>;
    using VouchersCallback = std::function<void(const std::vector<Voucher>& vouchers)>;
    using ConsumedCallback = std::function<void(const ProductReceiptPair& pair)>;
    using ErrorCallback = std::function<void(const std::string& message)>;

    virtual ~IPaymentService() = default;

    // Connects to the store and loads the catalogue: (true, "") on success and at once when
    // initialised already; (false, "Offline") in offline mode; else false with the store's error.
    virtual void Init(InitCallback onDone) = 0;
    // Success: the store took the payment and the item waits as an unconsumed voucher. Pending:
    // the store has not decided (delivery may follow through the delayed purchases). Failed:
    // refused or cancelled. The properties are handed through to the store.
    virtual void PurchaseProduct(const std::string& id, PurchaseCallback onDone,
                                 std::optional<PurchaseProperties> purchaseProperties) = 0;
    virtual bool IsInitialized() const = 0;
    // The store catalogue with prices; empty before initialisation.
    virtual const std::vector<InAppPurchaseProduct::Product>& Products() const = 0;
    // Every bought item the store still holds, in the store's order (possibly none).
    virtual void FetchUnconsumedVouchers(VouchersCallback onSuccess, ErrorCallback onError) = 0;
    // Tells the store the voucher's item was delivered.
    virtual void ConsumeVoucher(const Voucher& voucher, ConsumedCallback onSuccess, ErrorCallback onError) = 0;
};

}  // namespace Brask::Tezra::Payment
