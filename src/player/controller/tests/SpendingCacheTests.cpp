/*
 * Checks what a PlayerController remembers of the player's spending and what of it outlives a
 * restart. Purchases reach the controller through StorePurchaseLoot or UpdateMoneyStatus and
 * server reports through UpdatePrivatePlayerProfile; the tests then read the spending cache and
 * the private profile. A restart is a new FacadeFixture over the same temporary folder, so the
 * values seen after it come from what was saved there. The kill test swaps in a file system that
 * refuses writes and delivers one purchase twice.
 */
#include <gtest/gtest.h>

#include "player/controller/tests/PlayerControllerTestSupport.h"
#include "player/ports/store/PaymentProduct.h"
#include "player/ports/store/ProductLookup.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Player;
using namespace Brask::Tezra::Player::Testing;
using Profile = GameServer::Common::Models::Players::PrivatePlayerProfile;

// An id missing from the map answers nullopt, so a test that leaves the map empty runs without a
// reference price for any product.
class PriceList final : public Store::Billing::IProductPriceLookup {
public:
    std::optional<double> ReferencePriceOf(const std::string& productId) override {
        auto found = prices.find(productId);
        return found == prices.end() ? std::nullopt : std::optional<double>(found->second);
    }
    std::map<std::string, double> prices;
};

Profile MakeProfile(double moneySpent, float maxPurchase) {
    Profile profile;
    profile.MoneySpent = moneySpent;
    profile.MaxPurchasePrice = maxPurchase;
    return profile;
}

// The type sits in the shared metadata, the id and price in the product info. The type defaults to
// GemsPurchase; only the subscription cases pass another.
Store::PaymentProduct Product(std::string id, float price,
                              Configuration::TEZRAIAPType type = Configuration::TEZRAIAPType::GemsPurchase) {
    auto metaData = std::make_shared<Configuration::ProductMetaData>();
    metaData->Type = type;
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = std::move(id);
    info.ReferencePrice = price;
    Store::PaymentProduct product(metaData, std::move(info));
    return product;
}

void StoreLoot(PlayerController& controller, Store::PaymentProduct product, Ports::VoucherSourceType source,
               Store::Billing::IProductPriceLookup* prices) {
    controller.StorePurchaseLoot(product, source, prices);
}

// The device's files, whose writes stop landing as a killed game's would: after a number of
// writes, or for one file.
class DyingFiles final : public ::DefaultFileSystemImpl {
public:
    using DefaultFileSystemImpl::DefaultFileSystemImpl;
    // Land throws before the base class touches the disk, so a refused write leaves the file as it
    // was.
    void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& data) override {
        Land(relativePath);
        DefaultFileSystemImpl::WriteAllBytes(relativePath, data);
    }
    void WriteAllBytesUnflushed(const std::string& relativePath, const std::vector<uint8_t>& data) override {
        Land(relativePath);
        DefaultFileSystemImpl::WriteAllBytesUnflushed(relativePath, data);
    }
    void Land(const std::string& relativePath) {
        // The counter moves only while a limit is set. With a limit of 1 the first write sees 0 >=
        // 1 and lands, the second sees 1 >= 1 and throws; with 0 the first already throws.
        if ((writesBeforeKill && writes++ >= *writesBeforeKill) || relativePath == refusedPath) {
            throw Runtime::IOException("The write did not land.");
        }
    }
    std::optional<int> writesBeforeKill;
    int writes = 0;
    std::string refusedPath;
};

// The store: a purchase stays pending until the game has stored its loot and consumes it; one
// still pending when the game ends is handed over again at the next start.
struct FakeStore {
    Store::PaymentProduct pending;
    // The pending product is not cleared here, so a second call hands over the same purchase
    // again.
    void Deliver(PlayerController& controller, Store::Billing::IProductPriceLookup& prices) {
        controller.StorePurchaseLoot(pending, Ports::VoucherSourceType::Purchase, &prices);
    }
};

class SpendingCacheTest : public ::testing::Test {
protected:
    Storage::Testing::TemporaryFolder folder;
    // Declared after the folder, so the fixture is destroyed first and its folder still exists
    // while it shuts down.
    std::unique_ptr<FacadeFixture> f = std::make_unique<FacadeFixture>(folder.Path());

    void Restart() {
        // The old fixture must go before the new one is built; with the assignment alone, both
        // would be open on the same folder for a moment.
        f.reset();
        f = std::make_unique<FacadeFixture>(folder.Path());
    }
    const PrivateProfileLocalCache& Cache() { return f->controller->PrivateProfileCache(); }
};

