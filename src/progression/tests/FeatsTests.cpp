// The built-in feats, the merge of saved feats, and the game feats' reports.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/testing/FakeDebugLogger.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Collider.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/DestructibleEvents.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/CardEvents.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/progression/PersistentFeatsData.h"
#include "player/sections/progression/config/FeatsConfiguration.h"
#include "progression/feats/GameFeats.h"
#include "rewards/ports/saga/GachaEvents.h"
#include "runtime/Exception.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"

namespace Brask::Tezra::Feats {
namespace {

using Progression::FeatsConfiguration;
using Progression::PersistentFeatData;
using Progression::PersistentFeatsData;
using Progression::PersistentFeatTierData;

// Dumps JSON text, so a string value keeps its quotes and a number has none. That is why the
// expected values below differ in form.
std::string Text(const Runtime::Json::JsonValue& value) { return value.Get().dump(); }

TEST(BuiltInFeatsTest, ANewConfigurationListsTheGamesFeatsInOrder) {
    const FeatsConfiguration config;
    EXPECT_TRUE(config.Enabled);
    EXPECT_FALSE(config.ShouldSendAnalyticsProgressAtStartup);
    ASSERT_EQ(config.Feats.size(), 28u);
    // Runs parallel to ids and to the configuration's order: a feat inserted in the middle shifts
    // every later entry of both lists.
    const std::vector<size_t> tiers{1, 1, 1, 1, 1, 1,  1,  1, 1,  1, 8,  8, 8, 10,
                                    6, 9, 7, 7, 3, 10, 10, 8, 13, 9, 14, 9, 9, 1};
    const std::vector<std::string> ids{
        "UnlockTrivo",    "UnlockZipp",         "UnlockWrenna",     "UnlockQuilla",     "UnlockDunmor",
        "UnlockBrumble",  "CompleteHatTier1",   "CompleteHatTier2", "CompleteHatTier3", "CompleteHatTier4",
        "Login",          "DailyChallenge",     "GruntharPanic",    "ArenaWin",         "BirdLevel",
        "ArenaWinStreak", "WeeklyTournament",   "SlingshotUpgrade", "RezidEdUrereru",   "OpenChestCommon",
        "OpenChestRare",  "OpenChestLegendary", "PopPigs",          "DefeatBoss",       "",
        "Spell",          "PlayClanEvent",      "JoinClan"};
    size_t total = 0;
    for (size_t i = 0; i < config.Feats.size(); ++i) {
        const auto& feat = config.Feats[i];
        // The one feat without an id, at index 24, compares as the empty entry in ids.
        EXPECT_EQ(feat.Id.value_or(""), ids[i]);
        EXPECT_EQ(feat.Tiers.size(), tiers[i]) << ids[i];
        EXPECT_FALSE(feat.DisplayTierProgressInSteps);
        // The first ten feats are the unlock and hat feats, which start each tier afresh; from
        // "Login" at index 10 onwards progress carries over, even for "JoinClan" with its single
        // tier.
        EXPECT_EQ(feat.KeepProgressBetweenTiers, i >= 10) << ids[i];
        for (const auto& tier : feat.Tiers) EXPECT_EQ(tier.Rewards.size(), 1u) << ids[i];
        total += feat.Tiers.size();
    }
    // Cross-checks the table: the first ten feats give 10 tiers, the next four 34 and the last
    // fourteen 115.
    EXPECT_EQ(total, 159u);
    EXPECT_EQ(config.Feats[22].Tiers.back().TargetValue, 2000000);
    EXPECT_EQ(config.Feats[20].Tiers.back().TargetValue, 3000);
    EXPECT_EQ(config.Feats[19].Tiers.back().TargetValue, 5000);
    EXPECT_EQ(config.Feats[21].Tiers.back().TargetValue, 500);

    // The watch-ad feat has no id; the misspelt tournament icon is kept as configuration text has it.
    EXPECT_EQ(config.Feats[24].Title, "Feat-Watch-Ad");
    EXPECT_EQ(config.Feats[16].Tiers[0].Icon, "ArenaTournamnet");
    EXPECT_FALSE(config.Feats[0].Icon.has_value());
    const auto& trivo = config.Feats[0].Tiers[0];
    EXPECT_EQ(trivo.Parameter, "ZoruDevu");
    EXPECT_EQ(trivo.TitleParameterKey, "Bird-Trivo-Name");
    EXPECT_EQ(Text(trivo.Rewards[0].at("RewardType")), "\"Feathers\"");
    EXPECT_EQ(Text(trivo.Rewards[0].at("Identifier")), "\"ZoruDevu\"");
    EXPECT_EQ(Text(trivo.Rewards[0].at("Amount")), "100");
    // Index 10 is "Login". Its rewards must leave the key out altogether rather than hold an empty
    // text.
    EXPECT_EQ(config.Feats[10].Tiers[1].Rewards[0].count("Identifier"), 0u) << "only feathers name a bird";
    EXPECT_EQ(config.Feats[19].Tiers[0].Parameter, "Common");
}

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Counts the values each feat reports.
class Reports final : public IFeatsController {
public:
    std::vector<std::shared_ptr<FeatModel>> GetFeats() override { return {}; }
    std::shared_ptr<FeatModel> GetFeat(const std::string&) override { return nullptr; }
    bool HasUnclaimedRewards() override { return false; }
    bool ClaimReward(const std::string&, int32_t) override { return false; }
    void Shutdown() override {}
    // Appends instead of overwriting, so a test sees repeated and superfluous reports, not just
    // the last value.
    void UpdateFeat(const std::string& featId, int32_t value) override { values[featId].push_back(value); }
    void RefreshFeats() override {}
    std::map<std::string, std::vector<int32_t>> values;
};

// Hands out the same object on each call, so a change made through the controller would be visible
// in the test and the other way round.
class Data final : public Commons::Persistence::IPersistentDataProvider<PersistentFeatsData> {
public:
    std::shared_ptr<PersistentFeatsData> Value() const override { return data; }
    std::shared_ptr<PersistentFeatsData> data = std::make_shared<PersistentFeatsData>();
};

class CoreBirds final : public Cards::IGameCardRepository {
public:
    // Ignores the requested card types and returns the whole list, so a test controls the number
    // of cards exactly.
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes) override { return cards; }
    std::shared_ptr<Cards::Card> GetCard(const std::string&) override { return nullptr; }
    std::vector<std::shared_ptr<Cards::Card>> cards;
};

// Answers Level with a fixed number instead of working it out from the card's amounts and
// configuration, so tests can set levels directly.
class LevelCard final : public Cards::Card {
public:
    LevelCard(const std::string& id, int32_t level)
        : Card(Template(id), 50, 0, std::make_shared<const Flock::CardsConfiguration>()), level(level) {}
    int32_t Level() const override { return level; }
    int32_t level;

private:
    // Static because it runs while the base class is being constructed, before this object's own
    // members exist.
    static std::shared_ptr<Cards::CardTemplate> Template(const std::string& id) {
        auto made = std::make_shared<Cards::CardTemplate>();
        made->Identifier = id;
        return made;
    }
};

class TestPig final : public Run::IPig {
public:
    explicit TestPig(bool boss) : m_boss(boss) {}
    bool IsBossPig() const override { return m_boss; }
    // The same type for bosses and others, so a feat can tell them apart only through IsBossPig.
    Run::PigType GetPigType() const override { return Run::PigType::Grubling; }
    bool IsPigAlive() const override { return false; }

private:
    bool m_boss;
};

class GameFeatsTest : public EngineTests::EngineTest {
protected:
    GameFeatsTest() {
        // The services are collected when the factory calls the lambda. It refers to the fixture's
        // events and cards, so neither the factory nor a copy of it may create feats after the
        // fixture is gone.
        FillGameFeats(factory, [this] {
            GameFeatServices services;
            services.EventManager = events;
            services.Cards = cards;
            return services;
        });
    }
    ~GameFeatsTest() override {
        // Disposes the feats explicitly while the event manager and Reports, to which they hold
        // references, still exist.
        for (auto& feat : made) feat->Dispose();
    }
    // Creates a feat and gives it a context, which sets the value it counts on from. The returned
    // reference stays valid when later calls grow the list, because the list holds pointers to the
    // feats.
    IGameFeat& Track(const std::string& id, const std::string& parameter = "", int32_t value = 0) {
        made.push_back(factory.CreateFeat(id, reports));
        made.back()->SetContext({id, parameter, value, 100});
        return *made.back();
    }
    // Creates an empty list for a feat that has reported nothing, so a check for no reports needs
    // no special case.
    std::vector<int32_t>& Values(const std::string& id) { return reports.values[id]; }

