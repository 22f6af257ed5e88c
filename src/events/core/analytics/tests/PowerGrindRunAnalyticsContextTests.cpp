// The tower-climb run context: the floor's attempts on the run's start and finish, and the
// state of the run's reward pickups on its finish.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "events/core/analytics/PowerGrindRunAnalyticsContext.h"
#include "events/core/analytics/tests/PowerGrindAnalyticsTestSupport.h"
#include "game/birds/RunConfig.h"
#include "runtime/Exception.h"

namespace {

using ::Brask::Tezra::Analytics::AnalyticsFields;
using namespace ::Brask::Tezra::PowerGrind::Analytics::Testing;
using ::Brask::Tezra::PowerGrind::Analytics::PowerGrindRunAnalyticsContext;
using ::Brask::Tezra::PowerGrind::Analytics::PowerGrindRunPickupAnalytics;
using PowerGrindTestModels::Rewards::RewardQuantity;

// Both getters return references to this object's own vectors, so a test can fill them after the
// handler has been passed on. The references hold for as long as the handler lives.
class PowerGrindRunTestPickupHandler final : public ::Brask::Tezra::Run::IRunPickupHandler {
public:
    void SpawnPickups(::Engine::GameObject&) override {}
    const std::vector<::Brask::Tezra::Run::CollectablePickupInfo>& CollectedPickups() const override {
        return collected;
    }
    const std::vector<::Brask::Tezra::Run::CollectablePickupInfo>& AllPickups() const override { return all; }

    std::vector<::Brask::Tezra::Run::CollectablePickupInfo> collected;
    std::vector<::Brask::Tezra::Run::CollectablePickupInfo> all;
};

// Splits at semicolons into a set, so a comparison does not depend on the order in which the
// pickups are written. "a;b" and "b;a" give equal sets, and a closing semicolon adds no empty
// part.
std::set<std::string> PowerGrindRunSplitPickups(const std::string& status) {
    std::set<std::string> parts;
    std::stringstream stream(status);
    for (std::string part; std::getline(stream, part, ';');) parts.insert(part);
    return parts;
}

// Googletest builds a new fixture for each test, so merge counts, recorded sources and pickups
// start afresh.
class PowerGrindRunAnalyticsContextTest : public ::testing::Test {
protected:
    // The members' own initialisers run before this body, so `settings` and `progression` already
    // point to objects here.
    PowerGrindRunAnalyticsContextTest() {
        // The map key is what the report shows: the expected text starts with `gem_pile`, not with
        // `GemPile`.
        settings->emplace(
            "gem_pile",
            PowerGrindTestModels::Shared::RunPickup{
                "GemPile", {RewardQuantity(kPowerGrindTestFeathersId, 5), RewardQuantity(kPowerGrindTestGemsId, 2)}});
        settings->emplace("battery", PowerGrindTestModels::Shared::RunPickup{
                                         "Battery", {RewardQuantity(kPowerGrindTestEnergyId, 1)}});
        progression->attempts = 3;
    }

    // `fields` starts empty, so the result holds just what `AddContext` put in. Each call builds a
    // new context, but handler, merger and mapping are shared within a test.
    AnalyticsFields Add(const std::string& eventName,
                        std::shared_ptr<const PowerGrindRunPickupAnalytics::RunPickupSettings> pickupSettings) {
        auto pickups =
            std::make_shared<PowerGrindRunPickupAnalytics>(std::move(pickupSettings), handler, merger, mapping.mapper);
        AnalyticsFields fields;
        PowerGrindRunAnalyticsContext(pickups, progression).AddContext(eventName, fields);
        return fields;
    }

