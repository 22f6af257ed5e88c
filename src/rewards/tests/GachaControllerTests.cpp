/*
 * Checks the gacha controller, its loot table, its timers and the drop rate view against in-memory
 * services. The fixture owns one set of shared objects, and a test edits these, builds a
 * controller over them and reads the results back from the same objects. Configuration that Init
 * validates must be in place before Initialised() is called, while the sets themselves are read
 * again at each draw. Random results are queued right before the call that uses them, and created
 * rewards are judged through the calls the reward factory recorded. The last part builds a small
 * scene by hand and compares the texts and colours that the view writes into it.
 */
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "player/config/GameMasterData.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/rewards/config/RepeatableGachaConfiguration.h"
#include "rewards/core/RewardUtility.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/pet/GachaFoodDrop.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/ports/flock/CardRarityColors.h"
#include "rewards/screens/gacha/GUIGachasDropRatePopup.h"
#include "rewards/screens/gacha/GachaController.h"
#include "rewards/screens/gacha/GachaDataHandler.h"
#include "rewards/screens/gacha/GachaLootTable.h"
#include "rewards/screens/gacha/GachaTypeExtensions.h"
#include "rewards/screens/gacha/OpenChestQuestEvaluator.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/FakeGameData.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/tests/MappingTestSupport.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/EventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace RewardTesting;
namespace Gachas = ::Brask::Tezra::Gachas;
namespace Config = ::Brask::Tezra::Configuration;
namespace TezraPlayer = ::Brask::Tezra::Player;
using Gachas::GachaType;
using Runtime::DateTime;

using GachaControllerTestsDailyFoodResponse =
    ::Brask::Tezra::GameServer::Common::Http::Hatchlings::HatchlingDailyFoodResponse;

// Scripted draws: the floats and integers a test queues, in order; an empty queue answers the
// lower bound.
class GachaControllerTestsScriptedRandom final : public ::Brask::Tezra::Commons::Stagebind::IRandom {
public:
    // The bounds are noted before the queue is looked at, so a draw answered by default is
    // recorded too. A queued value is returned as it is, without being checked against the bounds.
    int32_t Range(int32_t min, int32_t max) override {
        intCalls.push_back({min, max});
        if (ints.empty()) return min;
        const int32_t value = ints.front();
        ints.pop_front();
        return value;
    }
    // Float draws leave no record; a test sees them only through the row that was picked.
    float Range(float min, float) override {
        if (floats.empty()) return min;
        const float value = floats.front();
        floats.pop_front();
        return value;
    }
    std::deque<float> floats;
    std::deque<int32_t> ints;
    std::vector<std::pair<int32_t, int32_t>> intCalls;
};

// Gives out one progress object for the life of the test, so the controller's data handler and the
// assertions work on the same timers and counters. The full document is null, since progress is
// what these tests go through.
class GachaControllerTestsDocument final : public TezraPlayer::IPlayerDocumentProvider {
public:
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<TezraPlayer::PlayerProgress> GetProgress() override { return progress; }
    std::shared_ptr<TezraPlayer::PlayerProgress> progress = std::make_shared<TezraPlayer::PlayerProgress>();
};

class GachaControllerTestsBonuses final : public TezraPlayer::IPlayerFeatureBonusDataProvider {
public:
    // Answers with the same flag whichever bonus is asked for.
    bool HasUnlockedFeatureBonus(TezraPlayer::FeatureBonus) override { return fasterFreeGacha; }
    bool fasterFreeGacha = false;
};

class GachaControllerTestsBirdCard final : public ::Brask::Tezra::Cards::Card {
public:
    GachaControllerTestsBirdCard(int32_t level, int32_t tokens) : m_level(level), m_tokens(tokens) {}
    int32_t Level() const override { return m_level; }
    int32_t Tokens() const override { return m_tokens; }

private:
    int32_t m_level;
    int32_t m_tokens;
};

// The player: unlocked spells by name, bird cards by identifier.
class GachaControllerTestsPlayerFake final : public TezraPlayer::IPlayerController,
                                             public TezraPlayer::IPlayerUnlockedSpell,
                                             public ::Brask::Tezra::Cards::IGameCardRepository {
public:
    std::string CustomerId() const override { return "player"; }
    // Null here, because the controller receives its card repository as a separate service; this
    // same object fills that role through GetCard.
    std::shared_ptr<TezraPlayer::IGameCardRepository> CardRepository() override { return nullptr; }
    bool UnlockedSpell(const std::string& identifier) override { return spells.count(identifier) > 0; }
    std::vector<std::shared_ptr<::Brask::Tezra::Cards::Card>> GetCards(::Brask::Tezra::Cards::CardTypes) override {
        return {};
    }
    // An unknown identifier gives null instead of an empty card.
    std::shared_ptr<::Brask::Tezra::Cards::Card> GetCard(const std::string& identifier) override {
        auto found = cards.find(identifier);
        return found == cards.end() ? nullptr : found->second;
    }
    std::set<std::string> spells;
    std::map<std::string, std::shared_ptr<::Brask::Tezra::Cards::Card>> cards;
};

class GachaControllerTestsCostumes final : public ::Brask::Tezra::Costumes::ICostumeController {
public:
    float GetScoreMultiplierForSet(const std::string&, bool) override { return 1.0f; }
    // Notes the lower multiplier bound of each request and uses it, cut to a whole number, as the
    // tier key: 3.0 looks up tier 3. The index operator adds an empty list for a tier no test
    // filled, so such a tier offers no parts.
    std::vector<::Brask::Tezra::Costumes::CostumePartId> GetPartsAvailableForPlayerByWeight(
        const Runtime::OrderedDictionary<std::string, float>&, TezraPlayer::IPlayerController&, float minMult, float,
        bool) override {
        askedTiers.push_back(minMult);
        return partsByTier[static_cast<int32_t>(minMult)];
    }
    bool AreAllCostumesTiersOwned() override { return false; }
    std::string GetLocalizedSetName(const std::string& setId, bool) override { return setId; }
    bool IsSetPurchaseAbleInHatShop(const std::string& setId) override { return soldInShop.count(setId) > 0; }

    std::map<int32_t, std::vector<::Brask::Tezra::Costumes::CostumePartId>> partsByTier;
    std::set<std::string> soldInShop;
    std::vector<float> askedTiers;
};

