// The configuration classes of every live-event kind: their registration,
// defaults, rewards and the value records with shared collections.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurationRegistration.h"
#include "server/model/events/EventConfigurationRegistry.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/events/bracket_tournament/BracketTournamentEventConfiguration.h"

namespace {

using namespace Brask::Tezra::GameServer::Common::Models::Events;
using Brask::Tezra::GameServer::Common::EventPayloadJsonSettings;
namespace Rewards = Brask::Tezra::GameServer::Common::Models::Rewards;
namespace Costumes = Brask::Tezra::GameServer::Common::Models::Costumes;

// Checks that each live-event kind is registered with the right configuration class and that the
// configurations read, default, reward and write as expected. Texts go through the registry entry
// for their event type, which yields a base pointer that a helper casts to the class the test
// wants. A table with one row per event type drives the check of the defaults, and the remaining
// tests take single classes and look at absent, null and empty members. The default registry is
// shared by the process, so tests register before they use it, and doing that again is allowed.
template <class T>
std::shared_ptr<T> ParseAs(EventType type, const std::string& text) {
    // Called on each use, so a test also works when it runs alone or first.
    RegisterDefaultEventConfigurations();
    std::shared_ptr<EventConfiguration> parsed = EventConfigurationRegistry::Default().Get(type).Parse(text);
    // The cast gives null when the registry bound another class to this type.
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(parsed);
    // Not fatal, because a fatal assertion cannot be used in a function that returns a value.
    // Callers therefore assert on the pointer before they use it.
    EXPECT_NE(typed, nullptr) << ToString(type);
    return typed;
}

// One row of the table: an event type, the class expected for it and a check of that class's
// defaults.
struct KindCase {
    EventType Type;
    // A pointer, since type_info cannot be copied; the objects it points to live until the program
    // ends.
    const std::type_info* Class;
    // Checks the defaults that "{}" leaves; null where every member is
    // absent, zero or false and the class has nothing else to show.
    std::function<void(const EventConfiguration&)> CheckDefaults;
};

// Wraps a check of the concrete class into one that takes the base class, so that the rows can
// share one type. The wrapper itself can be called even when no check was given; it then does
// nothing. If the object is of another class, the reference cast throws, provided a check is
// there.
template <class T>
KindCase Kind(EventType type, std::function<void(const T&)> check = {}) {
    return {type, &typeid(T), [check](const EventConfiguration& value) {
                if (check) check(dynamic_cast<const T&>(value));
            }};
}

// The rows must follow the order of the EventType values, because the test compares the two lists
// directly. A new event type needs a row here at its own place.
std::vector<KindCase> AllKinds() {
    return {
        Kind<FeatherFrenzyEventConfiguration>(EventType::FeatherFrenzyEvent,
                                              [](auto& c) { EXPECT_EQ(c.TemporaryMultiplier, 0.0f); }),
        Kind<SuperStreakEventConfiguration>(EventType::SuperStreakEvent,
                                            [](auto& c) {
                                                EXPECT_TRUE(c.SuperStreakRewardReplacement.empty());
                                                EXPECT_TRUE(c.LegendarySuperStreakRewardReplacement.empty());
                                            }),
        Kind<BigDayEventConfiguration>(EventType::BigDayEvent),
        Kind<TOFCostumeEventConfiguration>(EventType::TOFCostumeEvent,
                                           [](auto& c) {
                                               // This kind leaves the id empty, while the gameplay
                                               // TOF kinds further down fall back to "default".
                                               EXPECT_EQ(c.TOFDataDrivenConfigId(), "");
                                               EXPECT_FALSE(c.HatDuplicationInfo().has_value());
                                           }),
        Kind<GameplayTOFCostumeEventConfiguration>(EventType::GameplayTOFCostumeEvent,
                                                   [](auto& c) { EXPECT_EQ(c.TOFDataDrivenConfigId(), "default"); }),
        Kind<GameplayCostumeEventConfiguration>(EventType::GameplayCostumeEvent,
                                                [](auto& c) { EXPECT_EQ(c.HatSetId(), ""); }),
        Kind<BlackPearlPartyEventConfiguration>(EventType::BlackPearlParty),
        Kind<HatchlingFeverEventConfiguration>(EventType::HatchlingFever),
        Kind<FeatherSwapEventConfiguration>(EventType::FeatherSwapEvent),
        Kind<GameplaySingleBirdEventConfiguration>(EventType::GameplaySingleBirdEvent,
                                                   [](auto& c) { EXPECT_EQ(c.BirdCount, 0); }),
        Kind<JetpackRunEventConfiguration>(EventType::JetpackRun,
                                           [](auto& c) {
                                               EXPECT_TRUE(c.RespawnCost.empty());
                                               EXPECT_TRUE(c.PlacementRewards.empty());
                                               EXPECT_TRUE(c.LocalPlacementRewards.empty());
                                               // An absent quantity stays absent and is not read as
                                               // 0, unlike the ticket quantity below.
                                               EXPECT_FALSE(c.TicketReplacementRewardQuantity().has_value());
                                               EXPECT_EQ(c.InitialTicketQuantity(), 0);
                                           }),
        Kind<BossSwapEventConfiguration>(EventType::BossSwapEvent),
        Kind<BracketTournamentEventConfiguration>(EventType::BracketTournament,
                                                  [](auto& c) {
                                                      EXPECT_EQ(c.SignUpPeriodMinutes, 0);
                                                      EXPECT_EQ(c.RetryCooldownInSeconds, 0);
                                                      EXPECT_FALSE(c.RunSeeds.has_value());
                                                  }),
        Kind<BringTheAngerEventConfiguration>(EventType::BringTheAngerEvent,
                                              [](auto& c) { EXPECT_EQ(c.GlobalPigPopTarget, 0); }),
        Kind<PickYourFlockEventConfiguration>(EventType::PickYourFlockEvent),
        Kind<ExtraBirdChallengeEventConfiguration>(EventType::ExtraBirdChallenge),
        Kind<TenthAnniversaryEventConfiguration>(EventType::TenthAnniversaryEvent,
                                                 [](auto& c) { EXPECT_TRUE(c.RunModifiers().empty()); }),
        Kind<MiniMetaEventConfiguration>(EventType::MiniMetaEvent,
                                         [](auto& c) { EXPECT_FALSE(c.Leaderboard().has_value()); }),
        Kind<CurrencyEventConfiguration>(EventType::CurrencyEvent,
                                         [](auto& c) {
                                             EXPECT_FALSE(c.Shop.has_value());
                                             EXPECT_FALSE(c.ReplacementReward().has_value());
                                         }),
        Kind<GameplayTOFEvolutionEventConfiguration>(EventType::GameplayTOFEvolutionEvent,
                                                     [](auto& c) {
                                                         EXPECT_EQ(c.TOFDataDrivenConfigId(), "default");
                                                         EXPECT_EQ(c.FinalTemporaryMultiplier, 0.0f);
                                                     }),
        Kind<GameplayGuestBirdsEventConfiguration>(EventType::GameplayGuestBirdsEvent),
        Kind<GruntharEventConfiguration>(EventType::GruntharEvent),
        Kind<AqbCoinRushEventConfiguration>(EventType::AQBCoinRushEvent),
        Kind<BirdFeverEventConfiguration>(EventType::BirdFever),
        Kind<TowerManiaEventConfiguration>(EventType::TowerMania,
                                           [](auto& c) { EXPECT_EQ(c.TOFDataDrivenConfigId, "default"); }),
        Kind<GamePlayFeatherMeterEventConfiguration>(EventType::GamePlayFeatherMeter),
        Kind<ArenaCoinRushConfiguration>(EventType::ArenaCoinRush),
        Kind<GameplayGoldenPigEventConfiguration>(EventType::GameplayGoldenPigEvent),
        Kind<EvolutionCostumeMultiplierEventConfiguration>(EventType::EvolutionCostumeMultiplierEvent),
        Kind<RuleBreakingEventConfiguration>(EventType::RuleBreakingEvent),
        Kind<CostumeChestEventConfiguration>(EventType::CostumeChestEvent,
                                             [](auto& c) {
                                                 // The one default in this group that is not zero,
                                                 // null or absent: a multi roll is 10 unless the data
                                                 // says otherwise.
                                                 EXPECT_EQ(c.MultiRollAmount, 10);
                                                 EXPECT_EQ(c.SingleRollGemPrice, 0);
                                                 EXPECT_EQ(c.MultiRollGemPrice, 0);
                                                 EXPECT_EQ(c.PityCounterThreshold, 0);
                                                 EXPECT_EQ(c.DailyFreeRollsCount, 0);
                                                 // The set list is held by pointer and the weights by
                                                 // an optional, so absence shows as null in one and
                                                 // as no value in the other.
                                                 EXPECT_EQ(c.RegularCostumeSets, nullptr);
                                                 EXPECT_FALSE(c.Weights.has_value());
                                             }),
        Kind<CostumeShopEventConfiguration>(
            EventType::CostumeShopEvent, [](auto& c) { EXPECT_EQ(c.PriceResourceId.Value, "DuplicateCostumeCoins"); }),
        Kind<GruntharPanicMultiplierEventConfiguration>(EventType::GruntharPanicMultiplierEvent),
        Kind<PowerGrindEventConfiguration>(EventType::PowerGrind, [](auto& c) { EXPECT_EQ(c.BirdChapters, nullptr); }),
        Kind<JackpotEggShardsEventConfiguration>(EventType::JackpotEggShards,
                                                 [](auto& c) { EXPECT_EQ(c.TOFDataDrivenConfigId, ""); }),
        Kind<RuleBreakingExtraCardEventConfiguration>(EventType::RuleBreakingExtraCardEvent),
        Kind<ClanClimbEventConfiguration>(EventType::ClanClimbEvent,
                                          [](auto& c) { EXPECT_EQ(c.PlacementRewards, nullptr); }),
        Kind<RewardReplacementEventConfiguration>(EventType::RewardReplacement),
    };
}

TEST(EventConfigurationKinds, EveryKindReadsEmptyObjectIntoItsClassWithDefaults) {
    RegisterDefaultEventConfigurations();
    const std::vector<KindCase> kinds = AllKinds();
    std::vector<EventType> covered;
    for (const KindCase& kind : kinds) covered.push_back(kind.Type);
    // Fatal, so a missing, extra or misplaced row stops the test before any kind is checked.
    ASSERT_EQ(covered, Runtime::EnumValues<EventType>());
    for (const KindCase& kind : kinds) {
        // Names the kind in the output of a failure inside the loop.
        SCOPED_TRACE(ToString(kind.Type));
        const auto& entry = EventConfigurationRegistry::Default().Get(kind.Type);
        // The type_info objects are compared, not their addresses, since one type may have more
        // than one such object.
        EXPECT_EQ(*entry.ClassType, *kind.Class);
        std::shared_ptr<EventConfiguration> parsed = entry.Parse("{}");
        // Fatal, because the pointer is dereferenced right after.
        ASSERT_NE(parsed, nullptr);
        // Through a reference to a polymorphic base, typeid gives the class of the actual object,
        // so this checks what the parser built and not just what the entry claims.
        const EventConfiguration& parsedConfiguration = *parsed;
        EXPECT_EQ(typeid(parsedConfiguration), *kind.Class);
        kind.CheckDefaults(*parsed);
        // An empty object yields no rewards for any kind, so reward collection must cope with
        // absent lists.
        EXPECT_TRUE(parsed->GetRewards().empty());
    }
}

TEST(EventConfigurationKinds, RegistrationIsOncePerProcessAndRefusesABoundRegistry) {
    // The call for the default registry may be repeated without an error.
    RegisterDefaultEventConfigurations();
    RegisterDefaultEventConfigurations();
    EventConfigurationRegistry registry;
    RegisterEventConfigurations(registry);
    // Binding the kinds directly is different: on a registry that already has them, the second
    // call raises.
    EXPECT_THROW(RegisterEventConfigurations(registry), Runtime::InvalidOperationException);
}

TEST(EventConfigurationKinds, ContractsResolveThroughTheKinds) {
    RegisterDefaultEventConfigurations();
    std::vector<EventType> tof;
    // Selects the event types whose configuration class implements the given interface; the
    // expected order is the one the types have in the table above.
    for (EventType type : Event::GetEventTypes<ITOFCostumeEventConfiguration>()) tof.push_back(type);
    EXPECT_EQ(tof, (std::vector<EventType>{EventType::TOFCostumeEvent, EventType::GameplayTOFCostumeEvent,
                                           EventType::GameplayTOFEvolutionEvent}));
    std::vector<EventType> replacing;
    for (EventType type : Event::GetEventTypes<IRewardReplacementConfiguration>()) replacing.push_back(type);
    // Three unrelated kinds share this interface, so code that handles reward replacement can ask
    // for it without naming the classes.
    EXPECT_EQ(replacing,
              (std::vector<EventType>{EventType::CurrencyEvent, EventType::TowerMania, EventType::RewardReplacement}));

    Event event;
    event.Type = EventType::GameplayTOFEvolutionEvent;
    // The event carries its configuration as JSON text, and its type decides which class reads
    // that text.
    event.Data = R"({"HatSetId":"hats","TOFDataDrivenConfigId":"tof2","Tiles":[{}]})";
    std::shared_ptr<ICostumeEventConfiguration> costume;
    // The caller asks for an interface, not for the concrete class. On success the second argument
    // holds the parsed object.
    ASSERT_TRUE(event.TryGetConfiguration(event, costume));
    EXPECT_EQ(costume->HatSetId(), "hats");
    // The same object also implements the narrower interface, and the id from the data replaces
    // the "default" seen above.
    EXPECT_EQ(std::dynamic_pointer_cast<ITOFCostumeEventConfiguration>(costume)->TOFDataDrivenConfigId(), "tof2");
}

TEST(EventConfigurationRewards, GameplayRewardsAreTheTileRewardsInOrder) {
    auto config = ParseAs<GameplayGoldenPigEventConfiguration>(
        EventType::GameplayGoldenPigEvent,
        R"({"Tiles":[{"Reward":{"Type":"HardCurrency","Quantity":5}},{"SagaLevelOverride":3},)"
        R"({"Reward":{"Type":"HardCurrency","Quantity":7}}]})");
    ASSERT_NE(config, nullptr);
    std::vector<Rewards::Reward> rewards = config->GetRewards();
    // Three tiles give two rewards: the middle one has none and is skipped, leaving no empty
    // entry.
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].Quantity, 5);
    EXPECT_EQ(rewards[1].Quantity, 7);
    // A new list each time: changing it leaves the tiles alone.
    rewards[0].Quantity = 99;
    EXPECT_EQ(config->GetRewards()[0].Quantity, 5);
}

