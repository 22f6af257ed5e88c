/*
 * Checks how the list of birds for a run is put together, from the deck through level gating,
 * flock picking and event overrides. The providers wrap one another, so the tests replace the
 * inner provider, the picker or the override source with a fixed one and look at the list that
 * comes out. Overrides travel from running event data through an extractor to an overrider that
 * swaps cards in the list. Cards are shared pointers, which is why several checks compare
 * identity: an override has to make a new card and leave the deck's own card as it was. Bad event
 * data is expected to be logged and skipped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/deck/tests/DeckTestSupport.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/events/RuleBreakingEventQueries.h"
#include "game/run/entry/RunBirdLists.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

using RunBirdListsTestsCardList = std::vector<std::shared_ptr<Cards::Card>>;
using Cardgame::Testing::Kind;
using Cardgame::Testing::MakeCard;
using Cardgame::Testing::MakeTemplate;
using RunBirdListsTestsRuleBreakingConfig = GameServer::Common::Models::Events::RuleBreakingEventConfiguration;

// Hands out a copy of the list, but the cards in it are the same objects, so a test can compare
// the provider's result with the deck by pointer.
struct ListDeckProvider final : Run::IRunDeckProvider {
    RunBirdListsTestsCardList cards;
    std::optional<RunBirdListsTestsCardList> Get() override { return cards; }
};

// Ignores the run information and offers its overrides to any run. Whatever restricts them to
// event runs must therefore sit in the code that calls it.
struct FixedExtractor final : Cards::IRuleBreakingDataExtractor {
    Cards::RuleBreakingOverrides overrides;
    bool TryGetRelevantRuleBreakingData(const Run::StartRunInfo&, Cards::RuleBreakingOverrides& out) override {
        out = overrides;
        // Mirrors the extractor's contract as the tests use it: false means there is nothing to
        // override.
        return !overrides.empty();
    }
};

// Supplies the running events in a fixed order, and that order matters to tests with two events of
// one id. Entries may be null.
struct FakeEvents final : Events::IRunningRuleBreakingEvents {
    std::vector<std::shared_ptr<const RunBirdListsTestsRuleBreakingConfig>> events;
    // Unset stands for a power grind without a selected bird.
    std::optional<std::string> selectedBird;
    std::vector<std::shared_ptr<const RunBirdListsTestsRuleBreakingConfig>> RunningRuleBreakingEvents() override {
        return events;
    }
    std::optional<std::string> FindPowerGrindSelectedBird(const std::string&) override { return selectedBird; }
};

// Builds a card and then forces its level, so a test can state the level it needs directly.
std::shared_ptr<Cards::Card> Leveled(const std::string& id, int32_t level, Kind kind = Kind::Bird) {
    auto card = std::make_shared<Cards::Card>(MakeTemplate(id, kind), 5, 0, &Cardgame::Testing::Configuration());
    card->ForceSetLevel(level);
    return card;
}

// Builds an event in the shape the extractor reads: an id under "EventId" and a map from bird id
// to template path under "ShootableFactory". The factory is taken as raw JSON so that a test can
// also pass something that is not an object.
std::shared_ptr<RunBirdListsTestsRuleBreakingConfig> RuleBreakingEvent(const std::string& eventId,
                                                                       nlohmann::ordered_json factory) {
    auto configuration = std::make_shared<RunBirdListsTestsRuleBreakingConfig>();
    // The id is wrapped in ordered_json explicitly, so the stored value is a JSON string.
    configuration->RuleBreakingData["EventId"] = Runtime::Json::JsonValue(nlohmann::ordered_json(eventId));
    configuration->RuleBreakingData["ShootableFactory"] = Runtime::Json::JsonValue(std::move(factory));
    return configuration;
}

std::shared_ptr<StartEventRunInfo> EventInfo(const std::string& eventId, Run::EventRunType type) {
    auto info = std::make_shared<StartEventRunInfo>();
    info->EventId = eventId;
    info->EventType = type;
    return info;
}

// With a minimum of 3, Zoru at level 3 is dropped, since a bird must be above the limit, and Dar
// at 4 stays. Blizzard at level 1 stays too, because the gate does not apply to spells.
TEST(RunBirdListsTest, GateLevelDropsBirdsAtOrBelowTheMinimumLevelAndKeepsSpells) {
    auto deck = std::make_shared<ListDeckProvider>();
    deck->cards = {Leveled("Zoru", 3), Leveled("Dar", 4), Leveled("Blizzard", 1, Kind::Spell)};
    auto info = std::make_shared<Run::StartRunInfo>();
    info->RunDeckProvider = deck;
    info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
    info->LevelDefinition->m_minCardLevel = 3;

    bool gateLevelsEnabled = true;
    // The switch is a callback that reads the local variable, so the same provider can be asked
    // again after the value changes.
    DefaultBirdListProvider provider(nullptr, [&] { return gateLevelsEnabled; });
    auto task = provider.Get(info);
    ASSERT_TRUE(task.IsCompleted());
    const auto& kept = task.Result();
    ASSERT_EQ(kept.size(), 2u);
    // Pointer equality: the gate filters the deck's cards, keeps their order and does not copy
    // them.
    EXPECT_EQ(kept[0], deck->cards[1]);
    EXPECT_EQ(kept[1], deck->cards[2]);

    gateLevelsEnabled = false;
    // With the gate off the same deck comes back whole, so the first call removed nothing from the
    // deck itself.
    EXPECT_EQ(provider.Get(info).Result().size(), 3u);
}

// The deck holds Zoru twice, at levels 2 and 4. Both positions must get a new card with its own
// level preserved, while Dar between them remains the same object.
TEST(RunBirdListsTest, OverrideReplacesEveryCardOfTheIdInPlaceAndLeavesTheOldCardsAlone) {
    auto extractor = std::make_shared<FixedExtractor>();
    // "Missing" matches no card in the list; such an override must be passed over without adding a
    // card.
    extractor->overrides = {{"Zoru", "Shootables/ZoruRuleBreaker"}, {"Missing", "Shootables/Other"}};
    Cards::RuleBreakingBirdListOverrider overrider(extractor);
    const RunBirdListsTestsCardList original = {Leveled("Zoru", 2), MakeCard("Dar"), Leveled("Zoru", 4)};
    // The copy shares its cards with original. If the overrider changed a card instead of
    // replacing it, the change would show through original below.
    RunBirdListsTestsCardList cards = original;

    overrider.OverrideCards(Run::StartRunInfo(), cards);

    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[1], original[1]);
    for (size_t index : {0u, 2u}) {
        EXPECT_NE(cards[index], original[index]);
        EXPECT_EQ(cards[index]->CardTemplateIdentifier(), "Zoru");
        EXPECT_TRUE(cards[index]->HasRuleBreaking());
        EXPECT_EQ(cards[index]->ShootableTemplatePath(), "Shootables/ZoruRuleBreaker");
        // Levels are compared per position, so building both replacements from the first Zoru
        // would fail at index 2.
        EXPECT_EQ(cards[index]->Level(), original[index]->Level());
        EXPECT_FALSE(original[index]->HasRuleBreaking());
        EXPECT_TRUE(original[index]->ShootableTemplatePath().empty());
    }
}

// One extractor is asked about several runs in turn, while the event list stays the same. It
// starts with a null entry and an event of another id, both of which must be passed over before
// "grind-1" is reached.
TEST(RunBirdListsTest, EventExtractorTakesTheRunsEventAndPowerGrindKeepsOnlyTheSelectedBird) {
    auto events = std::make_shared<FakeEvents>();
    events->events = {nullptr, RuleBreakingEvent("other", {{"Dar", "Shootables/DarOther"}}),
                      RuleBreakingEvent("grind-1", {{"Zoru", "Shootables/ZoruRb"}, {"Dar", "Shootables/DarRb"}})};
    Cards::ShootableRuleBreakingDataExtractor extractor(events);
    Cards::RuleBreakingOverrides overrides;

    // A plain run has no event to match, so the running events do not affect it.
    EXPECT_FALSE(extractor.TryGetRelevantRuleBreakingData(Run::StartRunInfo(), overrides));

    ASSERT_TRUE(
        extractor.TryGetRelevantRuleBreakingData(*EventInfo("grind-1", Run::EventRunType::Gameplay), overrides));
    EXPECT_EQ(overrides, (Cards::RuleBreakingOverrides{{"Zoru", "Shootables/ZoruRb"}, {"Dar", "Shootables/DarRb"}}));

    events->selectedBird = "Dar";
    ASSERT_TRUE(
        extractor.TryGetRelevantRuleBreakingData(*EventInfo("grind-1", Run::EventRunType::PowerGrind), overrides));
    // The output still held Zoru and Dar from the call before. Only Dar is left, so the extractor
    // replaces the old content and does not add to it.
    EXPECT_EQ(overrides, (Cards::RuleBreakingOverrides{{"Dar", "Shootables/DarRb"}}));

    // No running event carries the id "third", and the leftover overrides from the previous call
    // must not turn the answer into true.
    EXPECT_FALSE(extractor.TryGetRelevantRuleBreakingData(*EventInfo("third", Run::EventRunType::Gameplay), overrides));
}

// The event data is still there, but no selected bird is found, so the power grind yields nothing.
// Falling back to the full map would give the player birds that were not selected.
TEST(RunBirdListsTest, EndedPowerGrindGivesNoOverridesAndIsLogged) {
    ::TestSupport::ExpectLoggedErrors expected("power grind");
    auto events = std::make_shared<FakeEvents>();
    events->events = {RuleBreakingEvent("grind-1", {{"Zoru", "Shootables/ZoruRb"}})};
    Cards::ShootableRuleBreakingDataExtractor extractor(events);
    Cards::RuleBreakingOverrides overrides;
    EXPECT_FALSE(
        extractor.TryGetRelevantRuleBreakingData(*EventInfo("grind-1", Run::EventRunType::PowerGrind), overrides));
    EXPECT_TRUE(overrides.empty());
}

// Two events share the id "e". The first has a string where a map is expected, so it is logged and
// the search goes on to the second instead of giving up.
TEST(RunBirdListsTest, NonObjectFactoryIsLoggedAndTheNextEventIsTried) {
    ::TestSupport::ExpectLoggedErrors expected("Expected a JObject inside ShootableFactory key");
    auto events = std::make_shared<FakeEvents>();
    events->events = {RuleBreakingEvent("e", nlohmann::ordered_json("Shootables/Zoru")),
                      RuleBreakingEvent("e", {{"Zoru", "Shootables/ZoruRb"}})};
    Cards::ShootableRuleBreakingDataExtractor extractor(events);
    Cards::RuleBreakingOverrides overrides;
    ASSERT_TRUE(extractor.TryGetRelevantRuleBreakingData(*EventInfo("e", Run::EventRunType::Gameplay), overrides));
    EXPECT_EQ(overrides, (Cards::RuleBreakingOverrides{{"Zoru", "Shootables/ZoruRb"}}));
}

// Each entry is judged alone. Absolute paths, parent segments, a leading "./", backslashes and a
// scheme-like prefix are all refused. "Shootables/D..x" passes, because its two dots are part of a
// name and not a path segment.
TEST(RunBirdListsTest, TemplatePathsOutsideThePackagedAssetsAreRefused) {
    ::TestSupport::ExpectLoggedErrors expected("not a packaged asset name");
    auto events = std::make_shared<FakeEvents>();
    events->events = {RuleBreakingEvent("e", {{"A", "/etc/passwd"},
                                              {"B", "Shootables/../../secret"},
                                              {"C", "..\\x"},
                                              {"D", "Shootables/D..x"},
                                              {"E", "./Shootables/E"},
                                              {"F", "Shootables\\F"},
                                              {"G", "file:Shootables/G"}})};
    Cards::ShootableRuleBreakingDataExtractor extractor(events);
    Cards::RuleBreakingOverrides overrides;
    // Still true: one accepted entry is enough, and the refused ones do not discard the whole
    // event.
    ASSERT_TRUE(extractor.TryGetRelevantRuleBreakingData(*EventInfo("e", Run::EventRunType::Gameplay), overrides));
    EXPECT_EQ(overrides, (Cards::RuleBreakingOverrides{{"D", "Shootables/D..x"}}));
}

// Innermost provider for the wrapping tests. The counter tells whether a wrapper really asked it,
// and each result is a new vector holding the same card objects.
struct FixedProvider final : IRunBirdListProvider {
    RunBirdListsTestsCardList cards;
    int calls = 0;
    Runtime::Task<RunBirdListsTestsCardList> Get(std::shared_ptr<Run::StartRunInfo>) override {
        ++calls;
        return Runtime::FromResult(RunBirdListsTestsCardList(cards));
    }
};

struct FakeFlockData final : IPickYourFlockRunDataProvider {
    bool canPick = true;
    bool CanPickFlockBeforeRun(const StartEventRunInfo&) override { return canPick; }
    int32_t GetSelectableBirdsAmount(const StartEventRunInfo&) override { return 3; }
};

// Answers at once with the prepared choice and remembers the amount it was asked for; an empty
// optional plays a popup closed without a choice.
struct FakeFlockPicker final : IFlockPicker {
    std::optional<RunBirdListsTestsCardList> picked;
    int32_t askedAmount = 0;
    Runtime::Task<std::optional<RunBirdListsTestsCardList>> PickAsync(int32_t amount, Run::EventRunType) override {
        askedAmount = amount;
        return Runtime::FromResult(std::optional<RunBirdListsTestsCardList>(picked));
    }
};

// Takes one provider through three situations: a pick is made, the modifier forbids the pick, and
// the pick ends empty. The returned bird tells the source: Zoru comes from the picker, Dar from
// the wrapped provider.
TEST(RunBirdListsTest, PickYourFlockPicksUnlessTheExtraBirdChallengeRunsAndFallsBackWithoutAChoice) {
    auto wrapped = std::make_shared<FixedProvider>();
    wrapped->cards = {MakeCard("Dar")};
    auto data = std::make_shared<FakeFlockData>();
    auto picker = std::make_shared<FakeFlockPicker>();
    picker->picked = RunBirdListsTestsCardList{MakeCard("Zoru")};
    PickYourFlockBirdListProvider provider(wrapped, data, picker);
    auto info = EventInfo("e", Run::EventRunType::Gameplay);

    EXPECT_EQ(provider.Get(info).Result()[0]->CardTemplateIdentifier(), "Zoru");
    EXPECT_EQ(picker->askedAmount, 3);
    // After a successful pick the wrapped provider must not be asked at all.
    EXPECT_EQ(wrapped->calls, 0);

    // canPick and the prepared choice are unchanged, so the modifier alone sends the call to the
    // wrapped provider.
    info->ActiveModifierEvents = {GameServer::Common::Models::Events::EventType::ExtraBirdChallenge};
    EXPECT_EQ(provider.Get(info).Result()[0]->CardTemplateIdentifier(), "Dar");
    EXPECT_EQ(wrapped->calls, 1);

    ::TestSupport::ExpectLoggedErrors expected("flock picker");
    // The modifier is removed first, so that the fallback below can only come from the missing
    // choice.
    info->ActiveModifierEvents.clear();
    picker->picked.reset();
    EXPECT_EQ(provider.Get(info).Result()[0]->CardTemplateIdentifier(), "Dar");
    // One call from the challenge and one from this fallback.
    EXPECT_EQ(wrapped->calls, 2);
}

// The extractor would override any run, so the second check proves that the provider itself leaves
// ordinary runs alone.
TEST(RunBirdListsTest, EventProviderAppliesTheEventOverridesOnlyToEventRuns) {
    auto wrapped = std::make_shared<FixedProvider>();
    wrapped->cards = {MakeCard("Zoru")};
    auto extractor = std::make_shared<FixedExtractor>();
    extractor->overrides = {{"Zoru", "Shootables/ZoruRb"}};
    // The callback fails the test when called, which guards against costume handling for a run
    // that has none.
    EventRunBirdListProvider provider(wrapped, std::make_shared<Cards::RuleBreakingBirdListOverrider>(extractor),
                                      [](const std::string&) { FAIL() << "no costume event here"; });

    EXPECT_TRUE(provider.Get(EventInfo("e", Run::EventRunType::Gameplay)).Result()[0]->HasRuleBreaking());
    // Both calls receive the same Zoru object. It is still plain here, so the event run before it
    // did not alter the shared card.
    EXPECT_FALSE(provider.Get(std::make_shared<Run::StartRunInfo>()).Result()[0]->HasRuleBreaking());
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
