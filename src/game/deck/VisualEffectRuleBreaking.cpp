#include "game/deck/VisualEffectRuleBreaking.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/run/PackagedAssetName.h"

namespace Brask::Tezra::Run {

VisualEffectRuleBreaking::VisualEffectRuleBreaking(OverrideTableSource overrides, TemplateLoader loader)
    : m_overrides(std::move(overrides)), m_loader(std::move(loader)) {}

bool VisualEffectRuleBreaking::IsPackagedAssetName(std::string_view path) { return Run::IsPackagedAssetName(path); }

bool VisualEffectRuleBreaking::TryReplace(const GameStates::StartEventRunInfo* eventRunInfo,
                                          VisualEffectPackage& package) const {
    if (eventRunInfo == nullptr || !m_overrides || !m_loader) return false;
    const std::map<std::string, std::string> table = m_overrides(*eventRunInfo);
    bool replaced = false;
    for (auto& effect : package.m_effects) {
        if (!effect) {
            Engine::Debug::LogError("A visual effect template to replace is empty.");
            continue;
        }
        auto found = table.find(effect->GameObject()->Name());
        if (found == table.end()) continue;
        if (!IsPackagedAssetName(found->second)) {
            Engine::Debug::LogError("A rule-breaking effect path is not a packaged asset name: " + found->second);
            continue;
        }
        if (VisualEffect* loaded = m_loader(found->second)) {
            effect = loaded;
            replaced = true;
        }
    }
    return replaced;
}

}  // namespace Brask::Tezra::Run