// A board, a price list or a list of guest cards that the data leaves out or names as null reads as
// absent, an empty one as empty; a list that is there is written back as it was read.
TEST(EventConfigurationRecords, GameplayListsTellAbsentFromEmptyAndKeepTheirWrittenForm) {
    // The flags say whether each list should count as present after reading.
    struct Case {
        std::string text;
        bool tiles;
        bool prices;
        bool cards;
    };
    const std::vector<Case> cases = {
        {R"({"PlayCooldownInSeconds":1})", false, false, false},
        {R"({"Tiles":null,"SkipCooldownGemPrice":null,"BirdCardsToRepeat":null})", false, false, false},
        {R"({"Tiles":[],"SkipCooldownGemPrice":[],"BirdCardsToRepeat":[]})", true, true, true},
        {R"({"Tiles":[{"SagaLevelOverride":3}],"SkipCooldownGemPrice":[0,5],"BirdCardsToRepeat":[["a","b"]]})", true,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto config = ParseAs<GameplayGuestBirdsEventConfiguration>(EventType::GameplayGuestBirdsEvent, c.text);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->Tiles.has_value(), c.tiles);
        EXPECT_EQ(config->SkipCooldownGemPrice.has_value(), c.prices);
        EXPECT_EQ(config->BirdCardsToRepeat.has_value(), c.cards);
        // The convenience form hides the difference between absent and empty: both give size 0.
        EXPECT_EQ(config->TilesOrEmpty().size(), config->Tiles ? config->Tiles->size() : 0u);
        const std::string written = Runtime::Json::Serialize(*config, EventPayloadJsonSettings);
        // The search text includes the opening bracket, so members that are null or left out are
        // not found and the loop moves on.
        for (const char* member : {R"("Tiles":[)", R"("SkipCooldownGemPrice":[)", R"("BirdCardsToRepeat":[)"}) {
            const size_t at = c.text.find(member);
            if (at == std::string::npos) continue;
            // Cuts the text from the member's name to the first closing bracket, which the +1
            // keeps. For the nested card list that is the inner bracket, so the piece compared is
            // "BirdCardsToRepeat":[["a","b"] without the outer one.
            const std::string list = c.text.substr(at, c.text.find(']', at) - at + 1);
            // The written text holds more members than the input, so the piece is searched for
            // within it. This needs the writer to use the same compact form as the input.
            EXPECT_NE(written.find(list), std::string::npos) << list << " in " << written;
        }
    }
}

