// Resource quantities, player resources and resource transactions on the wire.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "server/model/resources/PlayerResource.h"
#include "server/model/resources/ResourceQuantity.h"
#include "server/model/resources/ResourceTransaction.h"
#include "runtime/json/JsonRecord.h"

namespace {

using namespace Brask::Game::Commons::Resources;
using namespace Brask::Game::Commons::Resources::PlayerResources;
using namespace Brask::Game::Commons::Resources::Transactions;
using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::Guid;

// Builds or parses quantity, balance and transaction records and checks them member by member or
// against exact JSON text. Because the text comparisons are exact, changing the order or the names
// of serialized members breaks these tests. The two identifiers below link the records of the
// round-trip test: a player owns a balance, and a transaction points back to that balance.
const Guid PlayerGuid = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
const Guid BalanceGuid = Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");

TEST(ResourceRecordsTest, QuantityKeepsItsSignAndKeys) {
    const ResourceQuantity quantity{"SoftCurrency", -250};
    // The exact string fixes member order and spacing, and shows that a negative quantity keeps
    // its sign.
    EXPECT_EQ(Runtime::Json::Serialize(quantity), R"({"ResourceId":"SoftCurrency","Quantity":-250})");
    EXPECT_EQ(Runtime::Json::Deserialize<ResourceQuantity>(R"({"ResourceId":"SoftCurrency","Quantity":-250})"),
              quantity);
    // The two identifiers differ only in letter case, so equality here is case-sensitive, unlike
    // RewardId, where "abc" and "ABC" are equal.
    EXPECT_NE((ResourceQuantity{"softcurrency", -250}), quantity);
    // Out of the 32-bit range is a mismatch, not a silent wrap.
    EXPECT_THROW(Runtime::Json::Deserialize<ResourceQuantity>(R"({"Quantity":4294967296})"), Runtime::Exception);
}

TEST(ResourceRecordsTest, NewTransactionIsAnEmptyProcessingWithdrawal) {
    const ResourceTransaction transaction;
    EXPECT_EQ(transaction.Id(), Guid());
    EXPECT_EQ(transaction.PlayerId, Guid());
    EXPECT_EQ(transaction.PlayerResourceId, Guid());
    EXPECT_EQ(transaction.TransactionTypeId, Guid());
    EXPECT_EQ(transaction.Status, ResourceTransactionStatus::Processing);
    EXPECT_EQ(transaction.Type, ResourceTransactionType::Withdrawal);
    EXPECT_EQ(transaction.Amount, 0);
    EXPECT_EQ(transaction.Balance, 0);
    // One value set among these four is enough to fail the check, but the failure output will not
    // tell which one it was.
    EXPECT_FALSE(transaction.TransactionItemId || transaction.Message || transaction.NoLog || transaction.ModifiedAt());
    // Metadata reports absence through IsNull rather than by converting to bool. When null it gets
    // no key, as the list below confirms.
    EXPECT_TRUE(transaction.Metadata.IsNull());

    // Absent references are left out; everything else is written under its own name.
    const auto json = nlohmann::ordered_json::parse(Runtime::Json::Serialize(transaction));
    // ordered_json keeps the order of the text, whereas plain nlohmann::json would sort the keys
    // and hide a change in member order.
    std::string keys;
    for (const auto& item : json.items()) keys += item.key() + ",";
    EXPECT_EQ(keys, "Id,CreatedAt,PlayerId,ResourceId,PlayerResourceId,TransactionTypeId,Status,Type,Amount,Balance,");
    EXPECT_EQ(json["Status"], "Processing");
    EXPECT_EQ(json["Type"], "Withdrawal");
}

TEST(ResourceRecordsTest, EnumerationsReadNamesAndNumbers) {
    struct Case {
        const char* json;
        ResourceTransactionType type;
        ResourceTransactionStatus status;
    };
    // The second row gives both enumerations as numbers: 2 reads as RollbackWithdrawal in Type and
    // as NonSufficientResources in Status. The third row omits Status, so the default, Processing,
    // must survive.
    const Case cases[] = {
        {R"({"Type":"Deposit","Status":"Succeeded"})", ResourceTransactionType::Deposit,
         ResourceTransactionStatus::Succeeded},
        {R"({"Type":2,"Status":2})", ResourceTransactionType::RollbackWithdrawal,
         ResourceTransactionStatus::NonSufficientResources},
        {R"({"Type":"RollbackDeposit"})", ResourceTransactionType::RollbackDeposit,
         ResourceTransactionStatus::Processing},
    };
    for (const Case& c : cases) {
        const auto transaction = Runtime::Json::Deserialize<ResourceTransaction>(c.json);
        // Streaming the JSON into the check names the failing row, since all rows share these two
        // lines.
        EXPECT_EQ(transaction.Type, c.type) << c.json;
        EXPECT_EQ(transaction.Status, c.status) << c.json;
    }
    EXPECT_EQ(Runtime::EnumToString(UnsuccessfulBehaviour::ThrowException), "ThrowException");
    EXPECT_EQ(static_cast<int32_t>(UnsuccessfulBehaviour::ThrowException), 1);
}

TEST(ResourceRecordsTest, PlayerResourceRoundTripsWithItsTransactions) {
    PlayerResource balance;
    balance.SetId(BalanceGuid);
    balance.SetCreatedAt(DateTime(2024, 3, 1, 8, 0, 0, DateTimeKind::Utc));
    balance.SetPlayerId(PlayerGuid);
    balance.SetResourceId("CampaignEnergy");
    // The amount needs 64 bits: cut to 32 bits, 5,000,000,000 would become 705,032,704.
    balance.SetAmount(int64_t{5'000'000'000});
    balance.SetLastRecharge(DateTime(2024, 3, 2, 9, 30, 0, DateTimeKind::Utc));

    // Taken before Transactions is filled, so this text proves that an absent list leaves no key,
    // not even an empty array.
    const std::string bare = Runtime::Json::Serialize(balance);
    EXPECT_EQ(bare, R"({"Id":"7c9e6679-7425-40de-944b-e07fc1f90ae7","CreatedAt":"2024-03-01T08:00:00Z",)"
                    R"("PlayerId":"0f8fad5b-d9cb-469f-a165-70867728950e","ResourceId":"CampaignEnergy",)"
                    R"("Amount":5000000000,"LastRecharge":"2024-03-02T09:30:00Z"})");

    ResourceTransaction deposit;
    deposit.PlayerResourceId = BalanceGuid;
    deposit.Type = ResourceTransactionType::Deposit;
    deposit.Amount = 40;
    deposit.Balance = 5'000'000'000;
    deposit.TransactionItemId = "InitialTransaction";
    deposit.NoLog = true;
    deposit.Metadata = Runtime::Json::JsonValue(nlohmann::ordered_json::parse(R"({"Source":"Mail","Count":[1,2]})"));
    // The list holds a copy of deposit, so the original stays available for the metadata
    // comparison at the end.
    balance.Transactions.emplace({deposit});

    const auto back = Runtime::Json::Deserialize<PlayerResource>(Runtime::Json::Serialize(balance));
    // The same object is read through its interface, which checks that the overrides return the
    // parsed values.
    const IPlayerResource& view = back;
    EXPECT_EQ(back.Id(), BalanceGuid);
    EXPECT_EQ(view.PlayerId(), PlayerGuid);
    EXPECT_EQ(view.ResourceId(), "CampaignEnergy");
    EXPECT_EQ(view.Amount(), 5'000'000'000);
    EXPECT_EQ(view.LastRecharge(), balance.LastRecharge());
    // The Z suffix in the text must come back as the Utc kind, which is checked separately from
    // the time value.
    EXPECT_EQ(view.LastRecharge()->Kind(), DateTimeKind::Utc);
    // The ASSERT forms stop the test here, because front() on a missing or empty list would be
    // undefined behaviour.
    ASSERT_TRUE(back.Transactions.has_value());
    ASSERT_EQ(back.Transactions->size(), 1u);
    const ResourceTransaction& read = back.Transactions->front();
    EXPECT_EQ(read.PlayerResourceId, BalanceGuid);
    EXPECT_EQ(read.Type, ResourceTransactionType::Deposit);
    EXPECT_EQ(read.Amount, 40);
    EXPECT_EQ(read.TransactionItemId, "InitialTransaction");
    EXPECT_EQ(read.NoLog, true);
    EXPECT_EQ(read.Metadata, deposit.Metadata);
}

TEST(ResourceRecordsTest, NullsLeaveTheDefaults) {
    // An explicit null acts like a missing key: text stays empty, the amount stays 0 and optional
    // members stay unset. None of them makes the parse fail.
    const auto balance = Runtime::Json::Deserialize<PlayerResource>(
        R"({"ResourceId":null,"Amount":null,"LastRecharge":null,"Transactions":null,"ModifiedAt":null})");
    EXPECT_EQ(balance.ResourceId(), "");
    EXPECT_EQ(balance.Amount(), 0);
    EXPECT_FALSE(balance.LastRecharge());
    EXPECT_FALSE(balance.Transactions);
    EXPECT_FALSE(balance.ModifiedAt());
}

}  // namespace
