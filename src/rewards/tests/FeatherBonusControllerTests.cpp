/*
 * Pins down when a feather bonus is granted for a card: settings, bird and levels decide
 * eligibility, then a random draw is held against a chance that shrinks as the card advances
 * through its level. The fixture owns the fake game data, level cap, draw and initial levels, and
 * its controller reaches them through shared pointers and a callback, so a test can change them
 * between calls. Settings go in first, then the card is built on the token table, and last the
 * controller is asked. The draw is scripted, which makes the outcomes exact.
 */
#include <gtest/gtest.h>

#include <optional>

#include "bootstrap/commons/engine/IRandom.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "rewards/screens/FeatherBonusController.h"
#include "rewards/tests/FakeGameData.h"
#include "runtime/Exception.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Rewards::Screens {
namespace {

namespace FeatherBonusControllerTestsCostumes = GameServer::Common::Models::Costumes;

// Knows one core and one guest bird, enough to tell the two kinds apart; an id outside this list,
// such as "Chili", counts as no bird.
class FeatherBonusControllerTestsBirds final : public FeatherBonusControllerTestsCostumes::IBirdIdRepository {
public:
    std::vector<FeatherBonusControllerTestsCostumes::BirdId> Get() override {
        return {{"DarEzid", FeatherBonusControllerTestsCostumes::BirdType::Core},
                {"PinkBird", FeatherBonusControllerTestsCostumes::BirdType::Guest}};
    }
    // Filters the full list instead of keeping a second one, so the two overloads cannot disagree.
    std::vector<FeatherBonusControllerTestsCostumes::BirdId> Get(
        FeatherBonusControllerTestsCostumes::BirdType type) override {
        std::vector<FeatherBonusControllerTestsCostumes::BirdId> ids;
        for (auto& bird : Get())
            if (bird.BirdType == type) ids.push_back(bird);
        return ids;
    }
};

class MaxLevel final : public Player::IMaxCardLevelProvider {
public:
    int32_t GetMaxCardLevel() override { return level; }
    // The cap itself is already too high: with this set to 11, a card at level 11 gets no bonus.
    int32_t level = 30;
};

// Answers the next draw; records the bounds it was asked for.
class Draw final : public Commons::Stagebind::IRandom {
public:
    // Whole-number draws give the lower bound and are not recorded; the tests steer the float
    // overload below.
    int32_t Range(int32_t min, int32_t) override { return min; }
    float Range(float min, float maxInclusive) override {
        // Just the latest bounds are kept, and asked stays empty until a float draw happens. The
        // value is returned as set, even if it lies outside the bounds.
        asked = {min, maxInclusive};
        return value;
    }
    float value = 0.0f;
    std::optional<std::pair<float, float>> asked;
};

struct FeatherBonusControllerTestsFixture {
    FeatherBonusControllerTestsFixture() {
        // Level n needs 100 * (n - 1) tokens.
        gameData->cards = std::make_shared<Flock::CardsConfiguration>();
        // Drops whatever levels the configuration starts with, so that the table built below is
        // the whole table.
        gameData->cards->CardLevelDescriptions.clear();
        // The needs are totals, not steps: level 11 starts at 1000 and level 12 at 1100, so 1030
        // tokens mean level 11 with 30 / 100 = 0.3 of the way done.
        for (int32_t level = 1; level <= 40; ++level)
            gameData->cards->CardLevelDescriptions.push_back({level, 100 * (level - 1), 1.0f, level});
    }

    // The card is given a raw pointer, which does not keep the table alive. Assign gameData->cards
    // before calling this, and let the fixture outlive the card.
    Cards::Card Card(const std::string& id, int32_t tokens) {
        auto cardTemplate = std::make_shared<Cards::CardTemplate>();
        cardTemplate->Identifier = id;
        return Cards::Card(cardTemplate, 40, tokens, gameData->cards.get());
    }