// A null hat drop stays absent among the list's entries (for the validation) and is left out of
// the drops the game reads; writing gives the list back as it came.
TEST(EventConfigurationRecords, ANullHatDropStaysAbsentAndIsWrittenBackAsNull) {
    const std::string drops =
        R"({"HatDropInfos":[{"BirdId":"DarEzid","Floor":3,"DropChance":50,"InfoLocalizationString":""},null,)"
        R"({"BirdId":"nobody","Floor":4,"DropChance":10,"InfoLocalizationString":"key"}]})";
    auto config = ParseAs<GameplayTOFCostumeEventConfiguration>(EventType::GameplayTOFCostumeEvent, drops);
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(config->HatDropInfoEntries().has_value());
    const auto& entries = *config->HatDropInfoEntries();
    // The null counts as an entry, so the positions match those in the data.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].has_value());
    EXPECT_FALSE(entries[1].has_value());
    ASSERT_TRUE(entries[2].has_value());
    // A bird id that names no known bird is still read; rejecting it is not part of reading.
    EXPECT_EQ(entries[2]->BirdId, "nobody");
    ASSERT_TRUE(config->HatDropInfos().has_value());
    // The filtered list is shorter, so its positions shift: the drop at index 2 of the entries is
    // at index 1 here. An index must not be carried from one list to the other.
    ASSERT_EQ(config->HatDropInfos()->size(), 2u);
    EXPECT_EQ(config->HatDropInfos()->at(0).Floor, 3);
    EXPECT_EQ(config->HatDropInfos()->at(1).BirdId, "nobody");

    const std::string written = Runtime::Json::Serialize(*config, EventPayloadJsonSettings);
    const auto again = nlohmann::json::parse(written);
    ASSERT_TRUE(again.contains("HatDropInfos"));
    // The two lists are compared as parsed JSON, so spacing and the order of members within an
    // object do not matter, but the null must be back in its place.
    EXPECT_EQ(again["HatDropInfos"], nlohmann::json::parse(drops)["HatDropInfos"]);
}

