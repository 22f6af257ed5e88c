// The level catalogue: its numbering over chapters of different lengths, the lazy reading of level
// definitions, the shipped catalogue found by level number, the errors of incomplete content, and
// the launch's override swap over the container's catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tezra/BuildPaths.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "game/orchestration/launch/LevelOverrides.h"
#include "game/ports/saga/LevelOverrides.h"
#include "game/level/tests/LevelTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "saga/SagaInstallers.h"
#include "saga/levels/LevelCatalogue.h"
#include "player/controller/GameDataProvider.h"
#include "player/sections/saga/ILevelResources.h"
#include "server/model/costumes/BirdId.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga {
namespace {

using Level::Testing::TextAssetLoader;

// The smallest text the catalogue accepts as a level: an ID and one empty room. That single room
// is also how the override tests tell a shipped level (1 room) from a replaced one (2 or 3 rooms).
// The id is spliced in unescaped, so it must hold no quote or backslash.
std::string LevelText(const std::string& id) { return R"({"ID": ")" + id + R"(", "m_roomDefinitions": [{}]})"; }

// Chapters of the given lengths, their levels "L<total number>" at "Levels/L<total number>".
std::shared_ptr<TextAssetLoader> Content(const std::vector<int>& chapterLengths) {
    auto loader = std::make_shared<TextAssetLoader>();
    std::string chapters;
    std::string offsets;
    std::string metadata;
    // Runs on across the chapters and is never reset, since levels are numbered over the whole
    // catalogue and not per chapter.
    int total = 0;
    for (size_t c = 0; c < chapterLengths.size(); ++c) {
        const std::string name = "Chapters/C" + std::to_string(c + 1);
        chapters += (c > 0 ? ", \"" : "\"") + name + "\"";
        // Written before the inner loop advances the total, so it counts the levels of the
        // chapters before this one: lengths {5, 3, 4} give the offsets 0, 5, 8.
        offsets += (c > 0 ? ", " : "") + std::to_string(total);
        std::string levels;
        for (int j = 0; j < chapterLengths[c]; ++j) {
            // Incremented before use, so numbering starts at 1. With {5, 3, 4} the second chapter
            // holds L6 to L8.
            const std::string id = "L" + std::to_string(++total);
            levels += (j > 0 ? ", \"Levels/" : "\"Levels/") + id + "\"";
            // The metadata is one flat list over the chapters, so its separator depends on the
            // whole list being empty; testing j here would drop the comma at each chapter's start.
            metadata += std::string(metadata.empty() ? "" : ", ") + R"({"ID": ")" + id + R"("})";
            loader->Add("Levels/" + id, LevelText(id));
        }
        // The chapter's ID ("C1") differs from its asset name ("Chapters/C1"), which lets a test
        // see whether an answer carries the record's ID or its path.
        loader->Add(name, R"({"ID": "C)" + std::to_string(c + 1) + R"(", "LevelDefinitions": [)" + levels + "]}");
    }
    loader->Add("ReferenceFiles/Levels/LevelMetadata", R"({"Chapters": [)" + chapters +
                                                           R"(], "ChapterIndexOffset": [)" + offsets +
                                                           R"(], "Metadata": [)" + metadata + "]}");
    // Level zero stands outside the chapters and the metadata, so it adds nothing to the offsets
    // or to the total count.
    loader->Add(LevelCatalogue::kLevelZeroPath, LevelText("L0"));
    // "Meadow" is listed twice on purpose: the first entry has no setting, the second has 5. The
    // theme lookup test uses the pair to show which of two entries with the same id is kept.
    loader->Add("ReferenceFiles/Levels/ThemeDefinitionCollection",
                R"({"Themes": [{"ThemeId": "Meadow"}, {"ThemeId": "Bamboo", "Setting": 2}, {"ThemeId": "Meadow",
                    "Setting": 5}]})");
    return loader;
}