    GameFeatFactory factory;
    Reports reports;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<CoreBirds> cards = std::make_shared<CoreBirds>();
    std::vector<std::unique_ptr<IGameFeat>> made;
};

TEST_F(GameFeatsTest, EveryIdOfTheBuiltInFeatsHasAGameFeat) {
    for (const auto& feat : FeatsConfiguration().Feats) {
        // The watch-ad entry has no id to create a feat from.
        if (!feat.Id) continue;
        EXPECT_NE(factory.CreateFeat(*feat.Id, reports), nullptr) << *feat.Id;
    }
    // An unknown id must throw rather than give null, which the controller test below relies on.
    EXPECT_THROW(factory.CreateFeat("DailyQuestX", reports), Runtime::NotImplementedException);
}

TEST_F(GameFeatsTest, AnArenaWinNeedsAScoreRatioAboveOne) {
    Track("ArenaWin", "", 4);
    using GameStates::RunFinishedEventType;
    // Each of the first two cases fails on one condition: an arena ratio of exactly 1, then a high
    // ratio in a run that is no arena. Only 1.01 in an arena counts, taking the stored 4 to 5.
    for (auto [type, ratio] :
         std::vector<std::pair<RunFinishedEventType, float>>{{RunFinishedEventType::ArenaCompleted, 1.0f},
                                                             {RunFinishedEventType::RunCompleted, 2.0f},
                                                             {RunFinishedEventType::ArenaCompleted, 1.01f}}) {
        GameStates::RunFinishedEventArgs finished(type, nullptr, nullptr, false, 0, nullptr, {}, ratio);
        events->Send(finished);
    }
    EXPECT_EQ(Values("ArenaWin"), (std::vector<int32_t>{5})) << "the count goes on from the context";
}

TEST_F(GameFeatsTest, PigDeathsCountForPopPigsAndBossDeathsAlsoForDefeatBoss) {
    Track("PopPigs");
    Track("DefeatBoss");
    TestPig pig(false);
    TestPig boss(true);
    Run::DestructibleDiedEventArgs died;
    events->Send(died);  // not a pig
    died.Pig = &pig;
    events->Send(died);
    died.Pig = &boss;
    events->Send(died);
    // The boss counts for both feats, so PopPigs reaches 2 while DefeatBoss sees only its first.
    // The event without a pig adds to neither.
    EXPECT_EQ(Values("PopPigs"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Values("DefeatBoss"), (std::vector<int32_t>{1}));
}

TEST_F(GameFeatsTest, TheBirdLevelIsReportedOnlyWithAllSevenCoreBirds) {
    // Six cards with levels 5 to 10, one short of the number the feat needs.
    for (int i = 0; i < 6; ++i) cards->cards.push_back(std::make_shared<LevelCard>("b" + std::to_string(i), 5 + i));
    Track("BirdLevel");
    events->Send(Flock::TokenChangedEventArgs{});
    EXPECT_TRUE(Values("BirdLevel").empty());
    // The seventh card has level 3, now the lowest of all, and that is the value reported.
    cards->cards.push_back(std::make_shared<LevelCard>("b6", 3));
    events->Send(Flock::TokenChangedEventArgs{});
    events->Send(Flock::TokenChangedEventArgs{});  // same lowest level: nothing new
    // Level 1 would be a new lowest level, so the missing report shows that the number of cards
    // must be exactly seven, not at least seven.
    cards->cards.push_back(std::make_shared<LevelCard>("b7", 1));
    events->Send(Flock::TokenChangedEventArgs{});  // eight cards: no check
    EXPECT_EQ(Values("BirdLevel"), (std::vector<int32_t>{3}));
}

TEST_F(GameFeatsTest, OnlyTheThreeChestKindsCountEachForItsOwnFeat) {
    Track("OpenChestCommon", "Common");
    Track("OpenChestRare", "Rare");
    Track("OpenChestLegendary", "Legendary");
    using Rewards::Screens::GachaType;
    // The first four kinds belong to no feat. Free counts as Common, the two Premium as Rare with
    // reports 1 and 2, and Epic as Legendary.
    for (GachaType type : {GachaType::Custom, GachaType::CostumeChest, GachaType::BlackBox, GachaType::Empty,
                           GachaType::Free, GachaType::Premium, GachaType::Premium, GachaType::Epic}) {
        Saga::GachaOpenedEventArgs opened;
        opened.Type = type;
        events->Send(opened);
    }
    EXPECT_EQ(Values("OpenChestCommon"), (std::vector<int32_t>{1}));
    EXPECT_EQ(Values("OpenChestRare"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Values("OpenChestLegendary"), (std::vector<int32_t>{1}));
}

TEST_F(GameFeatsTest, OnlyAHigherTowerFloorIsReported) {
    Track("RezidEdUrereru", "", 10);
    // Starting from 10, floors 8 and 10 are not higher and 12 is reported. Then 11 is measured
    // against 12, not against the starting 10, so it is dropped, and 15 is reported.
    for (int32_t floor : {8, 10, 12, 11, 15}) {
        TowerOfFortune::RezidEdUrereruActionEventArgs action;
        action.Floor = floor;
        events->Send(action);
    }
    EXPECT_EQ(Values("RezidEdUrereru"), (std::vector<int32_t>{12, 15}));
}

TEST_F(GameFeatsTest, ANewContextRestartsTheCountAndDisposeStopsIt) {
    IGameFeat& spells = Track("Spell", "", 7);
    Engine::GameObject* object = Make("Spell bird");
    object->SetActive(false);
    auto* shootable = object->AddComponent<Run::Shootable>();
    Run::ShootableFiredEventArgs fired;
    fired.Shootable = shootable;
    shootable->IsSpell = false;
    // A shot that is no spell leaves the stored 7 as it is; the next one, with IsSpell set,
    // reports 8.
    events->Send(fired);
    shootable->IsSpell = true;
    events->Send(fired);
    // Replaces the count as well as the rest of the context, so the next spell reports 1 and not
    // 9.
    spells.SetContext({"Spell", "", 0, 50});
    events->Send(fired);
    spells.Dispose();
    // Fired after Dispose: a third value in the list would mean that the handler was still
    // registered.
    events->Send(fired);
    EXPECT_EQ(Values("Spell"), (std::vector<int32_t>{8, 1}));
}

TEST_F(GameFeatsTest, UnlockBirdFeatsEachWatchTheirOwnBird) {
    Track("UnlockTrivo", "ZoruDevu");
    Track("UnlockZipp", "VudariZizu");
    // Setting a context while the bird is not in the repository must not report the feat.
    EXPECT_TRUE(Values("UnlockTrivo").empty());
    auto card = std::make_shared<LevelCard>("ZoruDevu", 1);
    // Added to the repository before the event goes out, so a feat finds the bird whether it looks
    // at the event or at the cards.
    cards->cards.push_back(card);
    events->Send(Player::CardUnlockedEventArgs{card});
    EXPECT_EQ(Values("UnlockTrivo"), (std::vector<int32_t>{1}));
    EXPECT_TRUE(Values("UnlockZipp").empty());
}

// The feats controller over the built-in list and the game feats.
TEST_F(GameFeatsTest, TheControllerStartsOnTheBuiltInListWithOneErrorLine) {
    auto logger = std::make_shared<FakeDebugLogger>();
    auto data = std::make_shared<Data>();
    PersistentFeatData saved;
    saved.Id = "ArenaWin";
    // The saved 20 is above this tier's target of 15, so the controller has to limit it to 15 and
    // treat the tier as completed.
    saved.Tiers.push_back({20, false, {}});
    data->data->Feats.push_back(saved);
    FeatsServices services;
    services.Data = data;
    services.EventManager = events;
    services.Logger = logger;
    // A copy of the fixture's factory, filled with the same feats and still using the fixture's
    // events and cards.
    services.GameFeats = std::make_shared<GameFeatFactory>(factory);
    FeatsController controller(FeatsConfiguration(), services);
    EXPECT_EQ(logger->Lines().size(), 1u);
    auto arena = controller.GetFeat("ArenaWin");
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->CurrentValue, 15) << "a stored value past the target shows the target";
    EXPECT_TRUE(arena->IsCompleted);
    // The title is taken from the model, so the check covers the layout of the text and not the
    // wording of the title.
    EXPECT_EQ(arena->ToString(),
              "ArenaWin - " + arena->Title + " [15/15] Completed:True Claimed:False CanRefresh:True");
    // One fewer than the 28 entries of the built-in list, which matches its single entry without
    // an id.
    EXPECT_EQ(controller.GetFeats().size(), 27u);
    auto trivo = controller.GetFeat("UnlockTrivo");
    ASSERT_NE(trivo, nullptr);
    ASSERT_EQ(trivo->Rewards.size(), 1u);
    EXPECT_EQ(trivo->Rewards[0].RewardType, "Feathers");
    EXPECT_EQ(trivo->Rewards[0].Identifier, "ZoruDevu") << "feathers name their bird";
    EXPECT_EQ(trivo->Rewards[0].Amount, 100);

    FeatsConfiguration unknown;
    // A new configuration starts with the built-in list, so this keeps its first feat, which is
    // then given an id that has no game feat.
    unknown.Feats.resize(1);
    unknown.Feats[0].Id = "DailyQuestX";
    // Written out instead of using EXPECT_THROW because the message is checked too. The exception
    // comes from the constructor, so no controller exists afterwards.
    try {
        FeatsController failing(unknown, services);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "DailyQuestX not implemented.");
    }
    controller.Shutdown();
}

// Builds a saved feat from pairs of current value and claimed flag, one pair per tier in order;
// the last member of each tier stays empty.
PersistentFeatData Feat(const char* id, int32_t tierIndex, std::vector<std::pair<int32_t, bool>> tiers) {
    PersistentFeatData feat;
    feat.Id = id;
    feat.CurrentTierIndex = tierIndex;
    for (auto [value, claimed] : tiers) feat.Tiers.push_back({value, claimed, {}});
    return feat;
}

// Reduces the tiers to the two fields the merge test compares, in a form that has equality and can
// be printed on failure.
std::vector<std::pair<int32_t, bool>> TiersOf(const PersistentFeatData& feat) {
    std::vector<std::pair<int32_t, bool>> tiers;
    for (const auto& tier : feat.Tiers) tiers.emplace_back(tier.CurrentValue, tier.HasClaimedReward);
    return tiers;
}

TEST(PersistentFeatsDataTest, TheMergeKeepsTheFurtherTierAndOtherwiseTakesTheBestOfBoth) {
    auto local = std::make_shared<PersistentFeatsData>();
    // "Login" is at tier 3 here and at 2 in the remote copy, so the remote value of 60 in the
    // third tier must not replace the local 30.
    local->Feats = {Feat("Login", 3, {{7, true}, {14, true}, {30, true}, {40, false}}),
                    Feat("PopPigs", 2, {{100, true}, {300, false}, {10, false}}), Feat("Spell", 0, {{4, false}})};
    // The ordered JSON type keeps keys in the order they were added, which makes the dumped text
    // at the end predictable.
    local->UnknownData().Get() = nlohmann::ordered_json{{"Kept", 1}, {"Both", "local"}};
    auto remote = std::make_shared<PersistentFeatsData>();
    remote->Feats = {Feat("Login", 2, {{7, true}, {14, true}, {60, false}}),
                     Feat("PopPigs", 2, {{90, false}, {500, true}, {5, false}, {1, false}}),
                     Feat("ArenaWin", 1, {{15, true}, {3, false}})};
    remote->UnknownData().Get() = nlohmann::ordered_json{{"Both", "remote"}, {"Theirs", 2}};

    // Resolve returns a more general record type, so the cast also checks that the result is still
    // feats data.
    auto merged = std::dynamic_pointer_cast<PersistentFeatsData>(local->Resolve(remote));
    ASSERT_NE(merged, nullptr);
    // The three local feats in their own order, then the one that only the remote copy has.
    ASSERT_EQ(merged->Feats.size(), 4u);
    EXPECT_EQ(merged->Feats[0].CurrentTierIndex, 3);
    EXPECT_EQ(TiersOf(merged->Feats[0]), TiersOf(local->Feats[0])) << "a remote tier behind keeps the local";
    EXPECT_EQ(merged->Feats[1].CurrentTierIndex, 2);
    // With equal tier indexes each tier takes the higher value and is claimed if either side
    // claimed it: 300 unclaimed and 500 claimed give 500 claimed. The fourth tier exists only in
    // the remote copy and is taken over as it is.
    EXPECT_EQ(TiersOf(merged->Feats[1]),
              (std::vector<std::pair<int32_t, bool>>{{100, true}, {500, true}, {10, false}, {1, false}}));
    EXPECT_EQ(TiersOf(merged->Feats[2]), TiersOf(local->Feats[2])) << "a local-only feat stays";
    EXPECT_EQ(merged->Feats[3].Id, "ArenaWin") << "a remote-only feat is added";
    // The unknown fields are joined in the same spirit: local keys come first, the local value
    // wins for "Both", and a key only the remote copy has is added at the end.
    EXPECT_EQ(merged->UnknownData().Get().dump(), R"({"Kept":1,"Both":"local","Theirs":2})");

    // Another kind of record, or none, leaves the local copy as it is.
    EXPECT_EQ(local->Resolve(nullptr).get(), local.get());
}

}  // namespace
}  // namespace Brask::Tezra::Feats