class GachaControllerTestsFood final : public ::Brask::Tezra::Hatchling::IGachaFoodDrop {
public:
    using Entry = Models::Hatchlings::HatchlingDailyFoodEntry;
    // The task stays pending until the test completes the source, which lets a test look at the
    // controller in the middle of its caching.
    Runtime::Task<void> CheckInternetConnection() override { return check.Task(); }
    std::optional<GachaControllerTestsDailyFoodResponse> DailyFood() override { return daily; }
    // Takes whole entries until the amount is reached, so the result can exceed the request. Asked
    // for 3 with two entries of 2, it stops at neither 0 nor 2, takes both and reports 4.
    std::vector<Entry> GetFoodBySource(Models::Configs::HatchlingFoodSource, int32_t requested,
                                       int32_t& returned) override {
        requests.push_back(requested);
        returned = 0;
        std::vector<Entry> taken;
        for (const auto& entry : entries) {
            if (returned >= requested) break;
            taken.push_back(entry);
            returned += entry.Amount;
        }
        return taken;
    }
    Runtime::TaskCompletionSource<void> check;
    std::optional<GachaControllerTestsDailyFoodResponse> daily;
    std::vector<Entry> entries;
    // One element for each call, so an empty list proves that no food was asked for at all.
    std::vector<int32_t> requests;
};

class GachaControllerTestsPreferences final : public ::IObjectStore {
public:
    void SetString(const std::string& key, const std::string& data) override { texts[key] = data; }
    // Goes through the overload with a fallback, so a missing key reads as empty text.
    std::string GetString(const std::string& key) override { return GetString(key, ""); }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        auto found = texts.find(key);
        return found == texts.end() ? fallback : found->second;
    }
    int32_t GetInt(const std::string& key, int32_t fallback) override {
        auto found = ints.find(key);
        return found == ints.end() ? fallback : found->second;
    }
    void SetInt(const std::string& key, int32_t value) override { ints[key] = value; }
    bool HasKey(const std::string& key) override { return ints.count(key) || texts.count(key); }
    void Persist() override {}
    // Texts and numbers live in separate maps, so a key has to be erased from both before HasKey
    // answers false.
    void DeleteKey(const std::string& key) override {
        ints.erase(key);
        texts.erase(key);
    }
    std::map<std::string, std::string> texts;
    std::map<std::string, int32_t> ints;
};

// Builds a TestReward from the data's "RewardType" and "Amount", or of the type and amount asked.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> GachaControllerTestsDataFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> RewardPtr {
        // A typed request carries no data, so the reward gets an empty description. Entry points
        // other than the typed one and the data one give null.
        if (call.entry == Rewards::Testing::FakeRewardFactory::Entry::Typed)
            return std::make_shared<TestReward>(call.type, call.amount, RewardData());
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Data) return nullptr;
        // Both lookups use at(), so an entry without a type or an amount throws instead of
        // producing a reward with default values.
        const auto type = Runtime::EnumParse<RewardType>(Rewards::Unbox<std::string>(call.data.at("RewardType")));
        return std::make_shared<TestReward>(type, Rewards::Unbox<int32_t>(call.data.at("Amount")), call.data);
    };
    return factory;
}

// Turns a literal JSON object into the dictionary form the configuration uses, wrapping each value
// so that the controller unboxes it as it would a configured one.
Config::RewardDictionary GachaControllerTestsEntry(const nlohmann::ordered_json& json) {
    Config::RewardDictionary entry;
    for (const auto& [key, value] : json.items()) entry.insert_or_assign(key, Runtime::Json::JsonValue(value));
    return entry;
}

// The tier is a property of the set, and draws report it beside the reward. Tests therefore give
// sets distinct tiers to tell which row was hit.
Config::GachaRewardSetWithTier GachaControllerTestsSetOf(int32_t tier, std::vector<nlohmann::ordered_json> entries) {
    Config::GachaRewardSetWithTier set;
    set.Tier = tier;
    for (const auto& entry : entries) set.RewardsData.push_back(GachaControllerTestsEntry(entry));
    return set;
}

nlohmann::ordered_json GachaControllerTestsGems(int32_t amount) {
    return {{"RewardType", "HardCurrency"}, {"Amount", amount}};
}
// Whether such an entry can be drawn depends on the player's unlocked spells, which makes it the
// usual way to build a set that yields nothing.
nlohmann::ordered_json GachaControllerTestsSpellEntry(const std::string& name) {
    return {{"RewardType", "Spell"}, {"Amount", 1}, {"Identifier", name}};
}

class GachaControllerTest : public ::testing::Test {
protected:
    GachaControllerTest() {
        // The master data is pointed at the fixture's own gacha, tweak and repeatable settings, so
        // edits a test makes to them reach the controller. Card levels are not set here; the
        // feather tests supply them.
        gameData->master = std::make_shared<TezraPlayer::GameMasterData>();
        gameData->master->RepeatableGachaConfiguration = repeatable;
        gameData->master->GachaData = gameData->gacha;
        gameData->master->TweakData = gameData->tweak;
    }

    // Builds a controller that has not been initialized, for tests that need to act before Init.
    // One player object serves as player, spell list and card repository, and the data handler
    // shares the document and the clock with the test.
    std::shared_ptr<Gachas::GachaController> Make() {
        Gachas::GachaControllerServices services;
        services.DataHandler = std::make_shared<Gachas::GachaDataHandler>(document, clock);
        services.FeatureBonuses = bonuses;
        services.ServerTime = clock;
        services.GameData = gameData;
        services.Player = player;
        services.Spells = player;
        services.Cards = player;
        services.Costumes = costumes;
        services.RewardFactories = std::make_shared<FactoryProvider>(factory);
        services.Events = events;
        services.Food = food;
        services.Preferences = preferences;
        services.Random = random;
        return std::make_shared<Gachas::GachaController>(std::move(services));
    }
    // Init validates the drop rates and throws on bad ones, so tests of validation expect the
    // error from this call.
    std::shared_ptr<Gachas::GachaController> Initialised() {
        auto controller = Make();
        controller->Init();
        return controller;
    }
    // Replaces the rows of one kind and leaves the other kinds at their built-in values. Tests
    // that must have no other kinds clear the table first.
    void Rows(const std::string& kind, std::vector<Config::GachaDropRateData> rows) {
        gameData->gacha->DropRates.insert_or_assign(kind, std::move(rows));
    }

