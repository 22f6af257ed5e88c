/*
 * Checks how two copies of the tower's saved section merge and how the section survives a trip
 * through the player document's text. The merge test fills a local and a remote copy with values
 * that differ in each compared field, so every expectation tells which side won. The second test
 * writes the section under its document key, reads it back and then looks at the defaults of an
 * untouched object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "player/document/PlayerData.h"
#include "player/sections/tower_of_fortune/PersistentToFData.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::TowerOfFortune {
namespace {

// Noon UTC on the given day of one fixed month, so two results compare by their day number alone.
Runtime::DateTime PersistentToFDataTestsDay(int day) {
    return Runtime::DateTime(2026, 5, day, 12, 0, 0, Runtime::DateTimeKind::Utc);
}

TEST(PersistentToFDataTest, AMergeTakesTheHigherEggFloorWithItsTimeBothFlagsAndTheLargerVisitCount) {
    auto local = std::make_shared<PersistentToFData>();
    local->LastKnownJackpotEggFloor = 3;
    local->LastJackpotRatchetTime = PersistentToFDataTestsDay(10);
    local->IsFtueEligibilityDecided = true;
    local->IsEligibleForFtue = true;
    local->VisitCount = 4;
    local->CurrentSaveStateId = Runtime::Guid::NewGuid();
    local->UnknownData().Get()["Local"] = 1;
    auto remote = std::make_shared<PersistentToFData>();
    remote->LastKnownJackpotEggFloor = 5;
    // The copy with the higher floor has the earlier time, day 9 against day 10. A merge that took
    // the later time by itself would therefore fail here.
    remote->LastJackpotRatchetTime = PersistentToFDataTestsDay(9);
    remote->IsFtueEligibilityDecided = true;
    remote->IsEligibleForFtue = false;
    remote->VisitCount = 7;
    remote->CurrentSaveStateId = Runtime::Guid::NewGuid();
    remote->LastSaveStateClaimedId = Runtime::Guid::NewGuid();
    remote->UnknownData().Get()["Remote"] = 2;
    const Runtime::Guid localRun = local->CurrentSaveStateId;

    auto merged = std::dynamic_pointer_cast<PersistentToFData>(local->Resolve(remote));
    // The merge works in place: Resolve returns the object it was called on, so local holds the
    // merged values from here on.
    ASSERT_EQ(merged, local);
    EXPECT_EQ(merged->LastKnownJackpotEggFloor, 5);
    EXPECT_EQ(merged->LastJackpotRatchetTime, PersistentToFDataTestsDay(9));
    EXPECT_TRUE(merged->IsFtueEligibilityDecided);
    // Local says true and remote false, and the merged flag must be false.
    EXPECT_FALSE(merged->IsEligibleForFtue);
    EXPECT_EQ(merged->VisitCount, 7);
    // The running game's id stays the local one, and the remote claimed id is not taken over:
    // local never set one, so it is still empty.
    EXPECT_EQ(merged->CurrentSaveStateId, localRun);
    EXPECT_EQ(merged->LastSaveStateClaimedId, Runtime::Guid::Empty());
    EXPECT_EQ(merged->UnknownData().Get().value("Local", 0), 1);

    // A lower or equal remote floor keeps this copy's floor and time.
    auto lower = std::make_shared<PersistentToFData>();
    lower->LastKnownJackpotEggFloor = 5;
    // Floors are equal at 5 by now, so day 1 would show up below if an equal floor were treated as
    // a higher one.
    lower->LastJackpotRatchetTime = PersistentToFDataTestsDay(1);
    local->Resolve(lower);
    EXPECT_EQ(local->LastJackpotRatchetTime, PersistentToFDataTestsDay(9));
    // The second remote never had its eligibility decided, which is enough to turn the merged flag
    // back to false.
    EXPECT_FALSE(local->IsFtueEligibilityDecided);
}

TEST(PersistentToFDataTest, ASavedDocumentReadsBackTheSection) {
    auto saved = std::make_shared<PersistentToFData>();
    saved->LastKnownJackpotEggFloor = 20;
    saved->VisitCount = 2;
    saved->CurrentSaveStateId = Runtime::Guid::NewGuid();
    // This name is no declared member, so it must travel with the unknown data. The fallback false
    // in the check below makes a dropped entry fail.
    saved->UnknownData().Get()["EntryCounted"] = true;
    const std::string text = ::PlayerData({{"PD_ToFData", saved}}, false).GetCombinedPlayerDataJson();
    const auto sections = ::PlayerData::ReadSections(text);
    ASSERT_TRUE(sections.contains("PD_ToFData"));
    auto read = std::dynamic_pointer_cast<PersistentToFData>(sections.at("PD_ToFData"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->LastKnownJackpotEggFloor, 20);
    EXPECT_EQ(read->VisitCount, 2);
    EXPECT_EQ(read->CurrentSaveStateId, saved->CurrentSaveStateId);
    EXPECT_EQ(read->UnknownData().Get().value("EntryCounted", false), true);

    const PersistentToFData fresh;
    EXPECT_EQ(fresh.LastKnownJackpotEggFloor, -1);
    EXPECT_EQ(fresh.LastJackpotRatchetTime, Runtime::DateTime::MinValue());
}

}  // namespace
}  // namespace Brask::Tezra::TowerOfFortune
