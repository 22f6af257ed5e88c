#include <gtest/gtest.h>

#include "player/sections/saga/ILevelResources.h"
#include "player/sections/costumes/CostumePatcher.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerDataPatcher.h"

namespace Brask::Tezra::Player {
namespace {

using Levels::LevelPickup;
using Levels::LevelPickupType;

// Offers a single chapter, 0, and ignores the chapter number asked for. The level list is public
// and returned by copy on each call, so pickups must be set on it before the patcher runs.
class FakeLevels final : public Saga::ILevelResources {
public:
    // Names count from 1 while the vector counts from 0: levels[0] is "level1" and levels[1] is
    // "level2".
    explicit FakeLevels(int32_t count) {
        for (int32_t i = 1; i <= count; ++i) levels.push_back({"level" + std::to_string(i), {}});
    }
    std::vector<int32_t> GetChapters() const override { return {0}; }
    Saga::ChapterLevels GetLevels(int32_t) const override { return {levels}; }
    std::vector<Saga::LevelMetaData> levels;
};

// Level and tokens stay at 1 and 0 whatever is added, so growth that a test asserts has to show in
// the document's card specifications and not here.
class FakeCard final : public Cards::Card {
public:
    FakeCard(std::string id, bool spell) {
        m_template.IsSpell = spell;
        m_template.Identifier = std::move(id);
    }
    const Cards::CardTemplate& CardTemplate() const override { return m_template; }
    int32_t Level() const override { return 1; }
    int32_t Tokens() const override { return 0; }
    void AddTokensAndRecalculateLevel(int32_t) override {}
    void AddTokensAndRecalculateLevelAnalytics(GameServer::Common::Models::Rewards::RewardSource, int32_t,
                                               GameServer::Common::Models::Rewards::RewardType,
                                               const std::optional<Player::RepickDetails>&,
                                               const std::optional<std::map<std::string, std::string>>&) override {}

private:
    Cards::CardTemplate m_template;
};

// An empty id gives no card, and "Chili" is the one id that comes back as a spell. Tests use these
// two facts to tell spells from bird cards.
class FakeCards final : public Cards::ICardProvider {
public:
    std::shared_ptr<Cards::Card> CreateCard(const std::string& id, int32_t, int32_t) override {
        if (id.empty()) return nullptr;
        return std::make_shared<FakeCard>(id, id == "Chili");
    }
    // Level n needs 10 * (n - 1) tokens.
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t level) override { return {level, 10 * (level - 1)}; }
};

// Changes nothing in the document; the counter shows whether the patcher got as far as the costume
// step.
class FakeCostumes final : public Costumes::ICostumePatcher {
public:
    void Patch(PlayerData&) override { ++calls; }
    int calls = 0;
};

// Sets the three fields the tests vary and leaves the others at their defaults.
std::shared_ptr<LevelScore> Score(const std::string& id, int32_t score, int32_t stars) {
    auto made = std::make_shared<LevelScore>();
    made->LevelID = id;
    made->Score = score;
    made->Stars = stars;
    return made;
}

// GoogleTest builds a new fixture for each test, so changes to the document, the level list or the
// call counter do not carry over.
struct PatcherTest : testing::Test {
    PlayerData document;
    FakeLevels levels{300};
    FakeCards cards;
    FakeCostumes costumes;
};

TEST_F(PatcherTest, LevelsBeforeTheLastUnlockedOneCountAsCompleted) {
    document.PlayerProgress->LastRunUnlocked = 5;
    // A stored score is needed for the level, card and costume steps: the test after this one has
    // none, and there neither the starter card nor a costume call appears.
    document.PlayerProgress->AddNewScore(Score("level200", 500, 2));

    PlayerDataPatcher::Patch(document, levels, cards, costumes);

    PlayerProgress& progress = *document.PlayerProgress;
    for (const char* id : {"level1", "level2", "level3", "level4"}) {
        auto score = progress.GetLevelScoreByID(id);
        // Stops the test on a missing score, since the next checks dereference it.
        ASSERT_TRUE(score) << id;
        EXPECT_EQ(score->Stars, 3);
        EXPECT_EQ(score->TimesCompleted, 1);
    }
    EXPECT_FALSE(progress.ContainsLevelID("level5"));
    // With level 5 as the last unlocked one, levels 1 to 4 count, giving 4. The separate score for
    // level200 does not add to it.
    EXPECT_EQ(progress.RunsCompleted, 4);
    EXPECT_TRUE(document.CardSpecCollection->Find("DarEzid")) << "the starter card";
    EXPECT_EQ(costumes.calls, 1);
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // check.
    EXPECT_EQ(progress.NewLevelScores.RawData.rfind("level200;", 0), 0u) << "the score text is rewritten";
}

// The reset time is put back to the section's own default, 2005, even when the stored time lies
// later and there is no score to patch.
TEST_F(PatcherTest, WithoutScoresOnlyTheDailyQuestResetApplies) {
    document.PlayerProgress->TimeForNextDailyQuestsReset = "2030-01-01T00:00:00";
    document.PlayerProgress->ClientBundleVersionUsedInLastSave = "2.11.9";
    PlayerDataPatcher::Patch(document, levels, cards, costumes);
    EXPECT_EQ(document.PlayerProgress->TimeForNextDailyQuestsReset, "2005-01-01T00:00:00");
    EXPECT_FALSE(document.CardSpecCollection->Find("DarEzid"));
    EXPECT_EQ(costumes.calls, 0);
}

// Both scored levels lie before the last unlocked one, level 3, so their pickups are granted. The
// two token pickups name the same card and must end in one specification with 10 + 15 = 25 tokens.
TEST_F(PatcherTest, TokenPickupsAddUpPerCard) {
    document.PlayerProgress->LastRunUnlocked = 3;
    document.PlayerProgress->AddNewScore(Score("level1", 100, 1));
    document.PlayerProgress->AddNewScore(Score("level2", 100, 1));
    levels.levels[0].Pickups = {LevelPickup{LevelPickupType::Token, "DarEzid", 10}};
    levels.levels[1].Pickups = {LevelPickup{LevelPickupType::Token, "DarEzid", 15},
                                LevelPickup{LevelPickupType::Spell, "Chili", 2},
                                LevelPickup{LevelPickupType::Card, "Chili", 0}};

    PlayerDataPatcher::Patch(document, levels, cards, costumes);

    auto card = document.CardSpecCollection->Find("DarEzid");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Tokens, 25);
    // Under the fake's rule level 3 needs 20 tokens and level 4 needs 30, so 25 tokens reach level
    // 3.
    EXPECT_EQ(card->Level, 3) << "levels follow the tokens up to the session's cap";
    EXPECT_TRUE(document.PlayerProgress->GetLevelScoreByID("level2")->PickupCollected);
    EXPECT_EQ(document.NewSpellCollection->GetNumberOfSpells("Chili"), 2);
    EXPECT_FALSE(document.CardSpecCollection->Find("Chili")) << "a spell is no bird card";
}