    std::shared_ptr<FakeGameData> gameData = std::make_shared<FakeGameData>();
    std::shared_ptr<Brask::Tezra::Rewards::RepeatableGachaConfiguration> repeatable =
        std::make_shared<Brask::Tezra::Rewards::RepeatableGachaConfiguration>();
    std::shared_ptr<GachaControllerTestsDocument> document = std::make_shared<GachaControllerTestsDocument>();
    // Time stands still at this moment unless a test assigns the clock a new one, so cooldowns can
    // be compared exactly.
    std::shared_ptr<::Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<::Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 14, 12, 0, 0));
    std::shared_ptr<GachaControllerTestsBonuses> bonuses = std::make_shared<GachaControllerTestsBonuses>();
    std::shared_ptr<GachaControllerTestsPlayerFake> player = std::make_shared<GachaControllerTestsPlayerFake>();
    std::shared_ptr<GachaControllerTestsCostumes> costumes = std::make_shared<GachaControllerTestsCostumes>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = GachaControllerTestsDataFactory();
    // The last description the factory was given.
    Rewards::Testing::FakeRewardFactory::Call LastDescription() const {
        // Needs at least one reward built from data beforehand, because back() on an empty list is
        // undefined.
        return factory->CallsOf(Rewards::Testing::FakeRewardFactory::Entry::Data).back();
    }
    std::shared_ptr<FakeEventController> events = std::make_shared<FakeEventController>();
    std::shared_ptr<GachaControllerTestsFood> food = std::make_shared<GachaControllerTestsFood>();
    std::shared_ptr<GachaControllerTestsPreferences> preferences = std::make_shared<GachaControllerTestsPreferences>();
    std::shared_ptr<GachaControllerTestsScriptedRandom> random = std::make_shared<GachaControllerTestsScriptedRandom>();
};

// ---- loot table ----

TEST_F(GachaControllerTest, TheWeightFallsInTheFirstRowWhoseRunningSumReachesIt) {
    Rows("Free", {{90, "Set1"}, {10, "Set2"}});
    // The gem amount equals the tier in both sets, so one expected number checks the reported tier
    // and the reward itself.
    gameData->gacha->Set1 = GachaControllerTestsSetOf(1, {GachaControllerTestsGems(1)});
    gameData->gacha->Set2 = GachaControllerTestsSetOf(2, {GachaControllerTestsGems(2)});
    auto controller = Initialised();
    struct Case {
        float weight;
        int32_t tier;
    };
    // The rows end at running sums of 0.9 and 1.0. A weight of 0.9 sits on the first border and
    // stays with Set1, 0.90001 moves on to Set2, and 0 and 1 cover the two ends of the range.
    for (const Case& c : {Case{0.9f, 1}, Case{0.90001f, 2}, Case{0.0f, 1}, Case{1.0f, 2}}) {
        random->floats = {c.weight};
        const auto card = controller->GenerateNewGachaRewardWithTier(GachaType::Free, RewardSource::Empty);
        EXPECT_EQ(card.first, c.tier) << "weight " << c.weight;
        EXPECT_EQ(card.second->Amount(), c.tier) << "weight " << c.weight;
    }
    // The cards carry the kind's source, not the one asked with.
    EXPECT_EQ(LastDescription().source, RewardSource::FreeGacha);
}

TEST_F(GachaControllerTest, ATableThatEndsJustBelowOneGivesTheTopWeightToItsLastRow) {
    const std::vector<Config::GachaDropRateData> rows{{6, "Set1"}, {58, "Set2"}, {36, "Set3"}};
    // The rates total 100, yet the sum in double precision stays just under 1. This line proves
    // the premise: without special care a weight of 1.0 would pass all three rows.
    EXPECT_LT(0.06 + 0.58 + 0.36, 1.0);
    EXPECT_EQ(Gachas::GachaLootTable::GenerateRewardSetInternal(rows, 1.0), 2u);
    // A border weight belongs to the row it closes here as well, so the care taken at the top end
    // does not shift the lower rows.
    EXPECT_EQ(Gachas::GachaLootTable::GenerateRewardSetInternal(rows, 0.06), 0u);
    // Rows that do not make 100 still fail past their end.
    EXPECT_THROW(Gachas::GachaLootTable::GenerateRewardSetInternal({{50, "Set1"}}, 0.7), Runtime::Exception);
}

