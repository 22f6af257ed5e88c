/*
 * Adds player-state fields to an event from plugins, each made of key and value providers and
 * optionally guarded by a condition.
 */
#include "analytics/core/PlayerStateAnalyticsPlugins.h"

#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Analytics {

void PlayerStateAnalyticsPlugin::AddFields(AnalyticsFields& data) {
    // Providers are asked on every call, so values are current.
    for (const auto& provider : m_providers) data.Add(provider->Key(), provider->Get());
}

void ConditionalPlayerStateAnalyticsPlugin::AddFields(AnalyticsFields& data) {
    // The condition is checked anew for each event.
    if (m_condition->IsMet()) m_inner->AddFields(data);
}

std::vector<std::shared_ptr<IPlayerStateAnalyticsPlugin>> PlayerStateAnalyticsPluginProvider::Get() {
    // Without a resolver there are no plugins.
    if (!m_resolver) return {};
    return m_resolver->ResolveAll<IPlayerStateAnalyticsPlugin>();
}

}  // namespace Brask::Tezra::Analytics
