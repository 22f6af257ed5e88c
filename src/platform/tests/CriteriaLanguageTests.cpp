/*
 * Checks how a tree of operations turns one integer into a pass or fail, and how the evaluator
 * finds that integer in preferences or a JSON document. The first tests build trees with Op and
 * Chain, or parse one from JSON, and call Evaluate directly. The fixture tests hand an identifier,
 * a document and a tree to EvaulatePlayerData, then check both the returned verdict and the
 * integer written through the last argument. Preferences outlive a fixture object, so its keys are
 * deleted before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "platform/rate_app/PlayerDataEvaluater.h"
#include "platform/rate_app/SimpleExpressionLanguage.h"
#include "runtime/json/JsonRecord.h"

namespace {

namespace T = Brask::Tezra;
using T::Platform::OperationType;
using T::Platform::PlayerDataEvaluater;
using Operation = T::Platform::SimpleExpressionLanguage::Operation;

// Takes the type first because the tests vary it most, while Operation itself is filled in the
// order reference value, type, children. The defaults give a leaf with reference value 0.
Operation Op(OperationType type, int32_t ref = 0, std::vector<Operation> children = {}) {
    return Operation{ref, type, std::move(children)};
}

// A chain of `levels` nodes (NOP links ending in EQ 0).
Operation Chain(int levels) {
    Operation node = Op(OperationType::EQ, 0);
    // Builds from the leaf upwards, wrapping a copy of the tree so far as the only child. Chain(3)
    // is NOP, NOP, EQ 0, and a count of 1 or less leaves just the EQ.
    for (int i = 1; i < levels; ++i) node = Op(OperationType::NOP, 0, {node});
    return node;
}

TEST(CriteriaLanguage, ArithmeticWrapsAndDivisionEdgesGiveFixedResults) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        OperationType type;
        int32_t v;
        int32_t r;
        int32_t expected;  // checked by chaining into EQ expected
    };
    // The rows sit on the edges of int32 arithmetic. 65536 * 65536 is 2^32, whose low 32 bits are
    // 0; kMin / -1 would be 2147483648, so it wraps back to kMin. Division truncates toward zero
    // (-7 / 2 is -3) and the remainder keeps the dividend's sign. A zero divisor gives 0 for DIV
    // and the dividend for MOD, NOT ignores its reference value, and the undefined type 99 passes
    // 12 through.
    for (const Case& c :
         {Case{OperationType::ADD, kMax, 1, kMin}, Case{OperationType::SUB, kMin, 1, kMax},
          Case{OperationType::MUL, 65536, 65536, 0}, Case{OperationType::DIV, 7, 0, 0},
          Case{OperationType::DIV, -7, 2, -3}, Case{OperationType::DIV, kMin, -1, kMin},
          Case{OperationType::MOD, 7, 0, 7}, Case{OperationType::MOD, kMin, -1, 0}, Case{OperationType::MOD, -7, 3, -1},
          Case{OperationType::MAX, 3, 9, 9}, Case{OperationType::MIN, 3, 9, 3}, Case{OperationType::NOT, 0, 5, 1},
          Case{OperationType::NOT, 4, 0, 0}, Case{static_cast<OperationType>(99), 12, 3, 12}}) {
        // Evaluate returns only a verdict, so the computed integer is seen through the child: the
        // sole child of an arithmetic node runs on that node's result, and EQ holds only if the
        // result is the expected one.
        const Operation chained = Op(c.type, c.r, {Op(OperationType::EQ, c.expected)});
        EXPECT_TRUE(chained.Evaluate(c.v)) << static_cast<int>(c.type) << " on " << c.v << ", " << c.r;
    }
}

// A sole child is the next link of a chain, and for a logical node it is the operand as well. With
// AND over GT 5 on 9, the operand gives 1, AND gives 1, and the same GT 5 then tests 1 and fails.
// With two or more children a logical node only combines their verdicts.
TEST(CriteriaLanguage, ChainsAndLogicalNodesFollowTheSingleChildRule) {
    const Operation subThenAtLeast10 = Op(OperationType::SUB, 3, {Op(OperationType::GTEQ, 10)});
    EXPECT_TRUE(subThenAtLeast10.Evaluate(13));
    EXPECT_FALSE(subThenAtLeast10.Evaluate(12));
    // The lone child is the operand, then the next link on that 0 or 1.
    EXPECT_FALSE(Op(OperationType::AND, 0, {Op(OperationType::GT, 5)}).Evaluate(9));

    const Operation yes = Op(OperationType::EQ, 1);
    const Operation no = Op(OperationType::EQ, 2);
    // On input 1 the yes leaf holds and the no leaf fails. Three true operands make XOR true and
    // two make it false, so it follows parity rather than asking for exactly one.
    EXPECT_TRUE(Op(OperationType::XOR, 0, {yes, yes, yes}).Evaluate(1));
    EXPECT_FALSE(Op(OperationType::XOR, 0, {yes, yes}).Evaluate(1));
    // Without operands each node gives its neutral result: true for AND, false for OR.
    EXPECT_TRUE(Op(OperationType::AND).Evaluate(1));
    EXPECT_FALSE(Op(OperationType::OR).Evaluate(1));
    EXPECT_TRUE(Op(OperationType::OR, 0, {no, yes}).Evaluate(1));
    EXPECT_FALSE(Op(OperationType::AND, 0, {yes, no}).Evaluate(1));
    // Children of a non-logical node count only when there is exactly one.
    EXPECT_TRUE(Op(OperationType::EQ, 0, {no, no}).Evaluate(0));
    // Short circuit: a too-deep operand after the deciding one is never reached.
    EXPECT_FALSE(Op(OperationType::AND, 0, {no, Chain(80)}).Evaluate(1));
}

TEST(CriteriaLanguage, TreesDeeperThanTheCapAreRefused) {
    // Both chains end in EQ 0 and run on 0, so depth alone separates them: 64 levels pass and 65
    // throw.
    EXPECT_TRUE(Chain(64).Evaluate(0));
    EXPECT_THROW(Chain(65).Evaluate(0), Runtime::InvalidOperationException);
    // Nesting through logical operands counts the same way.
    Operation nested = Op(OperationType::EQ, 0);
    // Sixty-four OR nodes over one leaf make 65 levels. The deep branch stands first, so OR must
    // enter it before another operand can decide, and the EQ 99 beside it keeps each node out of
    // the single-child rule.
    for (int i = 1; i < 65; ++i) nested = Op(OperationType::OR, 0, {nested, Op(OperationType::EQ, 99)});
    EXPECT_THROW(nested.Evaluate(0), Runtime::InvalidOperationException);
}

TEST(CriteriaLanguage, TheServerFormOfATreeReadsTypesByName) {
    // Same tree as SUB 3 followed by GTEQ 10, so 13 gives 10 and passes while 12 gives 9 and
    // fails.
    const auto parsed = Runtime::Json::Deserialize<Operation>(
        R"({"RefValue":3,"Type":"SUB","Children":[{"RefValue":10,"Type":"GTEQ","Children":[]}]})");
    EXPECT_TRUE(parsed.Evaluate(13));
    EXPECT_FALSE(parsed.Evaluate(12));
}

struct PlayerDataCriteria : ::testing::Test {
    const std::vector<std::string> keys{"CriteriaTest_Text", "CriteriaTest_Int"};
    // Holds one value of each kind the reader must convert, including a fraction, a number beyond
    // int32, an array and a null, plus a section that is itself null.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(R"({
        "PlayerProgress": {"Level": 42, "Won": true, "Ratio": 7.9, "Huge": 1e12, "Name": "abc",
                           "Levels": [1, 2], "Nested": {"Count": 5}, "Empty": null},
        "Wallet": null})");
    // Every int32 is at least the minimum, so this criterion cannot reject a value and leaves only
    // the reading under test.
    const Operation pass = Op(OperationType::GTEQ, std::numeric_limits<int32_t>::min());
    void SetUp() override {
        for (const auto& key : keys) Engine::PlayerPrefs::DeleteKey(key);
    }
    void TearDown() override { SetUp(); }
    // Drops the verdict and returns the integer alone. A null op here means the pass criterion, so
    // the evaluator's own handling of a null operation has to be tested by calling it directly.
    int32_t Read(const std::string& identifier, const Operation* op = nullptr) {
        int32_t value = 0;
        PlayerDataEvaluater::EvaulatePlayerData(&document, identifier, op ? op : &pass, value);
        return value;
    }
};

TEST_F(PlayerDataCriteria, PreferencesAndDocumentPathsReadAsIntegers) {
    // Starts at 99 so that the expected 0 proves the evaluator wrote to it.
    int32_t value = 99;
    EXPECT_TRUE(PlayerDataEvaluater::EvaulatePlayerData(&document, "Anything.At.All", nullptr, value));
    EXPECT_EQ(value, 0) << "a null operation passes with 0";

    const Operation atMost3 = Op(OperationType::LTEQ, 3);
    EXPECT_TRUE(
        PlayerDataEvaluater::EvaulatePlayerData(&document, "PlayerPrefs.Int.CriteriaTest_Int", &atMost3, value));
    EXPECT_EQ(value, 0) << "a missing preference reads 0";
    Engine::PlayerPrefs::SetInt("CriteriaTest_Int", 4);
    // A criterion that is not met still reports the value read, 4; FailureValue is kept for
    // evaluations that could not be carried out.
    EXPECT_FALSE(
        PlayerDataEvaluater::EvaulatePlayerData(&document, "PlayerPrefs.Int.CriteriaTest_Int", &atMost3, value));
    EXPECT_EQ(value, 4);

    struct Case {
        std::string text;
        int32_t expected;
    };
    // Numeric text is cut toward zero, so -4.9 reads -4 and not -5. Text that is no number reads
    // 1.
    for (const Case& c : {Case{"abc", 1}, Case{"42", 42}, Case{"4.9", 4}, Case{"-4.9", -4}}) {
        Engine::PlayerPrefs::SetString("CriteriaTest_Text", c.text);
        EXPECT_EQ(Read("PlayerPrefs.String.CriteriaTest_Text"), c.expected) << c.text;
    }
    EXPECT_EQ(Read("PlayerPrefs.Double.CriteriaTest_Text"), 0) << "an unknown type reads nothing";

    struct PathCase {
        std::string path;
        int32_t expected;
    };
    // Fractions are cut (7.9 to 7), 1e12 is clamped to the int32 maximum, true and text read 1,
    // and an array or null reads 0. A missing last step also reads 0, but a missing step before it
    // is a failure.
    for (const PathCase& c :
         {PathCase{"PlayerProgress.Level", 42}, PathCase{"PlayerProgress.Won", 1}, PathCase{"PlayerProgress.Ratio", 7},
          PathCase{"PlayerProgress.Huge", 2147483647}, PathCase{"PlayerProgress.Name", 1},
          PathCase{"PlayerProgress.Levels", 0}, PathCase{"PlayerProgress.Nested.Count", 5},
          PathCase{"PlayerProgress.Missing", 0}, PathCase{"PlayerProgress.Empty", 0}}) {
        EXPECT_EQ(Read(c.path), c.expected) << c.path;
    }
}

TEST_F(PlayerDataCriteria, EveryFailureAnswersFalseWithTheFailureValue) {
    const Operation deep = Chain(65);
    struct Case {
        std::string identifier;
        const Operation* op;
    };
    // The rows fail in different ways: an identifier that is too short, an unknown or null
    // section, a path that goes on through a missing or null value, and a tree over the depth cap.
    // In the last one Evaluate alone would throw, but the evaluator answers false.
    for (const Case& c : {Case{"PlayerPrefs.Int", &pass}, Case{"PlayerProgress", &pass}, Case{"NoSuchSection.X", &pass},
                          Case{"PlayerProgress.Missing.Count", &pass}, Case{"PlayerProgress.Empty.Count", &pass},
                          Case{"Wallet.Coins", &pass}, Case{"PlayerProgress.Level", &deep}}) {
        int32_t value = 0;
        EXPECT_FALSE(PlayerDataEvaluater::EvaulatePlayerData(&document, c.identifier, c.op, value)) << c.identifier;
        EXPECT_EQ(value, PlayerDataEvaluater::FailureValue) << c.identifier;
    }
    int32_t value = 0;
    EXPECT_FALSE(PlayerDataEvaluater::EvaulatePlayerData(nullptr, "PlayerProgress.Level", &pass, value));
    EXPECT_EQ(value, PlayerDataEvaluater::FailureValue) << "no document";
}

}  // namespace