// A fixed bird list that counts how often it is asked, so a test can tell when the catalogue reads
// it and that it does so once.
class FixedBirdIds final : public LevelCatalogue::BirdIds {
public:
    using BirdId = GameServer::Common::Models::Costumes::BirdId;
    using BirdType = GameServer::Common::Models::Costumes::BirdType;
    explicit FixedBirdIds(std::vector<std::string> ids) {
        // The list was taken by value, so its strings can be moved out here. Each bird gets the
        // same type, as no test tells the birds apart by it.
        for (auto& id : ids) m_ids.push_back(BirdId{std::move(id), BirdType::Core});
    }
    std::vector<BirdId> Get() override {
        ++Reads;
        return m_ids;
    }
    // The type is ignored and the same counter goes up, so Reads stays right whichever overload
    // the catalogue calls.
    std::vector<BirdId> Get(BirdType) override {
        ++Reads;
        return m_ids;
    }
    int Reads = 0;

private:
    std::vector<BirdId> m_ids;
};

// The chapter number counts from 1, so an entry for 2 concerns GetChapters()[1]. The asset name is
// passed on unchecked, which lets tests hand in empty or unusable ones.
ChapterOverrideData Alternative(int32_t chapterNumber, std::string asset) {
    ChapterOverrideData entry;
    entry.ChapterKey = "Key" + std::to_string(chapterNumber);
    entry.ChapterNumber = chapterNumber;
    entry.ChapterDefinitionOverride = std::move(asset);
    return entry;
}

// Counts exact matches among the names the loader was asked for. A result of 0 means the catalogue
// never tried the asset, which is stronger than the asset not being found. The cast is there
// because std::count returns a signed number and the tests compare with unsigned ones.
size_t RequestsOf(const TextAssetLoader& loader, const std::string& key) {
    return static_cast<size_t>(std::count(loader.requests.begin(), loader.requests.end(), key));
}

