#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/deck/VisualEffectRuleBreaking.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/events/RuleBreakingEventQueries.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run {
namespace {

using RuleBreakingConfig = GameServer::Common::Models::Events::RuleBreakingEventConfiguration;
using Overrides = std::map<std::string, std::string>;

struct RunningEvents final : Events::IRunningRuleBreakingEvents {
    std::vector<std::shared_ptr<const RuleBreakingConfig>> events;
    std::optional<std::string> selectedBird;
    std::vector<std::shared_ptr<const RuleBreakingConfig>> RunningRuleBreakingEvents() override { return events; }
    std::optional<std::string> FindPowerGrindSelectedBird(const std::string&) override { return selectedBird; }
};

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
    running.events = {nullptr, Event("other", {{"Boom", "Effects/Other"}}), Event("e", "Effects/NotAnObject"),
                      Event("e", {{"Boom", "Effects/RuleBoom"}, {"Scale", 1.5}, {"Loud", true}}),
                      Event("e", {{"Boom", "Effects/Later"}})};
    ::TestSupport::ExpectLoggedErrors expected("Expected a JObject inside VisualEffectSpawner key");
    EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("e", EventRunType::ScoreEvent), running),
              (Overrides{{"Boom", "Effects/RuleBoom"}, {"Scale", "1.5"}, {"Loud", "True"}}));
}

TEST(VisualEffectRuleBreakingOverridesTest, APowerGrindCountsOnlyTheSelectedBirdsEntriesAndOtherRunsRefuseObjects) {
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
        EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("grind", EventRunType::PowerGrind), running),
                  (Overrides{{"Boom", "Effects/RuleBoom"}, {"Smoke", "Effects/VudariSmoke"}}));
        EXPECT_EQ(deep.Count(), 1u);
        EXPECT_EQ(twice.Count(), 1u);
    }
    {
        ::TestSupport::ExpectLoggedErrors expected("Unsupported key and value pair");
        EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("grind", EventRunType::Gameplay), running),
                  (Overrides{{"Boom", "Effects/RuleBoom"}}));
    }
    running.selectedBird.reset();
    ::TestSupport::ExpectLoggedErrors expected("No running power grind event");
    EXPECT_EQ(VisualEffectRuleBreaking::GetOverrides(RunOf("grind", EventRunType::PowerGrind), running),
              (Overrides{{"Boom", "Effects/RuleBoom"}}));
}

}  // namespace
}  // namespace Brask::Tezra::Run