// A null tile is read as a default tile whose position is kept, and written back as null; the
// present tiles are written as they came.
TEST(EventConfigurationRecords, ANullTileIsKeptAsMissingAndWrittenBackAsNull) {
    const std::string board = R"({"Tiles":[{"SagaLevelOverride":4},null,{"SagaLevelOverride":7}]})";
    auto config = ParseAs<GameplayTOFCostumeEventConfiguration>(EventType::GameplayTOFCostumeEvent, board);
    ASSERT_NE(config, nullptr);
    // The null tile still takes a place, so the tile after it keeps index 2.
    ASSERT_EQ(config->TilesOrEmpty().size(), 3u);
    EXPECT_EQ(config->TilesOrEmpty()[2].SagaLevelOverride, 7);
    // The position is recorded beside the list, because a default tile alone could not be told
    // from a tile given as an empty object.
    EXPECT_EQ(config->MissingTiles, std::vector<size_t>{1});
    const auto again = nlohmann::json::parse(Runtime::Json::Serialize(*config, EventPayloadJsonSettings));
    ASSERT_TRUE(again.contains("Tiles"));
    ASSERT_EQ(again["Tiles"].size(), 3u);
    // The recorded position turns the default tile back into a null when it is written.
    EXPECT_TRUE(again["Tiles"][1].is_null());
    EXPECT_EQ(again["Tiles"][0]["SagaLevelOverride"], 4);
    EXPECT_EQ(again["Tiles"][2]["SagaLevelOverride"], 7);
    auto present = ParseAs<GameplayTOFCostumeEventConfiguration>(EventType::GameplayTOFCostumeEvent,
                                                                 R"({"Tiles":[{"SagaLevelOverride":4}]})");
    ASSERT_NE(present, nullptr);
    // A board without nulls records no positions.
    EXPECT_TRUE(present->MissingTiles.empty());
}

