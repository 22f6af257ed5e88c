/*
 * Checks how RunEventGenerator turns an event's theme ids, terrain seeds and content seeds into a
 * filled run description. Fakes stand in for its collaborators: they record the theme, the number
 * of room generators and the description they were handed, and they write random draws into names
 * and ids. A test repeats the expected draws with its own SeededRandom and compares the text, so
 * both the seeds and the order of the draws are pinned down. The fakes belong to the fixture, so
 * generators made within one test share them and a later Generate overwrites the recorded themes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/birds/RunConfig.h"
#include "game/level/LevelDefinitions.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "game/orchestration/runs/EventRunInfoProviders.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/setup/RunEventGenerator.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run {
namespace {

std::shared_ptr<Saga::ThemeDefinition> RunEventGeneratorTestsThemeOf(const std::string& id) {
    auto theme = std::make_shared<Saga::ThemeDefinition>();
    theme->ThemeId = id;
    return theme;
}

using Events::SeededRandom;

struct Themes final : Saga::IThemeResources {
    std::map<std::string, std::shared_ptr<Saga::ThemeDefinition>> known;
    // An unknown id gives null, which is what sends the generator to its fallback theme.
    std::shared_ptr<const Saga::ThemeDefinition> TryGetTheme(const std::string& id) override {
        auto found = known.find(id);
        return found == known.end() ? nullptr : found->second;
    }
    void Add(const std::string& id) { known[id] = RunEventGeneratorTestsThemeOf(id); }
};

// Both generators draw from the shared generator, so the chapter's and the level's draws show the
// order in which they were handed it.
struct Generators final : Events::IChapterGenerator, Events::ILevelGenerator {
    std::string chapterTheme;
    std::string levelTheme;
    size_t roomGenerators = 0;
    std::shared_ptr<Saga::ChapterDefinition> Generate(const Events::RunEventSetupData&,
                                                      const Saga::ThemeDefinition& theme,
                                                      SeededRandom& random) override {
        chapterTheme = theme.ThemeId;
        auto chapter = std::make_shared<Saga::ChapterDefinition>();
        chapter->Name = std::to_string(random.Next());
        return chapter;
    }
    std::shared_ptr<Saga::LevelDefinition> Generate(const Events::RunEventSetupData&,
                                                    const Saga::ThemeDefinition& theme, SeededRandom& random,
                                                    std::vector<SeededRandom>& rooms) override {
        levelTheme = theme.ThemeId;
        roomGenerators = rooms.size();
        auto level = std::make_shared<Saga::LevelDefinition>();
        // The id joins two draws as "level/room": the first comes from the shared generator after
        // the chapter's draw, the second from the last room's own generator. The call to back()
        // needs at least one room generator.
        level->ID = std::to_string(random.Next()) + "/" + std::to_string(rooms.back().Next());
        return level;
    }
};

// Fills everything the generator must set with values it must overwrite.
struct DirtyInfoProvider final : GameStates::IStartEventRunInfoProvider {
    std::shared_ptr<GameStates::StartEventRunInfo> Get(const Events::RunEventSetupData&) override {
        auto info = std::make_shared<GameStates::StartEventRunInfo>();
        // The event id is the exception among these values: it must survive generation, while the
        // fields below it are replaced.
        info->EventId = "event-7";
        info->TotalLevelNumber = 55;
        info->RunIndex = 4;
        info->UseUniqueTowersPerRoom = false;
        info->Mode = RunMode::TestRun;
        info->GiveBrandedSpell = true;
        return info;
    }
};

// Keeps the address of each description it is asked about, so a test can check that the
// configuration was built from the very object that Generate returned.
struct MarkingConfigFactory final : IRunConfigFromPlayerProgressFactory {
    std::vector<const StartRunInfo*> asked;
    std::shared_ptr<const RunConfig> Create(const StartRunInfo& info) override {
        asked.push_back(&info);
        return std::make_shared<RunConfig>();
    }
};

// Holds no deck, since the tests look only at whether this same object ends up in the description.
struct NoDeck final : IRunDeckProvider {
    std::optional<std::vector<std::shared_ptr<Cards::Card>>> Get() override { return std::nullopt; }
};

class RunEventGeneratorTests : public ::testing::Test {
protected:
    // Builds a generator over the fixture's fakes, passing one object as both the chapter and the
    // level generator. The card provider callback captures this, so the returned generator must
    // not be used after the fixture is gone.
    RunEventGenerator Make(std::vector<std::string> themeIds, std::vector<int32_t> terrain,
                           std::vector<int32_t> content) {
        auto definition = std::make_shared<Events::EventDefinition>();
        definition->Themes = std::move(themeIds);
        return RunEventGenerator(
            themes, Events::RunEventSetupData{definition, std::move(terrain), std::move(content)}, generators,
            generators, std::make_shared<DirtyInfoProvider>(),
            [this](const std::shared_ptr<GameStates::StartEventRunInfo>& info) {
                cardProviderInfos.push_back(info.get());
                return deck;
            },
            std::make_shared<Commons::ServerTime::MockServerTime>(0), configs);
    }

    std::shared_ptr<Themes> themes = std::make_shared<Themes>();
    std::shared_ptr<Generators> generators = std::make_shared<Generators>();
    std::shared_ptr<MarkingConfigFactory> configs = std::make_shared<MarkingConfigFactory>();
    std::shared_ptr<NoDeck> deck = std::make_shared<NoDeck>();
    std::vector<const StartRunInfo*> cardProviderInfos;
};

TEST_F(RunEventGeneratorTests, TheFirstTerrainSeedPicksTheThemeAndFeedsChapterThenLevel) {
    themes->Add("Desert");
    themes->Add("Snow");
    // Repeats the draws expected from seed 31 in the order the generator must make them: theme,
    // chapter, level. An extra or swapped draw in the generator would change the names compared
    // below.
    SeededRandom reference(31);
    // With two themes the first draw modulo 2 is the index: 0 picks Desert and 1 picks Snow.
    const std::string expectedTheme = reference.Next() % 2 == 0 ? "Desert" : "Snow";
    const int32_t chapterDraw = reference.Next();
    const int32_t levelDraw = reference.Next();
    SeededRandom lastRoom(77);

    // The terrain seeds 31, 5 and 77 give three room generators, so the first seed serves a room
    // as well as the shared draws. The last room starts from 77, and its first draw forms the
    // second half of the level id.
    auto info = Make({"Desert", "Snow"}, {31, 5, 77}, {8, 9}).Generate();
    EXPECT_EQ(generators->chapterTheme, expectedTheme);
    EXPECT_EQ(generators->levelTheme, expectedTheme);
    EXPECT_EQ(generators->roomGenerators, 3u);
    EXPECT_EQ(info->ChapterSettings->Name, std::to_string(chapterDraw));
    EXPECT_EQ(info->LevelDefinition->ID, std::to_string(levelDraw) + "/" + std::to_string(lastRoom.Next()));

    // Later terrain seeds leave the theme alone.
    Make({"Desert", "Snow"}, {31, 6000}, {8}).Generate();
    EXPECT_EQ(generators->chapterTheme, expectedTheme);
}

TEST_F(RunEventGeneratorTests, TheSameSetUpGivesTheSameRunTwice) {
    themes->Add("Desert");
    themes->Add("Snow");
    // One generator is run twice, so random state left over from the first call would show up as
    // different names in the second. The content seeds repeat 100 and include a negative value on
    // purpose.
    auto generator = Make({"Desert", "Snow"}, {12, 13}, {100, -7, 100});
    auto first = generator.Generate();
    auto second = generator.Generate();
    // Compares pointers: each call must give a new description, even though the contents match.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->ChapterSettings->Name, second->ChapterSettings->Name);
    EXPECT_EQ(first->LevelDefinition->ID, second->LevelDefinition->ID);
    ASSERT_EQ(first->RandomizationSeeds.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(first->RandomizationSeeds[i].SourceSeed(), second->RandomizationSeeds[i].SourceSeed());
        EXPECT_EQ(first->RandomizationSeeds[i].DeckSeed(), second->RandomizationSeeds[i].DeckSeed());
    }
    EXPECT_EQ(first->RandomizationSeeds[0].SourceSeed(), 100);
    EXPECT_EQ(first->RandomizationSeeds[1].SourceSeed(), -7);
    // The deck seed follows from the source seed and not from the position in the list: entries 0
    // and 2 both come from 100 and agree, while entry 1 comes from -7 and differs.
    EXPECT_EQ(first->RandomizationSeeds[0].DeckSeed(), first->RandomizationSeeds[2].DeckSeed());
    EXPECT_NE(first->RandomizationSeeds[0].DeckSeed(), first->RandomizationSeeds[1].DeckSeed());
}

TEST_F(RunEventGeneratorTests, TheDescriptionIsFilledOverWhatTheProviderSet) {
    themes->Add("Desert");
    auto info = Make({"Desert"}, {1}, {2}).Generate();
    EXPECT_EQ(info->EventId, "event-7");
    // The provider set level 55, run index 4, a test run, shared towers and a branded spell; each
    // of these must be replaced, not merged.
    EXPECT_EQ(info->TotalLevelNumber, 0);
    EXPECT_EQ(info->RunIndex, 0);
    EXPECT_EQ(info->Mode, RunMode::Regular);
    EXPECT_TRUE(info->UseUniqueTowersPerRoom);
    EXPECT_FALSE(info->GiveBrandedSpell);
    EXPECT_EQ(info->RunDeckProvider, deck);
    // Comparing with a list of one pointer checks two things at once: the callback ran exactly
    // once, and it received the object that was returned. The next line does the same for the
    // configuration factory.
    EXPECT_EQ(cardProviderInfos, (std::vector<const StartRunInfo*>{info.get()}));
    EXPECT_EQ(configs->asked, (std::vector<const StartRunInfo*>{info.get()}));
    EXPECT_NE(info->RunConfig, nullptr);
}

TEST_F(RunEventGeneratorTests, AnUnknownThemeFallsBackToBambooWithOneError) {
    // The unknown theme is logged.
    TestSupport::ExpectLoggedErrors expected("Failed to find theme with id Lava");
    themes->Add("Bamboo");
    ClientCommonsTests::LogCapture log;
    // Lava is not among the known themes, so Bamboo is looked up instead and must be present. The
    // empty content list is accepted, unlike an empty terrain list.
    Make({"Lava"}, {3}, {}).Generate();
    EXPECT_EQ(generators->chapterTheme, "Bamboo");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Failed to find theme with id Lava, Setting the theme to Bamboo"));

    // With no themes known the fallback fails too, and that is an InvalidOperationException.
    themes->known.clear();
    EXPECT_THROW(Make({"Lava"}, {3}, {}).Generate(), Runtime::InvalidOperationException);
    EXPECT_THROW(Make({}, {3}, {}).Generate(), Runtime::ArgumentException);
    // Bamboo is unknown at this point, so getting an ArgumentException shows that the empty
    // terrain list is rejected before the theme lookup can fail.
    EXPECT_THROW(Make({"Bamboo"}, {}, {}).Generate(), Runtime::ArgumentException);
}

}  // namespace
}  // namespace Brask::Tezra::Run
