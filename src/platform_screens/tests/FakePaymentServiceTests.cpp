/*
 * Exercises the fake store's whole cycle, from loading the catalogue through buying to consuming,
 * and the gem amount of a subscription product. Each callback has run by the time its call
 * returns, so the checks can follow at once without waiting. Purchases append vouchers to a list
 * inside the service. A fetch hands that list out by reference, and the voucher test keeps its
 * address to watch later purchases and consumptions change it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform_screens/payment/FakePaymentService.h"
#include "store/billing/PaymentController.h"

namespace {

using namespace Brask::Tezra;
using Brask::Tezra::Payment::ProductReceiptPair;
using Brask::Tezra::Payment::PurchaseStatus;
using Brask::Tezra::Payment::Voucher;
using Brask::Tezra::Payment::VoucherSourceType;
using PlatformScreens::Payment::FakePaymentService;

TEST(FakePaymentServiceTest, InitAppendsTheCatalogueInOrderOnEveryCall) {
    FakePaymentService service;
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_TRUE(service.Products().empty());
    int answers = 0;
    service.Init([&](bool success, const std::string& error) {
        ++answers;
        EXPECT_TRUE(success);
        EXPECT_EQ(error, "");
    });
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_FALSE(service.IsInitializing());
    const auto& products = service.Products();
    // Stops the test here on a wrong size, because the table below indexes up to 67 without a
    // bounds check.
    ASSERT_EQ(products.size(), 68u);
    // The numeric price and the shown text are separate columns because they can disagree: entry
    // 34 has a reference price of 99.99 but shows $9.99.
    struct Case {
        size_t index;
        const char* id;
        float reference;
        const char* shown;
    };
    const Case cases[] = {
        {0, "gems.size.1", 0.99f, "$0.99"},
        {11, "gems.size.12", 0.99f, "$0.99"},
        {25, "bird.pack.bonus", 3.99f, "$3.99"},
        {30, "com.brask.quon.shoppack.10999", 99.99f, "$99.99"},
        {34, "com.brask.quon.splendidoffer.all", 99.99f, "$9.99"},
        {42, "clanchest.l", 99.99f, "$99.99"},
        {48, "pack.099", 0.99f, "$0.99"},
        {67, "pack.9999", 99.99f, "$99.99"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(products[c.index].ProductId, c.id) << c.index;
        // Exact float equality holds because both sides are the float nearest the same decimal; a
        // price reached by arithmetic could miss by a rounding step.
        EXPECT_EQ(products[c.index].ReferencePrice, c.reference) << c.id;
        EXPECT_EQ(products[c.index].Price, c.shown) << c.id;
        EXPECT_EQ(products[c.index].CurrencyCode, "USD") << c.id;
    }
    service.Init([&](bool, const std::string&) { ++answers; });
    // 68 entries plus 68 more make 136, so index 68 is the first entry of the second copy and 135
    // its last. A repeated Init therefore duplicates ids instead of replacing them.
    ASSERT_EQ(service.Products().size(), 136u);
    EXPECT_EQ(service.Products()[68].ProductId, "gems.size.1");
    EXPECT_EQ(service.Products()[135].ProductId, "pack.9999");
    EXPECT_EQ(answers, 2);
}

TEST(FakePaymentServiceTest, PricesShowTwoDecimals) {
    EXPECT_EQ(FakePaymentService::FormatPrice(0.99f), "$0.99");
    EXPECT_EQ(FakePaymentService::FormatPrice(109.99f), "$109.99");
    EXPECT_EQ(FakePaymentService::FormatPrice(5.0f), "$5.00");
}

TEST(FakePaymentServiceTest, PurchasesBecomeSharedIdVouchersConsumedOneAtATime) {
    FakePaymentService service;
    std::vector<PurchaseStatus> statuses;
    service.PurchaseProduct(
        "gems.size.1", [&](PurchaseStatus s) { statuses.push_back(s); }, std::nullopt);
    service.PurchaseProduct(
        "not.in.catalogue", [&](PurchaseStatus s) { statuses.push_back(s); }, std::nullopt);
    // The unknown product succeeds too: a purchase is not checked against the catalogue, and it
    // needs no Init first.
    EXPECT_EQ(statuses, (std::vector<PurchaseStatus>{PurchaseStatus::Success, PurchaseStatus::Success}));

    const std::vector<Voucher>* live = nullptr;
    // The address outlives the callback, so it may be used only while the service is alive.
    service.FetchUnconsumedVouchers([&](const std::vector<Voucher>& vouchers) { live = &vouchers; },
                                    [](const std::string&) { ADD_FAILURE() << "no error path"; });
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(live->size(), 2u);
    for (const Voucher& v : *live) {
        // With one id shared by all vouchers, consuming has to tell them apart by more than the
        // id. That is why the test below consumes the second voucher and checks that the first is
        // left.
        EXPECT_EQ(v.VoucherId, "00000000-0000-0000-0000-000000000000");
        EXPECT_EQ(v.Source, VoucherSourceType::Other);
    }

    // A consumer holds copies of what it fetched: consuming a copy removes that voucher, and only
    // it, from the live list, or the next fetch hands the bought item out again.
    const Voucher copy = (*live)[1];
    std::vector<ProductReceiptPair> receipts;
    auto onConsumed = [&](const ProductReceiptPair& pair) { receipts.push_back(pair); };
    service.ConsumeVoucher(copy, onConsumed, nullptr);
    ASSERT_EQ(live->size(), 1u) << "the handed-out list is the live one";
    EXPECT_EQ((*live)[0].ProductId, "gems.size.1");
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].ProductId, "not.in.catalogue");
    EXPECT_EQ(receipts[0].ReceiptId, "FakeReceipt");
    EXPECT_EQ(receipts[0].Source, VoucherSourceType::Other);

    // Consumed already: nothing more goes, and the receipt still answers.
    service.ConsumeVoucher(copy, onConsumed, nullptr);
    EXPECT_EQ(live->size(), 1u);
    EXPECT_EQ(receipts.size(), 2u);

    // Two vouchers of one product are alike: each consumption takes one of them.
    service.PurchaseProduct(
        "gems.size.1", [](PurchaseStatus) {}, std::nullopt);
    ASSERT_EQ(live->size(), 2u);
    // One copy serves for both calls, since the two remaining vouchers are alike: the list goes
    // from 2 to 1 to 0.
    const Voucher gems = (*live)[0];
    service.ConsumeVoucher(gems, onConsumed, nullptr);
    EXPECT_EQ(live->size(), 1u);
    service.ConsumeVoucher(gems, onConsumed, nullptr);
    EXPECT_TRUE(live->empty());
}

TEST(SubscriptionPaymentProductTest, GemsAreAlwaysTheCallbacksAnswer) {
    auto metaData = std::make_shared<Configuration::ProductMetaData>();
    metaData->Gems = 100;
    Brask::Tezra::Payment::SubscriptionPaymentProduct product(metaData, {}, [](int32_t base) { return base * 2; });
    // The constructor already passes the base amount through the callback, so 100 gives 200.
    EXPECT_EQ(product.Gems, 200);
    product.SetGemAmountFromBaseAmount(150);
    // The new base replaces the old result and is not added to it: 150 gives 300, not 500.
    EXPECT_EQ(product.Gems, 300);
}

}  // namespace
