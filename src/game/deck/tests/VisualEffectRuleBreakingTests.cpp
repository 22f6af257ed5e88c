/*
 * Checks how a run's table of effect overrides is chosen and how a package template is swapped by
 * it. Most tests call GetOverrides directly, with running events alone or with the bootcamp's
 * sources added, and compare the whole map, so a surplus entry fails as well as a missing one. The
 * last test goes through ReplaceTemplate with sources taken from ServiceLocator, state that
 * outlives the test: it registers the services step by step and sets them back to null at the end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "game/deck/VisualEffectRuleBreaking.h"
#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "game/deck/tests/RuleBreakingFakes.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/events/RuleBreakingEventQueries.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run {
namespace {

using RuleBreakingConfig = GameServer::Common::Models::Events::RuleBreakingEventConfiguration;
using Overrides = std::map<std::string, std::string>;

// Answers with whatever the test put in its fields. The id passed to FindPowerGrindSelectedBird is
// ignored, so the selected bird holds for every run until the test resets it.
struct RunningEvents final : Events::IRunningRuleBreakingEvents {
    std::vector<std::shared_ptr<const RuleBreakingConfig>> events;
    std::optional<std::string> selectedBird;
    std::vector<std::shared_ptr<const RuleBreakingConfig>> RunningRuleBreakingEvents() override { return events; }
    std::optional<std::string> FindPowerGrindSelectedBird(const std::string&) override { return selectedBird; }
};

// The spawner may be any JSON value, which lets a test pass a plain string where an object is
// expected.
std::shared_ptr<RuleBreakingConfig> Event(const std::string& eventId, nlohmann::ordered_json spawner) {
    auto configuration = std::make_shared<RuleBreakingConfig>();
    configuration->RuleBreakingData["EventId"] = Runtime::Json::JsonValue(nlohmann::ordered_json(eventId));
    configuration->RuleBreakingData["VisualEffectSpawner"] = Runtime::Json::JsonValue(std::move(spawner));
    return configuration;
}

GameStates::StartEventRunInfo RunOf(const std::string& eventId, EventRunType type) {
    GameStates::StartEventRunInfo info;
    info.EventId = eventId;
    info.EventType = type;
    return info;
}

TEST(VisualEffectRuleBreakingOverridesTest, TheFirstMatchingEventWithAnObjectGivesItsPlainEntriesAsText) {
    RunningEvents running;
    // Null, a foreign id and a spawner that isn't an object are passed over, the last with a
    // logged error. The fourth entry is the first usable one and wins whole: the fifth, with the
    // same id, doesn't replace its Boom.
    running.events = {nullptr, Event("other", {{"Boom", "Effects/Other"}}), Event("e", "Effects/NotAnObject"),
                      Event("e", {{"Boom", "Effects/RuleBoom"}, {"Scale", 1.5}, {"Loud", true}}),
                      Event("e", {{"Boom", "Effects/Later"}})};
    ::TestSupport::ExpectLoggedErrors expected("Expected a JObject inside VisualEffectSpawner key");
    EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("e", EventRunType::ScoreEvent), running),
              (Overrides{{"Boom", "Effects/RuleBoom"}, {"Scale", "1.5"}, {"Loud", "True"}}));
}

TEST(VisualEffectRuleBreakingOverridesTest, APowerGrindCountsOnlyTheSelectedBirdsEntriesAndOtherRunsRefuseObjects) {
    // Deep is an object inside a bird's object, one level more than is supported, and Boom appears
    // both at the top and under VudariZizu to provoke a clash.
    const nlohmann::ordered_json spawner = {
        {"Boom", "Effects/RuleBoom"},
        {"VudariZizu", {{"Smoke", "Effects/VudariSmoke"}, {"Deep", {{"x", 1}}}, {"Boom", "Effects/VudariBoom"}}},
        {"PinkBird", {{"Smoke", "Effects/PinkSmoke"}}}};
    RunningEvents running;
    running.events = {Event("grind", spawner)};
    running.selectedBird = "VudariZizu";
    {
        ::TestSupport::ExpectLoggedErrors deep("Unsupported key Deep");
        ::TestSupport::ExpectLoggedErrors twice("Boom is named twice");
        // The selected bird's Smoke is lifted to the top level, while PinkBird's is left out. Boom
        // keeps its top-level value, and the second naming is logged rather than applied.
        EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("grind", EventRunType::PowerGrind), running),
                  (Overrides{{"Boom", "Effects/RuleBoom"}, {"Smoke", "Effects/VudariSmoke"}}));
        EXPECT_EQ(deep.Count(), 1u);
        EXPECT_EQ(twice.Count(), 1u);
    }
    {
        ::TestSupport::ExpectLoggedErrors expected("Unsupported key and value pair");
        // The selected bird is still set, yet outside a power grind the per-bird objects are
        // refused and just the plain Boom remains.
        EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("grind", EventRunType::Gameplay), running),
                  (Overrides{{"Boom", "Effects/RuleBoom"}}));
    }
    running.selectedBird.reset();
    {
        ::TestSupport::ExpectLoggedErrors expected("No running power grind event");
        // The table holds two bird objects, but the missing selection is reported once; the plain
        // entries still count.
        EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("grind", EventRunType::PowerGrind), running),
                  (Overrides{{"Boom", "Effects/RuleBoom"}}));
        EXPECT_EQ(expected.Count(), 1u);
    }
    // A climb that no longer runs is no fault while the table names no bird.
    running.events = {Event("grind", {{"Boom", "Effects/RuleBoom"}})};
    EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("grind", EventRunType::PowerGrind), running),
              (Overrides{{"Boom", "Effects/RuleBoom"}}));
}

// A saved extra card of the bird.
Competitive::ExtraCardData Card(const std::string& bird, bool ruleBreaking) {
    Competitive::ExtraCardData card;
    card.BirdIdentifier = bird;
    card.HasRuleBreaking = ruleBreaking;
    return card;
}

// The bootcamp's sources: saved extra cards and a rule-breaking configuration whose birds name effects.
struct BootcampSources {
    struct Inventory final : Competitive::IReadOnlyExtraCardInventory {
        std::vector<Competitive::ExtraCardData> cards;
        std::vector<Competitive::ExtraCardData> GetExtraCardData() override { return cards; }
    };
    using RuleBreakingConfiguration = Gameplay::RuleBreaking::RuleBreakingConfiguration;

    BootcampSources() {
        auto& feature = configured->value.RuleBreakingFeatures[VisualEffectRuleBreaking::BootcampFeature];
        feature.IsRuleBreakingEnabled = true;
        feature.RuleBreakingBirds.clear();
        feature.RuleBreakingBirds["DarEzid"].VisualEffects = {{"Boom", "Effects/DarBoom"}};
        feature.RuleBreakingBirds["PinkBird"].VisualEffects = {{"Boom", "Effects/PinkBoom"},
                                                               {"Smoke", "Effects/PinkSmoke"}};
        // DarEzid comes first without rule breaking and PinkBird second with it, so a test can
        // tell which card opens the rule from which card's bird wins a clash.
        inventory->cards = {Card("DarEzid", false), Card("PinkBird", true)};
        events.events = {Event("bootcamp", {{"Boom", "Effects/EventBoom"}})};
    }
    // Hands out raw pointers into this object, which must therefore outlive every use of the
    // result.
    VisualEffectRuleBreaking::OverrideSources Sources() { return {&events, inventory.get(), &configuration}; }

    // Has to stay above configuration: members are initialised in declaration order, and the
    // provider takes this pointer. The constructor body and the tests edit value afterwards, so
    // they count on the provider seeing those edits.
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<RuleBreakingConfiguration>>
        configured = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<RuleBreakingConfiguration>>();
    Gameplay::RuleBreaking::RuleBreakingConfigurationProvider configuration{configured};
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();
    RunningEvents events;
};

TEST(VisualEffectRuleBreakingOverridesTest, ARuleBreakingBootcampCardLetsEverySavedCardsBirdNameEffectsFirstCardFirst) {
    BootcampSources bootcamp;
    // PinkBird's card alone turns the rule on, yet both birds contribute. Both name Boom and
    // DarEzid's card is first, so Boom is Effects/DarBoom; Smoke comes from PinkBird. The live
    // event's Effects/EventBoom doesn't appear.
    EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("bootcamp", EventRunType::ScoreEvent), bootcamp.Sources()),
              (Overrides{{"Boom", "Effects/DarBoom"}, {"Smoke", "Effects/PinkSmoke"}}));
}

TEST(VisualEffectRuleBreakingOverridesTest, WithoutTheBootcampRuleTheRunsLiveEventNamesTheEffects) {
    const Overrides fromEvent{{"Boom", "Effects/EventBoom"}};
    struct Case {
        const char* what;
        std::function<void(BootcampSources&)> change;
        EventRunType runType;
        Overrides expected;
    };
    // The first four cases each break one condition of the bootcamp rule, and the live event then
    // supplies the table. In the last the rule holds, since RadirEvar's card is rule-breaking, but
    // that bird has no effects configured: the result is empty and doesn't fall back to the event.
    const Case cases[] = {
        {"the bootcamp's rule breaking is off",
         [](BootcampSources& b) {
             b.configured->value.RuleBreakingFeatures[VisualEffectRuleBreaking::BootcampFeature].IsRuleBreakingEnabled =
                 false;
         },
         EventRunType::ScoreEvent, fromEvent},
        {"no saved card is rule-breaking", [](BootcampSources& b) { b.inventory->cards[1].HasRuleBreaking = false; },
         EventRunType::ScoreEvent, fromEvent},
        {"no saved card at all", [](BootcampSources& b) { b.inventory->cards.clear(); }, EventRunType::ScoreEvent,
         fromEvent},
        {"not a score run", [](BootcampSources&) {}, EventRunType::Gameplay, fromEvent},
        {"the bootcamp's birds name nothing for the saved cards",
         [](BootcampSources& b) { b.inventory->cards = {Card("RadirEvar", true)}; },
         EventRunType::ScoreEvent,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so one case's change can't leak into the next.
        BootcampSources bootcamp;
        c.change(bootcamp);
        EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("bootcamp", c.runType), bootcamp.Sources()), c.expected);
    }

    BootcampSources absent;
    EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("bootcamp", EventRunType::ScoreEvent),
                                                     {&absent.events, nullptr, &absent.configuration}),
              fromEvent)
        << "without the inventory only the live events count";
    EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("bootcamp", EventRunType::ScoreEvent), {}), Overrides{});
}

TEST(VisualEffectRuleBreakingOverridesTest,
     WithoutATableSourceTheServiceLocatorsBootcampSourcesReplaceTheTemplateOnceTheRunningEventsAreThere) {
    Engine::EngineLoop loop;
    BootcampSources bootcamp;
    // The locator takes a shared_ptr, so a second provider is made over the same configured data
    // instead of using the member held by value.
    auto configuration =
        std::make_shared<Gameplay::RuleBreaking::RuleBreakingConfigurationProvider>(bootcamp.configured);
    ::ServiceLocator<Competitive::IReadOnlyExtraCardInventory>::SetService(bootcamp.inventory);
    ::ServiceLocator<Gameplay::RuleBreaking::RuleBreakingConfigurationProvider>::SetService(configuration);
    auto made = [](const std::string& name) {
        auto package = std::make_shared<VisualEffectPackage>();
        package->m_name = name;
        Engine::GameObject* object = Engine::GameObject::Create(name + "Effect");
        object->SetActive(false);
        package->m_effects.emplace_back(object->AddComponent<VisualEffect>());
        return package;
    };
    const VisualEffectPackagePtr replacement = made("PinkSmoke");
    std::vector<std::string> loaded;
    // The null first argument leaves the sources to the locator. The loader returns the same
    // package for each path, so loaded is what shows the path asked for.
    const VisualEffectRuleBreaking ruleBreaking(nullptr, [&](const std::string& path) {
        loaded.push_back(path);
        return replacement;
    });
    // The bootcamp's birds name the package template "Smoke".
    VisualEffectPackagePtr package = made("Smoke");
    // ReplaceTemplate may reassign the pointer it is given; this copy keeps the original for
    // comparison.
    const VisualEffectPackagePtr smoke = package;
    const GameStates::StartEventRunInfo run = RunOf("bootcamp", EventRunType::ScoreEvent);
    {
        ::TestSupport::ExpectLoggedErrors expected("Failed to get IEventController");
        // The inventory and the configuration are registered already, so the missing events
        // service alone stops the replacement, before a path is loaded.
        EXPECT_FALSE(ruleBreaking.ReplaceTemplate(&run, package)) << "no running events: not even the bootcamp's table";
        EXPECT_EQ(expected.Count(), 1u);
        EXPECT_EQ(package, smoke);
        EXPECT_TRUE(loaded.empty());
    }
    ::ServiceLocator<Events::IRunningRuleBreakingEvents>::SetService(std::make_shared<RunningEvents>(bootcamp.events));
    VisualEffectPackagePtr unnamed = made("Fog");
    // No table names Fog, so nothing is replaced, and the check of loaded below also proves that
    // nothing was loaded for it.
    EXPECT_FALSE(ruleBreaking.ReplaceTemplate(&run, unnamed));
    EXPECT_TRUE(ruleBreaking.ReplaceTemplate(&run, package));
    EXPECT_EQ(package, replacement);
    // A failed EXPECT lets the test go on, so the locator resets below are still reached; a failed
    // ASSERT would return early and leave the services registered for later tests.
    EXPECT_EQ(loaded, std::vector<std::string>{"Effects/PinkSmoke"});
    ::ServiceLocator<Events::IRunningRuleBreakingEvents>::SetService(nullptr);
    ::ServiceLocator<Competitive::IReadOnlyExtraCardInventory>::SetService(nullptr);
    ::ServiceLocator<Gameplay::RuleBreaking::RuleBreakingConfigurationProvider>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run
