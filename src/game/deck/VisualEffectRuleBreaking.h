#pragma once
// Replacement of visual-effect package templates for an event run whose rule-breaking configuration
// names other templates: the override table of the run (package template name -> asset path) is
// read through a source, and when it names the package's template the package template at that
// path is loaded in its place. The table comes from the bootcamp's rule-breaking birds when a
// bootcamp score run has a rule-breaking extra card, else from the running rule-breaking event of the
// run (under "VisualEffectSpawner"). Asset paths come from server data, so only packaged asset names
// are loaded: a path that is absolute, has a drive or scheme, a backslash, an empty or a "." or ".."
// segment is refused and logged, and the template stays.
//
// Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/birds/effects/VisualEffects.h"

namespace Brask::Tezra::GameStates {
struct StartEventRunInfo;
}
namespace Brask::Tezra::Events {
class IRunningRuleBreakingEvents;
}
namespace Brask::Tezra::Competitive {
class IReadOnlyExtraCardInventory;
}
namespace Brask::Tezra::Gameplay::RuleBreaking {
class RuleBreakingConfigurationProvider;
}

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::Run {

class VisualEffectRuleBreaking {
public:
    using OverrideTableSource =
        std::function<std::map<std::string, std::string>(const GameStates::StartEventRunInfo& eventRunInfo)>;
    // The package template at a packaged asset path, or none.
    using TemplateLoader = std::function<VisualEffectPackagePtr(const std::string& assetPath)>;

    // Where the tables come from; an absent source gives nothing.
    struct OverrideSources {
        Events::IRunningRuleBreakingEvents* Events = nullptr;
        Competitive::IReadOnlyExtraCardInventory* ExtraCards = nullptr;
        const Gameplay::RuleBreaking::RuleBreakingConfigurationProvider* Configuration = nullptr;
    };

    static constexpr const char* BootcampFeature = "AquilorsBootcamp";

    // No table source: the sources of the service lookup, read at every call (GetOverrides). No
    // loader: the package template read through the service lookup's asset loader, built once and
    // shared. See ReplaceTemplate for a missing service.
    VisualEffectRuleBreaking(OverrideTableSource overrides = nullptr, TemplateLoader loader = nullptr);

    // The run's table, afresh: the bootcamp's when IsRuleBreakingConfigurationEnabled, else the
    // running events' (below), else none.
    static std::map<std::string, std::string> GetOverrides(const GameStates::StartEventRunInfo& eventRunInfo,
                                                           const OverrideSources& sources);
    // The override table of the first running rule-breaking event of the run's event id whose data
    // holds a "VisualEffectSpawner" object (one that holds anything else is logged and passed over).
    // Its plain entries count; in a power-grind run so do the plain entries inside the entry keyed by
    // the bird selected for the climb. A name met twice keeps its first path (logged).
    static std::map<std::string, std::string> GetOverrides(const GameStates::StartEventRunInfo& eventRunInfo,
                                                           Events::IRunningRuleBreakingEvents& events);
    // A score run, at least one saved extra card is rule-breaking, and the bootcamp's rule breaking is
    // enabled.
    static bool IsRuleBreakingConfigurationEnabled(
        const GameStates::StartEventRunInfo& eventRunInfo, Competitive::IReadOnlyExtraCardInventory& extraCards,
        const Gameplay::RuleBreaking::RuleBreakingConfigurationProvider& configuration);
    // For a score run: the effects of the bootcamp's rule-breaking birds of every saved extra card,
    // rule-breaking or not, in saved order; the first card that names an effect gives its path.
    static std::map<std::string, std::string> GetTemplateOverridesFromConfiguration(
        const GameStates::StartEventRunInfo& eventRunInfo, Competitive::IReadOnlyExtraCardInventory& extraCards,
        const Gameplay::RuleBreaking::RuleBreakingConfigurationProvider& configuration);

    // Whether `path` is a packaged asset name (relative, forward slashes, no "." or ".." segments).
    static bool IsPackagedAssetName(std::string_view path);

    // Puts the package template the run's table names for the package's name in its place; true
    // when it did. False, with nothing changed, without run information (quietly), for no package
    // (logged), or when the table names no loadable packaged asset for it. For an event run the
    // services are looked up first: no running events is logged as "Failed to get IEventController",
    // then no asset loader as "Failed to get IAssetLoader", and nothing changes.
    bool ReplaceTemplate(const GameStates::StartEventRunInfo* eventRunInfo, VisualEffectPackagePtr& package) const;

private:
    // The run's table, and the package template it names for the package's name in its place.
    bool TryLoadTemplates(const GameStates::StartEventRunInfo& eventRunInfo, const OverrideSources& sources,
                          ::Brask::Frameworks::Assets::IAssetLoader* assets, VisualEffectPackagePtr& package) const;

    OverrideTableSource m_overrides;
    TemplateLoader m_loader;
};

}  // namespace Brask::Tezra::Run
