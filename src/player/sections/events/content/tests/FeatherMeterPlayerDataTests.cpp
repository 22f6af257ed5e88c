/*
 * Tests how two copies of the feather meters merge, and that members unknown to the client survive
 * both the merge and a write and re-read. Helpers build records, look them up by bird and read a
 * section from JSON text. Each test sets up a local and a remote copy, calls Resolve and checks
 * the fields of the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "player/document/ObjectConvert.h"
#include "player/document/PlayerData.h"
#include "player/sections/events/content/FeatherMeterPlayerData.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Events::Content {
namespace {

using Runtime::DateTime;

const DateTime kFeatherMeterPlayerDataTestsEarly(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
const DateTime kFeatherMeterPlayerDataTestsLate(2026, 4, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);

// The defaults give records the same end and requirement, so a test names these only when it
// depends on them.
std::shared_ptr<FeatherMeterEventData> FeatherMeterPlayerDataTestsRecord(
    std::string bird, int32_t feathers, bool participated, DateTime end = kFeatherMeterPlayerDataTestsEarly,
    int32_t requirement = 100) {
    auto record = std::make_shared<FeatherMeterEventData>();
    record->BirdIdentifier = std::move(bird);
    record->FeathersAccumulated = feathers;
    record->HasParticipated = participated;
    record->EndDate = end;
    record->MeterRequirement = requirement;
    return record;
}

// Skips null entries and returns a pointer into the data, valid while the data still holds that
// record.
const FeatherMeterEventData* FeatherMeterPlayerDataTestsFind(const FeatherMeterPlayerData& data,
                                                             const std::string& bird) {
    for (const auto& record : data.EventDatas)
        if (record && record->BirdIdentifier == bird) return record.get();
    return nullptr;
}

// Reads through the reader that the player document registers for this key, so the test covers the
// section's registration as well as its mapping. Null when the key is not registered or the reader
// gives another type.
std::shared_ptr<FeatherMeterPlayerData> FeatherMeterPlayerDataTestsRead(const std::string& text) {
    for (const auto& [key, type] : ::PlayerData::GetAllKeys()) {
        if (key == "PD_FeatherMeterPlayerData")
            return std::dynamic_pointer_cast<FeatherMeterPlayerData>(type.Read(nlohmann::ordered_json::parse(text)));
    }
    return nullptr;
}

// Runs the same merge with each copy as the receiver, since the merged values must not depend on
// which side calls Resolve.
TEST(FeatherMeterPlayerDataTest, AMergeKeepsEveryBirdAndTheFeathersOfBothCopiesInEitherDirection) {
    for (bool localReceives : {true, false}) {
        SCOPED_TRACE(localReceives ? "local receives" : "remote receives");
        auto local = std::make_shared<FeatherMeterPlayerData>();
        local->EventDatas = {FeatherMeterPlayerDataTestsRecord("A", 30, false)};
        auto remote = std::make_shared<FeatherMeterPlayerData>();
        remote->EventDatas = {FeatherMeterPlayerDataTestsRecord("A", 50, true),
                              FeatherMeterPlayerDataTestsRecord("B", 10, false)};

        auto merged = std::dynamic_pointer_cast<FeatherMeterPlayerData>(localReceives ? local->Resolve(remote)
                                                                                      : remote->Resolve(local));
        ASSERT_NE(merged, nullptr);
        // Bird A is in both copies and must be combined into one record, so two records remain,
        // not three.
        ASSERT_EQ(merged->EventDatas.size(), 2u);
        const FeatherMeterEventData* a = FeatherMeterPlayerDataTestsFind(*merged, "A");
        const FeatherMeterEventData* b = FeatherMeterPlayerDataTestsFind(*merged, "B");
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->FeathersAccumulated, 50);
        EXPECT_TRUE(a->HasParticipated);
        EXPECT_EQ(b->FeathersAccumulated, 10);
        EXPECT_FALSE(b->HasParticipated);
    }
}

TEST(FeatherMeterPlayerDataTest, TheLaterEndBringsItsRequirementAndATieKeepsTheReceivingCopys) {
    auto local = std::make_shared<FeatherMeterPlayerData>();
    // Bird A has a later end in the remote copy, while bird C has the same end in both, which
    // makes it the tie.
    local->EventDatas = {FeatherMeterPlayerDataTestsRecord("A", 5, false, kFeatherMeterPlayerDataTestsEarly, 100),
                         FeatherMeterPlayerDataTestsRecord("C", 1, false, kFeatherMeterPlayerDataTestsEarly, 40)};
    auto remote = std::make_shared<FeatherMeterPlayerData>();
    remote->EventDatas = {FeatherMeterPlayerDataTestsRecord("A", 2, false, kFeatherMeterPlayerDataTestsLate, 300),
                          FeatherMeterPlayerDataTestsRecord("C", 1, false, kFeatherMeterPlayerDataTestsEarly, 90)};

    // The result can be ignored because Resolve merges into the receiver.
    local->Resolve(remote);
    EXPECT_EQ(FeatherMeterPlayerDataTestsFind(*local, "A")->EndDate, kFeatherMeterPlayerDataTestsLate);
    EXPECT_EQ(FeatherMeterPlayerDataTestsFind(*local, "A")->MeterRequirement, 300);
    // The larger count stays local although the end and requirement came from the remote record:
    // feathers are merged independently of the dates.
    EXPECT_EQ(FeatherMeterPlayerDataTestsFind(*local, "A")->FeathersAccumulated, 5);
    EXPECT_EQ(FeatherMeterPlayerDataTestsFind(*local, "C")->MeterRequirement, 40);
}

TEST(FeatherMeterPlayerDataTest, UnknownMembersOfTheSectionAndOfItsRecordsSurviveAMergeAndASave) {
    auto local = FeatherMeterPlayerDataTestsRead(
        R"({"EventDatas":[{"BirdIdentifier":"A","FeathersAccumulated":3,"Local":1}],"Top":1})");
    // The null entry checks that the merge skips empty records of the other copy. It must not
    // reach the local list, which is why one record is expected after the re-read.
    auto remote =
        FeatherMeterPlayerDataTestsRead(R"({"EventDatas":[{"BirdIdentifier":"A","Remote":2},null],"Other":2})");
    ASSERT_TRUE(local && remote);

    local->Resolve(remote);
    // The text is searched for compact member strings such as "Local":1, which match because dump
    // without an indent writes no spaces.
    const std::string written = Player::DictionaryExtensions::ToDictionary(*local).dump();
    for (const char* member : {"\"Local\":1", "\"Remote\":2", "\"Top\":1", "\"Other\":2"})
        EXPECT_NE(written.find(member), std::string::npos) << member << " in " << written;
    auto again = FeatherMeterPlayerDataTestsRead(written);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->EventDatas.size(), 1u);
    EXPECT_EQ(again->EventDatas[0]->FeathersAccumulated, 3);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Content