// The same for the hat drops of a hat event and the reward replacement lists.
TEST(EventConfigurationRecords, HatDropsAndReplacementListsTellAbsentFromEmpty) {
    struct Case {
        std::string text;
        bool listed;
    };
    // Left out and null both read as absent; just the empty list counts as present.
    for (const Case& c :
         {Case{"{}", false}, Case{R"({"HatDropInfos":null})", false}, Case{R"({"HatDropInfos":[]})", true}}) {
        auto config = ParseAs<GameplayTOFCostumeEventConfiguration>(EventType::GameplayTOFCostumeEvent, c.text);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->HatDropInfos().has_value(), c.listed) << c.text;
    }
    // The same three inputs for a class outside the gameplay boards.
    for (const Case& c : {Case{"{}", false}, Case{R"({"ReplacementConfigurations":null})", false},
                          Case{R"({"ReplacementConfigurations":[]})", true}}) {
        auto config = ParseAs<CurrencyEventConfiguration>(EventType::CurrencyEvent, c.text);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->ReplacementConfigurations().has_value(), c.listed) << c.text;
    }
    // The difference also holds one level down: of the three entries, the first leaves its list
    // out, the second names it as null and the third has an empty one.
    auto config = ParseAs<CurrencyEventConfiguration>(
        EventType::CurrencyEvent,
        R"({"ReplacementConfigurations":[{},{"RewardsToReplace":null},{"RewardsToReplace":[]}]})");
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(config->ReplacementConfigurations());
    const auto& entries = *config->ReplacementConfigurations();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_FALSE(entries[0].RewardsToReplace);
    EXPECT_FALSE(entries[1].RewardsToReplace);
    // Fatal, because the next line looks into the list.
    ASSERT_TRUE(entries[2].RewardsToReplace);
    EXPECT_TRUE(entries[2].RewardsToReplace->empty());
}

