/*
 * Checks the validators of the gameplay events, which share rules for the board of tiles and add
 * their own on skip prices, hats, guest birds, the feather meter or the golden pig. The fixture
 * registers a recording run-settings validator and one released hat set, and its static builders
 * return configurations that pass or lack only a value the test supplies. A test then breaks
 * chosen members and compares the full list of messages, whose order matters: board findings come
 * before those of the specific event. The recorded reward tags and run-settings prefixes show
 * which nested checks were asked for.
 */
#include "events/core/validation/GameplayEventConfigValidators.h"

#include <optional>
#include <string>
#include <vector>

#include "events/core/validation/tests/ValidationTestSupport.h"
#include "game/orchestration/validation/RunSettingsValidators.h"

namespace {

using namespace Brask::Tezra::Events::Validation::Testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace GameplayValidatorsTestsRw = Brask::Tezra::GameServer::Common::Models::Rewards;

// Records the prefix of every run-settings check it is asked for.
class GameplayValidatorsTestsRunSettings final : public Brask::Tezra::RunValidation::Common::RunSettingsValidator {
public:
    // The base class gets null for its four dependencies; the override below uses none of them.
    GameplayValidatorsTestsRunSettings() : RunSettingsValidator(nullptr, nullptr, nullptr, nullptr) {}
    void Validate(ValidationResult&, std::string_view prefix,
                  const Brask::Tezra::GameServer::Common::Models::Shared::RunSettings*) const override {
        // Stores a copy as a string, since the view may point to text that is gone once the call
        // returns.
        Prefixes.emplace_back(prefix);
    }
    // Mutable because Validate is const in the base class and still has to record.
    mutable std::vector<std::string> Prefixes;
};

// Common start of the findings about single tiles. The tests wrap it in std::string, because two
// character pointers cannot be joined with +.
constexpr const char* kGameplayEventConfigValidatorsTestsTileProperty =
    "GamePlayEventConfigValidator.ValidateGameplayTileSettings : ";

// A new fixture is built for each test, so recorded tags and prefixes do not carry over from one
// test to the next.
class GameplayEventConfigValidatorsTest : public ::testing::Test {
protected:
    GameplayEventConfigValidatorsTest() {
        // RunSettings is already set here, as default member initializers run before the
        // constructor body. The harness gets the base type and shares the object, so the tests can
        // read Prefixes through their own pointer.
        m_harness.Add(std::shared_ptr<Brask::Tezra::RunValidation::Common::RunSettingsValidator>(RunSettings));
        // Must match the identifier that Tof sets; a set not added here is reported as an invalid
        // costume ID.
        m_harness.Released->Add("HatSet1");
    }

    // A board that passes: the given number of tiles, each a saga level.
    template <class T>
    static T Board(size_t tiles = 6) {
        // The default of 6 tiles and a cooldown of 1 are the lowest values that pass, so a test
        // needs to take away only one to get a finding.
        T configuration;
        configuration.PlayCooldownInSeconds = 1;
        configuration.Tiles.emplace(tiles);
        // A new tile has nothing set and would be a finding, so each one gets a saga level. For
        // zero tiles the loop does nothing and the board is present but empty.
        for (auto& tile : *configuration.Tiles) tile.SagaLevelOverride = 1;
        return configuration;
    }
    template <class T>
    static T Replayable(size_t tiles = 6) {
        T configuration = Board<T>(tiles);
        // Adds the price list that replayable events need on top of the board. The leading 0 keeps
        // a free skip among the valid cases.
        configuration.SkipCooldownGemPrice = {0, 5};
        return configuration;
    }
    // Leaves TemporaryMultiplier alone on purpose of use: the costume event needs at least 1 and
    // the evolution event needs 0, so the caller sets what its type requires.
    template <class T>
    static T Tof() {
        T configuration = Replayable<T>();
        configuration.SetHatSetId("HatSet1");
        Ev::HatDropInfo drop;
        drop.BirdId = "DarEzid";
        drop.Floor = 3;
        drop.DropChance = 50;
        configuration.SetHatDropInfos(std::vector<Ev::HatDropInfo>{drop});
        return configuration;
    }
    // Starts from Board and not from Replayable, since this event passes without skip prices. The
    // redraw costs, the single bird and the panel of 5 rewards are each required by a check that
    // the golden pig test breaks later.
    static Ev::GameplayGoldenPigEventConfiguration GoldenPig() {
        auto configuration = Board<Ev::GameplayGoldenPigEventConfiguration>();
        configuration.BirdIdentifier = "PinkBird";
        configuration.BirdCount = 1;
        configuration.RedrawCardCostSequence = {5};
        configuration.RewardPanel.resize(5);
        return configuration;
    }

