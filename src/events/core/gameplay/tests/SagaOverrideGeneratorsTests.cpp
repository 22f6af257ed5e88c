// Event runs that may play a saga level: the saga's copy when it has the level, the generated run
// otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/core/gameplay/DefaultEventChapterGenerator.h"
#include "events/core/gameplay/DefaultEventLevelGenerator.h"
#include "events/core/gameplay/SagaOverrideGenerators.h"
#include "events/core/gameplay/tests/EventRunGenerationTestSupport.h"
#include "game/level/tests/LevelTestSupport.h"
#include "saga/levels/LevelCatalogue.h"
#include "saga/map_events/SagaLevelProvider.h"

namespace Brask::Tezra::Events {
namespace {

// One chapter "C1" of six levels "L1" to "L6", each a Normal level.
std::shared_ptr<const Saga::LevelCatalogue> SagaOverrideGeneratorsTestsCatalogue() {
    auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
    std::string metadata;
    std::string levels;
    for (int i = 1; i <= 6; ++i) {
        const std::string id = "L" + std::to_string(i);
        levels += std::string(i > 1 ? ", " : "") + "\"Levels/" + id + "\"";
        metadata += std::string(i > 1 ? ", " : "") + R"({"ID": ")" + id + R"("})";
        loader->Add("Levels/" + id, R"({"ID": ")" + id + R"(", "m_runType": 0, "m_roomDefinitions": [{}]})");
    }
    loader->Add("Chapters/C1", R"({"ID": "C1", "LevelDefinitions": [)" + levels + "]}");
    loader->Add("ReferenceFiles/Levels/LevelMetadata",
                R"({"Chapters": ["Chapters/C1"], "ChapterIndexOffset": [0], "Metadata": [)" + metadata + "]}");
    loader->Add(Saga::LevelCatalogue::kLevelZeroPath, R"({"ID": "L0", "m_roomDefinitions": [{}]})");
    loader->Add("ReferenceFiles/Levels/ThemeDefinitionCollection", R"({"Themes": []})");
    return std::make_shared<Saga::LevelCatalogue>(loader);
}

TEST(SagaOverrideGeneratorsTest, ASagaLevelIsPlayedAsItsEventCopyWithoutDrawsAndAnyOtherRunIsGenerated) {
    const auto catalogue = SagaOverrideGeneratorsTestsCatalogue();
    const Level::ThemeDefinition theme = Tezra::Events::Testing::LoadEventRunTestTheme();
    auto definition = std::make_shared<EventDefinition>();
    definition->NumRooms = Commons::System::MinMax(1, 1);
    definition->NumTNTsPerRoom = definition->NumPigsPerRoom = definition->MaxNumFloatingTowers =
        definition->Difficulty = Commons::System::MinMax(1, 2);
    // The saga level's boss would otherwise be made active.
    definition->PredefinedTerrains.resize(1);
    definition->PredefinedTerrains[0].TerrainId = "T1";
    definition->PredefinedTerrains[0].RoomEvent = GameServer::Common::Models::Shared::RoomEventConfig(
        GameServer::Common::Models::Shared::BossType::Grunthar, "boss", {});
    const RunEventSetupData setup{definition, {3}, {4}};

    struct Case {
        std::optional<int32_t> sagaLevel;
        const char* levelId;
        const char* chapterId;  // null: generated
    };
    for (const Case& c : {Case{5, "eventrun-sagalevel-5", "C1"}, Case{9, "eventrun-4-3", nullptr},
                          Case{std::nullopt, "eventrun-4-3", nullptr}}) {
        const std::string name = c.sagaLevel ? std::to_string(*c.sagaLevel) : "none";
        auto boss = std::make_shared<Tezra::Events::Testing::RecordingBossStateController>();
        SagaOverrideLevelGenerator levels(std::make_shared<Saga::SagaLevelProvider>(catalogue, c.sagaLevel),
                                          std::make_shared<DefaultEventLevelGenerator>(boss));
        SagaOverrideChapterGenerator chapters(std::make_shared<Saga::SagaChapterProvider>(catalogue, c.sagaLevel),
                                              std::make_shared<DefaultEventChapterGenerator>());
        Commons::System::SystemRandom random(21);
        std::vector<Commons::System::SystemRandom> roomRandoms;
        roomRandoms.emplace_back(22);

        auto chapter = chapters.Generate(setup, theme, random);
        auto level = levels.Generate(setup, theme, random, roomRandoms);

        ASSERT_NE(level, nullptr) << name;
        EXPECT_EQ(level->ID, c.levelId) << name;
        EXPECT_EQ(level->m_runType, Run::RunType::Event) << name;
        ASSERT_NE(chapter, nullptr) << name;
        const bool saga = c.chapterId != nullptr;
        EXPECT_EQ(chapter->ID, saga ? std::optional<std::string>(c.chapterId) : std::nullopt) << name;
        EXPECT_EQ(boss->activated.size(), saga ? 0u : 1u) << name;
        // Generated: four chapter picks, then the sky and room count; the saga copy draws nothing.
        EXPECT_EQ(random.Next(), Tezra::Events::Testing::EventRunDrawsOf(21, saga ? 1 : 7).back()) << name;
        EXPECT_EQ(roomRandoms[0].Next(), Tezra::Events::Testing::EventRunDrawsOf(22, saga ? 1 : 4).back()) << name;
    }
    EXPECT_EQ(catalogue->GetLevel(5)->LoadDefinition()->ID, "L5") << "the catalogue keeps its own level";
}

}  // namespace
}  // namespace Brask::Tezra::Events