TEST(EventConfigurationRecords, CostumeChestCatalogueReads) {
    // One text fills the nested lists, the maps keyed by enum names and the wrapped identifiers
    // together.
    auto chest = ParseAs<CostumeChestEventConfiguration>(
        EventType::CostumeChestEvent,
        R"({"RegularCostumeSets":["setA","setB"],"FeaturedCostumes":[{"Set":"setC","Birds":["DarEzid"]}],)"
        R"("Weights":{"Regular":{"Rare":{"Basic":5,"Final":1}}},"DuplicateReplacementResourceId":"coins",)"
        R"("DuplicateConversionRates":[{"CostumeTier":"Legendary","EvolutionTierRates":{"Upgraded":4}}]})");
    ASSERT_NE(chest, nullptr);
    // The list is held by pointer, so it must be checked before it is dereferenced.
    ASSERT_NE(chest->RegularCostumeSets, nullptr);
    EXPECT_EQ(*chest->RegularCostumeSets,
              (std::vector<Costumes::CostumeSetId>{Costumes::CostumeSetId("setA"), Costumes::CostumeSetId("setB")}));
    ASSERT_EQ(chest->FeaturedCostumes->size(), 1u);
    EXPECT_EQ((*chest->FeaturedCostumes)[0].Set.Value, "setC");
    // Two lookups by enum value: first the costume's tier, then the evolution tier within it.
    const EvolutionWeights& rare = chest->Weights->Regular->at(Costumes::CostumeTierId::Rare);
    // The text names two evolution tiers, and the third is not filled in with a zero. Looking it
    // up with at would throw.
    EXPECT_EQ(rare.size(), 2u);
    EXPECT_EQ(rare.at(Costumes::CostumeEvolutionTier::Final), 1);
    // The text has no "Featured" weights, yet they read as an empty map and not as null, unlike
    // the set list of this class.
    EXPECT_TRUE(chest->Weights->Featured->empty());
    // The resource id is a plain string in the text and is wrapped on reading.
    EXPECT_EQ(chest->DuplicateReplacementResourceId->Value, "coins");
    EXPECT_EQ((*chest->DuplicateConversionRates)[0].EvolutionTierRates->at(Costumes::CostumeEvolutionTier::Upgraded),
              4);
}

TEST(EventConfigurationRecords, ValueRecordsCompareSharedCollectionsByIdentity) {
    // Each call parses anew, so two results never share a list even when their texts are the same.
    const auto read = [](const char* text) {
        return Runtime::Json::Deserialize<FloorRewards>(text, EventPayloadJsonSettings);
    };
    const FloorRewards a = read(R"({"RewardQuantities":[]})");
    const FloorRewards b = read(R"({"RewardQuantities":[]})");
    EXPECT_EQ(read("{}").Multiplier, 1.0f);
    // Both lists are empty, but they are two separate objects, so the records are unequal.
    // Comparing by content would make them equal.
    EXPECT_NE(a, b);
    // A copy shares the list of its source and therefore stays equal to it.
    const FloorRewards copy = a;
    EXPECT_EQ(copy, a);
    FloorRewards other = a;
    other.Multiplier = 2.0f;
    // The plain member counts as well: the list is still shared, but 2 differs from 1.
    EXPECT_NE(other, a);
    // Without a list both pointers are null, so two separately read records are equal.
    EXPECT_EQ(read("{}"), read("{}"));

    const FeaturedCostumeSet set{Costumes::CostumeSetId("hats"), nullptr};
    // A missing list is shown as null, and a list that is there by its number of entries, as the
    // next check shows.
    EXPECT_EQ(set.ToString(), "FeaturedCostumeSet { Set = hats, Birds = null }");
    EXPECT_EQ(a.ToString(), "FloorRewards { Multiplier = 1, RewardQuantities = [0 entries] }");
    // The multiplier shows every digit it holds, not a rounded six.
    EXPECT_EQ(read(R"({"Multiplier":1.2345678})").ToString(),
              "FloorRewards { Multiplier = 1.2345678, RewardQuantities = null }");
}