TEST_F(GachaControllerTest, ValidationRefusesBadDropRates) {
    struct Case {
        std::vector<Config::GachaDropRateData> rows;
        const char* message;
    };
    // The cases also fix the order of the checks. The first two contain sets of equal tier as
    // well, yet they must report the bad total (60 + 50 = 110) and the repeated set, so both
    // checks run before the tier check.
    const std::vector<Case> cases{
        {{{60, "Set1"}, {50, "Set2"}}, "Invalid drop rate information for gachas!"},
        {{{50, "Set1"}, {50, "Set1"}}, "Duplicate sets in drop rate information!"},
        {{{50, "Set1"}, {50, "Set2"}}, "No support for multiple tiers!"},
        {{{50, "Set1"}, {50, "Set7"}}, "No set found with the given identifier in drop rate data!"},
    };
    // The built-in rows go first, because they would otherwise be validated against the replaced
    // sets and could raise an error of their own.
    gameData->gacha->DropRates.clear();
    // Both sets get tier 3 on purpose: that makes the third case fail although its total and its
    // identifiers are right.
    gameData->gacha->Set1 = GachaControllerTestsSetOf(3, {GachaControllerTestsGems(1)});
    gameData->gacha->Set2 = GachaControllerTestsSetOf(3, {GachaControllerTestsGems(1)});
    for (const auto& c : cases) {
        Rows("Premium", c.rows);
        try {
            Initialised();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const Runtime::Exception& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // Repeats the tier clash to pin down the exact exception type, since the loop above catches
    // the base class and compares the message alone.
    Rows("Premium", {{50, "Set1"}, {50, "Set2"}});
    EXPECT_THROW(Initialised(), Rewards::Mapping::InvalidProgramException);
}

TEST_F(GachaControllerTest, TheBuiltInTableValidatesAndDrawsBeforeInitFail) {
    auto controller = Make();
    // Drawing needs Init first; without it the call is refused as an invalid operation instead of
    // using an unchecked table.
    EXPECT_THROW(controller->GenerateNewGachaRewardWithTier(GachaType::Free, RewardSource::Empty),
                 Runtime::InvalidOperationException);
    // No rows were changed, so passing this line shows that the built-in table satisfies the
    // validation. The Custom kind has no rows in it, and drawing that kind reports a missing key.
    controller->Init();
    EXPECT_THROW(controller->GenerateNewGachaRewardWithTier(GachaType::Custom, RewardSource::Empty),
                 Runtime::KeyNotFoundException);
}

TEST_F(GachaControllerTest, ASetOfLockedSpellsIsDrawnAgainFromAnotherRowThatYieldsAReward) {
    Rows("Epic", {{85, "Set4"}, {13, "Set5"}, {2, "Set10"}});
    gameData->gacha->Set4 = GachaControllerTestsSetOf(
        4, {GachaControllerTestsSpellEntry("Chili"), GachaControllerTestsSpellEntry("Blizzard")});
    // An empty set holds no locked spell, but it yields no reward either, so the second draw must
    // pass over it too.
    gameData->gacha->Set5 = GachaControllerTestsSetOf(5, {});
    gameData->gacha->Set10 =
        GachaControllerTestsSetOf(10, {GachaControllerTestsSpellEntry("Chili"), GachaControllerTestsGems(900)});
    auto controller = Initialised();
    // The first weight, 0.1, falls in the 85 % of Set4, whose two spells are both locked. The
    // second weight, 0.5, is then used among the rows that still yield something, and Set10 is the
    // one left.
    random->floats = {0.1f, 0.5f};
    const auto card = controller->GenerateNewGachaRewardWithTier(GachaType::Epic, RewardSource::Empty);
    EXPECT_EQ(card.first, 10);
    EXPECT_EQ(card.second->RewardType(), RewardType::HardCurrency);
    // The locked spell is removed before the pick, so the index is drawn over one candidate, the
    // gems, and not over the two entries of the set.
    EXPECT_EQ(random->intCalls.back(), (std::pair<int32_t, int32_t>{0, 1}));

    // Once the spell is unlocked its set is drawn as it stands.
    player->spells.insert("Blizzard");
    random->floats = {0.1f};
    // One unlocked spell is enough to make Set4 usable, so the first draw stands and no second
    // weight is needed.
    EXPECT_EQ(controller->GenerateNewGachaRewardWithTier(GachaType::Epic, RewardSource::Empty).first, 4);

    // With no row left that yields anything the draw names the kind.
    player->spells.clear();
    // The set is swapped after Init and the draw still sees it, so whether a row yields a reward
    // is worked out at draw time and not stored by validation.
    gameData->gacha->Set10 = GachaControllerTestsSetOf(10, {GachaControllerTestsSpellEntry("Chili")});
    random->floats = {0.1f, 0.5f};
    try {
        controller->GenerateNewGachaRewardWithTier(GachaType::Epic, RewardSource::Empty);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        // Looks for the kind's name alone, which leaves the rest of the message free to change.
        EXPECT_NE(error.Message().find("Epic"), std::string::npos) << error.Message();
    }
}

TEST_F(GachaControllerTest, RewardsOfASetLeaveOutLockedAndNonTextSpellIdentifiers) {
    auto controller = Initialised();
    player->spells = {"Chili"};
    // Four entries go in: an unlocked spell, a locked one, a spell whose identifier is the number
    // 7, and gems. The numeric identifier has to be dropped quietly; it must not throw while being
    // read as text.
    const auto rewards = controller->GenerateRewardsFromData(
        {GachaControllerTestsEntry(GachaControllerTestsSpellEntry("Chili")),
         GachaControllerTestsEntry(GachaControllerTestsSpellEntry("Blizzard")),
         GachaControllerTestsEntry({{"RewardType", "Spell"}, {"Amount", 1}, {"Identifier", 7}}),
         GachaControllerTestsEntry(GachaControllerTestsGems(5))},
        RewardSource::Empty);
    // Two remain, in the order of the input. The assertion stops the test here if the count is
    // wrong, because the next lines index into the list.
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->RewardType(), RewardType::Spell);
    EXPECT_EQ(rewards[1]->RewardType(), RewardType::HardCurrency);
}

// ---- feather bonus ----

TEST_F(GachaControllerTest, FeatherBonusCardsRoundToFiftiesAndCarryRemaindersToLargerCards) {
    // Level 1 needs no feathers and level 2 needs 2000.
    gameData->cards = std::make_shared<Brask::Tezra::Flock::CardsConfiguration>();
    gameData->cards->CardLevelDescriptions = {{1, 0}, {2, 2000}};
    // The factors and the amounts run in parallel, one pair for each card, while the tokens are
    // the feathers the bird already has.
    struct Case {
        int32_t tokens;
        std::vector<float> factors;
        std::vector<int32_t> amounts;
    };
    // No feathers give a total of 0.5 x 2000 = 1000; 1370 feathers, past 0.4 of the way, give
    // 0.75 x 2000 - 1370 = 130.
    const std::vector<Case> cases{
        {0, {0.1f, 0.3f, 0.6f}, {100, 300, 600}},
        {0, {0.124f, 0.224f}, {100, 250}},
        {1370, {0.1f, 0.3f, 0.6f}, {50, 50, 100}},
    };
    auto controller = Initialised();
    // In the second row the total of 1000 gives a first share of 124, which rounds to 100 and
    // passes 24 on; the next card has 224 + 24 = 248 and rounds to 250, where 224 alone would give
    // 200. In the third row the shares of 130 are 13, 39 and 78; even the 13 becomes a card of 50,
    // not of 0.
    for (const auto& c : cases) {
        player->cards["Red"] = std::make_shared<GachaControllerTestsBirdCard>(1, c.tokens);
        // Without this the cards of the previous row would stay in the configuration and be
        // generated again.
        gameData->gacha->GetFeatherBonusCardConfigurations.clear();
        for (size_t i = 0; i < c.factors.size(); ++i)
            gameData->gacha->GetFeatherBonusCardConfigurations.push_back({c.factors[i], static_cast<int32_t>(i + 1)});
        const auto cards = controller->GenerateFeatherBonusGachaRewards("Red", RewardSource::FeatherBonus);
        // Guards the indexing in the loop below, where each card is compared with the amount and
        // the tier at its own position.
        ASSERT_EQ(cards.size(), c.amounts.size());
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i].second->Amount(), c.amounts[i]) << "tokens " << c.tokens << " card " << i;
            EXPECT_EQ(cards[i].first, static_cast<int32_t>(i + 1));
        }
    }
    // The last card built stands for the rest here. Its description must name the bird, and it
    // must carry the flag that keeps the feathers out of events.
    const auto data = LastDescription().data;
    EXPECT_EQ(Rewards::Unbox<std::string>(data.at("Identifier")), "Red");
    EXPECT_TRUE(Rewards::Unbox<bool>(data.at("ExcludeFromEvents")));
}

TEST_F(GachaControllerTest, TheFeatherBonusTotalHalvesUnderAFeatherFrenzy) {
    gameData->cards = std::make_shared<Brask::Tezra::Flock::CardsConfiguration>();
    gameData->cards->CardLevelDescriptions = {{1, 0}, {2, 2000}};
    auto controller = Initialised();
    player->cards["Red"] = std::make_shared<GachaControllerTestsBirdCard>(1, 1000);  // half way: above 0.4
    // The bird has 1000 of 2000 feathers, so the total is 0.75 x 2000 - 1000 = 500, by the same
    // rule as in the third row of the test above.
    EXPECT_EQ(controller->CalculateTotalFeathersForFeatherBonus("Red"), 500);
    // The event is added after Init and the next call already gives another total, so running
    // events are looked up at each calculation.
    events->events.push_back(MakeEvent(Models::Events::EventType::FeatherFrenzyEvent,
                                       std::make_shared<Models::Events::FeatherFrenzyEventConfiguration>(),
                                       clock->now.AddDays(1)));
    EXPECT_EQ(controller->CalculateTotalFeathersForFeatherBonus("Red"), 350);
}

