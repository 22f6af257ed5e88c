/*
 * Checks how two copies of the shop layout record are reconciled and that a record survives a save
 * and reload as JSON. Resolve picks the winner by layout index, and the winner also takes over the
 * fields that only the other copy had.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "player/sections/store/shop/PersistentLayoutData.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Store::Shop {
namespace {

// Returns a shared pointer because Resolve works on shared pointers and the test compares them by
// identity.
std::shared_ptr<PersistentLayoutData> PersistentLayoutDataTestsRead(const std::string& text) {
    return std::make_shared<PersistentLayoutData>(Runtime::Json::Deserialize<PersistentLayoutData>(text));
}

TEST(PersistentLayoutDataTest, AGreaterRemoteIndexWinsAndAnEqualOneLosesToTheLocalRecord) {
    struct Case {
        int32_t remoteIndex;
        bool remoteWins;
    };
    // The local index is 3, so 2 and 3 keep the local copy and only 4 lets the remote one win.
    for (const Case& c : {Case{2, false}, Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.remoteIndex);
        // Both copies are read again for each case, since Resolve adds fields to the winner.
        auto local = PersistentLayoutDataTestsRead(R"({"LastLayoutIndex":3,"LastLayoutSize":6,"Mine":1})");
        auto remote = PersistentLayoutDataTestsRead(R"({"LastLayoutSize":9,"Theirs":2})");
        remote->LastLayoutIndex = c.remoteIndex;
        auto merged = local->Resolve(remote);
        // The result must be one of the two objects passed in, not a third. The casts give both
        // branches of the conditional the same type.
        EXPECT_EQ(merged, c.remoteWins ? std::shared_ptr<Commons::Persistence::ConflictHandlingData>(remote)
                                       : std::shared_ptr<Commons::Persistence::ConflictHandlingData>(local));
        // Whichever wins keeps what the other copy's newer client wrote.
        const std::string text = Runtime::Json::Serialize(*std::dynamic_pointer_cast<PersistentLayoutData>(merged));
        EXPECT_NE(text.find(R"("Mine":1)"), std::string::npos) << text;
        EXPECT_NE(text.find(R"("Theirs":2)"), std::string::npos) << text;
    }
    auto local = PersistentLayoutDataTestsRead("{}");
    // Without a remote copy the local record is returned as it is.
    EXPECT_EQ(local->Resolve(nullptr), local);
}

TEST(PersistentLayoutDataTest, TheRecordSavesAndReloadsItsFields) {
    PersistentLayoutData record;
    record.LastLayoutIndex = 5;
    record.LastLayoutSize = 8;
    record.LastLayoutChange = Runtime::DateTime(2026, 4, 2, 10, 30, 0, Runtime::DateTimeKind::Utc);
    auto read = PersistentLayoutDataTestsRead(Runtime::Json::Serialize(record));
    EXPECT_EQ(read->LastLayoutIndex, 5);
    EXPECT_EQ(read->LastLayoutSize, 8);
    EXPECT_EQ(read->LastLayoutChange, record.LastLayoutChange);
}

}  // namespace
}  // namespace Brask::Tezra::Store::Shop
