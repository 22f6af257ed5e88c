/*
 * Checks the records kept for delayed purchases: pending products, confirmed ids, and the ledger
 * of delivered receipts. Cache, adapter and ledger work on one in-memory section, so a test acts
 * through one of them and reads the result straight from the stored lists. Time comes from a mock
 * clock that the tests move back and forth to give records an age. The start-up step picks the
 * cache behind the adapter and prunes the ledger, so settings and old records have to be in place
 * before it runs. Later tests cover merging two copies of the section, saving and reloading it,
 * and the consumer that turns payment events into cache changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/ports/store/PaymentController.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "player/document/PlayerData.h"
#include "player/ports/store/PaymentProduct.h"
#include "player/sections/store/billing/config/BillingConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"
#include "store/billing/BillingInitializers.h"
#include "store/billing/DelayedPurchaseBillingConsumer.h"
#include "store/billing/DelayedPurchaseCache.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/billing/PurchaseLedger.h"
#include "testing/ExpectLoggedErrors.h"

namespace Core::BillingSystem::DelayedPurchase {
namespace {

namespace Tezra = ::Brask::Tezra;
using Runtime::DateTime;
using Runtime::TimeSpan;
using Tezra::Configuration::TEZRAIAPType;
using Tezra::Store::Billing::DelayedPurchasePersistentData;
using DelayedPurchaseTestsStrings = std::vector<std::string>;

// Hands out the same record on each call instead of a copy, so a write made through the cache or
// the ledger is visible at once to the test and to the other holders.
class DelayedSection final
    : public Tezra::Commons::Persistence::IPersistentDataProvider<DelayedPurchasePersistentData> {
public:
    std::shared_ptr<DelayedPurchasePersistentData> Value() const override { return data; }
    std::shared_ptr<DelayedPurchasePersistentData> data = std::make_shared<DelayedPurchasePersistentData>();
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Member order matters: the ledger and the cache are built from the section, clock and settings,
// so those must be declared first.
struct DelayedFixture {
    std::shared_ptr<DelayedSection> section = std::make_shared<DelayedSection>();
    std::shared_ptr<Tezra::Commons::ServerTime::MockServerTime> clock =
        std::make_shared<Tezra::Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<FakeConfigurationDataProvider<Tezra::Payment::BillingConfiguration>> settings =
        std::make_shared<FakeConfigurationDataProvider<Tezra::Payment::BillingConfiguration>>();
    std::shared_ptr<DelayedPurchaseCacheAdapter> adapter = std::make_shared<DelayedPurchaseCacheAdapter>();
    std::shared_ptr<PurchaseLedger> ledger = std::make_shared<PurchaseLedger>(section, clock);
    // Used directly by tests that need no start-up. It shares the section with whatever cache the
    // adapter is given, so both see the same stored lists.
    DelayedPurchaseCache cache{section, clock, settings};

    // A fixed noon in UTC lets tests compare stored timestamps exactly.
    DelayedFixture() { clock->SetNow(DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc)); }

    // Runs the real initializer to completion, giving the adapter its cache and pruning the
    // ledger. Change the settings before calling it. A failed ASSERT returns from this helper
    // alone, so the calling test would carry on.
    void StartUp() {
        Tezra::BillingSystem::Initializers::DelayedPurchaseCacheInitializer initializer(adapter, clock, section,
                                                                                        settings, ledger);
        ASSERT_TRUE(initializer.InitializeAsync().IsCompletedSuccessfully());
    }
    // Lists ids in stored order with repeats kept, so one comparison checks order, count and
    // duplicates together.
    DelayedPurchaseTestsStrings CachedProducts() const {
        DelayedPurchaseTestsStrings ids;
        for (const DelayedPurchaseData& record : section->data->DelayedPurchases) ids.push_back(record.ProductId);
        return ids;
    }
};

// Leaves amounts and the Consumed, Presented and Reported flags at their defaults. Tests set just
// the ones they are about.
DeliveredPurchase Delivered(std::string receiptId, std::string productId, DateTime deliveredAt) {
    DeliveredPurchase record;
    record.ReceiptId = std::move(receiptId);
    record.ProductId = std::move(productId);
    record.DeliveredAt = deliveredAt;
    return record;
}

TEST(DelayedPurchaseCacheTest, ConfirmedIdsLeaveOldestFirstAndDuplicatesStay) {
    DelayedFixture f;
    // An empty queue gives no value instead of throwing, so a caller can pop until nothing comes
    // back.
    EXPECT_FALSE(f.cache.PopSuccessfulPurchase().has_value());
    EXPECT_EQ(f.cache.SuccessfulPurchaseCount(), 0);
    // The second A is a separate confirmation and must not be folded into the first. Popping from
    // A, B, A takes the leading A and leaves B, A.
    for (const char* id : {"A", "B", "A"}) f.cache.AddSuccessfulPurchase(id);
    EXPECT_EQ(f.cache.SuccessfulPurchaseCount(), 3);
    EXPECT_EQ(f.cache.PopSuccessfulPurchase(), "A");
    EXPECT_EQ(f.section->data->SuccessfulDelayedPurchases, (DelayedPurchaseTestsStrings{"B", "A"}));
}

TEST(DelayedPurchaseCacheTest, AProductCachedTwiceKeepsBothRecordsUntilOneDeleteTakesThemAll) {
    DelayedFixture f;
    f.cache.CacheProduct("pack", TEZRAIAPType::FeatureOffer, 10, 2, std::nullopt, std::string("set-1"));
    // Moving the clock gives the two records of the same product different timestamps, so the
    // lookup below can prove which one it returned.
    f.clock->SetNow(f.clock->Now() + TimeSpan::FromMinutes(5));
    f.cache.CacheProduct("pack", TEZRAIAPType::GemsPurchase, 20, 3, std::nullopt, std::nullopt);
    f.cache.CacheProduct("other", TEZRAIAPType::Subscription, 0, 0, std::nullopt, std::nullopt);
    EXPECT_EQ(f.CachedProducts(), (DelayedPurchaseTestsStrings{"pack", "pack", "other"}));

    std::optional<DelayedPurchaseData> found;
    ASSERT_TRUE(f.cache.TryGetCachedPurchase("pack", found));
    EXPECT_EQ(found->Gems, 10) << "the earlier record";
    EXPECT_EQ(found->LoyaltyPoints, 2);
    // The cache translates the shop's product type into its own: FeatureOffer becomes OfferSet,
    // GemsPurchase becomes Normal and Subscription becomes GemLetter, as the checks on the three
    // stored records show.
    EXPECT_EQ(found->PurchaseType, DelayedPurchaseType::OfferSet);
    EXPECT_EQ(found->OfferSetId, "set-1");
    EXPECT_EQ(found->PurchaseTimestamp, DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    EXPECT_EQ(f.section->data->DelayedPurchases[1].PurchaseType, DelayedPurchaseType::Normal);
    EXPECT_EQ(f.section->data->DelayedPurchases[2].PurchaseType, DelayedPurchaseType::GemLetter);

    // One call removes both records of the product, which is why the second call finds nothing and
    // returns false. The record of the other product stays.
    EXPECT_TRUE(f.cache.TryDeleteCachedPurchase("pack"));
    EXPECT_FALSE(f.cache.TryDeleteCachedPurchase("pack"));
    EXPECT_FALSE(f.cache.ContainsCachedPurchase("pack"));
    // The variable still holds the earlier hit at this point. A failed lookup must clear it, or a
    // caller that ignores the return value would go on with a stale record.
    EXPECT_FALSE(f.cache.TryGetCachedPurchase("pack", found));
    EXPECT_FALSE(found.has_value());
    EXPECT_TRUE(f.cache.ContainsCachedPurchase("other"));

    try {
        // The refusal must come before anything is stored. The check after the catch shows that
        // the list is unchanged.
        f.cache.CacheProduct("", TEZRAIAPType::GemsPurchase, 1, 1, std::nullopt, std::nullopt);
        FAIL() << "an empty item id is refused";
    } catch (const Runtime::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Can't cache a purchase with no virtual product name");
    }
    EXPECT_EQ(f.CachedProducts(), DelayedPurchaseTestsStrings{"other"});
}

TEST(DelayedPurchaseCacheTest, ARecordExpiresOnlyOnceStrictlyOlderThanTheConfiguredHours) {
    DelayedFixture f;
    const DateTime now = f.clock->Now();
    // Records are stamped with the clock's current time, so the clock is set back before each call
    // to plant records of a known age: one of exactly 24 hours and one of 24 hours and one second.
    f.clock->SetNow(now - TimeSpan::FromHours(24));
    f.cache.CacheProduct("exactly", TEZRAIAPType::GemsPurchase, 1, 0, std::nullopt, std::nullopt);
    f.clock->SetNow(now - TimeSpan::FromHours(24) - TimeSpan::FromSeconds(1));
    f.cache.CacheProduct("older", TEZRAIAPType::GemsPurchase, 1, 0, std::nullopt, std::nullopt);
    f.cache.AddSuccessfulPurchase("older");
    f.clock->SetNow(now);

    // No expiry time has been set in this test yet, and the limit in force is 24 hours. An age
    // equal to the limit is kept; one second more is dropped.
    f.cache.DeleteExpiredCachedPurchases();
    EXPECT_EQ(f.CachedProducts(), DelayedPurchaseTestsStrings{"exactly"});
    EXPECT_EQ(f.section->data->SuccessfulDelayedPurchases, DelayedPurchaseTestsStrings{"older"})
        << "confirmed ids are not touched";

    // A negative setting would drop every pending purchase: it is reported and 24 hours hold.
    f.settings->value.PendingPurchaseExpireTimeInHours = -1;
    {
        // The expected error is tied to this block: the object is created before the call that
        // logs it and counts one message.
        TestSupport::ExpectLoggedErrors expected("PendingPurchaseExpireTimeInHours -1");
        f.cache.DeleteExpiredCachedPurchases();
        EXPECT_EQ(expected.Count(), 1u);
    }
    EXPECT_EQ(f.CachedProducts(), DelayedPurchaseTestsStrings{"exactly"});

    // The setting is read at each check.
    f.settings->value.PendingPurchaseExpireTimeInHours = 1;
    // The remaining record is exactly 24 hours old, so lowering the limit to one hour is enough to
    // expire it without touching the clock.
    f.cache.DeleteExpiredCachedPurchases();
    EXPECT_TRUE(f.CachedProducts().empty());
}

TEST(DelayedPurchaseCacheTest, TheAdapterServesWhatStartUpChoseAndRefusesBefore) {
    DelayedFixture f;
    try {
        // Until start-up has run there is no cache behind the adapter. A query throws instead of
        // answering false, which would look like a purchase that was never cached.
        f.adapter->ContainsCachedPurchase("x");
        FAIL() << "an adapter without a cache refuses";
    } catch (const Runtime::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "DelayedPurchaseCacheAdapter has not yet been initialized.");
    }

    f.StartUp();
    // The cast shows which implementation start-up installed. The adapter's calls look the same to
    // a caller either way.
    ASSERT_TRUE(std::dynamic_pointer_cast<DelayedPurchaseCache>(f.adapter->DelayedPurchaseCache()));
    f.adapter->CacheProduct("pack", TEZRAIAPType::GemsPurchase, 5, 0, std::nullopt, std::nullopt);
    EXPECT_TRUE(f.adapter->ContainsCachedPurchase("pack"));
    EXPECT_EQ(f.CachedProducts(), DelayedPurchaseTestsStrings{"pack"});

    // With the flow off nothing is stored and every query answers as if nothing was cached.
    DelayedFixture off;
    // Set before start-up, because that is when the cache is chosen.
    off.settings->value.EnableDelayedPurchaseFlow = false;
    off.StartUp();
    ASSERT_TRUE(std::dynamic_pointer_cast<NullDelayedPurchaseCache>(off.adapter->DelayedPurchaseCache()));
    off.adapter->CacheProduct("pack", TEZRAIAPType::GemsPurchase, 5, 0, std::nullopt, std::nullopt);
    off.adapter->AddSuccessfulPurchase("pack");
    EXPECT_FALSE(off.adapter->ContainsCachedPurchase("pack"));
    EXPECT_EQ(off.adapter->SuccessfulPurchaseCount(), 0);
    EXPECT_FALSE(off.adapter->PopSuccessfulPurchase().has_value());
    // The cache used with the flow off reports a delete as done although nothing was stored, while
    // the real one returns false for an unknown product.
    EXPECT_TRUE(off.adapter->TryDeleteCachedPurchase("pack"));
    EXPECT_TRUE(off.section->data->DelayedPurchases.empty());
    EXPECT_TRUE(off.section->data->SuccessfulDelayedPurchases.empty());
    // The ledger does not depend on the flow.
    EXPECT_TRUE(off.ledger->Record(Delivered("R1", "pack", off.clock->Now())));
    EXPECT_EQ(off.section->data->DeliveredPurchases.size(), 1u);
}

TEST(PurchaseLedgerTest, AReceiptIsRecordedOnceAndItsFlagsAreSetInPlace) {
    DelayedFixture f;
    const DateTime now = f.clock->Now();
    DeliveredPurchase first = Delivered("R1", "pack", now);
    // The two records share a receipt id and differ in gems, so the value read back tells which
    // one was kept: 100 means that the first stands and the repeat changed nothing.
    first.Gems = 100;
    EXPECT_TRUE(f.ledger->Record(first));
    DeliveredPurchase again = Delivered("R1", "pack", now);
    again.Gems = 999;
    EXPECT_FALSE(f.ledger->Record(again));
    ASSERT_EQ(f.section->data->DeliveredPurchases.size(), 1u);
    EXPECT_EQ(f.ledger->Find("R1")->Gems, 100);
    EXPECT_FALSE(f.ledger->Find("R9").has_value());
    // The receipt id is the key for finding a record and for refusing repeats, so an empty one is
    // rejected with an exception, not a false result.
    EXPECT_THROW(f.ledger->Record(Delivered("", "pack", now)), Runtime::ArgumentException);

    // R2 is recorded after R1 but was delivered an hour earlier. The oldest record is therefore
    // chosen by delivery time, not by the order of recording, and R1 comes up once R2 is marked
    // presented.
    EXPECT_TRUE(f.ledger->Record(Delivered("R2", "pack", now - TimeSpan::FromHours(1))));
    EXPECT_TRUE(f.ledger->Record(Delivered("R3", "gems", now)));
    EXPECT_EQ(f.ledger->OldestUnpresented("pack")->ReceiptId, "R2");
    EXPECT_TRUE(f.ledger->MarkPresented("R2"));
    EXPECT_EQ(f.ledger->OldestUnpresented("pack")->ReceiptId, "R1");
    // Consumed and Presented are independent: consuming R1 leaves it among the unpresented
    // records. Marking an unknown receipt returns false and does not throw.
    EXPECT_TRUE(f.ledger->MarkConsumed("R1"));
    EXPECT_FALSE(f.ledger->MarkConsumed("R9"));
    EXPECT_TRUE(f.ledger->Find("R1")->Consumed);
    EXPECT_FALSE(f.ledger->Find("R1")->Presented);
    std::vector<std::string> unpresented;
    // R2 has been presented, so R1 and R3 remain. This list spans products, whereas the
    // oldest-record query is limited to one.
    for (const DeliveredPurchase& record : f.ledger->Unpresented()) unpresented.push_back(record.ReceiptId);
    EXPECT_EQ(unpresented, (DelayedPurchaseTestsStrings{"R1", "R3"}));
    EXPECT_FALSE(f.ledger->OldestUnpresented("none").has_value());
}

TEST(PurchaseLedgerTest, StartUpDropsOnlyRecordsConsumedPresentedAndReportedMoreThanThirtyDaysAgo) {
    DelayedFixture f;
    const DateTime now = f.clock->Now();
    // Age is expressed through the delivery time, counted back in days from the fixture's clock.
    // The three flags can then be varied one at a time.
    auto add = [&](const char* receipt, int days, bool consumed, bool presented, bool reported) {
        DeliveredPurchase record = Delivered(receipt, "pack", now - TimeSpan::FromDays(days));
        record.Consumed = consumed;
        record.Presented = presented;
        record.Reported = reported;
        f.ledger->Record(record);
    };
    // The first record meets all the conditions for removal. Each of the others misses exactly
    // one: the second is 30 days old and not older, and the last three each lack one flag. A check
    // dropped from the pruning would make one of them disappear.
    add("settled-31", 31, true, true, true);
    add("settled-30", 30, true, true, true);
    add("unconsumed-31", 31, false, true, true);
    add("unpresented-31", 31, true, false, true);
    add("unreported-31", 31, true, true, false);
    // Pruning happens as part of start-up, so the records had to be added through the ledger
    // first.
    f.StartUp();
    std::vector<std::string> kept;
    for (const DeliveredPurchase& record : f.section->data->DeliveredPurchases) kept.push_back(record.ReceiptId);
    EXPECT_EQ(kept, (DelayedPurchaseTestsStrings{"settled-30", "unconsumed-31", "unpresented-31", "unreported-31"}));
}

// Sets just the product id, which the merge matches on, and a gem amount that reveals which copy a
// merged record came from.
DelayedPurchaseData Cached(std::string productId, int32_t gems) {
    DelayedPurchaseData record;
    record.ProductId = std::move(productId);
    record.Gems = gems;
    return record;
}

// Reads from text because the merge test needs members that the record type does not know, and
// those can enter only through parsing.
std::shared_ptr<DelayedPurchasePersistentData> DelayedPurchaseTestsRead(const std::string& text) {
    return std::make_shared<DelayedPurchasePersistentData>(
        Runtime::Json::Deserialize<DelayedPurchasePersistentData>(text));
}

TEST(DelayedPurchaseSectionTest, AMergeJoinsBothCopiesAndKeepsWhatEitherDoesNotKnow) {
    // The member named Future stands for data the section has no field for. Both copies carry it
    // with different contents, to show which one survives.
    auto local = DelayedPurchaseTestsRead(R"({"Future":{"a":1}})");
    local->DelayedPurchases = {Cached("A", 1), Cached("B", 2)};
    local->SuccessfulDelayedPurchases = {"X", "X"};
    DeliveredPurchase presented = Delivered("R1", "pack", DateTime(2026, 3, 1, 0, 0, 0, Runtime::DateTimeKind::Utc));
    presented.Presented = true;
    local->DeliveredPurchases = {presented};

    auto remote = DelayedPurchaseTestsRead(R"({"Other":"x","Future":{"b":2}})");
    remote->DelayedPurchases = {Cached("B", 20), Cached("C", 3)};
    remote->SuccessfulDelayedPurchases = {"X", "Y"};
    // Same receipt as the local record but with the opposite flags: local has Presented, remote
    // has Consumed and Reported. Neither copy alone holds the full state.
    DeliveredPurchase consumed = presented;
    consumed.Presented = false;
    consumed.Consumed = true;
    consumed.Reported = true;
    remote->DeliveredPurchases = {consumed, Delivered("R2", "gems", presented.DeliveredAt)};

    // The copy on which the merge is called takes precedence in a conflict. Here that is the local
    // one.
    auto merged = std::dynamic_pointer_cast<DelayedPurchasePersistentData>(local->Resolve(remote));
    ASSERT_TRUE(merged);
    // Local A and B come first, then C, the one product that only the remote copy has. For B the
    // gems stay 2 and the remote 20 is dropped.
    ASSERT_EQ(merged->DelayedPurchases.size(), 3u);
    EXPECT_EQ(merged->DelayedPurchases[0].ProductId, "A");
    EXPECT_EQ(merged->DelayedPurchases[1].Gems, 2) << "B is the receiver's";
    EXPECT_EQ(merged->DelayedPurchases[2].ProductId, "C");
    // Across copies the confirmed ids are joined as a set: X, X with X, Y gives X, Y. Repeats that
    // the queue itself would keep are not carried through a merge.
    EXPECT_EQ(merged->SuccessfulDelayedPurchases, (DelayedPurchaseTestsStrings{"X", "Y"}));
    ASSERT_EQ(merged->DeliveredPurchases.size(), 2u);
    EXPECT_EQ(merged->DeliveredPurchases[0].ReceiptId, "R1");
    // Flags are combined with a logical or, so a step done in either copy counts as done. Taking
    // one copy's record whole would lose a flag and could repeat that step.
    EXPECT_TRUE(merged->DeliveredPurchases[0].Presented);
    EXPECT_TRUE(merged->DeliveredPurchases[0].Consumed);
    EXPECT_TRUE(merged->DeliveredPurchases[0].Reported) << "the server took it through the other copy";
    EXPECT_EQ(merged->DeliveredPurchases[1].ReceiptId, "R2");
    EXPECT_FALSE(merged->DeliveredPurchases[1].Reported);
    EXPECT_FALSE(merged->DeliveredPurchases[1].Presented);

    // Unknown members are checked in the text, since no field exposes them. One held by both
    // copies keeps the receiver's value whole, so the two Future objects are not blended. One held
    // by the remote copy alone is carried over.
    const std::string text = Runtime::Json::Serialize(*merged);
    EXPECT_NE(text.find(R"("Future":{"a":1})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Other":"x")"), std::string::npos) << text;

    // Another kind of record leaves the receiver as it is.
    EXPECT_EQ(local->Resolve(nullptr), local);
}

TEST(DelayedPurchaseSectionTest, TheDocumentSavesAndReloadsEveryFieldAndAnOlderCopyReadsNoLedger) {
    auto section = std::make_shared<DelayedPurchasePersistentData>();
    // Fields are given distinct, non-default values, so one that is lost in saving shows up as a
    // difference after reloading.
    DelayedPurchaseData pending = Cached("pack", 50);
    pending.PurchaseType = DelayedPurchaseType::PiggyBank;
    pending.LoyaltyPoints = 4;
    pending.OfferSetId = "set";
    pending.RewardConfigurations = std::vector<Tezra::Configuration::RewardDictionary>{
        {{"RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("BlackPearl"))},
         {"Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(3))}}};
    pending.PurchaseTimestamp = DateTime(2026, 3, 1, 8, 30, 0, Runtime::DateTimeKind::Utc);
    section->DelayedPurchases = {pending};
    section->SuccessfulDelayedPurchases = {"pack", "pack"};
    DeliveredPurchase delivered = Delivered("R1", "pack", DateTime(2026, 3, 2, 9, 0, 0, Runtime::DateTimeKind::Utc));
    delivered.DisplayGroup = Tezra::Configuration::ProductDisplayGroup::Offer;
    delivered.Gems = 120;
    delivered.RewardsData = *pending.RewardConfigurations;
    delivered.FirstPurchaseRewardData = *pending.RewardConfigurations;
    delivered.LoyaltyPoints = 6;
    delivered.Consumed = true;
    section->DeliveredPurchases = {delivered};

    // The section travels through the whole player document, not just its own serializer, so the
    // name under which the document stores it is checked as well.
    PlayerData document;
    document.DelayedPurchasePersistentData = section;
    const std::string text = document.GetCombinedPlayerDataJson();
    auto reread = std::dynamic_pointer_cast<DelayedPurchasePersistentData>(
        PlayerData::ReadSections(text).at("PD_DelayedPurchasePersistentData"));
    ASSERT_TRUE(reread);
    // Comparing the two texts covers each field that is written. It would miss a field left out
    // both times, so the checks below also read several typed values directly.
    EXPECT_EQ(Runtime::Json::Serialize(*reread), Runtime::Json::Serialize(*section));
    ASSERT_EQ(reread->DelayedPurchases.size(), 1u);
    EXPECT_EQ(reread->DelayedPurchases[0].PurchaseType, DelayedPurchaseType::PiggyBank);
    EXPECT_EQ(reread->DelayedPurchases[0].PurchaseTimestamp, pending.PurchaseTimestamp);
    ASSERT_EQ(reread->DeliveredPurchases.size(), 1u);
    EXPECT_EQ(reread->DeliveredPurchases[0].DisplayGroup, Tezra::Configuration::ProductDisplayGroup::Offer);
    EXPECT_TRUE(reread->DeliveredPurchases[0].Consumed);
    EXPECT_FALSE(reread->DeliveredPurchases[0].Presented);

    // A document saved without a DeliveredPurchases list must still load, with an empty ledger and
    // its other lists intact.
    auto older = DelayedPurchaseTestsRead(R"({"DelayedPurchases":[],"SuccessfulDelayedPurchases":["A"]})");
    EXPECT_TRUE(older->DeliveredPurchases.empty());
    EXPECT_EQ(older->SuccessfulDelayedPurchases, DelayedPurchaseTestsStrings{"A"});
}

// Implements the payment interface and the events interface on one object, which is what the
// consumer needs in order to subscribe. The purchase calls are inert; the tests raise the two
// events themselves.
class EventfulPayments final : public Tezra::Store::IPaymentController, public Tezra::Store::IPaymentControllerEvents {
public:
    Runtime::Task<Tezra::Player::PurchaseStatus> PurchaseProductAsync(
        std::string, std::optional<Tezra::Store::PurchaseProperties>) override {
        return Runtime::FromResult(Tezra::Player::PurchaseStatus{});
    }
    std::shared_ptr<Tezra::Store::PaymentProduct> GetProduct(
        const std::string&, std::optional<Tezra::Configuration::ProductDisplayGroup>) override {
        return nullptr;
    }
    bool IsInitialized() const override { return true; }
    std::vector<std::string> GetProductIds(Tezra::Configuration::ProductDisplayGroup) override { return {}; }
    // Returns the same event object that the test raises, so a listener added through the
    // interface hears it.
    Runtime::EventSource<const std::shared_ptr<Tezra::Store::PaymentProduct>&>& PurchaseSucceeded() override {
        return succeeded;
    }
    Runtime::EventSource<const std::shared_ptr<Tezra::Store::PaymentProduct>&>& PurchaseFailed() override {
        return failed;
    }
    Runtime::Event<const std::shared_ptr<Tezra::Store::PaymentProduct>&> succeeded;
    Runtime::Event<const std::shared_ptr<Tezra::Store::PaymentProduct>&> failed;
};

// Sets the product id, which is what the consumer's results are checked by, and leaves the
// metadata at its defaults.
std::shared_ptr<Tezra::Store::PaymentProduct> DelayedPurchaseTestsProduct(const std::string& id) {
    Tezra::Payment::InAppPurchaseProduct::Product info;
    info.ProductId = id;
    return std::make_shared<Tezra::Store::PaymentProduct>(std::make_shared<Tezra::Configuration::ProductMetaData>(),
                                                          info);
}

TEST(DelayedPurchaseBillingConsumerTest, SucceededProductsAreQueuedAndFailedOnesLoseTheirRecords) {
    DelayedFixture f;
    // The consumer works through the adapter, which throws until start-up has given it a cache.
    f.StartUp();
    f.adapter->CacheProduct("pack", TEZRAIAPType::GemsPurchase, 5, 0, std::nullopt, std::nullopt);
    auto consumer = std::make_shared<DelayedPurchaseBillingConsumer>(f.adapter);
    auto payments = std::make_shared<EventfulPayments>();
    Tezra::BillingSystem::Initializers::DelayedPurchaseBillingConsumerInitializer initializer(consumer, payments);
    // Once this completes, the consumer is subscribed to both events of the payments object.
    // Raising them earlier would reach no listener.
    ASSERT_TRUE(initializer.InitializeAsync().IsCompletedSuccessfully());

    // An id can arrive by the event or by a direct call with a plain string. Both append to the
    // same queue, in order of arrival.
    payments->succeeded.Raise(DelayedPurchaseTestsProduct("gems"));
    consumer->PurchaseSucceeded("pending-confirmed");
    EXPECT_EQ(f.section->data->SuccessfulDelayedPurchases, (DelayedPurchaseTestsStrings{"gems", "pending-confirmed"}));
    // A failed purchase drops the pending record of that product, and the confirmed ids are not
    // involved. The record cached at the top is there to be removed here.
    payments->failed.Raise(DelayedPurchaseTestsProduct("pack"));
    EXPECT_TRUE(f.CachedProducts().empty());

    // A controller that raises no purchase events is refused rather than heard silently never.
    class Silent final : public Tezra::Store::IPaymentController {
    public:
        Runtime::Task<Tezra::Player::PurchaseStatus> PurchaseProductAsync(
            std::string, std::optional<Tezra::Store::PurchaseProperties>) override {
            return Runtime::FromResult(Tezra::Player::PurchaseStatus{});
        }
        std::shared_ptr<Tezra::Store::PaymentProduct> GetProduct(
            const std::string&, std::optional<Tezra::Configuration::ProductDisplayGroup>) override {
            return nullptr;
        }
        bool IsInitialized() const override { return false; }
        std::vector<std::string> GetProductIds(Tezra::Configuration::ProductDisplayGroup) override { return {}; }
    };
    // The parameter type accepts any payment controller, so the absence of events can be noticed
    // only at run time. Throwing during setup exposes the wiring mistake at once.
    EXPECT_THROW(consumer->SetupPaymentListeners(std::make_shared<Silent>()), Runtime::ArgumentException);
}

}  // namespace
}  // namespace Core::BillingSystem::DelayedPurchase