    std::shared_ptr<PowerGrindRunPickupAnalytics::RunPickupSettings> settings =
        std::make_shared<PowerGrindRunPickupAnalytics::RunPickupSettings>();
    std::shared_ptr<PowerGrindRunTestPickupHandler> handler = std::make_shared<PowerGrindRunTestPickupHandler>();
    std::shared_ptr<PowerGrindTestSummingMerger> merger = std::make_shared<PowerGrindTestSummingMerger>();
    PowerGrindTestRewardMapping mapping;
    std::shared_ptr<PowerGrindTestProgressionController> progression =
        std::make_shared<PowerGrindTestProgressionController>();
};

TEST_F(PowerGrindRunAnalyticsContextTest, FinishReportsEachPickupConfiguredCollectedAndSpawned) {
    // Only feathers were collected from the pile, so its collected part must lack the gems it was
    // configured with.
    handler->collected = {{"gem_pile", {RewardQuantity(kPowerGrindTestFeathersId, 5)}}};
    // A second spawn of the pile: its rewards come first, then those held for the id, merged.
    handler->all = {
        {"gem_pile", {RewardQuantity(kPowerGrindTestFeathersId, 5), RewardQuantity(kPowerGrindTestGemsId, 2)}},
        {"gem_pile", {RewardQuantity(kPowerGrindTestGemsId, 1)}},
        {"battery", {RewardQuantity(kPowerGrindTestEnergyId, 1)}}};

    const AnalyticsFields fields = Add("level_finished", settings);
    EXPECT_EQ(fields.at("event_level_attempts"), "3");
    // Ends the test when the field is missing, because the next check dereferences its value.
    ASSERT_TRUE(fields.Contains("level_rewards_status"));
    // Each part reads id, configured, collected, spawned. For the second pile the merger sees gems
    // 1, feathers 5, gems 2, which gives `HardCurrency_3:Feathers-X_5`. No battery was collected,
    // so its third place is empty.
    EXPECT_EQ(PowerGrindRunSplitPickups(*fields.at("level_rewards_status")),
              (std::set<std::string>{"gem_pile,Feathers-X_5:HardCurrency_2,Feathers-X_5,HardCurrency_3:Feathers-X_5",
                                     "battery,Energy_1,,Energy_1"}));
    // The total equals one collected entry plus three spawned ones.
    EXPECT_EQ(merger->merges, 4);
    for (const auto source : mapping.handler->sources)
        EXPECT_EQ(source, PowerGrindTestModels::Rewards::RewardSource::PowerGrind);
}

TEST_F(PowerGrindRunAnalyticsContextTest, StartCarriesOnlyTheAttemptsAndOtherEventsNothing) {
    // A spawned pickup is present, so its absence from the start event is due to the event's name
    // and not to a lack of data.
    handler->all = {{"battery", {RewardQuantity(kPowerGrindTestEnergyId, 1)}}};
    EXPECT_EQ(Add("level_started", settings), (AnalyticsFields{{"event_level_attempts", "3"}}));
    EXPECT_TRUE(Add("currency_change", settings).empty());
}

TEST_F(PowerGrindRunAnalyticsContextTest, ARunWithoutPickupsHasNoPickupState) {
    // Null settings and an empty map must give the same result: the attempts without a status
    // field.
    EXPECT_EQ(Add("level_finished", nullptr), (AnalyticsFields{{"event_level_attempts", "3"}}));
    EXPECT_EQ(Add("level_finished", std::make_shared<PowerGrindRunPickupAnalytics::RunPickupSettings>()),
              (AnalyticsFields{{"event_level_attempts", "3"}}));
    // A missing handler is allowed and gives no value, unlike the merger and the mapper in the
    // next test.
    EXPECT_FALSE(PowerGrindRunPickupAnalytics(settings, nullptr, merger, mapping.mapper).Get().has_value());
}

TEST_F(PowerGrindRunAnalyticsContextTest, RefusesAMissingService) {
    EXPECT_THROW(PowerGrindRunPickupAnalytics(settings, handler, nullptr, mapping.mapper),
                 Runtime::ArgumentNullException);
    EXPECT_THROW(PowerGrindRunPickupAnalytics(settings, handler, merger, nullptr), Runtime::ArgumentNullException);
    // Fully valid pickups are needed here, so that the last check can fail only because of the
    // null progression.
    auto pickups = std::make_shared<PowerGrindRunPickupAnalytics>(settings, handler, merger, mapping.mapper);
    EXPECT_THROW(PowerGrindRunAnalyticsContext(nullptr, progression), Runtime::ArgumentNullException);
    EXPECT_THROW(PowerGrindRunAnalyticsContext(pickups, nullptr), Runtime::ArgumentNullException);
}

}  // namespace
