/*
 * Checks how wins and failures per stage are counted, saved and read back. The tests run the
 * record over in-memory preferences that count their text writes, then look at the stored text, at
 * the live object or at a second object reading the same preferences. Initialize comes before the
 * first result in each test, since it loads the stored record or writes a fresh one.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IPlayerPrefs.h"
#include "events/core/daily_challenge/BonusEventAttemptsInformation.h"

namespace Brask::Tezra::Events {
namespace {

class BonusEventAttemptsTestsPrefs final : public Commons::Stagebind::IPlayerPrefs {
public:
    std::map<std::string, std::string> values;
    int writes = 0;
    // Asks count first because operator[] would insert the missing key and make HasKey true
    // afterwards.
    std::string GetString(const std::string& key) override { return values.count(key) ? values[key] : ""; }
    bool HasKey(const std::string& key) override { return values.count(key) != 0; }
    void Save() override {}
    void SetInt(const std::string& key, int32_t value) override { values[key] = std::to_string(value); }
    void SetString(const std::string& key, const std::string& value) override {
        values[key] = value;
        // Text writes are counted so that a test can tell a saved result from an ignored one;
        // SetInt does not count.
        ++writes;
    }
};

std::optional<BonusEventAttemptsData> BonusEventAttemptsTestsStored(BonusEventAttemptsTestsPrefs& prefs) {
    // at() throws when nothing has been stored, which fails the test; stored text that can't be
    // parsed gives an empty optional.
    return BonusEventAttemptsData::Parse(prefs.values.at(BonusEventAttemptsInformation::kPreferencesKey));
}

TEST(BonusEventAttemptsInformation, FirstStartStoresAFreshThreeStageRecord) {
    auto prefs = std::make_shared<BonusEventAttemptsTestsPrefs>();
    BonusEventAttemptsInformation attempts(prefs);
    attempts.Initialize();
    auto stored = BonusEventAttemptsTestsStored(*prefs);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->StreakWins, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(stored->StreakLosses, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(stored->Attempts, 0);
    // With this flag set, the first result opens attempt 1; the index -1 means no level has been
    // played.
    EXPECT_TRUE(stored->IncreaseAttemptOnNextEvent);
    EXPECT_EQ(stored->LastPlayedLevelIndex, -1);
}

TEST(BonusEventAttemptsInformation, AnAttemptIsCountedAtItsFirstResult) {
    auto prefs = std::make_shared<BonusEventAttemptsTestsPrefs>();
    BonusEventAttemptsInformation attempts(prefs);
    attempts.Initialize();
    // The first win opens attempt 1 and the second belongs to it. The failure at index 2 ends that
    // attempt, so the next win there opens attempt 2, leaving one win per stage and a single loss.
    attempts.OnWinLevel(0);
    attempts.OnWinLevel(1);
    attempts.OnFailLevel(2);
    EXPECT_FALSE(attempts.IsTodaysOutcomeVictory());
    attempts.OnWinLevel(2);

    // A second object over the same preferences shows that the results were saved as they came in,
    // without a separate save call.
    BonusEventAttemptsInformation reread(prefs);
    reread.Initialize();
    for (const BonusEventAttemptsInformation* record : {&attempts, &reread}) {
        EXPECT_EQ(record->GetAttempts(), 2);
        EXPECT_EQ(record->Data().StreakWins, (std::vector<int32_t>{1, 1, 1}));
        EXPECT_EQ(record->Data().StreakLosses, (std::vector<int32_t>{0, 0, 1}));
        EXPECT_EQ(record->GetLastPlayedLevelIndex(), 2);
        EXPECT_TRUE(record->IsTodaysOutcomeVictory());
        EXPECT_EQ(record->GetSumOfFailures(), 1);
    }
}

TEST(BonusEventAttemptsInformation, IndicesOutsideTheListsAreNotCounted) {
    auto prefs = std::make_shared<BonusEventAttemptsTestsPrefs>();
    BonusEventAttemptsInformation attempts(prefs);
    attempts.Initialize();
    // Taken after Initialize, which itself writes the fresh record.
    const int writes = prefs->writes;
    attempts.OnWinLevel(5);
    EXPECT_EQ(prefs->writes, writes) << "a win outside the list saves nothing";
    EXPECT_EQ(attempts.GetAttempts(), 0);

    // Unlike the win, a failure outside the list is still saved: it opens the attempt and moves
    // the last played index, but enters no loss.
    attempts.OnFailLevel(5);
    EXPECT_EQ(prefs->writes, writes + 1);
    EXPECT_EQ(attempts.GetAttempts(), 1);
    EXPECT_EQ(attempts.GetSumOfFailures(), 0);
    EXPECT_EQ(attempts.GetLastPlayedLevelIndex(), 5);
    // The nearest indices on either side of the valid range 0 to 2.
    for (int32_t index : {-1, 3}) {
        EXPECT_EQ(attempts.GetStreakWins(index), -1) << index;
        EXPECT_EQ(attempts.GetStreakLosses(index), -1) << index;
    }
}

TEST(BonusEventAttemptsInformation, UnreadableStoredTextGivesAFreshRecord) {
    const char* texts[] = {"",
                           "not json",
                           "[1,2]",
                           R"({"Attempts":"two"})",
                           R"({"StreakWins":[1,"x"]})",
                           R"({"Attempts":4294967296})",
                           R"({"IncreaseAttemptOnNextEvent":1})"};
    for (const char* text : texts) {
        auto prefs = std::make_shared<BonusEventAttemptsTestsPrefs>();
        prefs->values[BonusEventAttemptsInformation::kPreferencesKey] = text;
        BonusEventAttemptsInformation attempts(prefs);
        attempts.Initialize();
        EXPECT_EQ(attempts.Data().StreakWins.size(), 3u) << text;
        EXPECT_EQ(attempts.GetLastPlayedLevelIndex(), -1) << text;
    }

    auto prefs = std::make_shared<BonusEventAttemptsTestsPrefs>();
    // Both counts start at the largest 32-bit value and the flag asks for one more attempt, so a
    // plain increment would overflow. The unknown member must be tolerated: a fresh record would
    // show 1 attempt here.
    prefs->values[BonusEventAttemptsInformation::kPreferencesKey] =
        R"({"StreakWins":[2147483647],"Attempts":2147483647,"IncreaseAttemptOnNextEvent":true,"Future":1})";
    BonusEventAttemptsInformation attempts(prefs);
    attempts.Initialize();
    attempts.OnWinLevel(0);
    EXPECT_EQ(attempts.GetAttempts(), 2147483647) << "counts stop at the largest value";
    EXPECT_EQ(attempts.GetStreakWins(0), 2147483647);
}

}  // namespace
}  // namespace Brask::Tezra::Events