// A version below the gate sets the currency to 90. 2.8.0 is already past the gate, and a text
// that is no version leaves the amount alone instead of counting as very old.
TEST_F(PatcherTest, VersionGatedPatchesFollowTheStoredVersion) {
    struct Case {
        const char* stored;
        int32_t pearls;
    };
    for (const Case& c : {Case{"2.7.3", 90}, Case{"2.8.0", 7}, Case{"not a version", 7}}) {
        SCOPED_TRACE(c.stored);
        // Each case needs its own document, because the patch writes to the wallet it is given.
        PlayerData fresh;
        // Starting from 7 tells an untouched wallet apart from one that was set to 90.
        fresh.Wallet->SecondaryCurrency = 7;
        fresh.PlayerProgress->ClientBundleVersionUsedInLastSave = c.stored;
        PlayerDataPatcher::PerformExplicitVersionPatching(fresh);
        EXPECT_EQ(fresh.Wallet->SecondaryCurrency, c.pearls);
    }
}

// Of two scores without stars, the one added first is raised to 3 and the last one keeps 0. The
// spell held in the inventory must also be listed as unlocked.
TEST_F(PatcherTest, InvalidStatesAreRepaired) {
    document.PlayerProgress->AddNewScore(Score("a", 1, 0));
    document.PlayerProgress->AddNewScore(Score("b", 2, 0));
    document.NewSpellCollection->AddSpell("Blizzard", 1);
    PlayerDataPatcher::PerformInvalidStatePatching(document);
    EXPECT_EQ(document.PlayerProgress->GetLevelScoreByID("a")->Stars, 3);
    EXPECT_EQ(document.PlayerProgress->GetLevelScoreByID("b")->Stars, 0);
    EXPECT_EQ(document.PlayerProgress->UnlockedSpells, std::vector<std::string>{"Blizzard"});
}

