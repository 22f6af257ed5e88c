#pragma once
// The rule-breaking birds of the master configuration: special versions of the ordinary birds
// (other templates with replaced effects) that features hand out, the daily bird of each weekday
// and the guest birds. The constructor of RuleBreakingConfiguration holds the built-in defaults;
// the server's copy replaces them.
//
// RuleBreakingConfigurationProvider reads the section anew at every call. Template paths come from
// the server: only relative content paths are served (see GetShootablePrefabPath).
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
class RuleBreakingEventConfiguration;
}

namespace Brask::Tezra::Gameplay::RuleBreaking {

struct RuleBreakingBirdConfiguration {
    std::string PrefabPath;
    // Package template name -> asset path of the package template that replaces it.
    std::unordered_map<std::string, std::string> VisualEffects;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PrefabPath", s.PrefabPath);
        v("VisualEffects", s.VisualEffects);
    }
};
TEZRA_JSON_RECORD(RuleBreakingBirdConfiguration);

struct RuleBreakingFeatureConfiguration {
    bool IsRuleBreakingEnabled = false;
    // Bird id -> its rule-breaking version.
    std::unordered_map<std::string, RuleBreakingBirdConfiguration> RuleBreakingBirds;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsRuleBreakingEnabled", s.IsRuleBreakingEnabled);
        v("RuleBreakingBirds", s.RuleBreakingBirds);
    }
};
TEZRA_JSON_RECORD(RuleBreakingFeatureConfiguration);

struct RuleBreakingConfiguration {
    RuleBreakingConfiguration();

    // English weekday name ("Monday") -> bird id.
    std::unordered_map<std::string, std::string> DailyBirds;
    std::vector<std::string> GuestBirds;
    // Feature name -> its rule-breaking birds.
    std::unordered_map<std::string, RuleBreakingFeatureConfiguration> RuleBreakingFeatures;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DailyBirds", s.DailyBirds);
        v("GuestBirds", s.GuestBirds);
        v("RuleBreakingFeatures", s.RuleBreakingFeatures);
    }
};
TEZRA_JSON_RECORD(RuleBreakingConfiguration);

class RuleBreakingConfigurationProvider {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<RuleBreakingConfiguration>;
    using Dependencies = std::tuple<std::shared_ptr<ConfigurationProvider>>;

    explicit RuleBreakingConfigurationProvider(
        std::shared_ptr<ConfigurationProvider> ruleBreakingConfigurationProvider);
    virtual ~RuleBreakingConfigurationProvider() = default;

    virtual RuleBreakingConfiguration Get() const;
    // The enabled feature's rule-breaking birds, else an empty dictionary. A bird whose template
    // path is not a relative content path (absolute, "..", backslash) is left out with an error.
    virtual std::unordered_map<std::string, RuleBreakingBirdConfiguration> GetShootablePrefabPath(
        const std::string& feature) const;
    bool IsRuleBreakingEnabled(const std::string& featureName) const;
    // The bird's rule-breaking template path; ArgumentException "The birdIdentifier <bird> is
    // invalid" for a bird the feature does not serve (every bird of a disabled or unknown feature).
    std::string GetShootablePrefab(const std::string& featureName, const std::string& birdIdentifier) const;

private:
    std::shared_ptr<ConfigurationProvider> m_ruleBreakingConfigurationProvider;
};

// Readers of the rule-breaking data a live event's configuration carries.
namespace RuleBreakingEventConfigurationExtensions {
using GameServer::Common::Models::Events::RuleBreakingEventConfiguration;

// "EventId" as text; empty without configuration, data or key.
std::string GetEventId(const RuleBreakingEventConfiguration* config);
// The property names of the "ShootableFactory" object in document order; none without it, and
// none with an error log when it is not an object.
std::vector<std::string> GetRuleBrokenBirdIds(const RuleBreakingEventConfiguration* config);
}  // namespace RuleBreakingEventConfigurationExtensions

}  // namespace Brask::Tezra::Gameplay::RuleBreaking