// ---- timers ----

TEST_F(GachaControllerTest, RepeatableGachasUnlockAtTheOffsetHourOfTheNextDay) {
    repeatable->Enabled = true;
    auto controller = Initialised();
    // At 23:30 on the 14th the next one comes at 05:00 on the 15th. At 00:10 on the 15th it comes
    // on the 16th, although 05:00 of the same day is still ahead: the calendar day of collecting
    // counts, not the nearest 05:00.
    for (const auto& [now, next] : {std::pair{DateTime(2026, 3, 14, 23, 30, 0), DateTime(2026, 3, 15, 5, 0, 0)},
                                    std::pair{DateTime(2026, 3, 15, 0, 10, 0), DateTime(2026, 3, 16, 5, 0, 0)}}) {
        clock->now = now;
        controller->CollectDailyGacha();
        EXPECT_EQ(document->progress->TimeForNextFreeGacha, next) << now.ToString();
        // Collecting also updates the availability at once, without a separate check.
        EXPECT_FALSE(controller->DailyGachaAvailable());
    }
}

TEST_F(GachaControllerTest, TheFeatureBonusScalesTheFreeGachaCooldown) {
    gameData->gacha->MinutesBetweenFreeGachas = 1440;
    gameData->tweak->FreeGachaUnlockTimeMultiplier = 0.5f;
    auto controller = Initialised();
    controller->CollectDailyGacha();
    // The clock has not moved since collecting, so the remaining time equals the full cooldown.
    EXPECT_EQ(controller->GetTimeUntilNextGacha(), Runtime::TimeSpan::FromMinutes(1440));
    // Switched on after Init, the bonus still applies to the next collection: 1440 x 0.5 = 720
    // minutes. The cooldown is therefore worked out when collecting.
    bonuses->fasterFreeGacha = true;
    controller->CollectDailyGacha();
    EXPECT_EQ(controller->GetTimeUntilNextGacha(), Runtime::TimeSpan::FromMinutes(720));
}

TEST_F(GachaControllerTest, TheDailyAvailabilityEventFiresOnlyOnAChange) {
    // One minute in the past, so the gacha is already due when Init runs its first check.
    document->progress->TimeForNextFreeGacha = clock->now.AddMinutes(-1);
    auto controller = Make();
    int raised = 0;
    // Subscribing comes before Init because Init itself raises the first change; a later
    // subscription would miss it and the counts would be one short.
    auto connection = controller->OnDailyGachaAvailabilityChanged().Subscribe([&] { ++raised; });
    controller->Init();
    // A second check with the same outcome, which must leave the count at 1.
    controller->CheckIfDailyGachaIsAvailable();
    EXPECT_TRUE(controller->DailyGachaAvailable());
    EXPECT_EQ(raised, 1);
    // A separate handler over the same document gives the matching answer, so the due time lives
    // in the player's progress and not in the controller.
    EXPECT_TRUE(Gachas::GachaDataHandler(document, clock).HasUnclaimedFreeGacha());
    controller->CollectDailyGacha();
    EXPECT_FALSE(controller->DailyGachaAvailable());
    EXPECT_EQ(raised, 2);
}

TEST_F(GachaControllerTest, CollectingTheBlackBoxStartsAPeriodWhenDueAndCountsWithin) {
    gameData->gacha->MinutesBetweenBlackBoxes = 60;
    // Day, month, minute and second are all single digits, so the stored text shows both the
    // leading zeros and that the month comes before the day.
    clock->now = DateTime(2026, 3, 4, 17, 5, 9);
    // Left over from an earlier period. Collecting when a new period is due sets the count to 1;
    // it does not go on to 4.
    document->progress->BlackBoxesReceived = 3;
    auto controller = Initialised();
    EXPECT_TRUE(controller->BlackBoxAvailable());
    controller->CollectBlackBox();
    EXPECT_EQ(document->progress->TimeForNextBlackBox, clock->now.AddMinutes(60));
    EXPECT_EQ(document->progress->BlackBoxesReceived, 1);
    EXPECT_EQ(document->progress->LastTimeBlackBoxWasReceived.value_or(""), "03/04/2026 17:05:09");
    EXPECT_FALSE(controller->BlackBoxAvailable());
    // Ten minutes later the 60-minute period still runs. The collection raises the count to 2 and
    // leaves the end at 18:05:09; restarting the period would move it to 18:15:09.
    clock->now = clock->now.AddMinutes(10);
    controller->CollectBlackBox();
    EXPECT_EQ(document->progress->TimeForNextBlackBox, DateTime(2026, 3, 4, 18, 5, 9));
    EXPECT_EQ(document->progress->BlackBoxesReceived, 2);
}

TEST_F(GachaControllerTest, TheRemainingRepeatableGachasDefaultToTheConfiguredMaximum) {
    repeatable->NumberOfRepeatableGachas = 5;
    auto controller = Initialised();
    // Nothing is stored yet, so the configured number is the answer. Once a number has been set,
    // the stored one takes its place.
    EXPECT_EQ(controller->GetRemainingRepeatableGachaCount(), 5);
    controller->SetRemainingRepeatableGachaCount(4);
    // Checks the preference key itself, because a renamed key would lose the count that is already
    // stored on a device.
    EXPECT_EQ(preferences->ints.at("NumberOfRepeatableGachas"), 4);
    EXPECT_EQ(controller->GetRemainingRepeatableGachaCount(), 4);
}

// ---- food ----