    FeatherBonusController Controller() {
        // The lambda captures this and returns a copy of initialLevels as it stands at the time of
        // the call, so the fixture must outlive the controller.
        return FeatherBonusController([this] { return initialLevels; }, maxLevel, gameData,
                                      std::make_shared<FeatherBonusControllerTestsBirds>(), draw);
    }

    std::shared_ptr<RewardTesting::FakeGameData> gameData = std::make_shared<RewardTesting::FakeGameData>();
    std::shared_ptr<MaxLevel> maxLevel = std::make_shared<MaxLevel>();
    std::shared_ptr<Draw> draw = std::make_shared<Draw>();
    // Both birds start at 20, above the minimum of 16 that the eligibility cases establish. An
    // empty optional differs from a map without the bird: the first raises an error, the second
    // merely gives no bonus.
    std::optional<std::unordered_map<std::string, int32_t>> initialLevels =
        std::unordered_map<std::string, int32_t>{{"DarEzid", 20}, {"PinkBird", 20}};
};

// The cases fit a straight line from 100 at ratio 0 down to 0 at 0.6, so at 0.3 the chance is 100
// * (1 - 0.3 / 0.6) = 50. A draw equal to the chance still passes, which is why 50 succeeds and
// 50.5 fails.
TEST(FeatherBonusControllerTests, TheChanceFallsOverTheFirstSixtyPercentOfALevel) {
    FeatherBonusControllerTestsFixture f;
    auto controller = f.Controller();
    const Gachas::RewardConfiguration defaults;
    struct Case {
        float ratio;
        float draw;
        bool expected;
    };
    // Defaults: 100 % at the start, 50 % at 0.3, only a draw of 0 at 0.6, never beyond.
    for (const Case& c : {Case{0.0f, 100.0f, true}, Case{0.3f, 50.0f, true}, Case{0.3f, 50.5f, false},
                          Case{0.6f, 0.0f, true}, Case{0.6f, 0.1f, false}, Case{0.61f, 0.0f, false}}) {
        f.draw->value = c.draw;
        EXPECT_EQ(controller.ShouldGiveFeatherBonusForBird("DarEzid", 0, 0, c.ratio, defaults), c.expected)
            << c.ratio << " / " << c.draw;
    }
    // Each float draw overwrites asked, so this checks the bounds of the last one made in the
    // loop.
    EXPECT_EQ(f.draw->asked, (std::pair<float, float>{0.0f, 100.0f}));

    // Swapped percentages make the chance rise; out-of-range ones are clamped to 0..100.
    Gachas::RewardConfiguration swapped;
    // Clamping turns -20 into 0 and 150 into 100. At ratio 0 a draw of 1 is then above the chance
    // of 0 and fails; at 0.6 a draw of 99 is below 100 and passes.
    swapped.FeatherBonusMaxChanseOfHandoutPercentage = -20.0f;
    swapped.FeatherBonusMinChanseOfHandoutPercentage = 150.0f;
    f.draw->value = 1.0f;
    EXPECT_FALSE(controller.ShouldGiveFeatherBonusForBird("DarEzid", 0, 0, 0.0f, swapped));
    f.draw->value = 99.0f;
    EXPECT_TRUE(controller.ShouldGiveFeatherBonusForBird("DarEzid", 0, 0, 0.6f, swapped));
    // Above 0.6 never, whatever the percentages.
    f.draw->value = 0.0f;
    EXPECT_FALSE(controller.ShouldGiveFeatherBonusForBird("DarEzid", 0, 0, 0.7f, swapped));
}

TEST(FeatherBonusControllerTests, EligibilityStopsAtTheFirstFailingTest) {
    struct Case {
        const char* name;
        std::function<void(FeatherBonusControllerTestsFixture&)> setUp;
        std::string bird;
        int32_t tokens;
        bool expected;
    };
    // The draw stays at 0 throughout, which passes at any ratio up to 0.6, so a refusal comes from
    // the condition a case names and not from chance. The initial level is looked up in the map by
    // bird, while the card's current level follows from its tokens. With 1070 tokens the ratio is
    // 70 / 100 = 0.7, past the limit.
    const std::vector<Case> cases = {
        // Level 11 (1000 tokens) with 30 of its 100 tokens: ratio 0.3, the draw of 0 passes.
        {"eligible core bird", [](FeatherBonusControllerTestsFixture&) {}, "DarEzid", 1030, true},
        {"eligible guest bird", [](FeatherBonusControllerTestsFixture&) {}, "PinkBird", 1030, true},
        {"switched off",
         [](FeatherBonusControllerTestsFixture& f) { f.gameData->rewards->FeatherBonusEnabled = false; }, "DarEzid",
         1030, false},
        {"not a bird", [](FeatherBonusControllerTestsFixture&) {}, "Chili", 1030, false},
        {"guest birds excluded",
         [](FeatherBonusControllerTestsFixture& f) { f.gameData->rewards->FeatherBonusForGuestBirdsEnabled = false; },
         "PinkBird", 1030, false},
        {"core bird while guests are excluded",
         [](FeatherBonusControllerTestsFixture& f) { f.gameData->rewards->FeatherBonusForGuestBirdsEnabled = false; },
         "DarEzid", 1030, true},
        {"initial level below the minimum",
         [](FeatherBonusControllerTestsFixture& f) { (*f.initialLevels)["DarEzid"] = 15; }, "DarEzid", 1030, false},
        {"initial level at the minimum",
         [](FeatherBonusControllerTestsFixture& f) { (*f.initialLevels)["DarEzid"] = 16; }, "DarEzid", 1030, true},
        {"no initial level for the bird",
         [](FeatherBonusControllerTestsFixture& f) { f.initialLevels->erase("DarEzid"); }, "DarEzid", 1030, false},
        {"at the maximum card level", [](FeatherBonusControllerTestsFixture& f) { f.maxLevel->level = 11; }, "DarEzid",
         1030, false},
        {"past 60 % of the level", [](FeatherBonusControllerTestsFixture&) {}, "DarEzid", 1070, false},
        {"a table that asks no tokens",
         [](FeatherBonusControllerTestsFixture& f) { f.gameData->cards->CardLevelDescriptions.clear(); }, "DarEzid",
         1030, false},
    };
    for (const auto& c : cases) {
        FeatherBonusControllerTestsFixture f;
        // Runs before the card and the controller are made, so both start from the altered
        // settings. The fixture is new for each case, which keeps one case's changes out of the
        // next.
        c.setUp(f);
        auto card = f.Card(c.bird, c.tokens);
        EXPECT_EQ(f.Controller().CanGiveFeatherBonusForCard(card), c.expected) << c.name;
    }
}

TEST(FeatherBonusControllerTests, TheWayThroughTheLevelDecidesTheChance) {
    FeatherBonusControllerTestsFixture f;
    // Built before the draw values are set; it shares the Draw object with the fixture, so the
    // later values still reach it.
    auto controller = f.Controller();
    // Ratio 0.3 with the defaults: a draw of 50 passes, 51 does not.
    auto card = f.Card("DarEzid", 1030);
    f.draw->value = 50.0f;
    EXPECT_TRUE(controller.CanGiveFeatherBonusForCard(card));
    f.draw->value = 51.0f;
    EXPECT_FALSE(controller.CanGiveFeatherBonusForCard(card));
}

TEST(FeatherBonusControllerTests, UnreadableInitialCardLevelsRaise) {
    FeatherBonusControllerTestsFixture f;
    f.initialLevels.reset();
    auto card = f.Card("DarEzid", 1030);
    try {
        // The card would be eligible and the draw is 0, so the absent levels are all that stands
        // in the way. That has to surface as an error, not as a plain false.
        f.Controller().CanGiveFeatherBonusForCard(card);
        FAIL() << "no error";
    } catch (const Runtime::NullReferenceException& error) {
        EXPECT_EQ(error.Message(), "Cannot access initialCardLevels!");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Rewards::Screens
