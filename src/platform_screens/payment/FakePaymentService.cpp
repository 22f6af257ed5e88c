/*
 * Runs a store entirely in memory: Init turns a constant price table into products, and a purchase
 * travels through one list of vouchers, added on buying, handed out on fetching and erased on
 * consuming. The callbacks run inside the call, as its last step, so they already see the changed
 * products, flags or vouchers. Purchases do not check whether Init has run. The vouchers live no
 * longer than the service object.
 */
#include "platform_screens/payment/FakePaymentService.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace Brask::Tezra::PlatformScreens::Payment {

namespace {

using Tezra::Payment::InAppPurchaseProduct::Product;

struct CatalogueEntry {
    const char* id;
    float price;
    // The shown price when it differs from the reference price.
    const char* shown = nullptr;
};

// The size has to match the number of rows: a larger one would still compile and leave trailing
// entries with a null id and a zero price, which Init would read as products.
constexpr std::array<CatalogueEntry, 68> Catalogue{{
    {"gems.size.1", 0.99f},
    {"gems.size.2", 2.99f},
    {"gems.size.3", 6.99f},
    {"gems.size.4", 9.99f},
    {"gems.size.5", 29.99f},
    {"gems.size.6", 49.99f},
    {"gems.size.7", 4.99f},
    {"gems.size.8", 19.99f},
    {"gems.size.9", 20.99f},
    {"gems.size.10", 99.99f},
    {"gems.size.11", 1.99f},
    {"gems.size.12", 0.99f},
    {"bird.pack.1", 0.99f},
    {"bird.pack.2", 2.99f},
    {"bird.pack.3", 9.99f},
    {"bird.pack.4", 29.99f},
    {"bird.pack.5", 49.99f},
    {"bird.pack.6", 49.99f},
    {"bird.pack.7", 9.99f},
    {"bird.pack.8", 19.99f},
    {"bird.pack.9", 3.99f},
    {"bird.pack.10", 5.99f},
    {"bird.pack.11", 9.99f},
    {"bird.pack.12", 12.99f},
    {"bird.pack.13", 14.99f},
    {"bird.pack.bonus", 3.99f},
    {"com.brask.quon.shoppack.599", 5.99f},
    {"com.brask.quon.shoppack.1099", 10.99f},
    {"com.brask.quon.shoppack.2099", 20.99f},
    {"com.brask.quon.shoppack.5499", 54.99f},
    {"com.brask.quon.shoppack.10999", 99.99f},
    {"com.brask.quon.gemletter.399", 3.99f},
    {"com.brask.quon.gemletter.999", 9.99f},
    {"com.brask.quon.korrin", 0.99f},
    {"com.brask.quon.splendidoffer.all", 99.99f, "$9.99"},
    {"com.brask.quon.offerpack.xs", 0.99f},
    {"com.brask.quon.offerpack.s", 4.99f},
    {"com.brask.quon.offerpack.l", 19.99f},
    {"com.brask.quon.offerpack.xl", 49.99f},
    {"com.brask.quon.offerpack.xxl", 99.99f},
    {"clanchest.s", 19.99f},
    {"clanchest.m", 49.99f},
    {"clanchest.l", 99.99f},
    {"foodpack.s", 0.99f},
    {"foodpack.m", 1.99f},
    {"foodpack.l", 2.99f},
    {"foodpack.xl", 3.99f},
    {"foodpack.xxl", 4.99f},
    {"pack.099", 0.99f},
    {"pack.199", 1.99f},
    {"pack.299", 2.99f},
    {"pack.499", 4.99f},
    {"pack.699", 6.99f},
    {"pack.999", 9.99f},
    {"pack.1199", 11.99f},
    {"pack.1499", 14.99f},
    {"pack.1999", 19.99f},
    {"pack.2499", 24.99f},
    {"pack.2999", 29.99f},
    {"pack.3499", 34.99f},
    {"pack.3999", 39.99f},
    {"pack.4499", 44.99f},
    {"pack.4999", 49.99f},
    {"pack.5999", 59.99f},
    {"pack.6999", 69.99f},
    {"pack.7999", 79.99f},
    {"pack.8999", 89.99f},
    {"pack.9999", 99.99f},
}};

}  // namespace

std::string FakePaymentService::FormatPrice(float referencePrice) {
    std::array<char, 32> digits{};
    // A float such as 0.99f is not exactly 0.99, and fixed notation with two digits rounds it
    // back, giving "$0.99". to_chars ignores the locale, so the separator stays a point.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       static_cast<double>(referencePrice), std::chars_format::fixed, 2);
    // to_chars writes no terminator, so the end of the text is taken from written.ptr.
    return "$" + std::string(digits.data(), written.ptr);
}

void FakePaymentService::Init(InitCallback onDone) {
    for (const CatalogueEntry& entry : Catalogue) {
        Product product;
        product.ProductId = entry.id;
        product.ReferencePrice = entry.price;
        product.Price = entry.shown != nullptr ? std::string(entry.shown) : FormatPrice(entry.price);
        product.CurrencyCode = "USD";
        m_products.push_back(std::move(product));
    }
    // Both flags change before the callback, so code that reacts to it finds the service
    // initialised and the products filled in.
    m_isInitializing = false;
    m_isInitialized = true;
    if (onDone) onDone(true, std::string());
}

void FakePaymentService::PurchaseProduct(const std::string& id, PurchaseCallback onDone,
                                         std::optional<Tezra::Payment::PurchaseProperties>) {
    // Stored before success is reported, so the callback can fetch the voucher straight away.
    // Buying "pack.099" twice stores two equal vouchers, and each needs its own ConsumeVoucher
    // call. The purchase properties are ignored.
    m_vouchers.push_back({FakeVoucherId, id, Tezra::Payment::VoucherSourceType::Other});
    if (onDone) onDone(Tezra::Payment::PurchaseStatus::Success);
}

void FakePaymentService::FetchUnconsumedVouchers(VouchersCallback onSuccess, ErrorCallback) {
    // Having no vouchers is a success as well: the callback then gets an empty list.
    if (onSuccess) onSuccess(m_vouchers);
}

void FakePaymentService::ConsumeVoucher(const Tezra::Payment::Voucher& voucher, ConsumedCallback onSuccess,
                                        ErrorCallback) {
    // Copied first: the voucher may be the very element removed below.
    Tezra::Payment::ProductReceiptPair pair(voucher.ProductId, FakeReceipt, Tezra::Payment::VoucherSourceType::Other);
    // Vouchers are values here: the payment controller hands back a copy of the one it fetched.
    // Equal vouchers cannot be told apart, so removing the first of them removes "that" voucher.
    const auto same =
        std::find_if(m_vouchers.begin(), m_vouchers.end(), [&voucher](const Tezra::Payment::Voucher& held) {
            return held.VoucherId == voucher.VoucherId && held.ProductId == voucher.ProductId &&
                   held.Source == voucher.Source;
        });
    // After the erase, `voucher` may refer to a shifted or removed element, so it must not be read
    // from here on.
    if (same != m_vouchers.end()) m_vouchers.erase(same);
    // Reported even when no held voucher matched; the receipt is built from the argument, not from
    // the list.
    if (onSuccess) onSuccess(pair);
}

}  // namespace Brask::Tezra::PlatformScreens::Payment