TEST_F(GachaControllerTest, APremiumChestCachesTodaysGachaFoodWhenTheRollSucceeds) {
    auto controller = Initialised();
    // A default answer is put in place, so the controller has today's food settings to read and
    // the giveaway is not switched off.
    food->daily = GachaControllerTestsDailyFoodResponse();
    const auto a = Runtime::Guid::NewGuid();
    const auto b = Runtime::Guid::NewGuid();
    food->entries = {{a, Models::Configs::HatchlingFoodSource::Gachas, 2, false},
                     {b, Models::Configs::HatchlingFoodSource::Gachas, 2, false}};
    // The first number answers the drop roll and the second the amount to ask for. With 3 asked
    // and two entries of 2 in stock, both entries are taken and the reward holds 4.
    random->ints = {99, 3};
    auto task = controller->CacheFoodDropInGacha(GachaType::Premium, RewardSource::PremiumGacha);
    // The connection check has not finished, so the caching must still be waiting and not have
    // gone ahead without it.
    EXPECT_FALSE(task.IsCompleted());
    food->check.SetResult();
    // Completing the source runs the rest of the caching inside SetResult, so no loop step is
    // needed before the results are read.
    ASSERT_TRUE(task.IsCompleted());
    // Fixes both the number of draws and their order: the roll out of 100 first, then the amount
    // between the bounds 2 and 4.
    EXPECT_EQ(random->intCalls, (std::vector<std::pair<int32_t, int32_t>>{{0, 100}, {2, 4}}));
    ASSERT_NE(controller->FoodDrop(), nullptr);
    EXPECT_EQ(controller->FoodDrop()->Amount(), 4);
    // The claim identifiers of all entries used are joined with a comma in stock order, so the one
    // reward still refers to both entries.
    EXPECT_EQ(Rewards::Unbox<std::string>(LastDescription().data.at("ClaimIds")), a.ToString() + "," + b.ToString());
    EXPECT_EQ(LastDescription().source, RewardSource::PremiumGacha);
}

TEST_F(GachaControllerTest, AFailedFoodCachingLogsAndLeavesNoFoodWithoutFaulting) {
    auto controller = Initialised();
    // Food from an earlier chest is put in place first, so the null checks below show that it was
    // removed and not merely that none was ever set.
    controller->SetFoodDrop(std::make_shared<TestReward>(Kind::Food, 1, RewardData()));
    {
        ::TestSupport::ExpectLoggedErrors expected("could not be prepared");
        auto task = controller->CacheFoodDropInGacha(GachaType::Premium, RewardSource::PremiumGacha);
        EXPECT_EQ(controller->FoodDrop(), nullptr);  // cleared when the caching starts
        // A failed connection check is logged and swallowed. The task ends without a fault, so
        // opening a chest is not stopped by missing food.
        food->check.SetException(std::make_exception_ptr(Runtime::TimeoutException("offline")));
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.IsFaulted());
        EXPECT_EQ(controller->FoodDrop(), nullptr);
    }
    {
        ::TestSupport::ExpectLoggedErrors expected("CostumeChest");
        // A completed source cannot be completed again, so the second part needs a new one. It
        // must be in place before the call, which asks for the task at its start.
        food->check = Runtime::TaskCompletionSource<void>();
        food->check.SetResult();
        // Here the connection check succeeds and the kind of chest is the reason for the error.
        // The log must name that kind, and again no food is left and the task does not fault.
        auto task = controller->CacheFoodDropInGacha(GachaType::CostumeChest, RewardSource::CostumeChest);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.IsFaulted());
        EXPECT_EQ(controller->FoodDrop(), nullptr);
    }
}

TEST_F(GachaControllerTest, NoFoodWhenTheGiveawayIsOffOrTheRollMisses) {
    auto controller = Initialised();
    // Completed in advance, so both calls below run to their end before they return and their
    // tasks need no waiting.
    food->check.SetResult();
    // Stock is available on purpose: a missing food reward then comes from the switch or the roll,
    // not from an empty store.
    food->entries = {{Runtime::Guid::NewGuid(), Models::Configs::HatchlingFoodSource::Gachas, 5, false}};
    food->daily = GachaControllerTestsDailyFoodResponse();
    food->daily->DisableFoodGiveaway = true;
    controller->CacheFoodDropInGacha(GachaType::Free, RewardSource::FreeGacha);
    EXPECT_EQ(controller->FoodDrop(), nullptr);
    food->daily->DisableFoodGiveaway = false;
    // The rate and the roll are both 30 and the result is a miss, so a roll has to be below the
    // rate. A rate of 30 thus covers the 30 rolls from 0 to 29.
    gameData->tweak->HatchlingFreeGachaFoodDropRate = 30;
    random->ints = {30};
    controller->CacheFoodDropInGacha(GachaType::Free, RewardSource::FreeGacha);
    EXPECT_EQ(controller->FoodDrop(), nullptr);
    // Neither call reached the stock, so the switch and the roll are both decided before any food
    // is picked.
    EXPECT_TRUE(food->requests.empty());
}

// ---- costumes, kinds and quests ----

TEST_F(GachaControllerTest, AHatIsInAGachaWhenACostumeEntryOfItsTierOffersItAndTheShopDoesNotSellIt) {
    Rows("Free", {{90, "Set1"}, {10, "Set2"}});
    gameData->gacha->Set1 = GachaControllerTestsSetOf(1, {GachaControllerTestsGems(1)});
    // The set has tier 2 and its costume entry names tier 3. Using different numbers shows which
    // of them is used for the lookup.
    gameData->gacha->Set2 = GachaControllerTestsSetOf(
        2, {GachaControllerTestsGems(1), {{"RewardType", "Costume"}, {"Amount", 1}, {"Tier", 3}}});
    const Brask::Tezra::Costumes::CostumePartId cap("Cap", "Red");
    costumes->partsByTier[3] = {cap};
    auto controller = Initialised();
    EXPECT_TRUE(controller->IsCostumeIdAvailableInAnyGacha(cap));
    // One request, made with the entry's tier of 3 and not with the set's tier of 2.
    EXPECT_EQ(costumes->askedTiers, std::vector<float>{3.0f});
    EXPECT_FALSE(controller->IsCostumeIdAvailableInAnyGacha({"Crown", "Red"}));
    // The shop goes by the name of the costume set, so selling "Cap" takes the part out of the
    // gachas although the drop entry still offers it.
    costumes->soldInShop.insert("Cap");
    EXPECT_FALSE(controller->IsCostumeIdAvailableInAnyGacha(cap));
}