TEST(LevelCatalogueTest, NumbersLevelsAcrossChaptersAndReadsEachDefinitionOnlyWhenAskedOnce) {
    // Uneven lengths make a wrong offset visible: the chapters cover levels 1 to 5, 6 to 8 and 9
    // to 12.
    auto loader = Content({5, 3, 4});
    LevelCatalogue catalogue(loader);
    // Building read the metadata, the chapters and level zero, no numbered level.
    for (const std::string& request : loader->requests) EXPECT_NE(request.rfind("Levels/", 0), 0u) << request;

    EXPECT_EQ(catalogue.TotalLevelCount(), 12);
    EXPECT_EQ(catalogue.GetLevel(6)->LevelIdentifier(), "L6");
    EXPECT_EQ(catalogue.GetLevelDataForTotalLevelNumber(6)->ChapterNumber, 2);
    // Level 6 less the second chapter's offset of 5 gives 1, so the number inside a chapter also
    // starts at 1.
    EXPECT_EQ(catalogue.GetLevelDataForTotalLevelNumber(6)->LevelNumberInChapter, 1);
    // Levels 8 and 9 lie on either side of a chapter border, where a lookup that is off by one
    // would name the wrong chapter.
    EXPECT_EQ(catalogue.GetChapter(8)->ChapterNumber, 2);
    EXPECT_EQ(catalogue.GetChapter(9)->Name, "C3");
    // Number 0 lies in no chapter's range, yet it answers with the first chapter instead of null.
    EXPECT_EQ(catalogue.GetChapter(0)->ChapterNumber, 1);
    // One past the last level is an ordinary "not there" and gives null, in contrast to
    // GetLevel(0) below, which throws.
    EXPECT_EQ(catalogue.GetLevel(13), nullptr);
    EXPECT_EQ(catalogue.GetChapter(13), nullptr);
    EXPECT_EQ(catalogue.GetLevelDataForTotalLevelNumber(13), nullptr);
    EXPECT_EQ(catalogue.GetLevelDataForTotalLevelNumber(0), nullptr);
    // The two lookups treat zero differently: GetLevel throws, while
    // GetLevelDataForTotalLevelNumber returns null. Callers depend on which one they use, so the
    // difference has to be kept.
    EXPECT_THROW(catalogue.GetLevel(0), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(catalogue.GetChapterByChapterNumber(4), Runtime::ArgumentOutOfRangeException);
    EXPECT_EQ(catalogue.GetChapterByChapterNumber(3)->ChapterNumber, 3);
    // Level 8 closes the second chapter (5 + 3). Number 13, which no chapter has, answers false
    // and does not throw.
    EXPECT_TRUE(catalogue.IsLastLevelInChapter(8));
    EXPECT_FALSE(catalogue.IsLastLevelInChapter(9));
    EXPECT_FALSE(catalogue.IsLastLevelInChapter(13));
    EXPECT_EQ(catalogue.GetTotalLevelNumber("L10"), 10);
    // Zero can mean "not found" because numbered levels start at 1.
    EXPECT_EQ(catalogue.GetTotalLevelNumber("Nowhere"), 0);
    EXPECT_EQ(catalogue.GetLevels(*catalogue.GetChapterByChapterNumber(2))->Levels.size(), 3u);
    EXPECT_EQ(catalogue.GetLevelZero()->LevelIdentifier(), "L0");

    // Drops the names read while building, so the comparison below sees only what LoadDefinition
    // asks for.
    loader->requests.clear();
    EXPECT_EQ(catalogue.LoadDefinition(10)->ID, "L10");
    EXPECT_EQ(catalogue.LoadDefinition(10)->Name, "L10");
    // Two loads of level 10 left a single request, so the definition is kept after its first read.
    EXPECT_EQ(loader->requests, (std::vector<std::string>{"Levels/L10"}));
    EXPECT_EQ(catalogue.LoadDefinition(13), nullptr);
    // A number without a level gives no type at all, whereas level 1, whose metadata holds nothing
    // but an ID, counts as Normal.
    EXPECT_EQ(catalogue.TryGetLevelType(13), std::nullopt);
    EXPECT_EQ(catalogue.TryGetLevelType(1), Level::LevelType::Normal);
}

TEST(LevelCatalogueTest, IncompleteContentFailsNamingTheAssetThatIsWrong) {
    // Each case spoils otherwise complete content in one place. With atLoad false, building the
    // catalogue has to fail; with atLoad true, the fault lies in a level file, which is read only
    // by LoadDefinition. The error must contain the text in named.
    struct Case {
        const char* what;
        std::function<void(TextAssetLoader&)> spoil;
        bool atLoad;
        const char* named;
    };
    const Case cases[] = {
        {"no metadata", [](TextAssetLoader& l) { l.Remove("ReferenceFiles/Levels/LevelMetadata"); }, false,
         "ReferenceFiles/Levels/LevelMetadata"},
        {"a chapter missing", [](TextAssetLoader& l) { l.Remove("Chapters/C2"); }, false, "Chapters/C2"},
        {"metadata short of the chapters' levels",
         [](TextAssetLoader& l) {
             // Relies on Add replacing the text already stored under that name. The second chapter
             // begins at offset 2 and has two levels, so it needs four metadata entries in total,
             // but only three are given; the error therefore names chapter C2.
             l.Add("ReferenceFiles/Levels/LevelMetadata",
                   R"({"Chapters": ["Chapters/C1", "Chapters/C2"], "ChapterIndexOffset": [0, 2],
                       "Metadata": [{"ID": "L1"}, {"ID": "L2"}, {"ID": "L3"}]})");
         },
         false, "chapter 'C2'"},
        {"offsets that run backwards",
         [](TextAssetLoader& l) {
             // Offsets have to grow from chapter to chapter. Here they are 2 and then 0, and the
             // blame falls on the metadata asset itself, not on a chapter.
             l.Add("ReferenceFiles/Levels/LevelMetadata",
                   R"({"Chapters": ["Chapters/C1", "Chapters/C2"], "ChapterIndexOffset": [2, 0], "Metadata": []})");
         },
         false, "ReferenceFiles/Levels/LevelMetadata"},
        {"no level zero", [](TextAssetLoader& l) { l.Remove(LevelCatalogue::kLevelZeroPath); }, false,
         LevelCatalogue::kLevelZeroPath},
        {"a level that is not a level", [](TextAssetLoader& l) { l.Add("Levels/L3", "[1, 2]"); }, true, "Levels/L3"},
        {"a level missing", [](TextAssetLoader& l) { l.Remove("Levels/L3"); }, true, "Levels/L3"},
        {"no themes", [](TextAssetLoader& l) { l.Remove("ReferenceFiles/Levels/ThemeDefinitionCollection"); }, false,
         "ReferenceFiles/Levels/ThemeDefinitionCollection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh content for each case, so one case's damage does not reach the next. Lengths {2,
        // 2} put L3 at the start of chapter two.
        auto loader = Content({2, 2});
        c.spoil(*loader);
        try {
            LevelCatalogue catalogue(loader);
            // Getting this far means the constructor did not throw, which is wrong for a case with
            // atLoad false. A failed ASSERT leaves the whole test, so later cases are then not
            // run.
            ASSERT_TRUE(c.atLoad) << "built";
            // Level 3 is the one that both atLoad cases spoil.
            catalogue.LoadDefinition(3);
            ADD_FAILURE() << "loaded";
        } catch (const Runtime::InvalidOperationException& error) {
            // Only InvalidOperationException is caught, so an error of an unrelated type escapes
            // the loop and fails the test instead of being taken for the expected one.
            EXPECT_NE(error.Message().find(c.named), std::string::npos) << error.Message();
        }
    }
}

// The bird list is read from the master configuration, which is set up only after the container
// made the catalogue: making it must not ask for the birds.
TEST(LevelCatalogueTest, TheBirdListIsReadWhenATutorialIsFirstAskedForNotWhenTheCatalogueIsMade) {
    auto loader = Content({2});
    // A tutorial's asset name is a fixed prefix followed by the bird's id.
    loader->Add("ReferenceFiles/Levels/Tutorial_ZoruDevu", LevelText("TutZ"));
    auto birds = std::make_shared<FixedBirdIds>(std::vector<std::string>{"ZoruDevu"});
    LevelCatalogue catalogue(loader, birds);
    EXPECT_EQ(birds->Reads, 0);
    EXPECT_EQ(catalogue.GetTutorialLevel("ZoruDevu")->LevelIdentifier(), "TutZ");
    // A second lookup, through the Try variant, so that the single read counted below covers both
    // ways in.
    EXPECT_NE(catalogue.TryGetTutorialLevel("ZoruDevu"), nullptr);
    EXPECT_EQ(birds->Reads, 1) << "read once";
}

TEST(LevelCatalogueTest, FindsChaptersAndNeighboursByLevelIdTutorialsByBirdAndThemesBySetting) {
    auto loader = Content({5, 3, 4});
    loader->Add("ReferenceFiles/Levels/Tutorial_ZoruDevu", LevelText("TutZ"));
    loader->Add("ReferenceFiles/Levels/Tutorial_DarEzid", LevelText("TutD"));
    // Three birds for three outcomes: ZoruDevu has a tutorial file, DarEzid has one that must be
    // ignored, and VudariZizu is listed but has none.
    LevelCatalogue catalogue(
        loader, std::make_shared<FixedBirdIds>(std::vector<std::string>{"DarEzid", "ZoruDevu", "VudariZizu"}));
    const ChapterDefinition& second = *catalogue.GetChapterByChapterNumber(2);
    EXPECT_EQ(catalogue.GetChapterById("L7")->ChapterNumber, 2);
    EXPECT_EQ(catalogue.GetChapterById("Nowhere"), nullptr);
    EXPECT_EQ(catalogue.GetNextLevelInChapter(second, *catalogue.GetLevel(6))->LevelIdentifier(), "L7");
    EXPECT_EQ(catalogue.GetNextLevelInChapter(second, *catalogue.GetLevel(8)), nullptr) << "the chapter's last";
    // The level must belong to the chapter passed in. Level 1 is not in chapter two, so there is
    // no neighbour, even though level 1 has one in its own chapter.
    EXPECT_EQ(catalogue.GetNextLevelInChapter(second, *catalogue.GetLevel(1)), nullptr) << "another chapter's";
    EXPECT_EQ(catalogue.GetLastLevelIDForChapter(second), "L8");

    EXPECT_EQ(catalogue.GetTutorialLevel("ZoruDevu")->LevelIdentifier(), "TutZ");
    EXPECT_EQ(catalogue.TryGetTutorialLevel("DarEzid"), nullptr) << "never a tutorial, even with a file";
    // For a bird without a tutorial GetTutorialLevel throws, where TryGetTutorialLevel answers
    // null.
    EXPECT_THROW(catalogue.GetTutorialLevel("VudariZizu"), Runtime::KeyNotFoundException);
    // No request at all shows that the bird is ruled out before the loader is asked, not after its
    // file was read.
    EXPECT_EQ(RequestsOf(*loader, "ReferenceFiles/Levels/Tutorial_DarEzid"), 0u);

    ASSERT_NE(catalogue.TryGetTheme(Level::Setting::Jungle), nullptr);
    // Bamboo is the entry whose setting is 2 in the test content, which reads back as Jungle.
    EXPECT_EQ(catalogue.TryGetTheme(Level::Setting::Jungle)->ThemeId, "Bamboo");
    EXPECT_EQ(catalogue.TryGetTheme(Level::Setting::Meadow)->Setting, Level::Setting::Meadow) << "the first of an id";
    // Only the dropped second "Meadow" entry carried this setting (5). Finding a theme here would
    // mean a repeated id had been taken in after all.
    EXPECT_EQ(catalogue.TryGetTheme(Level::Setting::Volcano), nullptr);
    // The explicit std::string picks the lookup by id over the one by setting.
    EXPECT_EQ(catalogue.TryGetTheme(std::string("meadow")), nullptr) << "ids compare by their bytes";
}

TEST(LevelCatalogueTest, AlternativeChaptersReplaceTheChapterRecordOnceAndNeverItsLevels) {
    auto loader = Content({5, 3, 4});
    // The alternative lists a single level, L1, on purpose: if its list were used, chapter two
    // would shrink from three levels to one.
    loader->Add("Chapters/Alt2", R"({"ID": "Alt", "Setting": 5, "LevelDefinitions": ["Levels/L1"]})");
    LevelCatalogue catalogue(loader);
    // Kept as a raw pointer because the check below is on identity: after the override it must be
    // the very same collection, not an equal copy.
    const Level::LevelProxyCollection* levelsBefore = catalogue.GetLevels(*catalogue.GetChapterByChapterNumber(2));
    const std::vector<ChapterOverrideData> alternatives{Alternative(2, "Chapters/Alt2")};
    catalogue.OverrideChapters(alternatives);
    // Repeats the same entry. It must neither read the asset again nor fail, since the same master
    // data can be applied more than once.
    catalogue.OverrideChapters(alternatives);
    EXPECT_EQ(RequestsOf(*loader, "Chapters/Alt2"), 1u);
    const auto replaced = catalogue.GetChapters()[1];
    EXPECT_EQ(replaced->ID, "Alt");
    // The alternative's text gives no number, so the replaced record has to be given the number of
    // the chapter it stands in for.
    EXPECT_EQ(replaced->ChapterNumber, 2);
    EXPECT_EQ(replaced->Setting, Level::Setting::Volcano);
    EXPECT_EQ(catalogue.GetLevels(*replaced), levelsBefore);
    EXPECT_EQ(catalogue.GetLevels(*replaced)->Levels.size(), 3u);
    EXPECT_EQ(catalogue.GetLevel(6)->LevelIdentifier(), "L6");
    // Lookup by level number must lead to the new record as well; a second table still holding the
    // old one would show up here.
    EXPECT_EQ(catalogue.GetChapter(6), replaced);
}

TEST(LevelCatalogueTest, UnusableAlternativeChaptersAreLoggedAndSkippedAndAMissingAssetIsTriedAgain) {
    auto loader = Content({5, 3, 4});
    loader->Add("Chapters/Alt2", R"({"ID": "Alt"})");
    // Assets really exist under both unusable paths, so the later count of 0 requests shows that
    // the path itself was refused, not that a file was missing.
    loader->Add("/etc/Chapters/Alt2", R"({"ID": "Escaped"})");
    loader->Add("Chapters/../Chapters/Alt2", R"({"ID": "Escaped"})");
    LevelCatalogue catalogue(loader);
    struct Case {
        ChapterOverrideData entry;
        const char* logged;
    };
    // The catalogue has chapters 1 to 3, so 9 is too high and 0 too low. The other entries name a
    // real chapter and fail on their asset.
    const Case cases[] = {
        {Alternative(9, "Chapters/Alt2"), "chapter 9"},
        {Alternative(0, "Chapters/Alt2"), "chapter 0"},
        {Alternative(2, "/etc/Chapters/Alt2"), "Failed to load chapter definition override: /etc/Chapters/Alt2"},
        {Alternative(2, "Chapters/../Chapters/Alt2"),
         "Failed to load chapter definition override: Chapters/../Chapters/Alt2"},
        {Alternative(2, "Chapters/Missing"), "Failed to load chapter definition override: Chapters/Missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        ::TestSupport::ExpectLoggedErrors expected(c.logged);
        catalogue.OverrideChapters({c.entry});
        // Exactly one error for each bad entry.
        EXPECT_EQ(expected.Count(), 1u);
        EXPECT_EQ(catalogue.GetChapters()[1]->ID, "C2");
    }
    EXPECT_EQ(RequestsOf(*loader, "/etc/Chapters/Alt2"), 0u);
    EXPECT_EQ(RequestsOf(*loader, "Chapters/../Chapters/Alt2"), 0u);
    catalogue.OverrideChapters({Alternative(0, "")});  // an empty name is no entry: nothing is logged

    // An asset that failed to load is not remembered as applied, unlike one that succeeded, so the
    // same entry works once the asset turns up.
    loader->Add("Chapters/Missing", R"({"ID": "Late"})");
    catalogue.OverrideChapters({Alternative(2, "Chapters/Missing")});
    EXPECT_EQ(catalogue.GetChapters()[1]->ID, "Late");
}

// The container's catalogue follows the master data's alternative chapters: those of the document
// it is built under, and those of every document set later.
TEST(LevelCatalogueTest, TheContainersCatalogueFollowsTheMasterDatasAlternativeChapters) {
    auto loader = Content({2, 2, 2});
    loader->Add("Chapters/Alt2", R"({"ID": "Alt2"})");
    loader->Add("Chapters/Alt3", R"({"ID": "Alt3"})");
    auto gameData = std::make_shared<Player::GameDataProvider>(nullptr);
    gameData->Init(nullptr);
    // Set before the container exists, so the catalogue has to pick up a document that is already
    // there, not only hear of later changes.
    gameData->OverrideGameMasterDataWithJson(R"({"SagaMapConfiguration": {"AlternativeChapters": [
        {"ChapterKey": "K", "ChapterNumber": 2, "ChapterDefinitionOverride": "Chapters/Alt2"}]}})");
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(loader).As<::Brask::Frameworks::Assets::IAssetLoader>();
    builder.RegisterInstance(gameData).As<Player::IGameDataProvider>();
    Wirework::LevelCatalogueInstaller().Install(builder);
    auto container = builder.Build();
    auto catalogue = container->Resolve<LevelCatalogue>();
    EXPECT_EQ(catalogue->GetChapters()[1]->ID, "Alt2");
    EXPECT_EQ(catalogue->GetChapters()[2]->ID, "C3");

    // Nothing is resolved again after this call: the new document reaches the catalogue already in
    // use. It names chapter 3 only, and chapter 2 keeps its earlier replacement.
    gameData->OverrideGameMasterDataWithJson(R"({"SagaMapConfiguration": {"AlternativeChapters": [
        {"ChapterNumber": 3, "ChapterDefinitionOverride": "Chapters/Alt3"}]}})");
    EXPECT_EQ(catalogue->GetChapters()[2]->ID, "Alt3");
    EXPECT_EQ(catalogue->GetChapters()[1]->ID, "Alt2") << "an applied override stays";
    EXPECT_EQ(gameData->LevelResources()->m_chapters, catalogue->GetChapters());
    auto patchLevels = ::ServiceLocator<ILevelResources>::Service();
    ASSERT_TRUE(patchLevels) << "the player data patcher finds the levels";
    // These indices count from 0 while ChapterNumber counts from 1. GetLevels(1) is thus the
    // second chapter, which starts with L3 after the two levels of the first.
    EXPECT_EQ(patchLevels->GetChapters(), (std::vector<int32_t>{0, 1, 2}));
    const ChapterLevels second = patchLevels->GetLevels(1);
    ASSERT_EQ(second.Levels.size(), 2u);
    EXPECT_EQ(second.Levels[0].ID, "L3");
    // Index 3 is one past the last chapter and gives an empty result instead of an error.
    EXPECT_TRUE(patchLevels->GetLevels(3).Levels.empty());
    // The catalogue is still in scope here, so it is the disposal itself that has to withdraw it
    // from the provider and the service locator.
    container->Dispose();
    EXPECT_TRUE(gameData->LevelResources()->m_chapters.empty()) << "the source left with its container";
    EXPECT_FALSE(::ServiceLocator<ILevelResources>::Service());
}

