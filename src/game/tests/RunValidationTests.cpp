/*
 * Checks the score log of a run from the bottom up: float truncation, the byte form and result of
 * each action, the wrapper that batches and logs actions, and the encoded text. The wrapper
 * obtained from the manager turns game calls into argument bytes, and RunScoreLogic performs them
 * and returns the result bytes logged beside them. Encoding puts the log into BSON, that into
 * Base64, and that into JSON. Because results can depend on earlier actions, a log must be
 * replayed in order on a fresh logic to give the same results.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/orchestration/validation/RunScoreLogic.h"
#include "game/orchestration/validation/RunValidatorLogicWrappers.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "runtime/Exception.h"
#include "runtime/text/Base64.h"

namespace {

using namespace Brask::Tezra::RunValidation::Common;
using RunValidationTestsBytes = std::vector<uint8_t>;

std::shared_ptr<RunValidationClientContext> Context() { return std::make_shared<RunValidationClientContext>(); }

// Joins four bytes with the lowest first, so 0x90 0x01 0 0 gives 0x190, which is 400. Widening to
// uint32_t before the shift keeps the top byte out of the sign bit of a signed int.
int32_t Int32Of(const std::optional<RunValidationTestsBytes>& bytes) {
    EXPECT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 4u);
    return static_cast<int32_t>(static_cast<uint32_t>((*bytes)[0]) | static_cast<uint32_t>((*bytes)[1]) << 8 |
                                static_cast<uint32_t>((*bytes)[2]) << 16 | static_cast<uint32_t>((*bytes)[3]) << 24);
}

// Floats just below 2^31 lie 128 apart, so 2147483520 is the largest one that fits, and the next,
// 2147483648, already maps to INT32_MIN. The value -2147483648 fits exactly, so there the minimum
// is the true result and not the fallback.
TEST(TruncateToInt32Tests, DropsTheFractionAndMapsWhatDoesNotFitToTheMinimum) {
    const struct {
        float value;
        int32_t expected;
    } cases[] = {
        {33333.332f, 33333},
        {-2.9f, -2},
        {-2147483648.0f, INT32_MIN},
        {2147483520.0f, 2147483520},
        {2147483648.0f, INT32_MIN},
        {-4294967296.0f, INT32_MIN},
        {std::numeric_limits<float>::infinity(), INT32_MIN},
        {-std::numeric_limits<float>::infinity(), INT32_MIN},
        {std::nanf(""), INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(TruncateToInt32(c.value), c.expected) << c.value;
}

// The expected value is 100000 divided by the block count and truncated: 100000 / 3 gives 33333.
// Zero blocks raise no error but give INT32_MIN, in line with the truncation of an infinite
// quotient above.
TEST(RunScoreLogicTests, RegisterRoomGivesTheScorePerBlock) {
    const struct {
        int16_t blocks;
        int32_t perBlock;
    } cases[] = {{250, 400}, {3, 33333}, {0, INT32_MIN}, {-1, -100000}};
    RunScoreLogic logic(Context());
    for (const auto& c : cases) {
        const RunValidationTestsBytes args = RunScoreLogic::RegisterRoomActionData(c.blocks).Args();
        EXPECT_EQ(Int32Of(logic.PerformAction(1, args)), c.perBlock) << c.blocks;
    }
    EXPECT_EQ(logic.ScorePerBlockInRooms(), (std::vector<int32_t>{400, 33333, INT32_MIN, -100000}));
    EXPECT_EQ(logic.TotalScore(), 0);
}

// With a third limit of 30000, type 0 and multiplier 2 give 6000, for 4 rooms here and for 2 rooms
// in the batching test below. Types 1 and 2 give 2500 and 1000 for 4 rooms, and 0 when there are
// no rooms. The unknown type 5 still returns a four-byte result, holding 0.
TEST(RunScoreLogicTests, BonusesFollowTheThirdStarLimitAndTheRoomCount) {
    const struct {
        uint8_t rooms;
        uint8_t bonus;
        int16_t multiplier;
        int32_t added;
    } cases[] = {
        {4, 1, 1, 2500}, {4, 2, 9, 1000}, {0, 1, 1, 0}, {0, 2, 1, 0}, {4, 0, 2, 6000}, {4, 5, 2, 0},
    };
    for (const auto& c : cases) {
        RunScoreLogic logic(Context());
        // The limits and the room count reach the bonus only through this action, so it must come
        // first.
        logic.PerformAction(0, RunScoreLogic::InitRunActionData({1000, 2000, 30000}, c.rooms).Args());
        const auto result =
            logic.PerformAction(3, RunScoreLogic::AddBonusScoreActionData(c.bonus, c.multiplier).Args());
        EXPECT_EQ(Int32Of(result), c.added) << int(c.bonus) << " rooms " << int(c.rooms);
        EXPECT_EQ(logic.TotalScore(), c.added);
    }
}

// 400 * 2 * 3 gives 2400, and 2600 more makes 5000. The snapshot sets the total to 1200 + 300 and
// drops the 5000. Doubling INT32_MAX wraps to -2, which takes 1500 down to 1498.
TEST(RunScoreLogicTests, DestructionAddsAndASnapshotReplacesTheTotal) {
    RunScoreLogic logic(Context());
    EXPECT_EQ(Int32Of(logic.PerformAction(2, RunScoreLogic::AddDestructionScoreActionData(400, 2, 3).Args())), 2400);
    EXPECT_EQ(Int32Of(logic.PerformAction(2, RunScoreLogic::AddDestructionScoreActionData(2600, 1, 1).Args())), 2600);
    EXPECT_EQ(logic.TotalScore(), 5000);
    EXPECT_EQ(Int32Of(logic.PerformAction(4, RunScoreLogic::ApplySnapshotActionData(1200, 300).Args())), 1500);
    EXPECT_EQ(logic.TotalScore(), 1500);
    // 32-bit products and sums wrap.
    EXPECT_EQ(Int32Of(logic.PerformAction(2, RunScoreLogic::AddDestructionScoreActionData(INT32_MAX, 2, 1).Args())),
              -2);
    EXPECT_EQ(logic.TotalScore(), 1498);
}

TEST(RunScoreLogicTests, ResultsByActionTypeAndShortArguments) {
    RunScoreLogic logic(Context());
    // Init succeeds with an empty result, which is not the same as no result, the answer to the
    // unknown type 9.
    const auto init = logic.PerformAction(0, RunScoreLogic::InitRunActionData({1, 2, 3}, 1).Args());
    ASSERT_TRUE(init.has_value());
    EXPECT_TRUE(init->empty());
    EXPECT_FALSE(logic.PerformAction(9, RunValidationTestsBytes{1, 2, 3, 4}).has_value());

    logic.PerformAction(2, RunScoreLogic::AddDestructionScoreActionData(10, 1, 1).Args());
    // Each record needs its whole length: 13, 2, 8, 3 and 8 bytes.
    const struct {
        uint8_t type;
        size_t length;
    } records[] = {{0, 13}, {1, 2}, {2, 8}, {3, 3}, {4, 8}};
    for (const auto& r : records) {
        EXPECT_THROW(logic.PerformAction(r.type, RunValidationTestsBytes(r.length - 1, 0xFF)), Runtime::IOException)
            << int(r.type);
    }
    // A record that is too short must throw before it changes anything, so the earlier 10 and the
    // empty room list are still there.
    EXPECT_EQ(logic.TotalScore(), 10);
    EXPECT_EQ(logic.ScorePerBlockInRooms().size(), 0u);
}

TEST(RunScoreLogicTests, ArgumentBytesAreLittleEndianAndSignExtended) {
    // Three limits of four bytes and one byte for the rooms make 13; the fourth limit, 99, is left
    // out.
    EXPECT_EQ(RunScoreLogic::InitRunActionData({1000, 2000, -1, 99}, 4).Args(),
              (RunValidationTestsBytes{0xE8, 0x03, 0, 0, 0xD0, 0x07, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 4}));
    EXPECT_EQ(RunScoreLogic::AddBonusScoreActionData(2, -2).Args(), (RunValidationTestsBytes{2, 0xFE, 0xFF}));
    // The trailing 0xAA is ignored, so a record may be longer than its 8 bytes. The bytes 0xFE
    // 0xFF read as a signed 16-bit -2.
    const RunScoreLogic::AddDestructionScoreActionData parsed(
        RunValidationTestsBytes{0x90, 1, 0, 0, 0xFE, 0xFF, 3, 0, 0xAA});
    EXPECT_EQ(parsed.ScorePerBlock, 400);
    EXPECT_EQ(parsed.Multiplier, -2);
    EXPECT_EQ(parsed.Count, 3);
    EXPECT_EQ(RunScoreLogic::InitRunActionData(RunValidationTestsBytes(13, 0xFF)).RoomCount, 255);
    EXPECT_THROW(RunScoreLogic::InitRunActionData({1, 2}, 1), Runtime::InvalidOperationException);
}

struct ScoreLogFixture : ::testing::Test {
    SimpleRunValidationManager manager{Context(), 2};
    std::shared_ptr<RunScoreLogicWrapper> log = manager.GetLogic<RunScoreLogicWrapper>();

    const std::vector<ActionData>& Actions() const { return log->Data().Actions; }
};

TEST_F(ScoreLogFixture, TheWorkedExampleLogsItsBytes) {
    ASSERT_NE(log, nullptr);
    log->RegisterRoom(250);
    // Three equal destructions become one action with count 3, and EndRun is what moves that batch
    // into the log. Its result is 400 * 2 * 3 = 2400, or 0x960, stored as 0x60 0x09.
    for (int i = 0; i < 3; ++i) log->AddDestructionScore(400, 2);
    log->EndRun();
    ASSERT_EQ(Actions().size(), 2u);
    EXPECT_EQ(Actions()[0].Type, 1);
    EXPECT_EQ(Actions()[0].Args, (RunValidationTestsBytes{0xFA, 0x00}));
    EXPECT_EQ(Actions()[0].Result, (RunValidationTestsBytes{0x90, 0x01, 0x00, 0x00}));
    EXPECT_EQ(Actions()[1].Type, 2);
    EXPECT_EQ(Actions()[1].Args, (RunValidationTestsBytes{0x90, 0x01, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00}));
    EXPECT_EQ(Actions()[1].Result, (RunValidationTestsBytes{0x60, 0x09, 0x00, 0x00}));
    EXPECT_EQ(log->ScoreLogic().TotalScore(), 2400);

    // The encoded text, pinned: compact JSON, the type as a number, the BSON
    // of the two actions in Base64.
    EXPECT_EQ(
        manager.GetEncodedData().Data,
        R"({"Entries":[{"Type":2,"EncodedData":"eQAAAARBY3Rpb25zAGsAAAADMAAtAAAAEFR5cGUAAQAAAAVBcmdzAAIAAAAA+gAFUmVzdWx0)"
        R"(AAQAAAAAkAEAAAADMQAzAAAAEFR5cGUAAgAAAAVBcmdzAAgAAAAAkAEAAAIAAwAFUmVzdWx0AAQAAAAAYAkAAAAAAA=="}]})");
}

// The bonus is logged while three destructions still wait, so type 3 stands before type 2. The
// destruction with multiplier 3 cannot join the batch with multiplier 2, which makes two records,
// and both are logged before the new room's own action.
TEST_F(ScoreLogFixture, DestructionsBatchUntilTheNextRoomAndBonusesGoFirst) {
    log->InitRun({1000, 2000, 30000}, 2);
    for (int i = 0; i < 3; ++i) log->AddDestructionScore(400, 2);
    log->AddBonusScore(0, 2);
    log->AddDestructionScore(400, 3);
    log->RegisterRoom(10);
    ASSERT_EQ(Actions().size(), 5u);
    const uint8_t types[] = {0, 3, 2, 2, 1};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Actions()[i].Type, types[i]) << i;
    EXPECT_EQ(Actions()[2].Args, RunScoreLogic::AddDestructionScoreActionData(400, 2, 3).Args());
    EXPECT_EQ(Actions()[3].Args, RunScoreLogic::AddDestructionScoreActionData(400, 3, 1).Args());
    EXPECT_EQ(log->ScoreLogic().TotalScore(), 6000 + 2400 + 1200);
}

// EndRun logs the waiting destruction and closes the log; a second EndRun adds nothing. The calls
// after it are dropped without an error until InitRun opens the log again.
TEST_F(ScoreLogFixture, AfterEndRunOnlyInitRunIsLogged) {
    log->AddDestructionScore(100, 1);
    log->EndRun();
    ASSERT_EQ(Actions().size(), 1u);
    log->EndRun();
    log->RegisterRoom(5);
    log->AddDestructionScore(100, 1);
    log->AddBonusScore(0, 1);
    log->ApplySnapshot(1, 2);
    EXPECT_EQ(Actions().size(), 1u);
    log->InitRun({1, 2, 3}, 1);
    EXPECT_EQ(Actions().size(), 2u);
}

TEST_F(ScoreLogFixture, EncodingNeitherEndsNorEmptiesTheLog) {
    log->RegisterRoom(250);
    log->AddDestructionScore(400, 2);
    const std::string first = manager.GetEncodedData().Data;
    log->AddDestructionScore(400, 2);  // still batched with the first
    log->RegisterRoom(3);
    const std::string second = manager.GetEncodedData().Data;
    EXPECT_NE(first, second);
    ASSERT_EQ(Actions().size(), 3u);
    // The count of 2 shows that the encoding in between did not split the batch.
    EXPECT_EQ(Actions()[1].Args, RunScoreLogic::AddDestructionScoreActionData(400, 2, 2).Args());
}

// With version 1 GetLogic returns null, so a caller has to check before logging. The encoding
// still gives a well-formed document, with no entries.
TEST(RunValidationManagerTests, VersionOneKeepsNoLog) {
    SimpleRunValidationManager manager(Context(), 1);
    EXPECT_EQ(manager.GetLogic<RunScoreLogicWrapper>(), nullptr);
    EXPECT_EQ(manager.GetEncodedData().Data, R"({"Entries":[]})");
    EXPECT_EQ(manager.Version(), 1);
}

TEST(RunValidationManagerTests, TheBsonOfAnEmptyLogAndOfAMissingResult) {
    JsonLibrarySerializer serializer;
    EXPECT_EQ(Runtime::ToBase64(serializer.ToBson(ValidationData{})), "EwAAAARBY3Rpb25zAAUAAAAAAA==");
    ValidationData data;
    data.Actions.push_back(ActionData{7, RunValidationTestsBytes{}, std::nullopt});
    const RunValidationTestsBytes bson = serializer.ToBson(data);
    // ... {"Type": int32 7, "Args": binary 0 bytes subtype 0, "Result": null}
    const RunValidationTestsBytes element{0x10, 'T', 'y', 'p', 'e', 0,    7,    0,   0,   0,   0x05, 'A', 'r', 'g', 's',
                                          0,    0,   0,   0,   0,   0x00, 0x0A, 'R', 'e', 's', 'u',  'l', 't', 0};
    EXPECT_NE(std::search(bson.begin(), bson.end(), element.begin(), element.end()), bson.end());
}

TEST(RunValidationManagerTests, TheEncodedLogReadsBack) {
    SimpleRunValidationManager manager(Context(), 2);
    auto log = manager.GetLogic<RunScoreLogicWrapper>();
    log->InitRun({1000, 2000, 30000}, 4);
    log->RegisterRoom(250);
    log->AddBonusScore(1, 1);
    log->AddDestructionScore(400, 2);
    log->EndRun();

    JsonLibrarySerializer serializer;
    const RunValidationEntries entries = serializer.FromJson(manager.GetEncodedData().Data);
    ASSERT_EQ(entries.Entries.size(), 1u);
    EXPECT_EQ(entries.Entries[0].Type, ValidationType::RunScore);
    const ValidationData data = serializer.FromBson(Runtime::FromBase64(entries.Entries[0].EncodedData));
    ASSERT_EQ(data.Actions.size(), log->Data().Actions.size());
    // Replaying the logged actions on a fresh logic gives every logged result.
    RunScoreLogic replay(Context());
    // Order matters here: the bonus of 2500 depends on the limits and the 4 rooms set by the first
    // action. The destruction then adds 400 * 2 * 1 = 800.
    for (size_t i = 0; i < data.Actions.size(); ++i) {
        EXPECT_EQ(data.Actions[i].Type, log->Data().Actions[i].Type);
        EXPECT_EQ(data.Actions[i].Args, log->Data().Actions[i].Args);
        EXPECT_EQ(replay.PerformAction(data.Actions[i].Type, data.Actions[i].Args), data.Actions[i].Result) << i;
    }
    EXPECT_EQ(replay.TotalScore(), 2500 + 800);

    ValidationData withNull;
    withNull.Actions.push_back(ActionData{9, RunValidationTestsBytes{1}, std::nullopt});
    // A missing result has to come back as missing, not as an empty byte list.
    EXPECT_FALSE(serializer.FromBson(serializer.ToBson(withNull)).Actions[0].Result.has_value());
}

TEST(RunValidationManagerTests, TheReadersRefuseWhatTheWritersNeverWrite) {
    JsonLibrarySerializer serializer;
    // The cases go from a wrong root through missing or mistyped fields to a number, 1e40, too
    // large for the type field. They must all raise the same FormatException.
    for (const char* text :
         {"", "[]", "{}", R"({"Entries":{}})", R"({"Entries":[1]})", R"({"Entries":[{"Type":"2","EncodedData":""}]})",
          R"({"Entries":[{"Type":2}]})", R"({"Entries":[{"Type":2,"EncodedData":5}]})",
          R"({"Entries":[{"Type":1e40,"EncodedData":""}]})"}) {
        EXPECT_THROW(serializer.FromJson(text), Runtime::FormatException) << text;
    }
    const RunValidationTestsBytes good =
        serializer.ToBson(ValidationData{{ActionData{1, RunValidationTestsBytes{2}, RunValidationTestsBytes{3}}}});
    EXPECT_THROW(serializer.FromBson(RunValidationTestsBytes(good.begin(), good.end() - 1)), Runtime::FormatException);
    // By itself this is a valid, empty BSON document of five bytes; it is refused because it has
    // no Actions.
    EXPECT_THROW(serializer.FromBson(RunValidationTestsBytes{5, 0, 0, 0, 0}), Runtime::FormatException);
    RunValidationTestsBytes renamed = good;
    // Four length bytes and one element type byte come before the name, so index 5 is its first
    // letter. Names must match in case.
    renamed[5] = 'a';  // "Actions" -> "actions"
    EXPECT_THROW(serializer.FromBson(renamed), Runtime::FormatException);
}

}  // namespace
