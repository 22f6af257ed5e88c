// The rule-breaking and gameplay-modifier sections as the server sends them, and the rule-breaking
// data of a live event: reading raises the reader's error or gives a record, never crashes; a
// template path the provider serves is always a relative content path.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "UnsafePath.h"
#include "Fail.h"
#include "QuietLog.h"
#include "game/birds/modifiers/GameplayModifiersConfiguration.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"
#include "server/model/events/EventConfigurations.h"

namespace RuleBreaking = Brask::Tezra::Gameplay::RuleBreaking;
namespace Events = Brask::Tezra::GameServer::Common::Models::Events;

namespace {

// Runs one input through one of three readers, chosen by its first byte modulo 3. The first path
// parses a rule-breaking configuration, lets Fixed hand it to the provider, and compares the
// provider's two ways of serving a template. The second only reads the gameplay-modifier section.
// The third puts parsed JSON into a live event's data and checks the bird ids taken from it.
// Runtime and JSON library exceptions end an input quietly, while a broken expectation goes to
// Fuzz::Fail.
class Fixed final
    : public Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<RuleBreaking::RuleBreakingConfiguration> {
public:
    RuleBreaking::RuleBreakingConfiguration configuration;
    // Returns a copy, so the loop over this configuration's features below does not depend on what
    // the provider does with its own.
    RuleBreaking::RuleBreakingConfiguration GetConfiguration() override { return configuration; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t kind = input.TakeByte();
    const std::string text(input.Rest());
    try {
        switch (kind % 3) {
            case 0: {
                auto fixed = std::make_shared<Fixed>();
                // Filled before the provider is built, so the provider meets the parsed data
                // whether it asks at construction or later.
                fixed->configuration = Runtime::Json::Deserialize<RuleBreaking::RuleBreakingConfiguration>(text);
                RuleBreaking::RuleBreakingConfigurationProvider provider(fixed);
                for (const auto& [feature, ignored] : fixed->configuration.RuleBreakingFeatures) {
                    for (const auto& [bird, served] : provider.GetShootablePrefabPath(feature)) {
                        if (Fuzz::IsUnsafePath(served.PrefabPath)) Fuzz::Fail("an unsafe template path was served");
                        // The lookup by feature and bird must agree with the map that named the
                        // bird.
                        if (provider.GetShootablePrefab(feature, bird) != served.PrefabPath) {
                            Fuzz::Fail("the served bird's template differs");
                        }
                    }
                }
                break;
            }
            case 1:
                (void)Runtime::Json::Deserialize<
                    Brask::Tezra::GameplayModifiers::Configs::GameplayModifiersConfiguration>(text);
                break;
            default: {
                Events::RuleBreakingEventConfiguration config;
                // The false argument turns exceptions off: malformed text comes back as a
                // discarded value and ends the case.
                auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
                if (parsed.is_discarded()) break;
                // The same value goes under both keys, so one input tries both readers with any
                // kind of JSON.
                config.RuleBreakingData["ShootableFactory"] = Runtime::Json::JsonValue(parsed);
                config.RuleBreakingData["EventId"] = Runtime::Json::JsonValue(parsed);
                const auto ids = RuleBreaking::RuleBreakingEventConfigurationExtensions::GetRuleBrokenBirdIds(&config);
                if (!parsed.is_object() && !ids.empty()) Fuzz::Fail("birds read from a value that is not an object");
                // One id per member: {"a":1,"b":2} must give two ids, while [1,2] must give none.
                if (parsed.is_object() && ids.size() != parsed.size()) Fuzz::Fail("a bird id was lost");
                (void)RuleBreaking::RuleBreakingEventConfigurationExtensions::GetEventId(&config);
                break;
            }
        }
    } catch (const Runtime::Exception&) {
        // The reader's or the provider's error: expected for malformed input.
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
