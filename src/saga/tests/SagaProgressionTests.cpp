// The player's standing on the saga map: the cached last unlocked level, the end of the map, the
// next pickup ahead, the previous level's unclaimed pickup and the next boss.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/level/tests/LevelTestSupport.h"
#include "player/controller/PlayerBirdQueries.h"
#include "saga/catalogue/SagaProgression.h"

namespace Brask::Tezra::Saga {
namespace {

// Holds a section behind a public pointer. A test may edit the object in place or swap in another
// one; Value returns whatever is held at that moment.
template <class T>
struct SagaProgressionTestsSection final : Commons::Persistence::IPersistentDataProvider<T> {
    std::shared_ptr<T> Value() const override { return value; }
    std::shared_ptr<T> value = std::make_shared<T>();
};

struct SagaProgressionTestsNoBirds final : Player::IPlayerUnlockedBirds {
    bool UnlockedBird(const std::string&) override { return false; }
};

std::string SagaProgressionTestsLevelText(const std::string& id) {
    return R"({"ID": ")" + id + R"(", "m_roomDefinitions": [{}]})";
}

// Two chapters of ten levels "L1".."L20"; `extra` adds metadata members to a level.
std::shared_ptr<LevelCatalogue> Catalogue(const std::map<int, std::string>& extra) {
    auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
    std::string metadata;
    // Runs on across both chapters while j starts again, so the first level of the second chapter
    // is L11.
    int total = 0;
    for (int c = 1; c <= 2; ++c) {
        std::string levels;
        for (int j = 0; j < 10; ++j) {
            const std::string id = "L" + std::to_string(++total);
            levels += (j > 0 ? ", \"Levels/" : "\"Levels/") + id + "\"";
            // The key is the running number, not the place within a chapter: key 15 lands on the
            // fifth level of C2.
            auto more = extra.find(total);
            // Metadata is one list for both chapters, so its comma depends on the whole string
            // being empty, while the level list above starts afresh in each chapter and tests j.
            metadata += std::string(metadata.empty() ? "" : ", ") + R"({"ID": ")" + id + "\"" +
                        (more == extra.end() ? "" : ", " + more->second) + "}";
            loader->Add("Levels/" + id, SagaProgressionTestsLevelText(id));
        }
        loader->Add("Chapters/C" + std::to_string(c),
                    R"({"ID": "C)" + std::to_string(c) + R"(", "LevelDefinitions": [)" + levels + "]}");
    }
    // The second offset, 10, equals the number of levels in the first chapter; changing the bound
    // of the inner loop means changing it too.
    loader->Add("ReferenceFiles/Levels/LevelMetadata",
                R"({"Chapters": ["Chapters/C1", "Chapters/C2"], "ChapterIndexOffset": [0, 10], "Metadata": [)" +
                    metadata + "]}");
    loader->Add(LevelCatalogue::kLevelZeroPath, SagaProgressionTestsLevelText("L0"));
    loader->Add("ReferenceFiles/Levels/ThemeDefinitionCollection", R"({"Themes": []})");
    return std::make_shared<LevelCatalogue>(loader);
}

// Controllers made from one object share its catalogue and documents. A test can therefore change
// the progress and either make a new controller or refresh the one it has.
struct SagaProgressionTestsProgression {
    // Level 5 carries a spell; level 7 is a boss level (Wumpett), level 15 another (Vontrix).
    std::shared_ptr<LevelCatalogue> catalogue =
        Catalogue({{5, R"("Pickups": [{"Type": 1, "Value": "Chili", "Count": 1}])"},
                   {7, R"("BossType": 3)"},
                   {15, R"("BossType": 4)"}});
    std::shared_ptr<SagaProgressionTestsSection<Player::PlayerProgress>> progress =
        std::make_shared<SagaProgressionTestsSection<Player::PlayerProgress>>();
    std::shared_ptr<SagaProgressionTestsSection<Player::BirdUnlockData>> birdUnlock =
        std::make_shared<SagaProgressionTestsSection<Player::BirdUnlockData>>();