TEST_F(PatcherTest, FreshlyReadDocumentsRunEveryPatchOnceAndRecordTheVersion) {
    document.PlayerProgress->ClientBundleVersionUsedInLastSave = "2.7.0";
    document.PlayerProgress->TotalNumberOfArenaStars = 4;
    // Scores and spells start in their older containers here, and the patch has to move them to
    // NewLevelScores and NewSpellCollection and empty the old ones.
    document.PlayerProgress->LevelScores = {*Score("old", 10, 2)};
    document.SpellCollection->Add(std::make_shared<Cards::CardSpecification>("Chili", 1));
    std::vector<std::string> patched;

    // The callback gets the version stored before patching, although the document itself ends up
    // holding the new one.
    PlayerDataPatcher::PatchFreshlyReadDocument(document, "3.0.0", levels, cards, costumes,
                                                [&](const std::string& from, const std::string& to) {
                                                    patched = {from, to};
                                                });

    EXPECT_EQ(patched, (std::vector<std::string>{"2.7.0", "3.0.0"}));
    EXPECT_EQ(document.Wallet->SecondaryCurrency, 90);
    EXPECT_TRUE(document.PlayerProgress->LevelScores.empty());
    EXPECT_TRUE(document.PlayerProgress->ContainsLevelID("old"));
    EXPECT_EQ(document.NewSpellCollection->GetNumberOfSpells("Chili"), 1) << "migrated once";
    EXPECT_TRUE(document.SpellCollection->CardSpecifications().empty());
    // 4 arena stars plus the 2 stars of the migrated score make 6.
    EXPECT_EQ(document.PlayerProgress->HistoricalStarsGained, 6);
    EXPECT_EQ(document.PlayerProgress->ClientBundleVersionUsedInLastSave, "3.0.0");
}

// The higher level wins first, and tokens decide between equal levels. The level 4 copy has the
// most tokens, 10, yet loses to both level 6 copies, of which the one with 8 tokens beats the one
// with 3.
TEST_F(PatcherTest, DuplicateCardsKeepTheBestSpecification) {
    auto make = [](int32_t level, int32_t tokens) {
        auto cardSpec = std::make_shared<Cards::CardSpecification>("VudariZizu", level);
        cardSpec->Tokens = tokens;
        return cardSpec;
    };
    auto low = make(4, 10);
    auto fewer = make(6, 3);
    auto best = make(6, 8);
    // The best copy goes in last, so keeping simply the first one found would fail the test.
    for (const auto& cardSpec : {low, fewer, best}) document.CardSpecCollection->Add(cardSpec);
    document.CardSpecCollection->Add(std::make_shared<Cards::CardSpecification>("DarEzid", 1));

    PlayerDataPatcher::RemoveDuplicateCardsCausedByCrossDeviceSyncing(document);

    const auto& left = document.CardSpecCollection->CardSpecifications();
    ASSERT_EQ(left.size(), 2u);
    // Compares pointers: the surviving entry must be the very object that was added, not a merged
    // copy. It also stays ahead of the unrelated card.
    EXPECT_EQ(left[0], best);
    EXPECT_EQ(left[1]->CardTemplateName(), "DarEzid");
}

}  // namespace
}  // namespace Brask::Tezra::Player
