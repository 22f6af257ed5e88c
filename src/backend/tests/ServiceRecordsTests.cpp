/*
 * Checks the backend's service records and the helpers that compute on them: the UTC offset
 * derived from an app environment, the count of purchases held in a wallet, the defaults of new
 * requests and options, and the JSON form of records. Each test builds plain values in place and
 * reads the result directly, so no service or network takes part. The tests share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/vantor/ServiceRecords.h"
#include "backend/vantor/VantorOptions.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonFwd.h"

namespace {

using namespace Brask::Commons::Vantor;
using Session::LoginPlayer::AppEnv;
using Session::LoginPlayer::AppEnvExtensions;

// The offset is rounded toward zero to 15 minutes, not down, which matters for negative offsets:
// -1000 seconds is about -16.7 minutes and gives -15, where rounding down would give -30.
TEST(ServiceRecordsTests, TheUtcOffsetIsTruncatedToQuarterHoursWithinTheAllowedRange) {
    struct Case {
        int32_t seconds;
        int32_t minutes;
    };
    // 3599 seconds is one second short of an hour and so falls back to 45, and -899 is one second
    // short of a quarter hour and gives 0. 50400 (+14 h) and -43200 (-12 h) are accepted as they
    // stand.
    for (const Case& c : std::vector<Case>{{3599, 45}, {-899, 0}, {-1000, -15}, {50400, 840}, {-43200, -720}, {0, 0}}) {
        AppEnv env;
        env.UtcOffsetInSeconds = c.seconds;
        EXPECT_EQ(AppEnvExtensions::GetUtcOffsetInMinutes(env), c.minutes) << c.seconds;
        EXPECT_EQ(AppEnvExtensions::GetUtcOffset(env).TotalMinutes(), c.minutes) << c.seconds;
    }
    // A quarter hour beyond each accepted end, +14:15 and -12:15, must throw instead of being
    // clamped.
    for (int32_t seconds : {51300, -44100}) {
        AppEnv env;
        env.UtcOffsetInSeconds = seconds;
        try {
            AppEnvExtensions::GetUtcOffsetInMinutes(env);
            // Reached only when the call did not throw, as the catch block would otherwise have
            // taken over.
            ADD_FAILURE() << seconds;
        } catch (const Runtime::ArgumentException& error) {
            // The text is searched for, not compared whole, so the exception may add more around
            // it.
            EXPECT_NE(std::string(error.Message()).find("Invalid UTC offset."), std::string::npos);
            EXPECT_EQ(error.ParamName(), "appEnv");
        }
    }
}

// The count follows two links: a transaction's PurchaseId names a consumable's Id, and that
// consumable's ProductId must be the product asked about.
TEST(ServiceRecordsTests, OnlyPurchaseTransactionsOfTheProductsConsumablesCount) {
    const Runtime::Guid product = Runtime::Guid::Parse("11111111-0000-0000-0000-000000000001");
    const Runtime::Guid other = Runtime::Guid::Parse("11111111-0000-0000-0000-000000000002");
    auto consumable = [](Runtime::Guid productId, Runtime::Guid id) {
        Payment::Consumable c;
        c.ProductId = productId;
        c.Id = id;
        return c;
    };
    auto transaction = [](Runtime::Guid purchase, Payment::TransactionType type) {
        Payment::Transaction t;
        t.PurchaseId = purchase;
        t.Type = type;
        return t;
    };
    const Runtime::Guid a = Runtime::Guid::Parse("22222222-0000-0000-0000-00000000000a");
    const Runtime::Guid b = Runtime::Guid::Parse("22222222-0000-0000-0000-00000000000b");
    const Runtime::Guid c = Runtime::Guid::Parse("22222222-0000-0000-0000-00000000000c");
    Payment::GetWallet::GetWalletResponse wallet;
    wallet.Consumables =
        std::vector<Payment::Consumable>{consumable(product, a), consumable(product, b), consumable(other, c)};
    using Payment::TransactionType;
    // Consumable a contributes two purchases and b one, since its RESTORE and CONSUME entries
    // don't count. The purchase of c belongs to the other product, which leaves 3.
    wallet.Transactions = std::vector<Payment::Transaction>{
        transaction(a, TransactionType::PURCHASE), transaction(a, TransactionType::PURCHASE),
        transaction(b, TransactionType::PURCHASE), transaction(b, TransactionType::RESTORE),
        transaction(b, TransactionType::CONSUME),  transaction(c, TransactionType::PURCHASE)};
    Catalog2::VirtualProduct virtualProduct;
    virtualProduct.Id = product;
    EXPECT_EQ(Payment::WalletExtensions::TimesConsumablePurchased(&wallet, virtualProduct), 3);

    // Each edge case works on a copy, so the consumables stay in place and only the transactions
    // differ.
    auto withoutTransactions = wallet;
    withoutTransactions.Transactions.reset();
    EXPECT_EQ(Payment::WalletExtensions::TimesConsumablePurchased(&withoutTransactions, virtualProduct), 0);
    auto emptyTransactions = wallet;
    // The list is still present here but has no entries, unlike the reset one above. Both count as
    // 0, as does a null wallet.
    emptyTransactions.Transactions->clear();
    EXPECT_EQ(Payment::WalletExtensions::TimesConsumablePurchased(&emptyTransactions, virtualProduct), 0);
    EXPECT_EQ(Payment::WalletExtensions::TimesConsumablePurchased(nullptr, virtualProduct), 0);
}

TEST(ServiceRecordsTests, NewRecordsCarryTheirDefaults) {
    EXPECT_EQ(Orvelle::UploadAsset::UploadAssetRequest{}.Tag, "default_assets_tag");
    EXPECT_EQ(Orvelle::GetTagDetails::GetTagDetailsRequest{}.Tag, "default_assets_tag");
    EXPECT_EQ(Orvelle::GetAsset::GetAssetRequest{}.Tag, "default_assets_tag");
    EXPECT_EQ(Orvelle::DeleteAsset::DeleteAssetRequest{}.Tag, "default_assets_tag");
    VantorOptions options;
    EXPECT_EQ(options.UserAgent, "Game-Server");
    EXPECT_EQ(options.Timeout, 30);
    EXPECT_TRUE(options.ClientSecretKey.empty());
    EXPECT_TRUE(options.ServiceSecretKey.empty());
    // The constructor takes the content type as an enum, but the record holds it as the
    // enumerator's name, so Chat is read back as the text "Chat".
    const Moderator::Filter::FilterRequest request("hello", Moderator::Filter::ContentType::Chat, "strict");
    EXPECT_EQ(request.ContentType, "Chat");
    EXPECT_EQ(request.Text, "hello");
    EXPECT_EQ(request.FilterPolicy, "strict");
}

TEST(ServiceRecordsTests, RecordsTravelUnderTheirMemberNamesAndKeepAnAbsentList) {
    AppEnv env;
    env.Locale = "en-US";
    env.UtcOffsetInSeconds = -3600;
    const std::string text = Runtime::Json::Serialize(env);
    // Looking for fragments keeps the test independent of member order and of other members, but
    // it does fix the format: no space after the colon, and the number unquoted.
    EXPECT_NE(text.find("\"Locale\":\"en-US\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"UtcOffsetInSeconds\":-3600"), std::string::npos) << text;

    auto wallet = Runtime::Json::Deserialize<Payment::GetWallet::GetWalletResponse>(
        R"({"Consumables":[{"ProductId":"11111111-0000-0000-0000-000000000001","Id":"22222222-0000-0000-0000-00000000000a","Type":"CONSUMABLE"}]})");
    // This has to stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(wallet.Consumables.has_value());
    EXPECT_EQ(wallet.Consumables->size(), 1u);
    // A key missing from the JSON leaves the optional without a value, not with an empty list.
    EXPECT_FALSE(wallet.Transactions.has_value());
}

}  // namespace