// The catalogue as the container gives it, over the shipped files: one instance behind every
// lookup the run makes.
TEST(LevelCatalogueTest, TheShippedCatalogueFindsTheFirstLevelsByNumber) {
    // Sets the resource root for this test and resets it in the destructor, so a failed ASSERT
    // that returns early does not leave it set for other tests. Declared first, it is destroyed
    // last, after the container and the catalogue that read through it.
    struct ShippedRoot {
        ShippedRoot() { Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets"); }
        ~ShippedRoot() { Engine::Resources::SetRoot(""); }
    } root;
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<::Brask::Frameworks::Assets::ResourcesAssetLoader>())
        .As<::Brask::Frameworks::Assets::IAssetLoader>();
    Wirework::LevelCatalogueInstaller().Install(builder);
    auto container = builder.Build();
    auto shared = container->Resolve<LevelCatalogue>();
    // The casts compare addresses as the interface sees them, since with several base classes one
    // object can have a different address for each.
    EXPECT_EQ(container->Resolve<ILevelCatalogue>().get(), static_cast<ILevelCatalogue*>(shared.get()));
    EXPECT_EQ(container->Resolve<ILevelTypeCatalogue>().get(), static_cast<ILevelTypeCatalogue*>(shared.get()));
    LevelCatalogue& catalogue = *shared;
    // Only a lower bound, so that the shipped catalogue can grow. It is an ASSERT because the loop
    // below needs the first three levels.
    ASSERT_GE(catalogue.TotalLevelCount(), 3);
    for (int32_t number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        auto level = catalogue.LoadDefinition(number);
        ASSERT_NE(level, nullptr);
        // The ID inside the level file must agree with the one the catalogue lists for that
        // number.
        EXPECT_EQ(level->ID, catalogue.GetLevel(number)->LevelIdentifier());
        EXPECT_GE(level->NumRooms(), 1);
        EXPECT_EQ(catalogue.GetChapter(number)->ChapterNumber, 1);
        EXPECT_FALSE(catalogue.GetChapter(number)->PigList.empty());
    }
    EXPECT_EQ(catalogue.LoadDefinition(1)->NumRooms(), 1);
    EXPECT_NE(catalogue.GetLevelZero()->LoadDefinition(), nullptr);
    EXPECT_EQ(container->Resolve<IThemeResources>().get(), static_cast<IThemeResources*>(shared.get()));
    EXPECT_NE(catalogue.TryGetTheme(catalogue.GetChapter(1)->Setting), nullptr) << "the first chapter has a theme";
    EXPECT_EQ(container->Resolve<ITutorialLevels>()->GetChapterById(catalogue.GetLevel(1)->LevelIdentifier()),
              catalogue.GetChapters()[0]);

    // The game data provider's level resources are the catalogue's.
    Player::GameDataProvider gameData(nullptr);
    // This provider was made by hand and never registered with the container, yet it finds the
    // catalogue's chapters and level zero.
    gameData.Init(nullptr);
    auto resources = gameData.LevelResources();
    ASSERT_FALSE(resources->m_chapters.empty());
    EXPECT_EQ(resources->m_chapters[0]->ChapterNumber, 1);
    EXPECT_EQ(resources->m_levelZero, catalogue.GetLevelZero());
}

