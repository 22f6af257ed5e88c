// Saga levels for event runs: copies of a catalogue level (as an event level) and of its chapter.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/level/tests/LevelTestSupport.h"
#include "saga/levels/LevelCatalogue.h"
#include "saga/map_events/SagaLevelProvider.h"

namespace Brask::Tezra::Saga {
namespace {

// Two chapters of four levels, "L1" to "L8", each a Normal level.
std::shared_ptr<const LevelCatalogue> SagaLevelProviderTestsTwoChapters() {
    // The assets below refer to each other by path, so a path in a chapter's list must match the
    // one its level is added under. The counter runs on across chapters: C1 holds L1 to L4 and C2
    // holds L5 to L8.
    auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
    std::string metadata;
    for (int chapter = 1, total = 0; chapter <= 2; ++chapter) {
        std::string levels;
        for (int j = 0; j < 4; ++j) {
            const std::string id = "L" + std::to_string(++total);
            levels += std::string(j > 0 ? ", " : "") + "\"Levels/" + id + "\"";
            // The metadata list spans both chapters, so its comma depends on whether the text is
            // still empty; the level list restarts with each chapter and can go by j.
            metadata += std::string(metadata.empty() ? "" : ", ") + R"({"ID": ")" + id + R"("})";
            loader->Add("Levels/" + id, R"({"ID": ")" + id + R"(", "m_runType": 0, "m_roomDefinitions": [{}]})");
        }
        loader->Add("Chapters/C" + std::to_string(chapter),
                    R"({"ID": "C)" + std::to_string(chapter) + R"(", "LevelDefinitions": [)" + levels + "]}");
    }
    // The offsets are the number of levels before each chapter, 0 for C1 and 4 for C2, and must
    // change if the loop bounds do.
    loader->Add("ReferenceFiles/Levels/LevelMetadata",
                R"({"Chapters": ["Chapters/C1", "Chapters/C2"], "ChapterIndexOffset": [0, 4], "Metadata": [)" +
                    metadata + "]}");
    loader->Add(LevelCatalogue::kLevelZeroPath, R"({"ID": "L0", "m_roomDefinitions": [{}]})");
    loader->Add("ReferenceFiles/Levels/ThemeDefinitionCollection", R"({"Themes": []})");
    return std::make_shared<LevelCatalogue>(loader);
}

TEST(SagaLevelProviderTest, LevelSevenIsCopiedAsAnEventLevelWithItsChapterAndTheCatalogueKeepsItsOwn) {
    auto catalogue = SagaLevelProviderTestsTwoChapters();
    SagaLevelProvider levels(catalogue, 7);
    SagaChapterProvider chapters(catalogue, 7);

    std::shared_ptr<Level::LevelDefinition> level;
    ASSERT_TRUE(levels.TryGet(level));
    EXPECT_EQ(level->m_runType, Run::RunType::Event);
    EXPECT_EQ(level->ID, "eventrun-sagalevel-7");
    // Read after the event copy was made, so a provider that relabelled a definition shared with
    // the catalogue would show up here.
    std::shared_ptr<Level::LevelDefinition> own = catalogue->GetLevel(7)->LoadDefinition();
    EXPECT_EQ(own->ID, "L7");
    EXPECT_EQ(own->m_runType, Run::RunType::Normal);

    std::shared_ptr<Level::LevelDefinition> again;
    ASSERT_TRUE(levels.TryGet(again));
    // Both pointers are still held, so an address cannot have been reused and different addresses
    // mean different objects.
    EXPECT_NE(again.get(), level.get()) << "each call gives its own copy";

    std::shared_ptr<Level::ChapterDefinition> chapter;
    ASSERT_TRUE(chapters.TryGet(chapter));
    EXPECT_EQ(chapter->Name, "C2");
    EXPECT_NE(chapter.get(), catalogue->GetChapter(7).get());
}

TEST(SagaLevelProviderTest, WithoutAnOverrideOrBeyondTheSagaBothGiveNothing) {
    auto catalogue = SagaLevelProviderTestsTwoChapters();
    // No number at all, then 9 as the first number past L8, then zero and a negative number below
    // L1.
    for (std::optional<int32_t> number :
         {std::optional<int32_t>(), std::optional<int32_t>(9), std::optional<int32_t>(0), std::optional<int32_t>(-3)}) {
        const std::string name = number ? std::to_string(*number) : "none";
        // Declared anew for each case, so the null check below cannot be affected by an earlier
        // one.
        std::shared_ptr<Level::LevelDefinition> level;
        EXPECT_FALSE(SagaLevelProvider(catalogue, number).TryGet(level)) << name;
        EXPECT_EQ(level, nullptr) << name;
        std::shared_ptr<Level::ChapterDefinition> chapter;
        EXPECT_FALSE(SagaChapterProvider(catalogue, number).TryGet(chapter)) << name;
        EXPECT_EQ(chapter, nullptr) << name;
    }
}

}  // namespace
}  // namespace Brask::Tezra::Saga