TEST(GachaKinds, RewardSourcesAndGachaRewardTypes) {
    struct Case {
        GachaType type;
        RewardSource chestCards;
    };
    // The last case casts a number that has no enumerator, to show that an unknown kind falls back
    // to the empty source and does not throw.
    for (const Case& c :
         {Case{GachaType::Free, RewardSource::FreeGacha}, Case{GachaType::Premium, RewardSource::PremiumGacha},
          Case{GachaType::Epic, RewardSource::EpicGacha}, Case{GachaType::Custom, RewardSource::FeatherBonus},
          Case{GachaType::CostumeChest, RewardSource::CostumeChest}, Case{GachaType::BlackBox, RewardSource::BlackBox},
          Case{GachaType::Empty, RewardSource::Empty}, Case{static_cast<GachaType>(42), RewardSource::Empty}}) {
        EXPECT_EQ(Gachas::GachaTypeExtensions::ToRewardSource(c.type), c.chestCards) << static_cast<int>(c.type);
    }
    // The shop's mapping keeps its own answers for these.
    for (GachaType type : {GachaType::Custom, GachaType::CostumeChest, GachaType::Empty}) {
        EXPECT_NE(Rewards::RewardUtility::RewardSourceByGachaType(type),
                  Gachas::GachaTypeExtensions::ToRewardSource(type))
            << static_cast<int>(type);
    }
    EXPECT_TRUE(Gachas::GachaController::IsGachaReward(RewardType::LegendaryGacha));
    EXPECT_TRUE(Gachas::GachaController::IsGachaReward(RewardType::BlackBox));
    // A custom gacha does not count as a gacha reward, although a gacha kind of that name exists.
    EXPECT_FALSE(Gachas::GachaController::IsGachaReward(RewardType::CustomGacha));
}

TEST(OpenChestQuest, CountsEveryChestWithoutParametersAndOnlyTheNamedKindWithThem) {
    Gachas::OpenChestQuestEvaluator evaluator;
    EXPECT_EQ(evaluator.GetActionId(), "OpenChest");
    // Without a parameter the quest accepts whatever kind was opened; with one, the opened kind
    // must match it exactly.
    EXPECT_TRUE(evaluator.CanComplete(std::nullopt, std::string("Free")));
    EXPECT_TRUE(evaluator.CanComplete(std::string("CostumeChest"), std::string("CostumeChest")));
    EXPECT_FALSE(evaluator.CanComplete(std::string("Premium"), std::string("Epic")));
    // A quest that names a kind is not completed by an event that carries none.
    EXPECT_FALSE(evaluator.CanComplete(std::string("Premium"), std::nullopt));
}

// ---- drop rates ----

// Sets one scene field of a component by name.
template <class F>
struct GachaControllerTestsFieldSetter {
    std::string name;
    F value;
    // Called once for each field the component lists. The check at compile time lets fields of
    // unrelated types pass through, where a plain assignment would not compile. A name that
    // matches no field changes nothing and gives no error, so a misspelt name shows up only later
    // as an unset reference.
    template <class T>
    void operator()(const char* key, T& field) {
        if constexpr (std::is_assignable_v<T&, const F&>) {
            if (name == key) field = value;
        }
    }
};
template <class C, class F>
void GachaControllerTestsSetField(C& component, const std::string& name, F value) {
    // Goes through the component's own list of scene fields, the way to fill in references that a
    // scene would otherwise supply.
    GachaControllerTestsFieldSetter<F> setter{name, std::move(value)};
    C::SceneFields(setter, component);
}

// Writes the rarity level into the red channel, as level 5 gives 0.5, so a test can read from a
// sprite's colour which level was asked for.
class GachaControllerTestsTierColors final : public Brask::Tezra::Flock::ICardRarityColors {
public:
    Engine::Color GetCardColorByRarityLevel(int32_t rarityLevel) override {
        return Engine::Color(static_cast<float>(rarityLevel) / 10.0f, 0.0f, 0.0f, 1.0f);
    }
};

class DropRateContentTest : public GachaControllerTest {
protected:
    // Content with `lines` tier lines (each with a detail grid) and a reward line template.
    Gachas::GUIDropRateContent* MakeContent(size_t lines, bool ascending) {
        auto* content = Engine::GameObject::Create("Content")->AddComponent<Gachas::GUIDropRateContent>();
        std::vector<Engine::Ref<Gachas::GUIDropRateElement>> elements;
        for (size_t i = 0; i < lines; ++i) {
            auto* object = Engine::GameObject::Create("Tier" + std::to_string(i));
            object->Transform()->SetParent(content->Transform());
            // Lines start inactive, so a line found active after Init was switched on by the
            // content itself.
            object->SetActive(false);
            auto* line = object->AddComponent<Gachas::GUIDropRateElement>();
            GachaControllerTestsSetField(*line, "m_dropRateLabel", Engine::Ref(Label(object, "Rate")));
            GachaControllerTestsSetField(*line, "m_tierLabel", Engine::Ref(Label(object, "Tier")));
            auto* sprite = Engine::GameObject::Create("Card")->AddComponent<Engine::Widgets::Sprite>();
            sprite->Transform()->SetParent(object->Transform());
            GachaControllerTestsSetField(*line, "m_cardSprite", Engine::Ref(sprite));
            auto* grid = Engine::GameObject::Create("Grid")->AddComponent<Engine::Widgets::Grid>();
            grid->Transform()->SetParent(object->Transform());
            GachaControllerTestsSetField(*line, "m_detailedViewGrid", Engine::Ref(grid));
            elements.emplace_back(line);
        }
        auto* detail = Engine::GameObject::Create("Detail");
        // The template gets its reward label first and its chance label second, and Details()
        // relies on this order when it reads the labels back by position.
        auto* info = detail->AddComponent<Gachas::GUIDetailedDropRateInfo>();
        GachaControllerTestsSetField(*info, "m_rewardLabel", Engine::Ref(Label(detail, "Reward")));
        GachaControllerTestsSetField(*info, "m_dropRateLabel", Engine::Ref(Label(detail, "Chance")));
        GachaControllerTestsSetField(*content, "m_detailedDropRateInfoTemplate", Engine::Ref(detail));
        // The order of this list is the order in which the lines are filled, so index 0 is the top
        // line in the tests below.
        GachaControllerTestsSetField(*content, "m_dropRateElements", elements);
        GachaControllerTestsSetField(*content, "m_ascendingOrder", ascending);
        return content;
    }
    static Engine::Widgets::Label* Label(Engine::GameObject* parent, const std::string& name) {
        auto* label = Engine::GameObject::Create(name)->AddComponent<Engine::Widgets::Label>();
        label->Transform()->SetParent(parent->Transform());
        return label;
    }
    // Gathers what the popup would pass on: for each drop rate row its percentage and the set its
    // identifier stands for. The rows keep the order of the table, so any sorting seen in a result
    // was done by the content.
    std::shared_ptr<Gachas::GUIGachasDropRatePopup::InitContext> Context(
        const std::shared_ptr<Gachas::GachaController>& controller, GachaType type) {
        auto context = std::make_shared<Gachas::GUIGachasDropRatePopup::InitContext>();
        context->Type = type;
        context->Controller = controller;
        for (const auto& row : controller->LootTable()->GetDropRates(type))
            context->DropRateData.push_back(
                {row.PercentChance, controller->LootTable()->GetRewardSetById(row.Identifier)});
        return context;
    }
    // The texts of the reward lines under a tier line's grid.
    static std::vector<std::pair<std::string, std::string>> Details(Gachas::GUIDropRateElement& line) {
        std::vector<std::pair<std::string, std::string>> texts;
        Engine::Transform* grid = line.DetailedViewGrid()->Transform();
        for (int32_t i = 0; i < grid->ChildCount(); ++i) {
            Engine::Transform* child = grid->GetChild(i);
            auto* info = child->GameObject()->GetComponent<Gachas::GUIDetailedDropRateInfo>();
            // Children without the info component are skipped, so the result holds reward lines
            // and nothing else that may sit under the grid.
            if (info == nullptr) continue;
            std::vector<std::string> labels;
            for (auto* label : child->GameObject()->GetComponentsInChildren<Engine::Widgets::Label>())
                labels.push_back(label->Text());
            // Reads by position with at(), so a line with fewer than two labels throws instead of
            // giving a half-filled pair.
            texts.emplace_back(labels.at(0), labels.at(1));
        }
        return texts;
    }