// The swap as the launch reaches it: through the service locator, while the container that holds
// the catalogue lives, with the parsed text of the downloaded overrides.
class LevelOverridesTest : public ::testing::Test {
protected:
    // The locator's slot is shared by the whole process, so it is emptied before and after each
    // test. A service left by another test would otherwise hide that Build failed to set its own.
    LevelOverridesTest() { ::ServiceLocator<ILevelOverrides>::SetService(nullptr); }
    ~LevelOverridesTest() override { ::ServiceLocator<ILevelOverrides>::SetService(nullptr); }

    // Building alone puts the override swap into the service locator; the tests use it without
    // resolving anything first. The caller has to keep the returned container, because the swap
    // works only while it lives.
    std::shared_ptr<Runtime::DI::LifetimeScope> Build(const std::shared_ptr<TextAssetLoader>& loader) {
        Runtime::DI::ContainerBuilder builder;
        builder.RegisterInstance(loader).As<::Brask::Frameworks::Assets::IAssetLoader>();
        Wirework::LevelCatalogueInstaller().Install(builder);
        return builder.Build();
    }

    // Returns void because ASSERT macros need that. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    static void Override(const std::string& text) {
        auto levels = GameStates::Initializers::ParseLevelOverrides(text);
        ASSERT_TRUE(levels.has_value()) << text;
        auto overrides = ::ServiceLocator<ILevelOverrides>::Service();
        ASSERT_TRUE(overrides) << "the launch finds no override swap";
        overrides->ReplaceLevels(*levels);
    }
};

