/*
 * Tests the whirl section's merge and its trip through the saved player document. The merge cases
 * use copies where neither side is ahead in everything, so taking one copy whole would fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "player/document/PlayerData.h"
#include "player/sections/events/currency/BlackPearlWhirlData.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Events::Currency {
namespace {

// Noon UTC on a day in one month, so a larger day number is a later time.
Runtime::DateTime BlackPearlWhirlDataTestsDay(int day) {
    return Runtime::DateTime(2026, 5, day, 12, 0, 0, Runtime::DateTimeKind::Utc);
}

// The unknown member's value is the day, which shows in the merged result which copy it came from.
std::shared_ptr<BlackPearlWhirlData> BlackPearlWhirlDataTestsCopy(int32_t free, int32_t paid, int day,
                                                                  const char* unknown = nullptr) {
    auto data = std::make_shared<BlackPearlWhirlData>();
    data->FreeSpinCount = free;
    data->PaidSpinCount = paid;
    data->LastSpinTime = BlackPearlWhirlDataTestsDay(day);
    if (unknown) data->UnknownData().Get()[unknown] = day;
    return data;
}

TEST(BlackPearlWhirlDataTest, AMergeTakesTheLargerCountsAndTheLaterTimeEachOnItsOwnAndKeepsUnknownMembers) {
    // Runs the merge in both directions, because the values must not depend on which copy
    // receives. Paid spins come from the remote copy (4 over 2) and the time from the local one
    // (day 10 over 9).
    for (bool localReceives : {true, false}) {
        SCOPED_TRACE(localReceives ? "local receives" : "remote receives");
        auto local = BlackPearlWhirlDataTestsCopy(1, 2, 10, "Local");
        auto remote = BlackPearlWhirlDataTestsCopy(1, 4, 9, "Remote");
        auto receiver = localReceives ? local : remote;
        auto merged = std::dynamic_pointer_cast<BlackPearlWhirlData>(receiver->Resolve(localReceives ? remote : local));
        ASSERT_EQ(merged, receiver);
        EXPECT_EQ(merged->FreeSpinCount, 1);
        EXPECT_EQ(merged->PaidSpinCount, 4);
        EXPECT_EQ(merged->LastSpinTime, BlackPearlWhirlDataTestsDay(10));
        // The fallback of 0 matches neither day, so a lost member fails the check.
        EXPECT_EQ(merged->UnknownData().Get().value("Local", 0), 10);
        EXPECT_EQ(merged->UnknownData().Get().value("Remote", 0), 9);
    }
    auto local = BlackPearlWhirlDataTestsCopy(3, 0, 10);
    // The merge changes the receiver in place, so the return value can be ignored. The older copy
    // keeps its 3 free spins although the other was used later.
    local->Resolve(BlackPearlWhirlDataTestsCopy(0, 5, 11));
    EXPECT_EQ(local->FreeSpinCount, 3);
    EXPECT_EQ(local->PaidSpinCount, 5);
    EXPECT_EQ(local->LastSpinTime, BlackPearlWhirlDataTestsDay(11));
}

TEST(BlackPearlWhirlDataTest, ASavedDocumentReadsBackTheSectionWithItsUnknownMembers) {
    auto saved = BlackPearlWhirlDataTestsCopy(1, 3, 10, "FromANewerClient");
    const std::string text = ::PlayerData({{"PD_BlackPearlWhirlData", saved}}, false).GetCombinedPlayerDataJson();
    const auto sections = ::PlayerData::ReadSections(text);
    ASSERT_TRUE(sections.contains("PD_BlackPearlWhirlData"));
    // The cast succeeds only if the reader made the whirl class for this section key.
    auto read = std::dynamic_pointer_cast<BlackPearlWhirlData>(sections.at("PD_BlackPearlWhirlData"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FreeSpinCount, 1);
    EXPECT_EQ(read->PaidSpinCount, 3);
    EXPECT_EQ(read->LastSpinTime, BlackPearlWhirlDataTestsDay(10));
    EXPECT_EQ(read->UnknownData().Get().value("FromANewerClient", 0), 10);

    // A fresh section has never spun.
    EXPECT_EQ(BlackPearlWhirlData().LastSpinTime, Runtime::DateTime(2005, 1, 1, 0, 0, 0));
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency
