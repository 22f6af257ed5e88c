// The rule-breaking birds' configuration: defaults, disabled features, unsafe template paths and the
// event data readers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/birds/BuiltInConfigurationProvider.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonValue.h"
#include "server/model/events/EventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Gameplay::RuleBreaking {
namespace {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Turns the lookup's exception into its message, so a test can compare the exact text in one
// expectation. Only ArgumentException is caught: another exception type escapes and fails the
// test, and a lookup that succeeds gives "no error", which matches none of the expected messages.
std::string InvalidMessage(const RuleBreakingConfigurationProvider& provider, const std::string& feature,
                           const std::string& bird) {
    try {
        provider.GetShootablePrefab(feature, bird);
    } catch (const Runtime::ArgumentException& e) {
        return e.Message();
    }
    return "no error";
}

TEST(RuleBreakingConfigurationTest, TheDefaultsServeTheBootcampsEightBirdsWithTheirExplosion) {
    RuleBreakingConfigurationProvider provider(
        std::make_shared<BuiltInConfigurationProvider<RuleBreakingConfiguration>>());
    EXPECT_TRUE(provider.IsRuleBreakingEnabled("AquilorsBootcamp"));
    // A feature name without an entry reads as disabled instead of raising an error.
    EXPECT_FALSE(provider.IsRuleBreakingEnabled("Elsewhere"));
    EXPECT_EQ(provider.GetShootablePrefab("AquilorsBootcamp", "DazizOvev"), "DazizOvev_Dashko");
    // The prefab name can't be built from the bird id with a fixed suffix: here it ends in
    // "_EarthDay_Tweak", above in "_Dashko", so each bird needs its own entry.
    EXPECT_EQ(provider.GetShootablePrefab("AquilorsBootcamp", "ZoruDevu"), "ZoruDevu_EarthDay_Tweak");
    const auto birds = provider.GetShootablePrefabPath("AquilorsBootcamp");
    EXPECT_EQ(birds.size(), 8u);
    for (const auto& [bird, configuration] : birds) {
        // The lookup with at() throws when the effect has no replacement, which also fails the
        // test. The streamed bird id tells which of the eight entries differs.
        EXPECT_EQ(configuration.VisualEffects.at("FXP_Explosion_02"), "FXP_Explosion_02_RuleBreaking") << bird;
    }
    const RuleBreakingConfiguration defaults = provider.Get();
    EXPECT_EQ(defaults.DailyBirds.at("Thursday"), "DazizOvev");
    // Vectors compare element by element, so the order of the guest birds is fixed here as well as
    // their names.
    EXPECT_EQ(defaults.GuestBirds, (std::vector<std::string>{"PinkBird", "GreenBird", "OrangeBird"}));
    EXPECT_EQ(InvalidMessage(provider, "AquilorsBootcamp", "BrumbleBird"), "The birdIdentifier BrumbleBird is invalid");
    // A feature built on its own starts disabled. The bootcamp is enabled only because the default
    // configuration says so.
    EXPECT_FALSE(RuleBreakingFeatureConfiguration{}.IsRuleBreakingEnabled);
}

TEST(RuleBreakingConfigurationTest, ADisabledFeatureServesNoBirdAndUnsafePathsAreNeverServed) {
    auto fixed = std::make_shared<FakeConfigurationDataProvider<RuleBreakingConfiguration>>();
    RuleBreakingConfigurationProvider provider(fixed);
    // The value is changed after the provider was built, and the checks below see the change, so
    // the provider must read its source on each call. A copy kept from construction would still
    // serve the birds.
    fixed->value.RuleBreakingFeatures["AquilorsBootcamp"].IsRuleBreakingEnabled = false;
    // The two lookups report a disabled feature differently: the whole map comes back empty, while
    // asking for a single bird throws.
    EXPECT_TRUE(provider.GetShootablePrefabPath("AquilorsBootcamp").empty());
    EXPECT_EQ(InvalidMessage(provider, "AquilorsBootcamp", "DazizOvev"), "The birdIdentifier DazizOvev is invalid");
    // An unknown feature gives the same message as a disabled one; the text names the bird and not
    // the feature.
    EXPECT_EQ(InvalidMessage(provider, "Unknown", "DazizOvev"), "The birdIdentifier DazizOvev is invalid");

    // Declared before the paths below are read, because rejecting them logs errors that this test
    // expects.
    TestSupport::ExpectLoggedErrors expected("relative content path");
    auto& birds = fixed->value.RuleBreakingFeatures["AquilorsBootcamp"];
    birds.IsRuleBreakingEnabled = true;
    // The three paths break the relative path rule in different ways: one is absolute, one climbs
    // out with "..", and one uses a backslash as separator.
    birds.RuleBreakingBirds["DarEzid"].PrefabPath = "/etc/passwd";
    birds.RuleBreakingBirds["PinkBird"].PrefabPath = "../../outside";
    birds.RuleBreakingBirds["GreenBird"].PrefabPath = "Birds\\GreenBird";
    // Only the offending entries drop out: 8 default birds less 3 rejected paths leaves 5.
    EXPECT_EQ(provider.GetShootablePrefabPath("AquilorsBootcamp").size(), 5u);
    // For the caller, a bird with a rejected path looks the same as a bird that isn't configured.
    EXPECT_EQ(InvalidMessage(provider, "AquilorsBootcamp", "PinkBird"), "The birdIdentifier PinkBird is invalid");
    EXPECT_EQ(provider.GetShootablePrefab("AquilorsBootcamp", "RadirEvar"), "RadirEvar_RuleBreaking");
}

TEST(RuleBreakingConfigurationTest, EventDataYieldsItsIdAndTheShootableFactoryBirdsInDocumentOrder) {
    using GameServer::Common::Models::Events::RuleBreakingEventConfiguration;
    RuleBreakingEventConfiguration config;
    // The id reader accepts a null configuration and must test for it before it touches the event
    // data.
    EXPECT_EQ(RuleBreakingEventConfigurationExtensions::GetEventId(nullptr), "");
    EXPECT_TRUE(RuleBreakingEventConfigurationExtensions::GetRuleBrokenBirdIds(&config).empty());
    config.RuleBreakingData["EventId"] = Runtime::Json::JsonValue(nlohmann::ordered_json("bootcamp-7"));
    // Only the keys matter, so an object, a string and a null all count as birds. The ordered_json
    // type keeps them as written; the plain json type would sort them and put AquaBird first.
    config.RuleBreakingData["ShootableFactory"] = Runtime::Json::JsonValue(
        nlohmann::ordered_json::parse(R"({"DarEzid": {"x": 1}, "PinkBird": "any", "AquaBird": null})"));
    EXPECT_EQ(RuleBreakingEventConfigurationExtensions::GetEventId(&config), "bootcamp-7");
    EXPECT_EQ(RuleBreakingEventConfigurationExtensions::GetRuleBrokenBirdIds(&config),
              (std::vector<std::string>{"DarEzid", "PinkBird", "AquaBird"}));

    TestSupport::ExpectLoggedErrors expected("ShootableFactory");
    // An array has no keys to read as bird ids. The reader logs this once and returns an empty
    // list instead of throwing.
    config.RuleBreakingData["ShootableFactory"] = Runtime::Json::JsonValue(nlohmann::ordered_json::array({"DarEzid"}));
    EXPECT_TRUE(RuleBreakingEventConfigurationExtensions::GetRuleBrokenBirdIds(&config).empty());
    EXPECT_EQ(expected.Count(), 1);
}

}  // namespace
}  // namespace Brask::Tezra::Gameplay::RuleBreaking
