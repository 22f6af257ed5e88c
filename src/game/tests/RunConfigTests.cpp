/*
 * Checks both sides of a run's configuration: the text it is written to and read back from, and
 * the choices the factory makes from the player's progress. The text starts with the number of the
 * run type, which decides the fields that follow, so the first tests go through the types by
 * group. The factory tests set values in Sources, call CreateConfig and look at the result. The
 * factory holds that same Sources object, so a value changed between two calls counts for the
 * second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level/LevelDefinitions.h"
#include "game/ports/events/IBonusEventManager.h"
#include "game/run/RunConfig.h"
#include "player/config/TweakDataConfiguration.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

namespace Gameplay = Brask::Tezra::Gameplay;
using Brask::Tezra::Run::RunType;
using Gameplay::RunConfig;
using Gameplay::RunConfigHashing;

struct Daily final : Brask::Tezra::Events::IBonusEventManager {
    int32_t retries = 0, level = 3, proLevel = 3;
    int32_t CurrentRetryCount() const override { return retries; }
    int32_t CurrentLevel() const override { return level; }
    int32_t CurrentProLevel() const override { return proLevel; }
};

// The answers ignore the level ID, so setting a field is enough. The random value is fixed as
// well, which makes a chance hit or miss for certain.
struct Sources final : Gameplay::IRunConfigSources {
    std::shared_ptr<Brask::Tezra::Configuration::TweakDataConfiguration> tweak =
        std::make_shared<Brask::Tezra::Configuration::TweakDataConfiguration>();
    bool completed = false;
    int32_t failed = 0, attempts = 0;
    std::shared_ptr<Daily> daily = std::make_shared<Daily>();
    float random = 0.0f;

    std::shared_ptr<const Brask::Tezra::Configuration::TweakDataConfiguration> TweakData() override { return tweak; }
    bool HasCompletedLevel(const std::string&) override { return completed; }
    int32_t NumberOfTimesLevelFailed(const std::string&) override { return failed; }
    int32_t NumberOfTimesLevelAttempts(const std::string&) override { return attempts; }
    std::shared_ptr<Brask::Tezra::Events::IBonusEventManager> DailyChallenge() override { return daily; }
    float RandomValue() override { return random; }
};

// After the type comes the deck hash, which keeps its sign. Flags are not all written alike: a
// completed level is 1, while UseUniqueTowersPerRoom is the word True or False. In the event text
// the 8 is the extra TNT and the closing 1 the extra golden pigs.
TEST(RunConfigHashingTests, WritesEachGroupsFields) {
    RunConfig normal;
    normal.DeckHash = 35;
    normal.HasCompletedLevel = true;
    EXPECT_EQ(RunConfigHashing::GetConfigHash(normal), "0;35;1;0;0;0;0;0;0;0;0");

    RunConfig event;
    event.RunType = RunType::Event;
    event.UseUniqueTowersPerRoom = true;
    event.DeckHash = -3;
    event.NumberOfExtraTNTFromFailedRunAttemps = 8;
    event.ExtraGoldenPigsFromFailingLevel = 1;
    EXPECT_EQ(RunConfigHashing::GetConfigHash(event), "12;-3;True;0;0;0;0;0;0;8;0;0;1");
    event.UseUniqueTowersPerRoom = false;
    EXPECT_EQ(RunConfigHashing::GetConfigHash(event).substr(0, 9), "12;-3;Fal");

    const struct {
        RunType type;
        const char* text;
    } short_forms[] = {{RunType::Arena, "4;0;0"}, {RunType::BonusLevel, "5;0"}, {RunType::DailyProBoss, "11;0;0;0;0"}};
    for (const auto& c : short_forms) {
        RunConfig config;
        config.RunType = c.type;
        EXPECT_EQ(RunConfigHashing::GetConfigHash(config), c.text);
    }
}

// Every field a group's reader reads comes back; the others keep the reader's record's values.
TEST(RunConfigHashingTests, ATextReadBackKeepsWhatItsGroupReads) {
    // The flags are written with the opposite of what an unread field gives: false for
    // UseUniqueTowersPerRoom, which otherwise comes back true, and true for the rest. A field read
    // by the wrong group, or dropped by the right one, therefore fails its line below.
    for (RunType type : {RunType::Normal, RunType::HuntLevel, RunType::Arena, RunType::BonusLevel, RunType::Daily,
                         RunType::Event, RunType::None}) {
        RunConfig written;
        written.RunType = type;
        written.DeckHash = 1234;
        written.DailyChallengeGoldenPigsCount = 2;
        written.UseUniqueTowersPerRoom = false;
        written.ShouldSwitchToEasyPigList = true;
        written.ShouldUseExtraFloatingTowers = true;
        written.ShouldUseFewerFloatingTowers = true;
        written.ShouldLowerDifficulty = true;
        written.NumberOfExtraTNTFromFailedRunAttemps = 8;
        written.HasCompletedLevel = true;
        written.ExtraGoldenPigsFromFailingLevel = 1;
        written.GachaSpawnedInRoom = 3;
        written.ForceSpawnPremiumGacha = true;
        const auto read = RunConfigHashing::CreateFromConfigHash(RunConfigHashing::GetConfigHash(written));
        const bool level = type == RunType::Normal || type == RunType::HuntLevel;
        const bool event = type == RunType::Event || type == RunType::None;
        const bool daily = type == RunType::Daily;
        EXPECT_EQ(read->RunType, type);
        EXPECT_EQ(read->DeckHash, 1234);
        EXPECT_EQ(read->UseUniqueTowersPerRoom, !(type == RunType::Arena || event));
        EXPECT_EQ(read->HasCompletedLevel, level || event);
        EXPECT_EQ(read->ShouldUseExtraFloatingTowers, level || event);
        EXPECT_EQ(read->ShouldSwitchToEasyPigList, level || event);
        EXPECT_EQ(read->ShouldUseFewerFloatingTowers, level || event);
        EXPECT_EQ(read->ShouldLowerDifficulty, level || event);
        // Groups as (level || event) ? 8 : 0, because || binds tighter than the conditional
        // operator.
        EXPECT_EQ(read->NumberOfExtraTNTFromFailedRunAttemps, level || event ? 8 : 0);
        EXPECT_EQ(read->DailyChallengeGoldenPigsCount, daily || event ? 2 : 0);
        EXPECT_EQ(read->GachaSpawnedInRoom, level || daily ? 3 : 0);
        EXPECT_EQ(read->ForceSpawnPremiumGacha, level || daily || event);
        EXPECT_EQ(read->ExtraGoldenPigsFromFailingLevel, 0);
    }
}

TEST(RunConfigHashingTests, AFaultyTextKeepsWhatWasReadAndNeverThrows) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // Fields are taken one by one, so a text that ends early leaves the rest at their defaults.
    // Here 7 is the deck hash, the two 1s are the completed level and the extra towers, and the
    // easy pig list, next in line, stays false.
    const auto shortText = RunConfigHashing::CreateFromConfigHash("0;7;1;1");
    EXPECT_EQ(shortText->DeckHash, 7);
    EXPECT_TRUE(shortText->HasCompletedLevel);
    EXPECT_TRUE(shortText->ShouldUseExtraFloatingTowers);
    EXPECT_FALSE(shortText->ShouldSwitchToEasyPigList);

    // Reading stops at x, but the type before it is kept. UseUniqueTowersPerRoom is false here,
    // while a Daily text read to its end gives true, as in the test above.
    const auto word = RunConfigHashing::CreateFromConfigHash("6;x;2");
    EXPECT_EQ(word->RunType, RunType::Daily);
    EXPECT_EQ(word->DeckHash, 0);
    EXPECT_FALSE(word->UseUniqueTowersPerRoom);
    // Covers no text, empty fields, a number too large for 32 bits, a negative type and a text
    // that stops short.
    for (const char* text : {"", ";", "99999999999;1", "-5;1;2", "12;1;True"}) {
        EXPECT_NO_THROW(RunConfigHashing::CreateFromConfigHash(text)) << text;
    }
}

struct FactoryFixture : ::testing::Test {
    std::shared_ptr<Sources> sources = std::make_shared<Sources>();
    Gameplay::RunConfigFromPlayerProgressFactory factory{sources};
    Brask::Tezra::Run::StartRunInfo info;

    void SetUp() override {
        info.ChapterSettings = std::make_shared<Brask::Tezra::Saga::ChapterDefinition>();
        info.LevelDefinition = std::make_shared<Brask::Tezra::Saga::LevelDefinition>();
        info.LevelDefinition->ID = "L1";
        // Boss, Arena and Tutorial have no entry. Event has a chance of 1, so its refusal in the
        // gift test cannot be down to the random value.
        sources->tweak->MoreGachaGiftsProbability = {
            {RunType::Normal, 0.1f}, {RunType::Daily, 0.5f}, {RunType::DailyPro, 0.75f}, {RunType::Event, 1.0f}};
    }
    void Level(RunType type, int32_t helpDifficulty) {
        info.LevelDefinition->m_runType = type;
        info.LevelDefinition->m_numberOfFailsBeforeGettingExtraTNT = helpDifficulty;
    }
};

// With a limit of 3, help starts when the failures pass it: 3 are not enough, 4 are. A limit of 0
// is a case apart, which helps before any failure but not once the level is completed. With 7 and
// with -1 the limit itself is not what counts, and help starts at 666 failures.
TEST_F(FactoryFixture, HelpComesAfterTheLevelsHelpLimit) {
    const struct {
        int32_t difficulty;
        int32_t failed;
        bool completed;
        bool help;
    } cases[] = {
        {0, 0, false, true},    {0, 0, true, false},   {3, 3, false, false},    {3, 4, false, true},
        {7, 665, false, false}, {7, 666, false, true}, {-1, 665, false, false}, {-1, 666, false, true},
    };
    for (const auto& c : cases) {
        Level(RunType::Normal, c.difficulty);
        sources->failed = c.failed;
        sources->completed = c.completed;
        const auto config = factory.CreateConfig(info);
        EXPECT_EQ(config->ShouldLowerDifficulty, c.help) << c.difficulty << " " << c.failed;
        EXPECT_EQ(config->ShouldSwitchToEasyPigList, c.help);
        EXPECT_EQ(config->ShouldUseFewerFloatingTowers, c.help);
        EXPECT_EQ(config->NumberOfExtraTNTFromFailedRunAttemps, c.help ? 8 : 0);
        EXPECT_EQ(config->ExtraGoldenPigsFromFailingLevel, c.help ? 1 : 0);
        EXPECT_EQ(config->HasCompletedLevel, c.completed);
    }
    // A limit of 0 on an uncompleted level grants help, so the missing TNT and the unchanged
    // difficulty come from these two switches. The easy pig list does not depend on them and stays
    // on.
    sources->tweak->OnManyFailedAttempts_giveTNT = false;
    sources->tweak->OnManyFailedAttempts_lowerDifficulty = false;
    Level(RunType::Normal, 0);
    sources->completed = false;
    const auto config = factory.CreateConfig(info);
    EXPECT_EQ(config->NumberOfExtraTNTFromFailedRunAttemps, 0);
    EXPECT_FALSE(config->ShouldLowerDifficulty);
    EXPECT_TRUE(config->ShouldSwitchToEasyPigList);
}

// The start chapter is included: with 2, chapters 2 and 9 get the extra towers and chapter 1 does
// not. A single failure takes them away again.
TEST_F(FactoryFixture, ExtraFloatingTowersOnlyBeforeTheFirstFailure) {
    sources->tweak->HarderFirstTimeExperienceChapterStart = 2;
    for (int32_t chapter : {1, 2, 9}) {
        for (int32_t failed : {0, 1}) {
            info.ChapterSettings->ChapterNumber = chapter;
            sources->failed = failed;
            EXPECT_EQ(factory.CreateConfig(info)->ShouldUseExtraFloatingTowers, chapter >= 2 && failed == 0)
                << chapter << " " << failed;
        }
    }
}

TEST_F(FactoryFixture, APremiumGiftOnlyOnAFirstAttempt) {
    const struct {
        RunType type;
        int32_t attempts, retries, level, proLevel;
        float random;
        bool gift;
    } cases[] = {
        {RunType::Normal, 0, 0, 0, 0, 0.05f, true},   {RunType::Normal, 0, 0, 0, 0, 0.1f, false},
        {RunType::Normal, 1, 0, 0, 0, 0.0f, false},   {RunType::Boss, 0, 0, 0, 0, 0.0f, false},
        {RunType::Daily, 5, 0, 3, 0, 0.4f, true},     {RunType::Daily, 0, 1, 3, 0, 0.0f, false},
        {RunType::Daily, 0, 0, 2, 3, 0.0f, false},    {RunType::DailyPro, 0, 0, 2, 3, 0.7f, true},
        {RunType::Arena, 0, 0, 3, 3, 0.0f, false},    {RunType::Event, 0, 0, 3, 3, 0.0f, false},
        {RunType::Tutorial, 0, 0, 3, 3, 0.0f, false},
    };
    for (const auto& c : cases) {
        Level(c.type, 0);
        sources->attempts = c.attempts;
        sources->daily->retries = c.retries;
        sources->daily->level = c.level;
        sources->daily->proLevel = c.proLevel;
        sources->random = c.random;
        const auto config = factory.CreateConfig(info);
        EXPECT_EQ(config->ForceSpawnPremiumGacha, c.gift) << static_cast<int>(c.type) << " " << c.random;
        EXPECT_EQ(config->RunType, c.type);
    }
    // The rest would still give the gift, a first attempt with 0.0 below the chance of 0.1, so the
    // refusal comes from this switch.
    sources->tweak->UseMoreGachaGiftsOnFirstAttempt = false;
    Level(RunType::Normal, 0);
    sources->attempts = 0;
    sources->random = 0.0f;
    EXPECT_FALSE(factory.CreateConfig(info)->ForceSpawnPremiumGacha);
}

}  // namespace