    template <class T>
    std::vector<std::string> Validate(Ev::EventType type, const T& configuration) {
        return m_harness.Validate(type, configuration);
    }

    // Declared before m_harness and kept as the concrete type, because Prefixes is not part of the
    // base class.
    std::shared_ptr<GameplayValidatorsTestsRunSettings> RunSettings =
        std::make_shared<GameplayValidatorsTestsRunSettings>();
    Harness m_harness;
};

// Tries the tile count on both sides of its bounds: 6 and 14 pass, 5 and 15 fail. Zero tiles get
// the same text as 5, while no board at all gets the null text. In the last case both rules fail,
// with the cooldown reported first.
TEST_F(GameplayEventConfigValidatorsTest, TheBoardBoundsItsCooldownAndTileCount) {
    using Config = Ev::TenthAnniversaryEventConfiguration;
    struct Case {
        std::optional<size_t> tiles;  // none: no board at all
        int32_t cooldown;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {6, 1, {}},
        {14, 1, {}},
        {5, 1, {"GamePlayEventConfigValidator : Number of tiles Tiles can not be < 6."}},
        {0, 1, {"GamePlayEventConfigValidator : Number of tiles Tiles can not be < 6."}},
        {15, 1, {"GamePlayEventConfigValidator : Number of tiles Tiles can not be > 14."}},
        {6, 0, {"GamePlayEventConfigValidator : PlayCooldownInSeconds can not be < 1."}},
        {std::nullopt, 1, {"GamePlayEventConfigValidator : Tiles cannot be null."}},
        {std::nullopt,
         0,
         {"GamePlayEventConfigValidator : PlayCooldownInSeconds can not be < 1.",
          "GamePlayEventConfigValidator : Tiles cannot be null."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.tiles ? std::to_string(*c.tiles) : std::string("no")) + " tiles, cooldown " +
                     std::to_string(c.cooldown));
        // Board always creates a list, so the case without one builds an empty board first and
        // then removes it.
        Config configuration = Board<Config>(c.tiles.value_or(0));
        if (!c.tiles) configuration.Tiles.reset();
        configuration.PlayCooldownInSeconds = c.cooldown;
        EXPECT_EQ(Validate(Ev::EventType::TenthAnniversaryEvent, configuration), c.expected);
    }
}

// The operators' texts for a board or a price list that the event's data does not name, or names
// as null, differ from those for an empty one; a missing board checks no tile.
TEST_F(GameplayEventConfigValidatorsTest, AMissingBoardOrPriceListIsReportedAsNullNotAsEmpty) {
    struct Case {
        Ev::EventType type;
        std::string data;
        std::vector<std::string> expected;
    };
    // The pieces hold 1 + 3 + 2 = 6 tiles, the smallest board that passes, so in the cases that
    // use it only the price list can cause a finding. The braces are left out so that each case
    // can append its own price member.
    const std::string board = R"("PlayCooldownInSeconds":1,"Tiles":[)" + std::string(R"({"SagaLevelOverride":1},)") +
                              R"({"SagaLevelOverride":1},{"SagaLevelOverride":1},{"SagaLevelOverride":1},)"
                              R"({"SagaLevelOverride":1},{"SagaLevelOverride":1}])";
    const std::vector<Case> cases = {
        {Ev::EventType::TenthAnniversaryEvent,
         R"({"PlayCooldownInSeconds":1,"Tiles":null})",
         {"GamePlayEventConfigValidator : Tiles cannot be null."}},
        {Ev::EventType::TenthAnniversaryEvent,
         R"({"PlayCooldownInSeconds":1})",
         {"GamePlayEventConfigValidator : Tiles cannot be null."}},
        {Ev::EventType::TenthAnniversaryEvent,
         R"({"PlayCooldownInSeconds":1,"Tiles":[]})",
         {"GamePlayEventConfigValidator : Number of tiles Tiles can not be < 6."}},
        {Ev::EventType::GameplaySingleBirdEvent,
         "{" + board + "}",
         {"ReplayableGameplayEventConfiguration : SkipCooldownGemPrice can not be null."}},
        {Ev::EventType::GameplaySingleBirdEvent,
         "{" + board + R"(,"SkipCooldownGemPrice":null})",
         {"ReplayableGameplayEventConfiguration : SkipCooldownGemPrice can not be null."}},
        {Ev::EventType::GameplaySingleBirdEvent,
         "{" + board + R"(,"SkipCooldownGemPrice":[]})",
         {"ReplayableGameplayEventConfiguration : SkipCooldownGemPrice can not be empty."}},
        {Ev::EventType::GameplaySingleBirdEvent, "{" + board + R"(,"SkipCooldownGemPrice":[0,5]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // The event as the server sends it: its configuration is read from its data.
        Ev::Event event = MakeEvent(c.type, Ev::TenthAnniversaryEventConfiguration{});
        event.Type = c.type;
        event.Data = c.data;
        EXPECT_EQ(m_harness.Validate(event), c.expected);
    }
    // None of the boards above holds a reward or run settings, so neither nested validator may
    // have been asked for anything.
    EXPECT_THAT(m_harness.Rewards->Tags, IsEmpty());
    EXPECT_THAT(RunSettings->Prefixes, IsEmpty());
}

// Tiles 0, 6 and 7 stay plain levels and must give no finding. The others each show one
// combination, and the index in the message ties each finding to its tile.
TEST_F(GameplayEventConfigValidatorsTest, EachTileIsARewardOrALevelAndItsRewardsAndRunAreChecked) {
    using Config = Ev::TenthAnniversaryEventConfiguration;
    Config configuration = Board<Config>(8);
    auto& tiles = *configuration.Tiles;
    GameplayValidatorsTestsRw::Reward costume;
    costume.Type = GameplayValidatorsTestsRw::RewardType::Costume;
    tiles[1].Reward = GameplayValidatorsTestsRw::Reward{};  // and a saga level
    // A level of 0 counts as not set, so this tile has no content at all.
    tiles[2].SagaLevelOverride = 0;                         // neither
    // Clears the level that Board put there; otherwise the tile would also break the rule against
    // a reward together with a level.
    tiles[3] = {};
    tiles[3].Reward = costume;  // without a replacement
    tiles[4] = {};
    // A replacement on its own breaks two rules: the tile has no content, and the replacement has
    // nothing to replace. Both findings name tile 4.
    tiles[4].ReplacementReward = GameplayValidatorsTestsRw::Reward{};  // without a reward
    // With the level off, the run settings alone make the tile valid. It gives no message and
    // shows up only as a recorded prefix.
    tiles[5].SagaLevelOverride = 0;
    tiles[5].RunSettings.emplace();

    EXPECT_THAT(
        Validate(Ev::EventType::TenthAnniversaryEvent, configuration),
        ElementsAre(std::string(kGameplayEventConfigValidatorsTestsTileProperty) +
                        "Tiles[1].Once Reward is set, RunSettings or SagaLevelOverride can not be set, neither the "
                        "other way around.",
                    std::string(kGameplayEventConfigValidatorsTestsTileProperty) +
                        "Tiles[2].Either Reward or RunSettings or SagaLevelOverride have to be set.",
                    std::string(kGameplayEventConfigValidatorsTestsTileProperty) +
                        "Tiles[3].If Reward is of type Costume ReplacementReward has to be set.",
                    std::string(kGameplayEventConfigValidatorsTestsTileProperty) +
                        "Tiles[4].Either Reward or RunSettings or SagaLevelOverride have to be set.",
                    std::string(kGameplayEventConfigValidatorsTestsTileProperty) +
                        "Tiles[4].Reward has to be set if ReplacementReward is set."));
    // Both rewards of a tile go under the reward's tag; the wrong tile's reward is still checked.
    EXPECT_THAT(m_harness.Rewards->Tags, ElementsAre("Tiles[1].reward", "Tiles[3].reward", "Tiles[4].reward"));
    // Only tile 5 has run settings, so the validator is not called for tiles without them.
    EXPECT_THAT(RunSettings->Prefixes, ElementsAre("Tiles[5].RunSettings"));
}

// A tile the list held as null is one null-reference finding; the next tile is still checked.
TEST_F(GameplayEventConfigValidatorsTest, AMissingTileIsNullAndTheNextTileIsStillChecked) {
    using Config = Ev::TenthAnniversaryEventConfiguration;
    Config configuration = Board<Config>(6);
    // The elements of Tiles are plain tiles with no null state, so the test goes through the list
    // of entries, where one can be reset.
    auto entries = configuration.TileEntries();
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(entries.has_value());
    (*entries)[2].reset();
    (*entries)[3]->SagaLevelOverride = 0;
    // The edits were made on a local list and take effect only once it is handed back. The null
    // finding carries no index, while the next one still says Tiles[3], so the missing tile keeps
    // its place in the count.
    configuration.SetTileEntries(std::move(entries));
    EXPECT_THAT(Validate(Ev::EventType::TenthAnniversaryEvent, configuration),
                ElementsAre("GamePlayEventConfigValidator.ValidateGameplayTileSettings can not be null.",
                            std::string(kGameplayEventConfigValidatorsTestsTileProperty) +
                                "Tiles[3].Either Reward or RunSettings or SagaLevelOverride have to be set."));
}

// A price of 0 is allowed and only values below it fail. The list {-1, -2} holds two such values
// but gives one finding, so the rule reports the list and not each price.
TEST_F(GameplayEventConfigValidatorsTest, SkipPricesMayBeFreeButNotEmptyOrNegative) {
    using Config = Ev::GameplaySingleBirdEventConfiguration;
    struct Case {
        std::optional<std::vector<int32_t>> prices;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {std::vector<int32_t>{0, 5}, {}},
        {std::vector<int32_t>{}, {"ReplayableGameplayEventConfiguration : SkipCooldownGemPrice can not be empty."}},
        {std::vector<int32_t>{-1, -2},
         {"ReplayableGameplayEventConfiguration : SkipCooldownGemPrice can not have any value < 0."}},
        {std::nullopt, {"ReplayableGameplayEventConfiguration : SkipCooldownGemPrice can not be null."}},
    };
    for (const Case& c : cases) {
        Config configuration = Replayable<Config>();
        configuration.SkipCooldownGemPrice = c.prices;
        EXPECT_EQ(Validate(Ev::EventType::GameplaySingleBirdEvent, configuration), c.expected)
            << (c.prices ? std::to_string(c.prices->size()) : std::string("none"));
    }
    // The board comes first.
    Config shortBoard = Replayable<Config>(5);
    // Five tiles and an empty price list fail together, which shows that a board finding does not
    // stop the price check.
    shortBoard.SkipCooldownGemPrice->clear();
    EXPECT_THAT(Validate(Ev::EventType::GameplaySingleBirdEvent, shortBoard),
                ElementsAre("GamePlayEventConfigValidator : Number of tiles Tiles can not be < 6.",
                            "ReplayableGameplayEventConfiguration : SkipCooldownGemPrice can not be empty."));
    // Same board, but the list is now absent, and the second text changes from empty to null.
    shortBoard.SkipCooldownGemPrice.reset();
    EXPECT_THAT(Validate(Ev::EventType::GameplaySingleBirdEvent, shortBoard),
                ElementsAre("GamePlayEventConfigValidator : Number of tiles Tiles can not be < 6.",
                            "ReplayableGameplayEventConfiguration : SkipCooldownGemPrice can not be null."));
}

// Walks through three hat events. The costume event checks only its hat set here, the second adds
// hat drops and a multiplier, and the evolution event has three multipliers of its own.
TEST_F(GameplayEventConfigValidatorsTest, HatEventsCheckTheirHatsAndMultipliers) {
    auto costume = Replayable<Ev::GameplayCostumeEventConfiguration>();
    costume.SetHatSetId("HatSet1");
    EXPECT_THAT(Validate(Ev::EventType::GameplayCostumeEvent, costume), IsEmpty());
    costume.SetHatSetId("Unknown");
    EXPECT_THAT(Validate(Ev::EventType::GameplayCostumeEvent, costume),
                ElementsAre("EventConfigCostumeIdValidator : Invalid costume ID 'Unknown'"));

    auto tof = Tof<Ev::GameplayTOFCostumeEventConfiguration>();
    // Exactly 1 is the lowest multiplier that passes; the 0.5 further down fails.
    tof.SetTemporaryMultiplier(1.0f);
    EXPECT_THAT(Validate(Ev::EventType::GameplayTOFCostumeEvent, tof), IsEmpty());
    tof.SetTemporaryMultiplier(0.5f);
    // The drops and the multiplier are broken together: the drop finding comes first and does not
    // hide the other.
    tof.SetHatDropInfos(std::vector<Ev::HatDropInfo>{});
    EXPECT_THAT(Validate(Ev::EventType::GameplayTOFCostumeEvent, tof),
                ElementsAre("EventConfigHatDropsValidator : Hat Drops cannot be empty.",
                            "GameplayTofCostumeEventConfigValidator : TemporaryMultiplier can not be < 1"));
    // No list at all is told from an empty one.
    tof.SetHatDropInfos(std::nullopt);
    EXPECT_THAT(Validate(Ev::EventType::GameplayTOFCostumeEvent, tof),
                ElementsAre("EventConfigHatDropsValidator.hatDropInfos can not be null.",
                            "GameplayTofCostumeEventConfigValidator : TemporaryMultiplier can not be < 1"));

    auto evolution = Tof<Ev::GameplayTOFEvolutionEventConfiguration>();
    // TemporaryMultiplier is not set here and the event passes; setting it to 1 below is a
    // finding, the reverse of the rule for the costume event. Only the upgraded value is then
    // lowered to 0, so the basic and final ones stay at 2 and give nothing.
    evolution.BasicTemporaryMultiplier = evolution.UpgradedTemporaryMultiplier = evolution.FinalTemporaryMultiplier =
        2.0f;
    EXPECT_THAT(Validate(Ev::EventType::GameplayTOFEvolutionEvent, evolution), IsEmpty());
    evolution.SetTemporaryMultiplier(1.0f);
    evolution.UpgradedTemporaryMultiplier = 0.0f;
    EXPECT_THAT(
        Validate(Ev::EventType::GameplayTOFEvolutionEvent, evolution),
        ElementsAre("TemporaryMultiplier : TemporaryMultiplier should be 0 for CostumeEvolutionEventConfiguration",
                    "UpgradedTemporaryMultiplier : UpgradedTemporaryMultiplier can not be < 1"));
}

TEST_F(GameplayEventConfigValidatorsTest, GuestBirdsAndFeatherMeterCheckTheirOwnMembers) {
    // A missing list has no count: two missing lists agree, one differs from any count.
    struct Case {
        std::optional<size_t> cardLists;
        std::optional<size_t> tiles;
        std::vector<std::string> expected;
    };
    // Expected when the two counts differ, as with 7 and 8, or when just one list is missing. With
    // both missing only the null findings remain.
    const std::string differ =
        "GameplayGuestBirdsEventConfigValidator : BirdCardsToRepeat and Tiles must have the same amount of items.";
    // A missing board is reported twice with different texts, once by the shared board check and
    // once by the guest birds check as noTiles.
    const std::string noBoard = "GamePlayEventConfigValidator : Tiles cannot be null.";
    const std::string noCards = "GameplayGuestBirdsEventConfigValidatorBirdCardsToRepeat can not be null.";
    const std::string noTiles = "GameplayGuestBirdsEventConfigValidatorTiles can not be null.";
    const std::vector<Case> cases = {
        {8, 8, {}},
        {7, 8, {differ}},
        {std::nullopt, 8, {noCards, differ}},
        {8, std::nullopt, {noBoard, noTiles, differ}},
        {std::nullopt, std::nullopt, {noBoard, noCards, noTiles}},
    };
    for (const Case& c : cases) {
        // The 99 only labels a missing list in the trace; no case uses it as a real count.
        SCOPED_TRACE(std::to_string(c.cardLists.value_or(99)) + " card lists, " + std::to_string(c.tiles.value_or(99)) +
                     " tiles");
        auto guests = Replayable<Ev::GameplayGuestBirdsEventConfiguration>(c.tiles.value_or(0));
        if (!c.tiles) guests.Tiles.reset();
        // Creates that many empty card lists. When the case has none, the member is left unset,
        // which gives the null finding.
        if (c.cardLists) guests.BirdCardsToRepeat.emplace(*c.cardLists);
        EXPECT_EQ(Validate(Ev::EventType::GameplayGuestBirdsEvent, guests), c.expected);
    }

    auto meter = Replayable<Ev::GamePlayFeatherMeterEventConfiguration>();
    meter.BirdIdentifier = "RadirEvar";
    meter.MinimumSagaLevel = 1;
    meter.MeterRequirement = 1;
    // Two default rewards are enough, since the test looks at their tags. Each is checked under
    // the configuration's name with no index, so the same tag appears twice.
    meter.BonusRewards.resize(2);
    EXPECT_THAT(Validate(Ev::EventType::GamePlayFeatherMeter, meter), IsEmpty());
    EXPECT_THAT(m_harness.Rewards->Tags,
                ElementsAre("GamePlayFeatherMeterEventConfiguration", "GamePlayFeatherMeterEventConfiguration"));
    // An unknown bird and a requirement of 0 give separate findings, and the level of 1 set above
    // stays valid.
    meter.BirdIdentifier = "Nobody";
    meter.MeterRequirement = 0;
    EXPECT_THAT(Validate(Ev::EventType::GamePlayFeatherMeter, meter),
                ElementsAre("GamePlayFeatherMeterEventConfiguration : BirdIdentifier must be a valid bird identifier",
                            "GamePlayFeatherMeterEventConfiguration : MeterRequirement must be a positive integer"));
}

TEST_F(GameplayEventConfigValidatorsTest, TheGoldenPigCountsItsPriceTiersOnlyForATotallyFreeEntry) {
    auto pig = GoldenPig();
    // The count of 2 and the three price tiers disagree on purpose; this passes as long as
    // TotallyFreeEntry is off.
    pig.FreeEntryCount = 2;
    pig.FreeEntryPriceTier = {1, 2, 3};
    // Neither the skip prices nor the tier count are checked for a paid entry.
    EXPECT_THAT(Validate(Ev::EventType::GameplayGoldenPigEvent, pig), IsEmpty());
    // The five panel rewards are checked with an empty tag, so one entry per reward is the only
    // trace they leave.
    EXPECT_EQ(m_harness.Rewards->Tags, std::vector<std::string>(5, ""));

    // Turning the flag on makes the mismatch count: the message asks for exactly 2 items, the
    // value of FreeEntryCount, and the list has 3.
    pig.TotallyFreeEntry = true;
    EXPECT_THAT(Validate(Ev::EventType::GameplayGoldenPigEvent, pig),
                ElementsAre("GameplayGoldenPigEventConfiguration : FreeEntryPriceTier must have exactly 2 items"));
    // The tiers now match, so that rule falls silent and the other four can be broken at once.
    // BirdSwitchPriceTier was never filled and becomes a finding only because the switch is
    // enabled.
    pig.FreeEntryPriceTier = {1, 2};
    pig.RewardPanel.resize(4);
    pig.BirdCount = 2;
    pig.IsBirdSwitchEnabled = true;
    pig.RedrawCardCostSequence.clear();
    EXPECT_THAT(Validate(Ev::EventType::GameplayGoldenPigEvent, pig),
                ElementsAre("GameplayGoldenPigEventConfiguration : BirdCount must be 1",
                            "GameplayGoldenPigEventConfiguration : BirdSwitchPriceTier can not be null or empty",
                            "GameplayGoldenPigEventConfiguration : RedrawCardCostSequence can not be null or empty",
                            "GameplayGoldenPigEventConfiguration : RewardPanel must have exactly 5 rewards"));
    // Starting again from the builder drops all earlier changes. With neither the count nor the
    // tiers set, both are reported as missing values, and no finding about an exact number of
    // items is added.
    pig = GoldenPig();
    pig.TotallyFreeEntry = true;
    EXPECT_THAT(Validate(Ev::EventType::GameplayGoldenPigEvent, pig),
                ElementsAre("GameplayGoldenPigEventConfiguration : FreeEntryCount must be positive",
                            "GameplayGoldenPigEventConfiguration : FreeEntryPriceTier can not be null or empty"));
}

}  // namespace