    Engine::EngineLoop loop;
    LocatorSlot<Brask::Tezra::Flock::ICardRarityColors> colors{std::make_shared<GachaControllerTestsTierColors>()};
};

TEST_F(DropRateContentTest, ThePremiumTableShowsItsTiersInOrderWithTheirChancesAndColours) {
    auto controller = Initialised();
    // Five lines for a table of four rows, so one line is left over and can be checked for staying
    // hidden.
    auto* content = MakeContent(5, true);
    content->Init(Context(controller, GachaType::Premium), nullptr);
    std::vector<std::string> rates;
    std::vector<std::string> tiers;
    for (const auto& line : content->TierLines()) {
        // Unused lines are passed over, because they hold no meaningful texts.
        if (!line->GameObject()->ActiveSelf()) continue;
        rates.push_back(line->DropRateLabel()->Text());
        tiers.push_back(line->TierLabel()->Text());
    }
    EXPECT_EQ(rates, (std::vector<std::string>{"85%", "10%", "4%", "1%"}));
    EXPECT_EQ(tiers, (std::vector<std::string>{"Gacha-Reward-Uncommon-Name2", "Gacha-Reward-Rare-Name",
                                               "Gacha-Reward-Magical-Name2", "Gacha-Reward-Epic-Name"}));
    // A red value of 0.5 means the fourth line asked for the colour of level 5, so the colour
    // follows the tier and not the line's position, which would give 0.3 or 0.4.
    EXPECT_FLOAT_EQ(content->TierLines()[3]->CardSprite()->Color().r, 0.5f);
    EXPECT_FALSE(content->TierLines()[4]->GameObject()->ActiveSelf());
}

TEST_F(DropRateContentTest, RewardLinesShareTheirTierEquallyAndAZeroRowUsesNoLine) {
    gameData->gacha->DropRates.clear();
    // The rows are neither in rising nor in falling order of rate, and the first has no chance at
    // all. If it used a line, the two lines made below would not be enough for the other two rows.
    Rows("Free", {{0, "Set1"}, {60, "Set3"}, {40, "Set2"}});
    gameData->gacha->Set1 = GachaControllerTestsSetOf(1, {GachaControllerTestsGems(1)});
    gameData->gacha->Set2 =
        GachaControllerTestsSetOf(2, {GachaControllerTestsGems(10), GachaControllerTestsGems(20),
                                      GachaControllerTestsGems(30), GachaControllerTestsSpellEntry("Chili")});
    gameData->gacha->Set3 = GachaControllerTestsSetOf(
        3, {GachaControllerTestsGems(5), {{"RewardType", "Costume"}, {"Amount", 1}, {"Tier", 3}}});
    auto controller = Initialised();
    // With the ascending setting off, the set of tier 3 has to come first and the set of tier 2
    // second.
    auto* content = MakeContent(2, false);
    content->Init(Context(controller, GachaType::Free), nullptr);
    auto& rare = *content->TierLines()[0];
    auto& uncommon = *content->TierLines()[1];
    EXPECT_EQ(rare.DropRateLabel()->Text(), "60%");
    // Two rewards share the tier, so each shows 100 / 2 = 50 %. This is the share within the tier
    // and is not multiplied by the tier's own 60 %.
    EXPECT_EQ(Details(rare),
              (std::vector<std::pair<std::string, std::string>>{{"5 name", "50%"}, {"1x3 Hat-Name", "50%"}}));
    EXPECT_EQ(uncommon.DropRateLabel()->Text(), "40%");
    // The locked spell is left out: three gem lines of 33 % each.
    EXPECT_EQ(Details(uncommon), (std::vector<std::pair<std::string, std::string>>{
                                     {"10 name", "33%"}, {"20 name", "33%"}, {"30 name", "33%"}}));
    // Rewards built for display carry the empty source, unlike drawn ones, which carry the source
    // of their kind.
    EXPECT_EQ(LastDescription().source, RewardSource::Empty);
}

TEST_F(DropRateContentTest, RowsBeyondTheTierLinesAreNotShown) {
    auto controller = Initialised();
    auto* content = MakeContent(2, true);
    ::TestSupport::ExpectLoggedErrors expected("is not shown");
    // Four rows meet two lines. The surplus is reported in the log and does not stop the content
    // from filling the lines it has.
    content->Init(Context(controller, GachaType::Premium), nullptr);
    EXPECT_EQ(content->TierLines()[1]->DropRateLabel()->Text(), "10%");
}

TEST(DropRateShares, OneHundredOverTheCountRoundsHalvesToEven) {
    // 100 / 8 = 12.5 becomes 12, where rounding halves up would give 13. 100 / 6 = 16.67 becomes
    // 17 and 100 / 3 = 33.3 becomes 33. A count of 0 gives 0, so an empty set does not lead to a
    // division by zero.
    for (const auto& [count, share] :
         std::vector<std::pair<size_t, int32_t>>{{8, 12}, {6, 17}, {3, 33}, {1, 100}, {0, 0}}) {
        EXPECT_EQ(Gachas::GUIDropRateContent::EqualShare(count), share) << count;
    }
    EXPECT_EQ(Gachas::GUIDropRateContent::GetTierName(10), "Gacha-Reward-Legendary-Name");
    // Tier 7 gets the common name although it lies between 6 and 10, so a name cannot be worked
    // out from how high the tier is.
    EXPECT_EQ(Gachas::GUIDropRateContent::GetTierName(7), "Gacha-Reward-Common-Name");
    EXPECT_EQ(Gachas::GUIDropRateContent::GetTierName(6), "Gacha-Reward-Exotic");
}

}  // namespace