TEST_F(LevelOverridesTest, AnOverriddenLevelIsAnsweredByTheOverrideAndItsShippedFileIsNeverRead) {
    auto loader = Content({2, 1});
    auto container = Build(loader);
    // The room counts mark where an answer comes from: L1 gets two rooms and L0 three, against one
    // in the shipped text. The last entry names an id that no level has.
    Override(R"({"Levels":[{"ID":"L1","m_targetScore":25000,"m_roomDefinitions":[{"m_terrain":"A"},{}]},
                           {"ID":"L0","m_roomDefinitions":[{},{},{}]}, {"ID":"Nowhere"}]})");
    auto catalogue = container->Resolve<LevelCatalogue>();
    // The second pass checks that the override still answers once the definition has been asked
    // for, with the same object behind both lookups.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        auto first = catalogue->LoadDefinition(1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->ID, "L1");
        EXPECT_EQ(first->m_targetScore, 25000);
        ASSERT_EQ(first->NumRooms(), 2);
        EXPECT_EQ((*first->m_roomDefinitions)[0].m_terrain, "A");
        EXPECT_EQ(catalogue->GetLevel(1)->LoadDefinition(), first) << "the number and the record agree";
    }
    EXPECT_EQ(catalogue->GetTotalLevelNumber("L1"), 1);
    EXPECT_EQ(catalogue->GetLevelZero()->LoadDefinition()->NumRooms(), 3);
    EXPECT_EQ(catalogue->LoadDefinition(2)->NumRooms(), 1) << "a level without an override stays shipped";
    EXPECT_EQ(catalogue->TotalLevelCount(), 3) << "an id no level has adds nothing";
    for (const std::string& request : loader->requests) EXPECT_NE(request, "Levels/L1");
}

