/*
 * Pins down how EventDefinitionHelpers turns an event definition into seeds, run descriptions and
 * analytics calls. A seed is the hash of several numbers written as decimal text and joined
 * without a separator, so the order of the parts decides the result. The first tests fix that
 * order, and the later run preparation test takes its expected seeds from the same helpers. Fakes
 * for levels, generators and analytics record or return just enough to see what the helpers passed
 * on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "game/birds/RunConfig.h"
#include "bootstrap/tests/TutorialTestSupport.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "runtime/Exception.h"
#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "player/sections/game/birds/RunSeed.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

// Only the id is filled in. The run generation fakes further down use this to answer any theme
// request, so a lookup there never fails.
std::shared_ptr<Saga::ThemeDefinition> ThemeOf(const std::string& id) {
    auto theme = std::make_shared<Saga::ThemeDefinition>();
    theme->ThemeId = id;
    return theme;
}

using Helpers = EventDefinitionHelpers;

// Expected seeds go through the game's own hash, so these tests fix the text that is hashed and
// not the hash values.
int32_t Hash(const std::string& text) { return Game::Birds::RunSeed::GetHashFromString(text); }

// Themes and EventId stay at their defaults; a test that prepares whole runs has to set them
// itself.
Events::EventDefinition EventDefinitionHelpersTestsDefinition(int32_t base, std::vector<int32_t> terrain,
                                                              std::vector<int32_t> content) {
    Events::EventDefinition def;
    def.BaseSeed = base;
    def.TerrainSeeds = std::move(terrain);
    def.ContentSeeds = std::move(content);
    return def;
}

TEST(EventDefinitionHelpersTests, TerrainSeedsHashTheDecimalTextsOfBaseAndEntry) {
    auto def = EventDefinitionHelpersTestsDefinition(12, {345, -7, 0}, {1});
    // Base first, then the entry, sign included: 12 and -7 give "12-7", and 12 and 0 give "120".
    EXPECT_EQ(Helpers::GetTerrainSeeds(def), (std::vector<int32_t>{Hash("12345"), Hash("12-7"), Hash("120")}));
    // Content seeds join terrain entry, base and content entry in that order: 345, 12 and 1 give
    // "345121".
    EXPECT_EQ(Helpers::GetContentSeeds(def), (std::vector<int32_t>{Hash("345121")}));
    // Index 3 is one past the last of the three terrain entries and must throw instead of wrapping
    // round.
    EXPECT_THROW(Helpers::GetTerrainSeedFromIndex(def, 3), Runtime::ArgumentOutOfRangeException);
}

TEST(EventDefinitionHelpersTests, ContentSeedsUseTheRawTerrainEntryAndZeroPastTheEnd) {
    auto def = EventDefinitionHelpersTestsDefinition(-4, {8, 9}, {5, 6, 7});
    // The terrain part is the raw entry, not its hash. There are three content entries but two
    // terrain entries, so the third seed uses terrain entry 0 again: 8, -4 and 7 give "8-47".
    EXPECT_EQ(Helpers::GetContentSeeds(def), (std::vector<int32_t>{Hash("8-45"), Hash("9-46"), Hash("8-47")}));
    auto noContent = EventDefinitionHelpersTestsDefinition(1, {2}, {});
    // An empty content list still yields one seed, with 0 as the content part: 2, 1 and 0 give
    // "210".
    EXPECT_EQ(Helpers::GetContentSeeds(noContent), (std::vector<int32_t>{Hash("210")}));
}

TEST(EventDefinitionHelpersTests, NoTerrainSeedsGiveNoneAndOneContentSeedFromTheFallback) {
    // The empty seed list is logged.
    TestSupport::ExpectLoggedErrors expected("seeds list can not be empty");
    // Has to exist before the calls below so that it catches the error they log.
    ClientCommonsTests::LogCapture log;
    auto def = EventDefinitionHelpersTestsDefinition(3, {}, {});
    EXPECT_TRUE(Helpers::GetTerrainSeeds(def).empty());
    // With no terrain entry the fallback 425235 takes its place, followed by base 3 and content 0.
    EXPECT_EQ(Helpers::GetContentSeeds(def), (std::vector<int32_t>{Hash("42523530")}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "To get the seed from index, seeds list can not be empty"));
}

// A bracket run uses only the first terrain and first content entry. Its content seed starts from
// the already hashed terrain seed, whereas an ordinary set-up starts from the raw entry.
TEST(EventDefinitionHelpersTests, TheBracketContentSeedComesFromTheHashedTerrainSeed) {
    auto def = std::make_shared<Events::EventDefinition>(EventDefinitionHelpersTestsDefinition(12, {345, 6}, {7, 8}));
    auto bracket = Helpers::MakeBracketSetupData(def);
    int32_t terrain = Hash("12345");
    EXPECT_EQ(bracket.terrainSeeds, (std::vector<int32_t>{terrain}));
    EXPECT_EQ(bracket.contentSeeds, (std::vector<int32_t>{Hash(std::to_string(terrain) + "127")}));
    // Guards against mixing up the two rules: the ordinary seed for the same definition hashes
    // "345127".
    EXPECT_NE(bracket.contentSeeds[0], Helpers::GetContentSeeds(*def)[0]);
    auto plain = Helpers::MakeSetupData(def);
    EXPECT_EQ(plain.terrainSeeds.size(), 2u);
    EXPECT_EQ(plain.contentSeeds.size(), 2u);
    // The set-up data keeps the same definition object, not a copy.
    EXPECT_EQ(plain.eventDefinition, def);
}

TEST(EventDefinitionHelpersTests, SomeBirdsGetTheirOwnTutorialSetting) {
    // The second argument is the chapter's own setting, here 4. DarEzid has no setting of its own
    // and gets that value back.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"OrangeBird", 11}, {"PinkBird", 9}, {"GreenBird", 10}, {"LyssaBird", 10}, {"DarEzid", 4}};
    for (const auto& [bird, setting] : cases) EXPECT_EQ(Helpers::BirdTutorialSetting(bird, 4), setting) << bird;
}

}  // namespace
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::GameStates {
namespace {

struct FakeTutorialLevels final : Saga::ITutorialLevels {
    struct Level final : Saga::LevelProxy {
        std::shared_ptr<Saga::LevelDefinition> LoadDefinition() override {
            auto definition = std::make_shared<Saga::LevelDefinition>();
            definition->ID = "TutorialOrange";
            return definition;
        }
        // Must equal the id that GetChapterById knows, otherwise the chapter lookup gives null.
        std::string LevelIdentifier() const override { return "TutorialOrange"; }
    };
    // Built once per fake and handed out by pointer, so a test can see whether the code under test
    // changed the chapter itself.
    std::shared_ptr<Saga::ChapterDefinition> chapter = [] {
        auto made = std::make_shared<Saga::ChapterDefinition>(static_cast<Brask::Tezra::Level::Setting>(4));
        made->Name = "Chapter3";
        made->ChapterNumber = 3;
        made->ChapterName = "The Forest";
        return made;
    }();
    std::shared_ptr<Saga::LevelProxy> GetTutorialLevel(const std::string& birdId) override {
        // "Nobody" stands for a bird without a tutorial; any other id gets a level.
        return birdId == "Nobody" ? nullptr : std::make_shared<Level>();
    }
    std::shared_ptr<Saga::ChapterDefinition> GetChapterById(const std::string& levelId) override {
        return levelId == "TutorialOrange" ? chapter : nullptr;
    }
};

TEST(EventDefinitionHelpersTests, ABirdTutorialIsAFixedTutorialRunInACopyOfItsChapter) {
    TutorialTests::TutorialFakes fakes;
    auto levels = std::make_shared<FakeTutorialLevels>();
    BirdTutorialServices services{levels, fakes.playerController, fakes.serverTime, fakes.run};
    auto info = Helpers::PrepareBirdTutorialEventRun("OrangeBird", services);
    // OrangeBird replaces the chapter's setting 4 with 11, and the chapter name is emptied; both
    // changes may appear only in the run's copy.
    EXPECT_EQ(static_cast<int32_t>(info->ChapterSettings->Setting), 11);
    EXPECT_TRUE(info->ChapterSettings->ChapterName.empty());
    EXPECT_EQ(static_cast<int32_t>(levels->chapter->Setting), 4);  // the chapter itself is untouched
    EXPECT_EQ(levels->chapter->ChapterName, "The Forest");
    EXPECT_EQ(info->LevelDefinition->ID, "TutorialOrange");
    ASSERT_EQ(info->RandomizationSeeds.size(), 1u);
    // The seed is fixed, so each tutorial run is generated from the same one.
    EXPECT_EQ(info->RandomizationSeeds[0], Run::RunSeed(10));
    EXPECT_EQ(info->EventType, EventRunType::Tutorial);
    EXPECT_TRUE(info->UseUniqueTowersPerRoom);
    EXPECT_FALSE(info->CanSelectSpells);
    EXPECT_EQ(info->TotalLevelNumber, 0);
    EXPECT_EQ(info->RunConfig, fakes.run->config);
    auto logic = std::dynamic_pointer_cast<DefaultRunLogic>(info->RunLogic);
    // Ends the test if the run logic is of another type, since the checks below read its members.
    ASSERT_NE(logic, nullptr);
    EXPECT_FALSE(logic->m_eventDefinition->CardsRefillAllowed);
    EXPECT_FALSE(logic->m_onlyAllowedRunFinishedEventType.has_value());
    EXPECT_TRUE(logic->m_showVideoAdButtonForOutOfBirdsPopup);
    EXPECT_NE(info->RunValidator, nullptr);
    // A second run from the same chapter still sees setting 4, which would fail if the first run
    // had written its 11 into the shared object.
    EXPECT_EQ(static_cast<int32_t>(Helpers::PrepareBirdTutorialEventRun("DarEzid", services)->ChapterSettings->Setting),
              4);
    // A null level is turned into an exception rather than a run without a level.
    EXPECT_THROW(Helpers::PrepareBirdTutorialEventRun("Nobody", services), Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::GameStates {
namespace {

struct RecordingAnalytics final : Events::ILiveEventAnalytics {
    // One text per call, in call order. The prefix "try" or "send" tells which of the two methods
    // was used, and the last number is the start time in ticks.
    std::vector<std::string> sent;
    // Ignored, so a call to it would leave no trace in the list.
    void ReportLiveEventStarted(GameServer::Common::Models::Events::EventType,
                                std::optional<Runtime::DateTime>) override {}
    void TrySendEvent(Events::LiveEventAction action, GameServer::Common::Models::Events::EventType type,
                      Runtime::DateTime start) override {
        sent.push_back("try " + std::to_string(static_cast<int>(action)) + " " + ToString(type) + " " +
                       std::to_string(start.Ticks()));
    }
    void SendEvent(Events::LiveEventAction action, const std::string& runType, const std::string& eventId,
                   Runtime::DateTime start) override {
        sent.push_back("send " + std::to_string(static_cast<int>(action)) + " " + runType + " " + eventId + " " +
                       std::to_string(start.Ticks()));
    }
};

TEST(EventDefinitionHelpersTests, GameplayRunsAreReportedByTheirEventKindOthersByTheirRunType) {
    RecordingAnalytics analytics;
    GameServer::Common::Models::Events::Event record;
    record.Type = GameServer::Common::Models::Events::EventType::ExtraBirdChallenge;
    StartEventRunInfo gameplay;
    gameplay.EventType = EventRunType::Gameplay;
    StartEventRunInfo score;
    score.EventType = EventRunType::ScoreEvent;
    // Only the score run gets an id, because only the calls reported by run type carry one.
    score.EventId = "e7";
    Runtime::DateTime start(1000);
    Helpers::SendLiveEventStartAnalytics(analytics, record, gameplay);
    Helpers::SendLiveEventEndAnalytics(analytics, record, gameplay, start);
    Helpers::SendLiveEventStartAnalytics(analytics, record, score);
    Helpers::SendLiveEventEndAnalytics(analytics, record, score, start);
    // The start calls are given no time and report 0 ticks; the end calls pass on the 1000 they
    // were given. The gameplay run is named after the record's type, the score run after its own
    // run type.
    EXPECT_EQ(analytics.sent, (std::vector<std::string>{"try 0 ExtraBirdChallenge 0", "try 1 ExtraBirdChallenge 1000",
                                                        "send 0 ScoreEvent e7 0", "send 1 ScoreEvent e7 1000"}));
}

// Records the set-up data each generated run was made from.
struct EventRunFakes final : Saga::IThemeResources,
                             Events::IChapterGenerator,
                             Events::ILevelGenerator,
                             Run::IRunConfigFromPlayerProgressFactory {
    // Gets one entry per generated level, so its order is the order in which runs were prepared.
    std::vector<std::vector<int32_t>> terrainSeeds;
    std::shared_ptr<const Saga::ThemeDefinition> TryGetTheme(const std::string& id) override { return ThemeOf(id); }
    std::shared_ptr<Saga::ChapterDefinition> Generate(const Events::RunEventSetupData&, const Saga::ThemeDefinition&,
                                                      Events::SeededRandom&) override {
        return std::make_shared<Saga::ChapterDefinition>();
    }
    std::shared_ptr<Saga::LevelDefinition> Generate(const Events::RunEventSetupData& setup,
                                                    const Saga::ThemeDefinition&, Events::SeededRandom&,
                                                    std::vector<Events::SeededRandom>&) override {
        terrainSeeds.push_back(setup.terrainSeeds);
        return std::make_shared<Saga::LevelDefinition>();
    }
    // Returns a new config each time, enough for the test to check that the run received one.
    std::shared_ptr<const Run::RunConfig> Create(const Run::StartRunInfo&) override {
        return std::make_shared<Run::RunConfig>();
    }
};

TEST(EventDefinitionHelpersTests, EventRunsOfEachKindAreGeneratedFromTheirSetUpData) {
    auto fakes = std::make_shared<EventRunFakes>();
    EventRunPreparationServices services;
    services.levelResources = fakes;
    // One object plays all the generator roles. The lambdas hold a shared pointer to it, so it
    // outlives any use of the services.
    services.levelGenerator = [fakes] { return fakes; };
    services.chapterGenerator = [fakes] { return fakes; };
    int cardProviders = 0;
    // Counts calls and returns null, which the preparation has to accept. The counter is captured
    // by reference and must outlive the services' use.
    services.eventCardProviderFactory = [&cardProviders](const std::shared_ptr<StartEventRunInfo>&) {
        ++cardProviders;
        return std::shared_ptr<Run::IRunDeckProvider>();
    };
    services.serverTime = std::make_shared<Commons::ServerTime::MockServerTime>(0);
    services.runConfigFactory = fakes;

    auto def = std::make_shared<Events::EventDefinition>(EventDefinitionHelpersTestsDefinition(12, {345, 6}, {7, 8}));
    def->Themes = {"Desert"};
    def->EventId = "event-3";
    auto round = std::make_shared<Events::BracketTournamentRunEventState>();
    round->EventId = "round-9";
    const std::vector<int32_t> allTerrain = Helpers::GetTerrainSeeds(*def);
    const std::vector<int32_t> contentSeeds = Helpers::GetContentSeeds(*def);
    // The bracket rule gives different content seeds from the same definition, so they are
    // computed separately.
    const std::vector<int32_t> bracketContent = Helpers::MakeBracketSetupData(def).contentSeeds;

    struct Case {
        std::shared_ptr<StartEventRunInfo> info;
        EventRunType type;
        std::vector<int32_t> terrain;
        std::vector<int32_t> content;
    };
    // Elements of a braced list are evaluated from first to last, so the runs are prepared in this
    // order and case i matches entry i of the recorded terrain seeds.
    const Case cases[] = {
        {Helpers::PrepareScoreEventRun(def, services), EventRunType::ScoreEvent, allTerrain, contentSeeds},
        {Helpers::PrepareClanStreakEventRun(def, services), EventRunType::Streak, allTerrain, contentSeeds},
        {Helpers::PrepareClanBattleEventRun(def, services), EventRunType::Battle, allTerrain, contentSeeds},
        {Helpers::PrepareBracketTournamentEventRun(def, round, services),
         EventRunType::BracketTournament,
         {allTerrain[0]},
         bracketContent},
    };
    // Each preparation must generate exactly one level; a different count would make the indexing
    // below wrong.
    ASSERT_EQ(fakes->terrainSeeds.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(ToString(c.type));
        EXPECT_EQ(c.info->EventType, c.type);
        EXPECT_EQ(fakes->terrainSeeds[i], c.terrain);
        std::vector<int32_t> runSeeds;
        // Unwraps the seeds to plain integers so they can be compared with the expected content
        // seeds.
        for (const Run::RunSeed& seed : c.info->RandomizationSeeds) runSeeds.push_back(seed.SourceSeed());
        EXPECT_EQ(runSeeds, c.content);
        EXPECT_NE(c.info->RunConfig, nullptr);
    }
    EXPECT_EQ(cardProviders, 4);
    // The bracket round's event id stays with its post-run popups.
    EXPECT_TRUE(cases[3].info->EventId.empty());

    // Changes the shared services in place, so this check has to come after the runs above. A
    // missing chapter generator is reported as an argument error.
    services.chapterGenerator = nullptr;
    EXPECT_THROW(Helpers::PrepareScoreEventRun(def, services), Runtime::ArgumentException);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