TEST_F(SpendingCacheTest, AFirstStartHasTheDefaultsAndTheCacheSurvivesARestart) {
    EXPECT_EQ(f->controller->GetMoneySpent(), 0.0f);
    EXPECT_FALSE(f->controller->IsSpender());
    EXPECT_EQ(Cache().LastSeenDate, Runtime::DateTime(2005, 1, 1));
    EXPECT_FALSE(f->controller->HasReceivedPrivateProfile());

    // The report sets the remote total to 9.99 and the largest purchase to 4; the local purchase
    // of 10 then goes into the delta and lifts the largest to 10.
    f->controller->UpdatePrivatePlayerProfile(MakeProfile(9.99, 4.0f));
    f->controller->UpdateMoneyStatus(10.0f);
    Restart();
    EXPECT_FLOAT_EQ(Cache().LastRemoteMoneySpent, 9.99f);
    EXPECT_FLOAT_EQ(Cache().LocalMoneySpentDelta, 10.0f);
    EXPECT_FLOAT_EQ(Cache().MaxPurchaseSeen, 10.0f);
    EXPECT_TRUE(f->controller->IsSpender());

    // A server report replaces what this device counted.
    f->controller->UpdatePrivatePlayerProfile(MakeProfile(19.99, 5.0f));
    EXPECT_FLOAT_EQ(Cache().LastRemoteMoneySpent, 19.99f);
    EXPECT_EQ(Cache().LocalMoneySpentDelta, 0.0f);
    EXPECT_FLOAT_EQ(f->controller->GetMoneySpent(), 19.99f);
    EXPECT_FLOAT_EQ(Cache().MaxPurchaseSeen, 10.0f) << "the largest purchase never shrinks";
}

TEST_F(SpendingCacheTest, TheSameProfileTwiceSavesOnlyWhenItsLargestPurchaseGrew) {
    f->controller->UpdatePrivatePlayerProfile(MakeProfile(9.99, 2.0f));
    f->controller->UpdateMoneyStatus(1.0f);
    // The baseline is taken after the first report and the purchase, so only saves caused by the
    // repeated reports are counted.
    const int saves = f->storage->keySaves;
    f->controller->UpdatePrivatePlayerProfile(MakeProfile(9.99, 2.0f));
    EXPECT_EQ(f->storage->keySaves, saves);
    EXPECT_FLOAT_EQ(Cache().LocalMoneySpentDelta, 1.0f) << "an unchanged report keeps this device's purchases";
    // The total is again 9.99, but 3 exceeds the largest purchase seen so far, 2, and that alone
    // is worth one save.
    f->controller->UpdatePrivatePlayerProfile(MakeProfile(9.99, 3.0f));
    EXPECT_EQ(f->storage->keySaves, saves + 1);
    EXPECT_FLOAT_EQ(Cache().MaxPurchaseSeen, 3.0f);
}

TEST_F(SpendingCacheTest, PurchasesCountOnlyRealMoneyAndTheSecondRealPurchaseMarksASpender) {
    auto& spenderEvents = f->recorder.Record<SpenderMadePurchaseEventArgs>();
    PriceList prices;
    // The voucher source decides whether money counts as spent, but the largest purchase rises to
    // 4.99 even for a reward.
    StoreLoot(*f->controller, Product("gems_s", 4.99), Ports::VoucherSourceType::Reward, &prices);
    EXPECT_EQ(f->controller->GetMoneySpent(), 0.0f) << "a reward voucher is not money spent";
    EXPECT_FLOAT_EQ(Cache().MaxPurchaseSeen, 4.99f);
    EXPECT_TRUE(spenderEvents.empty());

    StoreLoot(*f->controller, Product("gems_m", 9.99), Ports::VoucherSourceType::Purchase, &prices);
    EXPECT_TRUE(spenderEvents.empty()) << "the first real purchase";
    EXPECT_FLOAT_EQ(f->controller->GetMoneySpent(), 9.99f);
    // This is the third loot stored but the second from a real purchase, so the event fires once;
    // the reward above did not count towards it.
    StoreLoot(*f->controller, Product("gems_m", 9.99), Ports::VoucherSourceType::Purchase, &prices);
    EXPECT_EQ(spenderEvents.size(), 1u);
}

