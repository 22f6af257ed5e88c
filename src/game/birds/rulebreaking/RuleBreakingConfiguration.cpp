/*
 * Builds the default rule-breaking section and answers lookups on the configuration the injected
 * provider returns. Lookups for a bird pass through GetShootablePrefabPath, which applies the
 * feature's enabled flag and the template path check, so GetShootablePrefab refuses a bird that
 * was filtered out. IsRuleBreakingEnabled reads the flag alone and can therefore be true for a
 * feature that serves no birds. The extension functions are independent of the provider and read
 * two keys from an event's own JSON data.
 */
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"

#include "engine/Debug.h"
#include "game/deck/VisualEffectRuleBreaking.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Gameplay::RuleBreaking {

TEZRA_JSON_RECORD_IMPL(RuleBreakingBirdConfiguration)
TEZRA_JSON_RECORD_IMPL(RuleBreakingFeatureConfiguration)
TEZRA_JSON_RECORD_IMPL(RuleBreakingConfiguration)

RuleBreakingConfiguration::RuleBreakingConfiguration()
    : DailyBirds{{"Monday", "DarEzid"},     {"Tuesday", "ZoruDevu"}, {"Wednesday", "VudariZizu"},
                 {"Thursday", "DazizOvev"}, {"Friday", "ZoruDevu"},  {"Saturday", "RadirEvar"},
                 {"Sunday", "VudariZizu"}},
      GuestBirds{"PinkBird", "GreenBird", "OrangeBird"} {
    RuleBreakingFeatureConfiguration bootcamp;
    bootcamp.IsRuleBreakingEnabled = true;
    // The eight ids are exactly the birds named in DailyBirds and GuestBirds above. A default
    // daily or guest bird without an entry here would make GetShootablePrefab throw for this
    // feature.
    const std::pair<const char*, const char*> birds[] = {
        {"DarEzid", "DarEzid_RuleBreaking"},         {"RadirEvar", "RadirEvar_RuleBreaking"},
        {"ZoruDevu", "ZoruDevu_EarthDay_Tweak"},     {"DazizOvev", "DazizOvev_Dashko"},
        {"VudariZizu", "VudariZizu_Dashko"},         {"GreenBird", "GreenBird_Earthday_Tweak"},
        {"OrangeBird", "OrangeBird_Earthday_Tweak"}, {"PinkBird", "PinkBird_RuleBreaking"},
    };
    for (const auto& [bird, path] : birds) {
        // All the default birds share one effect replacement and differ only in their template
        // path.
        bootcamp.RuleBreakingBirds[bird] =
            RuleBreakingBirdConfiguration{path, {{"FXP_Explosion_02", "FXP_Explosion_02_RuleBreaking"}}};
    }
    RuleBreakingFeatures["AquilorsBootcamp"] = std::move(bootcamp);
}

RuleBreakingConfigurationProvider::RuleBreakingConfigurationProvider(
    std::shared_ptr<ConfigurationProvider> ruleBreakingConfigurationProvider)
    : m_ruleBreakingConfigurationProvider(std::move(ruleBreakingConfigurationProvider)) {}

RuleBreakingConfiguration RuleBreakingConfigurationProvider::Get() const {
    return m_ruleBreakingConfigurationProvider->GetConfiguration();
}

std::unordered_map<std::string, RuleBreakingBirdConfiguration>
RuleBreakingConfigurationProvider::GetShootablePrefabPath(const std::string& feature) const {
    RuleBreakingConfiguration configuration = Get();
    auto found = configuration.RuleBreakingFeatures.find(feature);
    if (found == configuration.RuleBreakingFeatures.end() || !found->second.IsRuleBreakingEnabled) return {};
    // Get returns by value, so this map belongs to the call and can be moved out and filtered
    // without changing the provider's configuration.
    std::unordered_map<std::string, RuleBreakingBirdConfiguration> birds = std::move(found->second.RuleBreakingBirds);
    // One rejected bird costs only its own entry: it is logged and erased, and the feature's other
    // birds are still served.
    std::erase_if(birds, [](const auto& entry) {
        if (Run::VisualEffectRuleBreaking::IsPackagedAssetName(entry.second.PrefabPath)) return false;
        Engine::Debug::LogError("The rule-breaking template of " + entry.first +
                                " is not a relative content path: " + entry.second.PrefabPath);
        return true;
    });
    return birds;
}

bool RuleBreakingConfigurationProvider::IsRuleBreakingEnabled(const std::string& featureName) const {
    RuleBreakingConfiguration configuration = Get();
    auto found = configuration.RuleBreakingFeatures.find(featureName);
    // An unknown feature name gives the same answer as a disabled feature, without an error.
    return found != configuration.RuleBreakingFeatures.end() && found->second.IsRuleBreakingEnabled;
}

std::string RuleBreakingConfigurationProvider::GetShootablePrefab(const std::string& featureName,
                                                                  const std::string& birdIdentifier) const {
    auto birds = GetShootablePrefabPath(featureName);
    auto found = birds.find(birdIdentifier);
    // With the defaults, "AquilorsBootcamp" and "PinkBird" lead to "PinkBird_RuleBreaking". The
    // same bird under an unknown feature is searched for in an empty map and ends in this
    // exception, so callers need to be ready for it.
    if (found == birds.end()) throw Runtime::ArgumentException("The birdIdentifier " + birdIdentifier + " is invalid");
    return found->second.PrefabPath;
}

namespace RuleBreakingEventConfigurationExtensions {

std::string GetEventId(const RuleBreakingEventConfiguration* config) {
    if (config == nullptr) return {};
    auto found = config->RuleBreakingData.find("EventId");
    if (found == config->RuleBreakingData.end()) return {};
    const nlohmann::ordered_json& value = found->second.Get();
    if (value.is_null()) return {};
    // A string is read with get because dump would keep its JSON quotes. Other values become their
    // JSON text, so the number 42 gives "42".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::vector<std::string> GetRuleBrokenBirdIds(const RuleBreakingEventConfiguration* config) {
    if (config == nullptr) return {};
    auto found = config->RuleBreakingData.find("ShootableFactory");
    if (found == config->RuleBreakingData.end()) return {};
    const nlohmann::ordered_json& value = found->second.Get();
    // A null under the key also lands here and is logged, whereas a missing key returned quietly
    // above.
    if (!value.is_object()) {
        Engine::Debug::LogError(
            "A JSON object was expected under the \"ShootableFactory\" key of the rule-breaking data");
        return {};
    }
    std::vector<std::string> birdIds;
    // Only the keys matter here, not their values. The ordered_json type keeps them in insertion
    // order, where the default json type would sort them.
    for (auto it = value.begin(); it != value.end(); ++it) birdIds.push_back(it.key());
    return birdIds;
}

}  // namespace RuleBreakingEventConfigurationExtensions

}  // namespace Brask::Tezra::Gameplay::RuleBreaking
