/*
 * Exercises single sections of the player document: their conversion to and from JSON, the compact
 * text that holds level scores, and the rules for merging a local copy with a remote one. Merge
 * tests give the two copies different values, resolve them and check which side won for each
 * field. Some sections return a new record and others merge into the local object, so several
 * tests also check which object changed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "player/document/ObjectConvert.h"
#include "player/document/PlayerProgress.h"
#include "player/document/SmallSections.h"
#include "player/document/SpellCollection.h"
#include "player/document/TutorialSections.h"
#include "player/document/Wallet.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Player {
namespace {

using SectionTestsJson = nlohmann::ordered_json;

// Resolve returns a more general pointer, so the result is cast back and would be null for another
// type. Sections tested for merging into themselves are held by shared pointers here, while the
// wallet, loyalty and FTUE records sit on the stack.
template <class T>
std::shared_ptr<T> Resolved(T& local, const std::shared_ptr<T>& remote) {
    return std::dynamic_pointer_cast<T>(local.Resolve(remote));
}

// Collects error messages for as long as it lives by taking the place of the global log sink.
// Messages are not passed on to the earlier sink meanwhile.
class ErrorLines {
public:
    ErrorLines() {
        // The lambda holds this, so the object must stay where it is until its destructor has put
        // the earlier sink back.
        m_previous = Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view) {
            // Stores a copy of the text, because the view need not outlive the call.
            if (type == Engine::LogType::Error) lines.emplace_back(message);
        });
    }
    ~ErrorLines() { Engine::Debug::SetSink(m_previous); }
    std::vector<std::string> lines;

private:
    Engine::Debug::Sink m_previous;
};

// Goes through the JSON conversion instead of filling in scores, so the section starts with
// unparsed text as it would after loading. The other fields keep their defaults.
std::shared_ptr<PlayerProgress> ProgressWithScores(const std::string& rawData) {
    return DictionaryExtensions::ToObject<PlayerProgress>(SectionTestsJson{{"NewLevelScores", {{"RawData", rawData}}}});
}

// Two of the defaults are the largest and the smallest 32-bit integer, so the conversion has to
// carry the whole range. An optional without a value must also come back empty and not as an empty
// text.
TEST(PlayerProgressTest, DefaultsSurviveAWriteAndARead) {
    auto read = CloneByConversion(PlayerProgress{});
    EXPECT_EQ(read->MinBirdsToCompleteRun, 2147483647);
    EXPECT_EQ(read->SagaEnergyAtLastDeduction, -2147483648);
    EXPECT_EQ(read->LastRunUnlocked, 1);
    EXPECT_EQ(read->Energy, 5);
    EXPECT_EQ(read->TimeForNextDailyQuestsReset, "2005-01-01T00:00:00");
    EXPECT_EQ(read->TimeForNextFreeGacha, Runtime::DateTime(2005, 1, 1));
    EXPECT_FALSE(read->RunningDailyChallengeEventID.has_value());
    const SectionTestsJson map = DictionaryExtensions::ToDictionary(PlayerProgress{});
    EXPECT_EQ(map["LastLevelUnlocked"], map["LastRunUnlocked"]) << "the alias is written under both names";
}

// A record is six parts, each closed by a semicolon: level id, pickup flag, score, stars, times
// completed and times failed.
TEST(PlayerProgressTest, LevelScoreTextsParseRecordByRecord) {
    struct Case {
        const char* name;
        std::string rawData;
        std::vector<std::string> levels;
        size_t errors;
    };
    // An unclosed record is dropped without an error. A record with an unreadable part costs one
    // error and is skipped, and parsing goes on with the next, so L2 still arrives.
    const std::vector<Case> cases{
        {"two closed records", "L1;1;1200;3;2;0;L2;0;500;1;1;4;", {"L1", "L2"}, 0},
        {"a record without its final separator", "L1;1;1200;3;2;0", {}, 0},
        {"a letter in the first record's pickup part", "L1;x;1200;3;2;0;L2;0;500;1;1;4;", {"L2"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be in place before the scores are read, or the parse errors would go to the
        // previous sink.
        ErrorLines errors;
        auto progress = ProgressWithScores(c.rawData);
        std::vector<std::string> levels;
        for (const auto& score : progress->NewLevelScores.GetCollection()) levels.push_back(score->LevelID);
        EXPECT_EQ(levels, c.levels);
        // Stops here on a wrong count, as the next check reads the first line.
        ASSERT_EQ(errors.lines.size(), c.errors);
        if (c.errors > 0) {
            // Compares the beginning of the message and leaves the rest of its wording free.
            EXPECT_EQ(errors.lines[0].rfind("Error parsing levelscore: 0, L1 ", 0), 0u) << errors.lines[0];
        }
    }
    auto progress = ProgressWithScores("L1;1;1200;3;2;0;");
    auto score = progress->GetLevelScoreByID("L1");
    ASSERT_TRUE(score);
    EXPECT_TRUE(score->PickupCollected);
    EXPECT_EQ(score->Score, 1200);
    EXPECT_EQ(score->Stars, 3);
    EXPECT_EQ(progress->NumberOfTimesLevelAttempts("L1"), 2);
}

// Score text is parsed on demand. Until then it is written back exactly, including a record that
// could not be parsed, so loading and saving alone loses nothing.
TEST(PlayerProgressTest, AnUntouchedSectionWritesItsTextBack) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    const std::string text = "L1;x;1200;3;2;0;L2;0;500;1;1;4;";
    auto progress = ProgressWithScores(text);
    progress->OnPreSerialization();
    EXPECT_EQ(DictionaryExtensions::ToDictionary(*progress)["NewLevelScores"]["RawData"], text);

    (void)progress->NewLevelScores.Count();
    // Counting the scores has parsed the text and skipped the unreadable L1 record, so the text is
    // now built from the one score that is left.
    progress->OnPreSerialization();
    EXPECT_EQ(progress->NewLevelScores.RawData, "L2;0;500;1;1;4;") << "once parsed, the text is rewritten";
}

// The remote copy has the later unlocked run, 12 against 10, and becomes the base, which is why
// its PigsPopped comes through. The daily challenge fields and the muted players are still taken
// from the local copy.
TEST(PlayerProgressTest, MergeTakesTheFurtherCopyAsBaseAndKeepsLocalDailyChallenge) {
    auto local = ProgressWithScores("L1;0;100;3;1;5;");
    local->LastRunUnlocked = 10;
    local->CurrentDailyChallengeLevel = 7;
    local->RunningDailyChallengeEventID = "local-event";
    local->MutedPlayers = {"muted-locally"};
    local->HistoricalStarsGained = 50;
    // Members this code does not know are joined from both sides, so neither device's newer data
    // is lost.
    local->UnknownData() = Runtime::Json::JsonValue(SectionTestsJson{{"LocalOnly", 1}});
    auto remote = ProgressWithScores("L1;1;90;2;4;9;");
    remote->LastRunUnlocked = 12;
    remote->CurrentDailyChallengeLevel = 2;
    remote->MutedPlayers = {"muted-remotely"};
    remote->HistoricalStarsGained = 80;
    remote->PigsPopped = 30;
    remote->UnknownData() = Runtime::Json::JsonValue(SectionTestsJson{{"RemoteOnly", 2}});

    auto merged = Resolved(*local, remote);

    EXPECT_EQ(merged->LastRunUnlocked, 12);
    EXPECT_EQ(merged->PigsPopped, 30);
    EXPECT_EQ(merged->CurrentDailyChallengeLevel, 7);
    EXPECT_EQ(merged->RunningDailyChallengeEventID, "local-event");
    EXPECT_EQ(merged->MutedPlayers, std::vector<std::string>{"muted-locally"});
    EXPECT_EQ(merged->HistoricalStarsGained, 80) << "the larger of the two copies";
    // The same level is merged part by part: 3 stars over 2, a score of 100 over 90, and the
    // pickup counts as collected if the remote copy has it. Completions become 4, the larger
    // number, and not the sum of 1 and 4.
    auto score = merged->GetLevelScoreByID("L1");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->Stars, 3);
    EXPECT_TRUE(score->PickupCollected);
    EXPECT_EQ(score->TimesCompleted, 4);
    EXPECT_EQ(score->Score, 100);
    EXPECT_EQ(score->TimesFailed, 9) << "the base's";
    EXPECT_EQ(merged->UnknownData().Get(), (SectionTestsJson{{"LocalOnly", 1}, {"RemoteOnly", 2}}));

    EXPECT_EQ(local->LastRunUnlocked, 10) << "neither input changes";
    EXPECT_EQ(local->GetLevelScoreByID("L1")->TimesCompleted, 1);
    EXPECT_EQ(remote->CurrentDailyChallengeLevel, 2);
}

// The larger count, 25, sits once on the remote copy that is behind, once on the local copy that
// is behind, and once on the local copy that is ahead. Each time it must survive.
TEST(PlayerProgressTest, MergeKeepsTheLargerStarCountWhicheverCopyIsTheBase) {
    struct Case {
        int32_t localRun, localStars, remoteRun, remoteStars;
    };
    for (const Case& c : {Case{12, 10, 8, 25}, Case{8, 25, 12, 10}, Case{12, 25, 8, 10}}) {
        SCOPED_TRACE(testing::Message() << c.localRun << "/" << c.localStars);
        auto local = std::make_shared<PlayerProgress>();
        auto remote = std::make_shared<PlayerProgress>();
        local->LastRunUnlocked = c.localRun;
        local->HistoricalStarsGained = c.localStars;
        remote->LastRunUnlocked = c.remoteRun;
        remote->HistoricalStarsGained = c.remoteStars;
        EXPECT_EQ(Resolved(*local, remote)->HistoricalStarsGained, 25);
    }
}

// Both copies have the same unlocked run, its default, and then the local one is the base.
// Differences in the result show which fields have a rule of their own.
TEST(PlayerProgressTest, MergeRulesOnTies) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto local = std::make_shared<PlayerProgress>();
    auto remote = std::make_shared<PlayerProgress>();
    local->Energy = 1;
    remote->Energy = 4;
    local->HistoricalStarsGained = 10;
    remote->HistoricalStarsGained = 99;
    // Badge a exists on both sides and ends with the larger value, 5; badge b exists just remotely
    // and is added.
    local->Badges.insert_or_assign("a", 1);
    remote->Badges.insert_or_assign("a", 5);
    remote->Badges.insert_or_assign("b", 2);
    // Compared as plain text, "2.9.5" would come out higher because 9 sorts after 1. The parts
    // must be compared as numbers, where 10 is above 9.
    local->NewContentSeenForVersion = "2.10.0";
    remote->NewContentSeenForVersion = "2.9.5";

    auto merged = Resolved(*local, remote);

    EXPECT_EQ(merged->Energy, 4) << "equal energy-loss times take the remote energy";
    EXPECT_EQ(merged->HistoricalStarsGained, 99) << "the larger of the two copies, though the local one is the base";
    EXPECT_EQ(merged->Badges.find("a")->second, 5);
    EXPECT_EQ(merged->Badges.find("b")->second, 2);
    EXPECT_EQ(merged->NewContentSeenForVersion, "2.10.0");
    // One text that is no version makes the whole result 0.0.0, even though the other one is
    // valid.
    EXPECT_EQ(PlayerProgress::GetHighestVersionString("abc", "2.9.5"), "0.0.0");
}

// The first request creates the entry and returns a reference to the stored one, so the date
// written through it is found by the second request, which must not add another.
TEST(PlayerProgressTest, GetSubscriptionAddsOneEntryPerProduct) {
    PlayerProgress progress;
    SubscriptionEntry& first = progress.GetSubscription("sub");
    first.SubscriptionBoughtDate = Runtime::DateTime(2024, 1, 1);
    EXPECT_EQ(progress.GetSubscription("sub").SubscriptionBoughtDate, Runtime::DateTime(2024, 1, 1));
    EXPECT_EQ(progress.SubscriptionEntries.size(), 1u);
}

// The wallet is merged field by field and not copied from one side: 250 gems come from the remote
// copy and 90 paid gems from the local one.
TEST(SmallSectionsTest, WalletAndLoyaltyMergeToNewRecordsKeepingUnknownMembers) {
    Wallet local;
    local.Gems = 100;
    local.PaidGems = 90;
    auto remote = std::make_shared<Wallet>();
    remote->Gems = 250;
    remote->SecondaryCurrency = 8;
    remote->UnknownData() = Runtime::Json::JsonValue(SectionTestsJson{{"FutureCoins", 3}});
    auto wallet = Resolved(local, remote);
    EXPECT_EQ(wallet->Gems, 250);
    EXPECT_EQ(wallet->PaidGems, 90);
    EXPECT_EQ(wallet->SecondaryCurrency, 8);
    EXPECT_EQ(wallet->UnknownData().Get()["FutureCoins"], 3);
    EXPECT_NE(wallet.get(), &local);

    PersistentLoyaltyData loyalty;
    // Reward 2 was claimed on both sides and must appear once in the joined list.
    loyalty.ClaimedLoyaltyRewards = {1, 2};
    auto theirs = std::make_shared<PersistentLoyaltyData>();
    theirs->ClaimedLoyaltyRewards = {2, 3};
    theirs->LoyaltyPoints = 4;
    auto mergedLoyalty = Resolved(loyalty, theirs);
    EXPECT_EQ(mergedLoyalty->ClaimedLoyaltyRewards, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(mergedLoyalty->LoyaltyPoints, 4);
}

// A removal that asks for more than is held changes neither the count nor the time stamp. That
// matters because the stamp decides the merge, and a refused removal must not make an entry look
// newer.
TEST(SmallSectionsTest, SpellsCountAndMergeByLastChange) {
    auto local = std::make_shared<SpellCollection>();
    local->AddSpell("Chili", 2);
    const Runtime::DateTime stamped = local->Spells()[0].LastChangeUtc;
    EXPECT_FALSE(local->TryRemoveSpell("Chili", 3));
    EXPECT_EQ(local->GetNumberOfSpells("Chili"), 2);
    EXPECT_EQ(local->Spells()[0].LastChangeUtc, stamped);
    EXPECT_TRUE(local->TryRemoveSpell("Chili", 2));
    EXPECT_FALSE(local->HasSpell("Chili"));
    // A spell used up to zero keeps its entry, which is how it still counts as unlocked.
    EXPECT_TRUE(local->HasUnlockedSpell("Chili"));

    auto remote = std::make_shared<SpellCollection>();
    remote->AddSpell("Chili", 9);
    remote->AddSpell("Blizzard", 1);
    auto merged = Resolved(*local, remote);
    // Here the merge works inside the local collection and hands that same object back.
    EXPECT_EQ(merged.get(), local.get());
    EXPECT_EQ(merged->GetNumberOfSpells("Chili"), 9) << "the remote entry changed later";
    EXPECT_EQ(merged->GetNumberOfSpells("Blizzard"), 1);
}

// The remote list has to be longer to win: at two entries each the local one stays, and at three
// against two the remote one is taken.
TEST(SmallSectionsTest, StartupDataKeepsTheLocalListOnEqualCounts) {
    auto local = std::make_shared<StartupData>();
    local->ActionsData = {{"a", {}}, {"b", {}}};
    auto remote = std::make_shared<StartupData>();
    remote->ActionsData = {{"c", {}}, {"d", {}}};
    EXPECT_EQ(Resolved(*local, remote)->ActionsData[0].Id, "a");
    remote->ActionsData.push_back({"e", {}});
    EXPECT_EQ(Resolved(*local, remote)->ActionsData.size(), 3u);
}

TEST(TutorialSectionsTest, FlagsMergeByTheirRule) {
    // The text names one flag, so every other flag has to come from the defaults instead of going
    // missing.
    auto read = DictionaryExtensions::ToObject<FTUEData>(SectionTestsJson{{"Properties", {{"arenaEnabled", true}}}});
    EXPECT_TRUE(read->Properties.find("nestEnabled")->second) << "a default key the text lacks";

    // Three flags, each set on one side, show three rules. freeRefillEnabled is true just locally
    // and ends false, arenaEnabled is true just locally and ends true, and
    // hasSeenTransmogAnnouncement is true just remotely and ends with the base's false.
    FTUEData local;
    local.Properties.insert_or_assign("freeRefillEnabled", true);
    local.Properties.insert_or_assign("arenaEnabled", true);
    local.CompletedActions.insert_or_assign("done", true);
    auto remote = std::make_shared<FTUEData>();
    remote->Properties.insert_or_assign("hasSeenTransmogAnnouncement", true);
    auto merged = Resolved(local, remote);
    EXPECT_FALSE(merged->Properties.find("freeRefillEnabled")->second);
    EXPECT_TRUE(merged->Properties.find("arenaEnabled")->second);
    EXPECT_FALSE(merged->Properties.find("hasSeenTransmogAnnouncement")->second) << "the base's value";
    EXPECT_TRUE(merged->IsActionComplete("done"));
}

// The merge results are mostly ignored because these records change the local object itself, which
// the checks then read.
TEST(TutorialSectionsTest, UnlockAndBonusRecordsMergeIntoTheLocalCopy) {
    auto unlocks = std::make_shared<FeatureUnlockData>();
    unlocks->QueuedTutorials = {FeatureUnlock::FeatureUnlock::Arena};
    auto remoteUnlocks = std::make_shared<FeatureUnlockData>();
    remoteUnlocks->SeenTutorials = {FeatureUnlock::FeatureUnlock::Clans};
    Resolved(*unlocks, remoteUnlocks);
    // The locally queued tutorial does not survive the merge, while the one seen remotely is taken
    // over.
    EXPECT_TRUE(unlocks->QueuedTutorials.empty());
    EXPECT_EQ(unlocks->SeenTutorials, std::vector{FeatureUnlock::FeatureUnlock::Clans});

    auto birds = std::make_shared<BirdUnlockData>();
    // The local list repeats 5 and both lists hold 9, so the result shows duplicates removed
    // within a list as well as across the two.
    birds->ClaimedCoreBirdSagaLevelUnlocks = {5, 5, 9};
    auto remoteBirds = std::make_shared<BirdUnlockData>();
    remoteBirds->ClaimedCoreBirdSagaLevelUnlocks = {9, 12};
    EXPECT_EQ(Resolved(*birds, remoteBirds)->ClaimedCoreBirdSagaLevelUnlocks, (std::vector<int32_t>{5, 9, 12}));

    // The found count belongs to a day. With the remote record at day 99 its 3 is out of date and
    // the local 1 stays; with both at day 100 the larger count, 3, is taken. The pity count
    // ignores the day, so 5 beats 2 in both runs.
    for (int32_t remoteDay : {99, 100}) {
        auto bonus = std::make_shared<BonusRewardData>();
        bonus->PityCount = 2;
        bonus->LastDayRewardWasFound = 100;
        bonus->RewardsFoundCount = 1;
        auto remoteBonus = std::make_shared<BonusRewardData>();
        remoteBonus->PityCount = 5;
        remoteBonus->LastDayRewardWasFound = remoteDay;
        remoteBonus->RewardsFoundCount = 3;
        Resolved(*bonus, remoteBonus);
        EXPECT_EQ(bonus->PityCount, 5);
        EXPECT_EQ(bonus->LastDayRewardWasFound, 100);
        EXPECT_EQ(bonus->RewardsFoundCount, remoteDay == 100 ? 3 : 1);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Player