TEST_F(SpendingCacheTest, OffersAndSubscriptionsSetTheLastProductOnlyWhenTheyRatchetTheShopUp) {
    PriceList prices;
    // The list keeps "sub" at 4.99 while the cases below give the product its own price, so the
    // switch at 19.99 shows that the product's price decides.
    prices.prices = {{"gems_m", 9.99}, {"sub", 4.99}};
    f->controller->UpdatePrivatePlayerProfile(MakeProfile(0.0, 0.0f));
    StoreLoot(*f->controller, Product("gems_m", 9.99), Ports::VoucherSourceType::Purchase, &prices);
    EXPECT_EQ(f->controller->PrivateProfile()->LastPurchasedProductId, "gems_m");
    EXPECT_DOUBLE_EQ(f->controller->GetLastPurchasePrice(&prices), 9.99);

    struct Case {
        bool ratchet;
        double price;
        std::string expected;
    };
    // The order matters: the first two cases must leave "gems_m" in place, and the last replaces
    // it because ratcheting is on and 19.99 is above the last price, 9.99.
    for (const auto& c : {Case{false, 19.99, "gems_m"}, Case{true, 4.99, "gems_m"}, Case{true, 19.99, "sub"}}) {
        SCOPED_TRACE(c.price);
        f->gameData->TweakData()->RatchetUpShopFromOffers = c.ratchet;
        StoreLoot(*f->controller, Product("sub", c.price, Configuration::TEZRAIAPType::Subscription),
                  Ports::VoucherSourceType::Purchase, &prices);
        EXPECT_EQ(f->controller->PrivateProfile()->LastPurchasedProductId, c.expected);
    }
}

// A plain TEST, since each case needs its own empty folder and its own file system, which the
// shared fixture does not offer.
TEST(SpendingCacheKillTest, APurchaseHandedOverAgainAfterItsSavesWereCutCountsOnce) {
    struct Case {
        const char* what;
        std::optional<int> writesBeforeKill;
        bool refuseTheDocument;
    };
    const Case cases[] = {{"killed before any write", 0, false},
                          {"killed after the first write", 1, false},
                          {"the document's write refused", std::nullopt, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::TestSupport::ExpectLoggedErrors expected;  // the writes that did not land are logged
        Storage::Testing::TemporaryFolder folder;
        auto files = std::make_shared<DyingFiles>(folder.Path());
        auto f = std::make_unique<FacadeFixture>(folder.Path(), files);
        PriceList prices;
        FakeStore store{Product("gems_m", 9.99)};

        // Set only after the fixture is built, so writes made during start-up neither fail nor use
        // up the limit.
        files->writesBeforeKill = c.writesBeforeKill;
        if (c.refuseTheDocument) {
            files->refusedPath = Storage::LocalClientStorageProvider::PathOfKey(::PlayerData::PRIVATE_DATA_KEY);
        }
        // The refused writes throw IOException below this call; the controller must absorb them,
        // as an exception escaping here would fail the test.
        store.Deliver(*f->controller, prices);

        // The next start: every write lands, and the purchase, never consumed, comes again.
        files->writesBeforeKill.reset();
        files->refusedPath.clear();
        f.reset();
        f = std::make_unique<FacadeFixture>(folder.Path(), files);
        store.Deliver(*f->controller, prices);
        // One more restart, so the checks read what the second delivery saved and not what the
        // controller held in memory. Counting the purchase twice would give 19.98.
        f.reset();
        f = std::make_unique<FacadeFixture>(folder.Path(), files);
        EXPECT_FLOAT_EQ(f->controller->PrivateProfileCache().LocalMoneySpentDelta, 9.99f);
        EXPECT_FLOAT_EQ(f->controller->PrivateProfileCache().MaxPurchaseSeen, 9.99f);
    }
}

TEST_F(SpendingCacheTest, ClearingTheProfileOrAnUnreadableCacheGivesTheDefaultsAfterARestart) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    f->controller->UpdateMoneyStatus(3.0f);
    // Clearing the profile affects what the next start loads, not the running cache: 3 is still
    // reported here and 0 after the restart.
    f->controller->UpdatePrivatePlayerProfile(std::nullopt);
    EXPECT_FLOAT_EQ(f->controller->GetMoneySpent(), 3.0f) << "the cache in memory stays";
    Restart();
    EXPECT_EQ(f->controller->GetMoneySpent(), 0.0f);
    EXPECT_EQ(Cache().LastSeenDate, Runtime::DateTime(2005, 1, 1));

    // Both callbacks ignore the outcome; the check for the logged read error below is what shows
    // that the broken text was really stored and read.
    f->local->Save(
        PlayerController::LOCAL_PROFILE_STORAGE_KEY, "{not json", [](const std::string&) {},
        [](const std::string&, Storage::StorageProvider::ErrorCode, const std::string&, const std::string&) {}, true);
    Restart();
    EXPECT_EQ(f->controller->GetMoneySpent(), 0.0f);
    EXPECT_TRUE(f->logger->HasError("spending cache could not be read"));
}

}  // namespace