TEST(EventConfigurationRecords, PowerGrindChaptersReadFloorsByNumber) {
    auto grind = ParseAs<PowerGrindEventConfiguration>(
        EventType::PowerGrind, R"({"BirdChapters":[{"Id":"DarEzid","CooldownInSeconds":60,)"
                               R"("Floors":{"2":{},"1":{"IsBonus":true,"Rewards":{"Multiplier":2.5}}}}]})");
    ASSERT_NE(grind, nullptr);
    // The at call throws for an empty list, so a missing chapter shows as an error here.
    const BirdChapter& chapter = grind->BirdChapters->at(0);
    EXPECT_EQ(chapter.Id.Value, "DarEzid");
    ASSERT_EQ(chapter.Floors->size(), 2u);
    // The floors keep the text's order, whatever their numbers.
    EXPECT_EQ(chapter.Floors->begin()->first, 2);
    // The keys are text in the JSON but numbers in the map, so floor 1 is found by its number
    // although it stands second.
    EXPECT_TRUE(chapter.Floors->at(1).IsBonus);
    EXPECT_EQ(chapter.Floors->at(1).Rewards->Multiplier, 2.5f);
    // A floor given as an empty object exists, but its rewards stay absent.
    EXPECT_FALSE(chapter.Floors->at(2).Rewards.has_value());
}

TEST(EventConfigurationRecords, ClanClimbPlacementRewardsCoverTheirIndicesOnly) {
    auto climb = ParseAs<ClanClimbEventConfiguration>(EventType::ClanClimbEvent, R"({"PlacementRewards":[{},{},{}]})");
    ASSERT_NE(climb, nullptr);
    // Three rewards make 0, 1 and 2 valid. Empty objects count too, so the answer shows that an
    // entry exists, not that it holds anything.
    for (int32_t index : {0, 1, 2}) EXPECT_NE(climb->GetPlacementReward(index), nullptr) << index;
    // A negative index and one just past the end give null instead of raising, so callers have to
    // check the pointer.
    for (int32_t index : {-1, 3, 10}) EXPECT_EQ(climb->GetPlacementReward(index), nullptr) << index;
    // A configuration without a reward list answers null as well.
    EXPECT_EQ(ClanClimbEventConfiguration().GetPlacementReward(0), nullptr);
}

TEST(EventConfigurationRecords, WrittenConfigurationReadsBackWithBareIdentifiers) {
    CostumeShopEventConfiguration shop;
    // Just the set's id is given; the other two members stay null and must not disturb writing or
    // reading back.
    shop.ShopItems.push_back({Costumes::CostumeSetId("set"), nullptr, nullptr});
    const std::string text = Runtime::Json::Serialize(shop, EventPayloadJsonSettings);
    // The default price resource is written out too, so a reader of the text does not depend on
    // knowing the default.
    EXPECT_NE(text.find(R"("PriceResourceId":"DuplicateCostumeCoins")"), std::string::npos) << text;
    // The id is written as a bare string, not as an object around its value. The read below takes
    // the same form back.
    EXPECT_NE(text.find(R"("CostumeSetId":"set")"), std::string::npos) << text;
    auto back = ParseAs<CostumeShopEventConfiguration>(EventType::CostumeShopEvent, text);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->ShopItems.size(), 1u);
    // Fatal, because the id may be absent after reading and is dereferenced on the next line.
    ASSERT_TRUE(back->ShopItems[0].CostumeSetId);
    EXPECT_EQ(back->ShopItems[0].CostumeSetId->Value, "set");
}

}  // namespace
