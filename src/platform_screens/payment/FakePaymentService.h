#pragma once
// An offline store: a built-in catalogue of US-dollar products, every purchase succeeds at once
// and becomes a voucher (all fake vouchers share the all-zero id) that is fetched and consumed like
// a store's, with the receipt "FakeReceipt". No operation ever calls its error callback.
//
// FetchUnconsumedVouchers hands out the live list itself; ConsumeVoucher removes one voucher equal
// to the one it is given (a copy of a fetched voucher too: its consumer holds copies), nothing when
// it holds none.
//
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "store/billing/IPaymentService.h"

namespace Brask::Tezra::PlatformScreens::Payment {

class FakePaymentService final : public Tezra::Payment::IPaymentService {
public:
    static constexpr const char* FakeVoucherId = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* FakeReceipt = "FakeReceipt";

    // Appends the whole catalogue (again on every call) and reports success at once.
    void Init(InitCallback onDone) override;
    // Buys any id, in the catalogue or not.
    void PurchaseProduct(const std::string& id, PurchaseCallback onDone,
                         std::optional<Tezra::Payment::PurchaseProperties> purchaseProperties) override;
    bool IsInitialized() const override { return m_isInitialized; }
    bool IsInitializing() const noexcept { return m_isInitializing; }
    const std::vector<Tezra::Payment::InAppPurchaseProduct::Product>& Products() const override { return m_products; }
    void FetchUnconsumedVouchers(VouchersCallback onSuccess, ErrorCallback onError) override;
    void ConsumeVoucher(const Tezra::Payment::Voucher& voucher, ConsumedCallback onSuccess,
                        ErrorCallback onError) override;

    // "$" and the price with two decimals, whatever the device's culture.
    static std::string FormatPrice(float referencePrice);

private:
    bool m_isInitializing = false;
    bool m_isInitialized = false;
    std::vector<Tezra::Payment::InAppPurchaseProduct::Product> m_products;
    std::vector<Tezra::Payment::Voucher> m_vouchers;
};

}  // namespace Brask::Tezra::PlatformScreens::Payment
