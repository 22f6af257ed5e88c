#pragma once
// Replacement of visual-effect templates for an event run whose rule-breaking configuration names
// other effects: the override table of the run (template object name -> asset path, from the
// server's configuration under "VisualEffectSpawner") is read through a source, and a named
// template is loaded in its place. Asset paths come from server data, so only packaged asset names
// are loaded: a path that is absolute, has a drive or scheme, a backslash, an empty or a "." or
// ".." segment is refused and logged, and the template stays.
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

namespace Brask::Tezra::Run {

class VisualEffectRuleBreaking {
public:
    using OverrideTableSource =
        std::function<std::map<std::string, std::string>(const GameStates::StartEventRunInfo& eventRunInfo)>;
    // The effect template at a packaged asset path, or none.
    using TemplateLoader = std::function<VisualEffect*(const std::string& assetPath)>;

    // No table source: the running rule-breaking events of the service lookup (GetOverrides; none
    // there is logged as "Failed to get IEventController"). No loader: the effect template read
    // through the service lookup's asset loader (none there is logged as "Failed to get
    // IAssetLoader"), built once and shared.
    VisualEffectRuleBreaking(OverrideTableSource overrides = nullptr, TemplateLoader loader = nullptr);

    // The override table of the first running rule-breaking event of the run's event id whose data
    // holds a "VisualEffectSpawner" object (one that holds anything else is logged and passed over).
    // Its plain entries count; in a power-grind run so do the plain entries inside the entry keyed by
    // the bird selected for the climb. A name met twice keeps its first path (logged).
    static std::map<std::string, std::string> GetOverrides(const GameStates::StartEventRunInfo& eventRunInfo,
                                                           Events::IRunningRuleBreakingEvents& events);

    // Whether `path` is a packaged asset name (relative, forward slashes, no "." or ".." segments).
    static bool IsPackagedAssetName(std::string_view path);

    // Replaces each effect of the package whose object name the run's table names by the loaded
    // template; false (nothing changed) without run information or without any replacement.
    bool TryReplace(const GameStates::StartEventRunInfo* eventRunInfo, VisualEffectPackage& package) const;

private:
    OverrideTableSource m_overrides;
    TemplateLoader m_loader;
};

}  // namespace Brask::Tezra::Run