    // The key levels become core bird unlock levels, which show up as Card pickups: with the
    // default {1, 7}, a search from level 6 finds a Card at 7.
    std::shared_ptr<SagaPickupProvider> Pickups(std::vector<int32_t> keyLevels) const {
        SagaPickupProvider::Services services;
        services.BirdUnlocks.CoreBirdUnlockLevels = std::move(keyLevels);
        services.BirdUnlockData = birdUnlock;
        services.Progress = progress;
        services.UnlockedBirds = std::make_shared<SagaProgressionTestsNoBirds>();
        services.CoreBirdCount = 6;
        return std::make_shared<SagaPickupProvider>(std::move(services));
    }
    PlayerSagaMapController Make(std::vector<int32_t> keyLevels = {1, 7}) const {
        // The callback returns a null StartRunInfo, so the controller sees no run; the throwing
        // check in the boss test rests on this.
        return PlayerSagaMapController(nullptr, catalogue, progress, Pickups(std::move(keyLevels)),
                                       [] { return std::shared_ptr<Run::StartRunInfo>(); });
    }
};

TEST(SagaProgressionTests, TheEndOfTheMapComparesTheLastSessionsLevelsWithTheLastUnlocked) {
    SagaProgressionTestsProgression p;
    // The check compares two stored numbers: 41 against 40 is the end, 40 against 40 is not. The
    // catalogue's 20 levels do not decide it, or 40 would count as the end too.
    p.progress->value->TotalLevelCountDuringLastSession = 40;
    p.progress->value->SetLastLevelUnlocked(41);
    auto controller = p.Make();
    EXPECT_TRUE(controller.IsAtEndOfWorldMap());
    EXPECT_EQ(controller.LastUnlockedLevelData(), nullptr) << "41 is past the catalogue";
    p.progress->value->SetLastLevelUnlocked(40);
    controller.RefreshLevelInfo();
    EXPECT_FALSE(controller.IsAtEndOfWorldMap());
}

TEST(SagaProgressionTests, ARefreshAfterADocumentReplacementReportsTheNewPlayer) {
    SagaProgressionTestsProgression p;
    p.progress->value->SetLastLevelUnlocked(3);
    auto controller = p.Make();
    EXPECT_EQ(controller.LastUnlockedLevelNumber(), 3);

    // The whole document is replaced, not edited, so the refresh has to ask the provider again
    // instead of holding on to the first PlayerProgress object.
    auto merged = std::make_shared<Player::PlayerProgress>();
    merged->SetLastLevelUnlocked(7);
    auto score = std::make_shared<Player::LevelScore>();
    score->LevelID = "L7";
    merged->NewLevelScores.Add(score);
    p.progress->value = merged;
    EXPECT_EQ(controller.LastUnlockedLevelNumber(), 3) << "cached until refreshed";
    controller.RefreshLevelInfo();
    EXPECT_EQ(controller.LastUnlockedLevelNumber(), 7);
    ASSERT_NE(controller.LastUnlockedLevelData(), nullptr);
    EXPECT_EQ(controller.LastUnlockedLevelData()->TotalLevelNumber, 7);
    // This compares pointers: the controller hands out the object stored in NewLevelScores, found
    // by the id L7, not a copy of it.
    EXPECT_EQ(controller.LastUnlockedLevelScore(), score);
    // The BossType in the metadata alone makes level 7 a boss level; its level text has the same
    // form as the others.
    EXPECT_EQ(controller.LastUnlockedLevelType(), Level::LevelType::BossLevel);
}

TEST(SagaProgressionTests, TheNextPickupIsTheLevelsOwnOrTheFirstAheadWithinTheRange) {
    SagaProgressionTestsProgression p;
    p.progress->value->SetLastLevelUnlocked(5);
    auto own = p.Make().TryGetNextPickup();
    ASSERT_TRUE(own);
    // The search starts at the unlocked level itself, so the spell on level 5 comes before the key
    // on level 7.
    EXPECT_EQ(own->LevelNumber, 5);
    EXPECT_EQ(own->Pickup.Value, "Chili");

    p.progress->value->SetLastLevelUnlocked(6);
    // A new controller reads the changed progress when it is built, so no refresh is needed here.
    auto ahead = p.Make().TryGetNextPickup();
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->LevelNumber, 7);
    EXPECT_EQ(ahead->Pickup.Type, Levels::LevelPickupType::Card);

    // The range of 50 counts level 6 itself and so ends at 55. Both key levels lie beyond the 20
    // levels of the catalogue, so a key is found even where there is no level data.
    EXPECT_FALSE(p.Make({1, 56}).TryGetNextPickup()) << "56 lies past the 50 levels from 6";
    EXPECT_EQ(p.Make({1, 55}).TryGetNextPickup()->LevelNumber, 55);
}

TEST(SagaProgressionTests, ThePreviousLevelsPickupIsUnclaimedUntilCollected) {
    SagaProgressionTestsProgression p;
    p.progress->value->SetLastLevelUnlocked(6);
    auto controller = p.Make();
    const LevelData* level = nullptr;
    EXPECT_TRUE(controller.TryGetPreviousLevelWithUnclaimedPickup(level));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->TotalLevelNumber, 5);

    auto score = std::make_shared<Player::LevelScore>();
    score->LevelID = "L5";
    score->PickupCollected = true;
    p.progress->value->NewLevelScores.Add(score);
    // The controller was not refreshed after the score was added, so the collected flag is read
    // from the document at the call and not from the cached level.
    EXPECT_FALSE(controller.TryGetPreviousLevelWithUnclaimedPickup(level));

    p.progress->value->SetLastLevelUnlocked(4);
    controller.RefreshLevelInfo();
    EXPECT_FALSE(controller.TryGetPreviousLevelWithUnclaimedPickup(level)) << "level 3 has no pickup";
}

TEST(SagaProgressionTests, TheNextBossIsSearchedInTheChapterThenTheNextAndIsBrakkelAtTheEnd) {
    SagaProgressionTestsProgression p;
    auto controller = p.Make();
    const auto& chapters = p.catalogue->GetChapters();
    ASSERT_EQ(chapters.size(), 2u);
    // The search begins after the given level. From L3 it meets the boss on L7; from L7 that boss
    // no longer counts, and the next one is on L15 in the second chapter. Nothing follows L20, so
    // the fixed last boss is returned although no level here names it.
    EXPECT_EQ(controller.GetNextLevelBossType(*chapters[0], "L3"), BossType::Wumpett);
    EXPECT_EQ(controller.GetNextLevelBossType(*chapters[0], "L7"), BossType::Vontrix) << "from the next chapter";
    EXPECT_EQ(controller.GetNextLevelBossType(*chapters[1], "L20"), BossType::Brakkel);
    EXPECT_THROW(controller.GetNextLevelBossType(), Runtime::InvalidOperationException) << "no run";
}

}  // namespace
}  // namespace Brask::Tezra::Saga