TEST_F(LevelOverridesTest, TheShippedEmptyOverrideListChangesNothingAndReadsNoLevelFile) {
    std::ifstream file(TEZRA_SOURCE_DIR "/assets/LevelOverrides.txt");
    ASSERT_TRUE(file);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string shipped((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto loader = Content({2});
    auto container = Build(loader);
    Override(shipped);
    // Building the catalogue reads at least the metadata, so an empty request list proves that it
    // has not been built yet. The Resolve below is what builds it.
    EXPECT_TRUE(loader->requests.empty()) << "the catalogue is not even built for an empty list";
    EXPECT_EQ(container->Resolve<LevelCatalogue>()->LoadDefinition(1)->NumRooms(), 1);
}

TEST_F(LevelOverridesTest, TheSwapLeavesTheServiceLocatorWithItsContainerAndFailsOnceItIsGone) {
    auto container = Build(Content({1}));
    // Held past the container's end, as a caller might do, to see what the swap answers then.
    auto held = ::ServiceLocator<ILevelOverrides>::Service();
    ASSERT_TRUE(held);
    container->Dispose();
    EXPECT_FALSE(::ServiceLocator<ILevelOverrides>::Service());
    // One default level, not an empty list: an empty list changes nothing and might not reach the
    // container at all.
    const std::vector<LevelDefinition> levels(1);
    EXPECT_THROW(held->ReplaceLevels(levels), Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
